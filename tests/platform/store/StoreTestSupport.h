#pragma once
// A fresh data folder per test, and file helpers for looking at what the store left on disk.
#include "platform/core/Log.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform::test {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("numroll-store-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Log::Clear();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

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

    std::filesystem::path dir_;
};

} // namespace platform::test
