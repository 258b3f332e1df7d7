#pragma once
// A copy of the built-in content data folder in a test's temp folder, whose files a test can change to
// see how a bad file is refused.
#include "content/Game.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace testing_support {

class ContentCopy {
public:
    explicit ContentCopy(const std::filesystem::path& dir) : dir_(dir / "content") {
        std::filesystem::copy(content::BuiltInContentDir(), dir_, std::filesystem::copy_options::recursive);
    }
    // Reads `file` (relative to the folder), lets `change` edit it and writes it back.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j;
        std::ifstream(dir_ / file) >> j;
        change(j);
        Write(file, j.dump(2));
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace testing_support
