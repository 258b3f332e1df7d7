/*
 * Accepts an address by scanning its bytes, matching the scheme and checking that something
 * follows it.
 */
#include "platform/core/WebAddress.h"

#include <cctype>

namespace platform {

namespace {

// The prefix must be given in lower case, as only the text is lowered. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool IsWebAddress(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

} // namespace platform
