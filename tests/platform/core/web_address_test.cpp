/*
 * Runs a table of strings through IsWebAddress and compares each answer with the expected one.
 */
#include "platform/core/WebAddress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // Accepted rows have http or https in either letter case, two slashes and a host. A space or
    // line break anywhere refuses the address.
    const std::vector<Case> cases = {
        {"https://example.com/privacy", true},
        {"https://example.com/a?b=c&d=e#f", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,<script>x</script>", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https:example.com", false},
        {"//example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://a b", false},
        {"--help", false},
        {"https://example.com/\n", false},
        {"", false},
    };
    // EXPECT lets later rows run after a failure, and the quotes make blanks and the empty string
    // visible.
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsWebAddress(c.url), c.opened) << "'" << c.url << "'";
}

} // namespace
