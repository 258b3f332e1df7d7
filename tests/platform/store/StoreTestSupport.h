#pragma once
// A fresh data folder per test, and file helpers for looking at what the store left on disk.
#include "platform/store/Store.h"
#include "tests/support/FolderTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace platform::test {

class StoreTest : public platform::test::FolderTest {
protected:
    StoreTest() : FolderTest("numroll-store") {}

    std::filesystem::path StoreFile() const { return dir_ / Store::kFileName; }
    std::filesystem::path Beside(std::string_view suffix) const {
        auto path = StoreFile();
        path += suffix;
        return path;
    }

    // Temporary files of saves left in the folder, whatever their writer.
    std::vector<std::string> TempFilesLeft() const {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().rfind(std::string(Store::kFileName) + ".tmp", 0) == 0)
                left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        return left;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::filesystem::path& path, std::string_view contents) {
        std::ofstream(path, std::ios::binary) << contents;
    }
};

} // namespace platform::test
