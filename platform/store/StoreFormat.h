#pragma once
// The store file's contents and their JSON form.
//
// Format 1, one JSON object:
//   {"format": 1,
//    "values": {"<key>": {"type": "int",    "value": <integer in 32-bit range>},
//               "<key>": {"type": "float",  "value": <number> | "inf" | "-inf" | "nan"},
//               "<key>": {"type": "string", "value": <string>}, ...}}
// A float is written as a decimal that reads back (as a double, then rounded to float) to the same bits;
// JSON has no infinities or NaN, hence their names as strings (a NaN reads back as the quiet NaN).
// Members other than these are ignored.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace platform::store {

inline constexpr int kFormatVersion = 1;

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Why a store file's text was refused: the JSON path and what is wrong there.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FormatError for text that is not a store file of a known format.
Values ParseValues(std::string_view text);
// Throws nlohmann::json's exceptions for strings that are not UTF-8.
std::string SerializeValues(const Values& values);

} // namespace platform::store
