#pragma once
// Floats as the shortest decimal text that reads back to the same float, and strict parsing of decimal
// numbers, with the same results on every toolchain. Where the standard library lacks the floating-point
// <charconv> calls (Emscripten's libc++ 13), the portable forms, built on the C library, stand in and
// write the same text.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What std::to_chars(value) writes: the shortest text that reads back to `value`, in plain notation
// unless exponent notation is shorter ("0.1", "100", "1e+20", "1e-05", "-0", "inf", "-nan").
std::string ShortestText(float value);
// What std::to_chars(value, std::chars_format::fixed) writes: the same in plain notation; a whole
// number is written exactly ("0.00001", "100000002004087734272").
std::string ShortestFixedText(float value);
// The whole text as a double, as std::from_chars reads it (no spaces, no '+', no hexadecimal; "inf" and
// "nan" are numbers); empty when the text is not one or is out of range.
std::optional<double> ParseDouble(std::string_view text);

namespace portable {
std::string ShortestText(float value);
std::string ShortestFixedText(float value);
std::optional<double> ParseDouble(std::string_view text);
} // namespace portable

} // namespace platform
