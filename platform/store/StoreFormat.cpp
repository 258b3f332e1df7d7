/*
 * Converts between the store's values and its JSON text. Each value is written with its type,
 * because JSON alone does not tell an int from a float reliably. Reading is strict: the first
 * wrong member, type or range throws a FormatError that names its path, and no partial result is
 * returned. Whatever FloatJson writes must pass ReadFloat and give the same number back.
 */
#include "platform/store/StoreFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/BitCast.h"
#include "platform/core/FloatText.h"

namespace platform::store {

using nlohmann::json;

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
    throw FormatError(path + ": " + what);
}

// Messages name a value's kind, never the value: dumping a value nested deeply enough overflows the stack.
const char* KindOf(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_float:
        return "a fractional number";
    // Signed and unsigned integers are separate kinds in the library; both land here.
    default:
        return "an integer";
    }
}

// Returns a reference into `object`, valid only while that object lives.
const json& Member(const json& object, const char* name, const std::string& path) {
    auto it = object.find(name);
    if (it == object.end()) Refuse(path, std::string("missing member \"") + name + "\"");
    return *it;
}

// Takes integers as the parser classed them: 1.0 is refused as fractional. The value is compared
// in 64 bits before it is narrowed, so 3000000000 is refused, not wrapped.
int ReadInt(const json& value, const std::string& path) {
    if (!value.is_number_integer())
        Refuse(path, std::string("an int value must be an integer, found ") + KindOf(value));
    // Must come before the signed read: 18446744073709551615 read as int64_t would turn into -1
    // and pass the range check.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<int>::max())) Refuse(path, "int value out of range");
        return int(u);
    }
    auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        Refuse(path, "int value out of range");
    return int(i);
}

float ReadFloat(const json& value, const std::string& path) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (name == "inf") return std::numeric_limits<float>::infinity();
        if (name == "-inf") return -std::numeric_limits<float>::infinity();
        if (name == "nan") return std::numeric_limits<float>::quiet_NaN();
        Refuse(path, "a float value must be a number, \"inf\", \"-inf\" or \"nan\", found another string");
    }
    if (!value.is_number())
        Refuse(path, std::string("a float value must be a number, found ") + KindOf(value));
    double d = value.get<double>();
    // Checked before narrowing, since converting a double beyond float's range is undefined: 1e39
    // is refused. Whole numbers are accepted, so 1 reads as 1.0f.
    if (std::abs(d) > double(std::numeric_limits<float>::max())) Refuse(path, "float value out of range");
    return float(d);
}

Value ReadValue(const json& entry, const std::string& path) {
    if (!entry.is_object()) Refuse(path, "expected an object with \"type\" and \"value\"");
    const json& type = Member(entry, "type", path);
    const json& value = Member(entry, "value", path);
    std::string valuePath = path + ".value";
    // A "type" that is not a string equals none of these names and falls through to the refusal at
    // the end.
    if (type == "int") return ReadInt(value, valuePath);
    if (type == "float") return ReadFloat(value, valuePath);
    if (type == "string") {
        if (!value.is_string())
            Refuse(valuePath, std::string("a string value must be a string, found ") + KindOf(value));
        return value.get<std::string>();
    }
    Refuse(path + ".type", "unknown type " + (type.is_string() ? type.dump() : std::string(KindOf(type))) +
                               " (int, float or string)");
}

// The shortest decimal of the float when it reads back through the reader's double to the same bits
// and passes its range check (keeps the file readable: 0.1, not 0.10000000149011612), else the float's
// exact double.
double ReadableExactDouble(float f) {
    const std::optional<double> shortest = platform::ParseDouble(platform::ShortestText(f));
    // The largest float needs the range check: its shortest decimal, 3.4028235e38, lies just above
    // its exact value, so ReadFloat would refuse it and the exact double is written instead.
    // Comparing bits, not values, also catches a lost sign on -0.0.
    const bool exact = shortest && std::abs(*shortest) <= double(std::numeric_limits<float>::max()) &&
                       BitCast<std::uint32_t>(float(*shortest)) == BitCast<std::uint32_t>(f);
    return exact ? *shortest : double(f);
}

// JSON has no such numbers and the library would dump them as null, which ReadFloat refuses. A NaN
// comes back as the quiet NaN, whatever its bits were.
json FloatJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return ReadableExactDouble(f);
}

// One overload for each type a Value can hold. The library turns a braced list of pairs that start
// with a string into an object.
struct ToJson {
    json operator()(int i) const { return {{"type", "int"}, {"value", i}}; }
    json operator()(float f) const { return {{"type", "float"}, {"value", FloatJson(f)}}; }
    json operator()(const std::string& s) const { return {{"type", "string"}, {"value", s}}; }
};

} // namespace

Values ParseValues(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw FormatError(std::string("not JSON: ") + e.what());
    } catch (const json::exception& e) {
        // A number beyond a double's range, for one.
        throw FormatError(std::string("unreadable JSON: ") + e.what());
    }
    if (!root.is_object()) Refuse("(top level)", "expected an object");
    // The version is checked before "values" is looked up, so a file with another layout is
    // reported by its version and not by a missing member.
    const json& format = Member(root, "format", "(top level)");
    if (!format.is_number_integer() || format.get<std::int64_t>() != kFormatVersion)
        Refuse("format", "unknown format version " +
                             (format.is_number_integer() ? std::to_string(format.get<std::int64_t>())
                                                         : std::string(KindOf(format))) +
                             " (this build reads " + std::to_string(kFormatVersion) + ")");
    const json& entries = Member(root, "values", "(top level)");
    if (!entries.is_object()) Refuse("values", "expected an object");

    Values values;
    // One bad entry refuses the whole text. The key is quoted in the path, so a bad value under
    // key a is reported at values["a"].value.
    for (const auto& [key, entry] : entries.items())
        values.emplace(key, ReadValue(entry, "values[" + json(key).dump() + "]"));
    return values;
}

std::string SerializeValues(const Values& values) {
    // Starts as an object, not null, so an empty store writes "values": {} and ParseValues accepts
    // it.
    json entries = json::object();
    for (const auto& [key, value] : values)
        entries[key] = std::visit(ToJson{}, value);
    json root = {{"format", kFormatVersion}, {"values", std::move(entries)}};
    // dump throws on a string that is not valid UTF-8; Store::Write catches that, logs it and
    // reports the save as failed.
    return root.dump(2) + "\n";
}

} // namespace platform::store
