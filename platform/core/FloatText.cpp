#include "platform/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace portable {

namespace {

// A positive decimal: the digits (no trailing zeros) and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The shortest digits that read back to `value` (finite, positive); among several of that length the
// nearest. printf rounds correctly to a given length (ties to even, as to_chars), but at a power of two
// the interval below the value is half as wide as above, so when the rounded digits miss, the next ones
// up may still read back. Nine digits always read back, so the loop ends.
Decimal ShortestDecimal(float value) {
    char text[48];
    for (int precision = 1;; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
        const char* e = std::strchr(text, 'e');
        std::uint64_t rounded = 0;
        for (const char* c = text; c != e; ++c)
            if (*c != '.') rounded = rounded * 10 + std::uint64_t(*c - '0');
        const int scale = std::atoi(e + 1) - (precision - 1);

        for (std::uint64_t candidate : {rounded, rounded + 1}) {
            std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(candidate), scale);
            if (std::strtof(text, nullptr) != value) continue;
            Decimal d{std::to_string(candidate), 0};
            d.exponent = scale + int(d.digits.size()) - 1;
            while (d.digits.size() > 1 && d.digits.back() == '0')
                d.digits.pop_back();
            return d;
        }
    }
}

std::string Special(float value) {
    const char* sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return std::string(sign) + "nan";
    if (std::isinf(value)) return std::string(sign) + "inf";
    return std::string(sign) + "0";
}

// Plain notation. A whole number has as many characters whatever its trailing digits, so the nearest of
// them is the float itself, written exactly. (Texts are built by appending: GCC 12 warns falsely on
// `"." + string`.)
std::string Fixed(float value, const Decimal& d) {
    const int length = int(d.digits.size());
    std::string text;
    if (d.exponent >= length - 1) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", double(value));
        text = whole;
    } else if (d.exponent >= 0) {
        text.append(d.digits, 0, std::size_t(d.exponent + 1)).append(1, '.');
        text.append(d.digits, std::size_t(d.exponent + 1));
    } else {
        text.append("0.").append(std::size_t(-d.exponent - 1), '0').append(d.digits);
    }
    return text;
}

std::string Scientific(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text.append(1, '.').append(d.digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text.append(exponent);
}

} // namespace

std::string ShortestText(float value) {
    if (!std::isfinite(value) || value == 0) return Special(value);
    const Decimal d = ShortestDecimal(std::abs(value));
    const std::string fixed = Fixed(std::abs(value), d);
    const std::string scientific = Scientific(d);
    return std::string(value < 0 ? "-" : "").append(fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string ShortestFixedText(float value) {
    if (!std::isfinite(value) || value == 0) return Special(value);
    const Decimal d = ShortestDecimal(std::abs(value));
    return std::string(value < 0 ? "-" : "").append(Fixed(std::abs(value), d));
}

std::optional<double> ParseDouble(std::string_view text) {
    // strtod also takes what from_chars refuses: leading spaces, a '+' and hexadecimal.
    const std::string_view magnitude = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    if (magnitude.empty() || !(std::isdigit(static_cast<unsigned char>(magnitude[0])) ||
                               magnitude[0] == '.' || std::isalpha(static_cast<unsigned char>(magnitude[0]))))
        return std::nullopt;
    if (magnitude.size() > 1 && magnitude[0] == '0' && (magnitude[1] == 'x' || magnitude[1] == 'X'))
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Out of range is an overflow or an underflow to zero; a subnormal result is a number.
    if (end != copy.c_str() + copy.size() || (errno == ERANGE && (std::isinf(value) || value == 0)))
        return std::nullopt;
    return value;
}

} // namespace portable

#if defined(__cpp_lib_to_chars)

namespace {
template <class... Format> std::string ToChars(float value, Format... format) {
    // The longest plain float: 39 digits before the point, or about 45 after it for the smallest.
    char text[96];
    return std::string(text, std::to_chars(text, text + sizeof text, value, format...).ptr);
}
} // namespace

std::string ShortestText(float value) {
    return ToChars(value);
}

std::string ShortestFixedText(float value) {
    return ToChars(value, std::chars_format::fixed);
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

#else

std::string ShortestText(float value) {
    return portable::ShortestText(value);
}

std::string ShortestFixedText(float value) {
    return portable::ShortestFixedText(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    return portable::ParseDouble(text);
}

#endif

} // namespace platform
