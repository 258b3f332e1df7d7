/*
 * Reads JSON text into a tree and hands out nodes that check type and range, throwing a DataError
 * that names the file, the path and the problem. LoadJsonFile passes a file's bytes to ParseJson,
 * which makes the root node with path "$". From there operator[] and at() make child nodes, adding
 * ".key" or "[index]" to the path and sharing the root pointer, so a child stays usable after its
 * parent node is gone. When a number is out of range, the text is read a second time through
 * PathTracker to find where it stands.
 */
#include "platform/core/JsonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace platform {

// With max 40, if a two-byte character fills bytes 39 and 40, text[40] is a continuation byte
// (10xxxxxx), so the cut moves back to 39 and the character is left out whole.
std::string Quoted(std::string_view text, std::size_t max) {
    std::size_t cut = std::min(text.size(), max);
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a character's UTF-8 bytes
    std::string quoted;
    // Room for two quotes and the three UTF-8 bytes of the ellipsis.
    quoted.reserve(cut + 5);
    quoted += '"';
    quoted.append(text.data(), cut);
    if (cut < text.size()) quoted += "…";
    quoted += '"';
    return quoted;
}

const char* JsonNode::KindOf(const nlohmann::json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    default:
        return "a number";
    }
}

void JsonNode::Fail(const std::string& what) const {
    throw DataError(file_ + ": " + path_ + ": " + what);
}

void JsonNode::Expect(bool ok, const char* expected) const {
    if (!ok) Fail(std::string("expected ") + expected + ", found " + KindOf(*value_));
}

bool JsonNode::Has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

JsonNode JsonNode::operator[](std::string_view key) const {
    Expect(value_->is_object(), "an object");
    auto it = value_->find(key);
    if (it == value_->end()) Fail("missing member \"" + std::string(key) + "\"");
    return JsonNode(root_, *it, file_, path_ + "." + std::string(key));
}

std::size_t JsonNode::size() const {
    Expect(value_->is_array(), "an array");
    return value_->size();
}

JsonNode JsonNode::at(std::size_t index) const {
    Expect(value_->is_array(), "an array");
    // The library's const operator[] does not check the index, so this test must come before it.
    if (index >= value_->size()) Fail("index " + std::to_string(index) + " is past the end");
    return JsonNode(root_, (*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

std::string JsonNode::AsString() const {
    Expect(value_->is_string(), "a string");
    return value_->get<std::string>();
}

std::string JsonNode::AsString(std::size_t maxBytes) const {
    std::string text = AsString();
    if (text.size() > maxBytes)
        Fail("expected at most " + std::to_string(maxBytes) + " bytes, found " + std::to_string(text.size()));
    return text;
}

double JsonNode::AsNumber() const {
    Expect(value_->is_number(), "a number");
    const double v = value_->get<double>();
    if (!std::isfinite(v)) Fail("expected a finite number");
    return v;
}

float JsonNode::AsFloat() const {
    // Compared as a double first, because converting a value beyond float's range is undefined
    // behaviour.
    const double v = AsNumber();
    if (std::abs(v) > double(std::numeric_limits<float>::max()))
        Fail("expected a number within a float's range");
    return float(v);
}

std::size_t JsonNode::SizeAtMost(std::size_t cap) const {
    const std::size_t n = size();
    if (n > cap) Fail("at most " + std::to_string(cap) + " elements, found " + std::to_string(n));
    return n;
}

double JsonNode::AsNumber(double min, double max) const {
    // The finite check in AsNumber() has to come first, since a NaN would pass both comparisons
    // below.
    const double v = AsNumber();
    if (v < min || v > max) {
        std::ostringstream s;
        s << "expected a number in [" << min << ", " << max << "], found " << v;
        Fail(s.str());
    }
    return v;
}

int JsonNode::AsInt(int min, int max) const {
    // A number written as 3.0 is stored as a float and is refused here, even though it is whole.
    Expect(value_->is_number_integer() || value_->is_number_unsigned(), "an integer");
    // An unsigned value above INT64_MAX is held at that limit before the cast;
    // 18446744073709551615 would otherwise turn into -1 and could pass the range test.
    const long long v =
        value_->is_number_unsigned()
            ? (long long)std::min<unsigned long long>(value_->get<unsigned long long>(), INT64_MAX)
            : value_->get<long long>();
    if (v < min || v > max)
        Fail("expected an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "], found " +
             std::to_string(v));
    return int(v);
}

bool JsonNode::AsBool() const {
    Expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

// The fallback is used when the member is absent or this node is not an object; a member that is
// present with the wrong type, null included, still throws.
std::string JsonNode::GetString(std::string_view key, std::string fallback) const {
    return Has(key) ? (*this)[key].AsString() : fallback;
}
double JsonNode::GetNumber(std::string_view key, double fallback) const {
    return Has(key) ? (*this)[key].AsNumber() : fallback;
}
int JsonNode::GetInt(std::string_view key, int fallback, int min, int max) const {
    return Has(key) ? (*this)[key].AsInt(min, max) : fallback;
}
bool JsonNode::GetBool(std::string_view key, bool fallback) const {
    return Has(key) ? (*this)[key].AsBool() : fallback;
}

void JsonNode::OnlyKeys(std::initializer_list<std::string_view> allowed) const {
    Expect(value_->is_object(), "an object");
    for (auto& [key, _] : value_->items()) {
        bool known = false;
        for (auto a : allowed)
            known = known || a == key;
        if (!known) Fail("unknown member " + Quoted(key));
    }
}

namespace {

// Follows the JSON path while the text is read, to name where the reader stopped: its own messages give
// only a byte offset.
class PathTracker : public nlohmann::json_sax<nlohmann::json> {
public:
    // An array level's index counts the elements begun, so the current one is index - 1. For {"a":
    // [1, 1e999]} the reader stops with key "a" and an array index of 2, which gives "$.a[1]".
    std::string path() const {
        std::string out = "$";
        for (const Level& level : levels_)
            out += level.inArray ? "[" + std::to_string(level.index - 1) + "]" : "." + level.key;
        return out;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        // Must come before the push: the object is an element of the enclosing level, not of the
        // one it opens.
        Value();
        levels_.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& key) override {
        levels_.back().key = key;
        return true;
    }
    bool end_object() override {
        levels_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Value();
        levels_.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override {
        levels_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        // The value being read when the reader stopped is the last one counted.
        if (!levels_.empty() && levels_.back().inArray) ++levels_.back().index;
        // Returning false stops the reader with the open levels still in place, which path() needs
        // afterwards.
        return false;
    }

private:
    struct Level {
        bool inArray;
        std::size_t index; // elements of an array seen so far
        std::string key;
    };
    // Array levels alone are counted; in an object the last key already names the place.
    bool Value() {
        if (!levels_.empty() && levels_.back().inArray) ++levels_.back().index;
        return true;
    }
    std::vector<Level> levels_;
};

std::string PathOfReadError(const std::string& text) {
    PathTracker tracker;
    nlohmann::json::sax_parse(text, &tracker);
    return tracker.path();
}

} // namespace

JsonNode ParseJson(const std::string& text, std::string displayName) {
    auto root = std::make_shared<nlohmann::json>();
    try {
        *root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
        // The one value error the reader raises itself: a number beyond a double's range.
        throw DataError(displayName + ": " + PathOfReadError(text) +
                        ": a number beyond the range of numbers");
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message carries the line and column.
        std::string what = e.what();
        const auto pos = what.find("parse error");
        throw DataError(displayName +
                        ": not valid JSON: " + (pos == std::string::npos ? what : what.substr(pos)));
    }
    // Bound before root is moved into the node; the tree is on the heap, so the reference stays
    // valid while a node shares it.
    const nlohmann::json& value = *root;
    return JsonNode(std::move(root), value, std::move(displayName), "$");
}

JsonNode LoadJsonFile(const std::filesystem::path& file, std::string displayName) {
    if (displayName.empty()) displayName = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(displayName + ": cannot be read (missing or not a file)");
    std::ostringstream text;
    // An empty file gives an empty string here, which ParseJson then reports as invalid JSON.
    text << in.rdbuf();
    return ParseJson(text.str(), std::move(displayName));
}

} // namespace platform
