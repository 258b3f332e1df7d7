#pragma once
// A private copy of the shipped data folder in which one file at a time is replaced by the fuzz input
// and put back afterwards, so the game's own folder loaders read it beside good files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fuzz {

class ContentFiles {
public:
    ContentFiles() {
        dir_ = std::filesystem::temp_directory_path() / ("numroll-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(NUMROLL_CONTENT_DIR, dir_, std::filesystem::copy_options::recursive);
    }
    ~ContentFiles() { std::filesystem::remove_all(dir_); }

    const std::filesystem::path& dir() const { return dir_; }

    // Puts `text` in place of `file` (relative to the folder) while `use` runs.
    template <class Use> void With(const std::string& file, const std::string& text, Use&& use) {
        const std::filesystem::path path = dir_ / file;
        const std::string original = Read(path);
        Write(path, text);
        struct Restore {
            const std::filesystem::path& path;
            const std::string& text;
            ~Restore() { Write(path, text); }
        } restore{path, original};
        use();
    }

private:
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    std::filesystem::path dir_;
};

} // namespace fuzz
