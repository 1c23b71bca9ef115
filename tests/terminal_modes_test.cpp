// The bytes that switch off what another program left on: the entry's own
// sequence where it has one, the standard private mode otherwise, and never
// a mode left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_modes.h"

namespace {

bool Has(const std::string& bytes, const std::string& part) { return bytes.find(part) != std::string::npos; }

// Mouse reports have no standard capability: every kind is always switched off.
void ExpectMouseOff(const std::string& bytes, const char* what) {
    for (const char* mode : {"9", "1000", "1002", "1003", "1005", "1006", "1015"})
        EXPECT_TRUE(Has(bytes, std::string("\x1b[?") + mode + "l")) << what << ": mouse mode " << mode;
}

TEST(TerminalModes, TheEntrysSequencesWhereItHasThemTheStandardOnesOtherwise) {
    struct {
        const char* what;
        plat::ModeCaps caps;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    } const cases[] = {
        {"an xterm entry",
         {"\x1b[?1049l\x1b[23;0;0t", "\x1b[?1l\x1b>", "\x1b[?2004l"},
         {"\x1b[?1049l\x1b[23;0;0t", "\x1b[?1l\x1b>", "\x1b[?2004l"},
         {}},
        {"an entry without any", {}, {"\x1b[?1049l", "\x1b>", "\x1b[?1l", "\x1b[?2004l"}, {}},
        // rxvt's keypad-off leaves the cursor keys alone: they get their own.
        {"keypad off without the cursor keys", {"\x1b[r\x1b[?1049l", "\x1b>", nullptr}, {"\x1b[r\x1b[?1049l", "\x1b>", "\x1b[?1l", "\x1b[?2004l"}, {}},
        // Padding is for the library to expand, which a signal handler cannot.
        {"padding in an entry", {"\x1b[?1049l$<5>", "\x1b[?1l$<2/>\x1b>", nullptr}, {"\x1b[?1049l", "\x1b[?1l\x1b>"}, {"$<"}},
    };
    for (const auto& k : cases) {
        const std::string bytes = plat::ModesOffBytes(k.caps);
        for (const std::string& e : k.expected) EXPECT_TRUE(Has(bytes, e)) << k.what;
        for (const std::string& a : k.absent) EXPECT_FALSE(Has(bytes, a)) << k.what;
        ExpectMouseOff(bytes, k.what);
        // The alternate screen is left before anything else is switched.
        EXPECT_EQ(bytes.rfind("\x1b[", 0), 0u) << k.what;
        EXPECT_LT(bytes.find("1049l"), bytes.find("1000l")) << k.what;
    }
}

}  // namespace
