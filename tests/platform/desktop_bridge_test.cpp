/*
 * Runs a table of addresses through the web address check and compares each answer with the one
 * expected, then confirms that the call that opens a browser applies the same rule and gives its
 * reason.
 */
#include "platform/desktop_bridge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only a plain http or https address reaches the system's opener: anything an opener or a
// shell could read as an option, a command or another host is refused.
TEST(DesktopBridgeTest, OnlyPlainWebAddressesAreSafeToOpen) {
    // The address is a std::string so that the case with a zero byte keeps all 24 of its bytes;
    // read as a C string it would end after 22. Percent signs need two hex digits after them: %2F
    // passes, while %zz and %4 do not.
    const struct {
        std::string url;
        bool safe;
    } cases[] = {
        {"https://quillet.games/more", true},
        {"HTTP://Quillet.Games:8080/a-b_c.d~e/?q=1&r=%2F#top", true},
        {"https://quillet.games", true},
        {"https://", false},
        {"ftp://quillet.games/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://--help", false},
        {"https://-x.example/", false},
        {"https://.example/", false},
        {"https://user:pw@quillet.games/", false},
        {"https://quillet.games@evil.example/", false},
        {"https://quillet.games/a b", false},
        {"https://quillet.games/$(reboot)", false},
        {"https://quillet.games/;rm", false},
        {"https://quillet.games/`id`", false},
        {"https://quillet.games/'quoted'", false},
        {"https://quillet.games/a|b", false},
        {"https://quillet.games/\\x", false},
        {"https://quillet.games/\n", false},
        {std::string("https://quillet.games/\0x", 24), false},
        {"https://q\xc3\xbcillet.games/", false},
        {"https://quillet.games/%zz", false},
        {"https://quillet.games/%4", false},
        {"https://quillet.games:/", false},
        {"https://quillet.games:123456/", false},
        {"https://quillet.games!/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeWebAddress(c.url), c.safe) << c.url;
    std::string error;
    // Only a refused address is tried here, so running the test never starts a browser.
    EXPECT_FALSE(OpenUrlInBrowser("https://--help", &error));
    EXPECT_EQ(error, "not a plain http or https address");
}

}  // namespace
