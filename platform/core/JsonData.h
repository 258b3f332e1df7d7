#pragma once
// Reading JSON data files with errors that name the file, the JSON path and what is wrong:
//   levels/level2.json: $.sections[3].length: expected a number, found a string
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonNode {
public:
    JsonNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json& value, std::string file,
             std::string path)
        : root_(std::move(root)), value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    const nlohmann::json& raw() const { return *value_; }

    bool IsObject() const { return value_->is_object(); }
    bool IsArray() const { return value_->is_array(); }
    bool Has(std::string_view key) const;
    // A required member of an object.
    JsonNode operator[](std::string_view key) const;
    // Elements of an array.
    std::size_t size() const;
    // Elements of an array of at most `cap`, so a file cannot ask for unbounded memory.
    std::size_t SizeAtMost(std::size_t cap) const;
    // The same with the cap of the game's data lists (balls, hazards, walls, tiles, sections, levels):
    // far beyond any level, far below what would exhaust a phone.
    static constexpr std::size_t kMaxListLength = 10'000;
    std::size_t ListSize() const { return SizeAtMost(kMaxListLength); }
    JsonNode at(std::size_t index) const;

    std::string AsString() const;
    // A string of at most `maxBytes` bytes (names, symbols), so a file cannot make one cost memory or time.
    std::string AsString(std::size_t maxBytes) const;
    double AsNumber() const;
    // A finite number that a float holds (positions, offsets and the like).
    float AsFloat() const;
    // An integer within [min, max].
    int AsInt(int min = INT32_MIN, int max = INT32_MAX) const;
    bool AsBool() const;
    // A number within [min, max].
    double AsNumber(double min, double max) const;

    // Optional members with a default.
    std::string GetString(std::string_view key, std::string fallback) const;
    double GetNumber(std::string_view key, double fallback) const;
    int GetInt(std::string_view key, int fallback, int min = INT32_MIN, int max = INT32_MAX) const;
    bool GetBool(std::string_view key, bool fallback) const;

    // Refuses members not in `allowed`, so typing mistakes in data files do not pass silently.
    void OnlyKeys(std::initializer_list<std::string_view> allowed) const;

    [[noreturn]] void Fail(const std::string& what) const;

private:
    static const char* KindOf(const nlohmann::json& v);
    void Expect(bool ok, const char* expected) const;

    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

// `text` in double quotes for an error message, cut after `max` bytes (at a character's start, marked by
// "…") so a long value in a file makes no long error.
std::string Quoted(std::string_view text, std::size_t max = 40);

// Parses a whole file; a missing file or a syntax error is a DataError naming the file (and the line).
JsonNode LoadJsonFile(const std::filesystem::path& file, std::string displayName = {});
JsonNode ParseJson(const std::string& text, std::string displayName);

} // namespace platform
