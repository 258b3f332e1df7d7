/*
 * Turns an event and its identity into one line of JSON, and reads the session back out of such a
 * line. WriteUploadLine appends straight to the caller's buffer through small writers for text,
 * integers, doubles and variant values, without building a JSON object first. LineSession depends
 * on the order in which WriteUploadLine puts the keys, so the two must change together.
 */
#include "platform/upload/UploadLine.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform::upload {

namespace {

using services::TelemetryValue;

// The length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // Unsigned, because a plain char may be negative and the shifts and comparisons below would
    // then go wrong.
    const unsigned char c = s[i];
    // The lead byte's high bits give the length: 0xE2 shifted right by 4 is 0xE, so three bytes; a
    // continuation byte such as 0x82 fits no pattern and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    // 0xC0 and 0xC1 could only encode values below 0x80, which have a one-byte form.
    if (n == 2 && c < 0xC2) return 0; // overlong
    return n;
}

void Text(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        if (c >= 0x80) {
            const std::size_t n = Utf8Length(s, i);
            if (n == 0) {
                // U+FFFD stands in for one bad byte, and only that byte is skipped, so a valid
                // character right after it survives.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s.data() + i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += char(c);
            }
        }
        ++i;
    }
    out += '"';
}

void Integer(std::string& out, std::int64_t value) {
    // The longest value, the most negative one, takes 20 characters; to_chars adds no terminator,
    // so the length comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// As the JSON library writes a double, so the uploaded numbers read as those of the local files.
void Number(std::string& out, double value) {
    // JSON has no form for NaN or infinity, and the library routine below expects a finite number,
    // so this test must come first.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// The last branch assumes a bool: std::get throws for another type, so a type added to
// TelemetryValue needs a branch of its own here.
void Value(std::string& out, const TelemetryValue& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        Text(out, *s);
    else if (const auto* i = std::get_if<std::int64_t>(&value))
        Integer(out, *i);
    else if (const auto* d = std::get_if<double>(&value))
        Number(out, *d);
    else
        out += std::get<bool>(value) ? "true" : "false";
}

} // namespace

// The identity goes before the fields because LineSession takes the first match: a field that is
// itself called session comes later and cannot be mistaken for it.
void WriteUploadLine(std::string& out, const services::TelemetryEvent& event, const EventIdentity& identity) {
    out.clear();
    out += "{\"event_id\":";
    Text(out, identity.eventId);
    out += ",\"install_id\":";
    Text(out, identity.installId);
    out += ",\"session\":";
    Text(out, identity.session);
    out += ",\"seq\":";
    Integer(out, identity.seq);
    out += ",\"client_time\":";
    Integer(out, identity.clientTimeMs);
    out += ",\"time\":";
    Number(out, event.time);
    out += ",\"service\":";
    Text(out, services::TelemetryServiceName(event.service));
    out += ",\"kind\":";
    Text(out, services::TelemetryKindName(event.kind));
    out += ",\"name\":";
    Text(out, event.name);
    out += ",\"fields\":{";
    // Like the local files (a JSON object), a repeated key keeps its first place and its last value.
    bool first = true;
    // Fields a=1, b=2, a=3 give {"a":3,"b":2}: the first a is written with the value of the last,
    // and the second a is skipped. The search is quadratic but needs no allocation.
    for (std::size_t i = 0; i < event.fields.size(); ++i) {
        const services::TelemetryField& field = event.fields[i];
        bool repeated = false;
        for (std::size_t k = 0; k < i && !repeated; ++k)
            repeated = event.fields[k].key == field.key;
        if (repeated) continue;
        const TelemetryValue* last = &field.value;
        for (std::size_t k = i + 1; k < event.fields.size(); ++k)
            if (event.fields[k].key == field.key) last = &event.fields[k].value;
        if (!std::exchange(first, false)) out += ',';
        Text(out, field.key);
        out += ':';
        Value(out, *last);
    }
    // This is the only raw newline in the line, since Text escapes those inside strings; the queue
    // relies on that to split its file into events.
    out += "}}\n";
}

// The result points into the given line, so it is valid only as long as that text is neither
// changed nor freed.
std::string_view LineSession(std::string_view line) {
    static constexpr std::string_view kKey = "\"session\":\"";
    const std::size_t at = line.find(kKey);
    if (at == std::string_view::npos) return {};
    const std::size_t begin = at + kKey.size();
    const std::size_t end = line.find('"', begin);
    return end == std::string_view::npos ? std::string_view{} : line.substr(begin, end - begin);
}

} // namespace platform::upload
