// The formatter without curses stands in for tiparm wherever it says it
// knows a string: every parameterised sequence the writer uses, over the
// parameters it gives, on the entries of many terminals.
#include <fcntl.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/text_buffer.h"
#include "platform/vt/cap_format.h"

namespace {

// A string wrongly reported as unknown would slip past the next test, which skips such strings, so
// the refusals and acceptances are pinned here one by one.
TEST(CapFormat, KnowsOnlyWhatItFormatsAsTiparm) {
    const struct {
        const char* cap;
        bool known;
    } cases[] = {
        {"\x1b[%i%p1%d;%p2%dH", true},
        {"%?%p1%{8}%<%t3%p1%d%e38;5;%p1%d%;", true},
        {"%'A'%p1%+%c%%", true},
        {"\x1b[%p1%2dC", false},      // a width
        {"\x1b[%i%p1%d;%p2%dH$<5>", false},  // padding
        {"%p1%s", false},
        {"%p1%Pa%ga%d", false},       // variables
        {"%p1%x", false},
        {"%p0%d", false},
        {"%{12", false},
        {"%", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::FormatsWithoutCurses(c.cap), c.known) << c.cap;
}

TEST(CapFormat, SameAsTiparmOnRealEntries) {
    const char* terms[] = {"xterm-256color", "xterm", "tmux-256color", "screen", "screen-256color", "linux",
                           "vt100", "vt220", "rxvt-unicode-256color", "st-256color", "putty", "konsole",
                           "gnome-256color", "alacritty", "kitty", "foot", "ansi", "cons25", "sun", "wy50",
                           "adm3a", "hp2621", "tvi925", "dumb"};
    // Both bounds are exclusive, and the screen sizes have one added so that the size itself is
    // tried too. A capability with one parameter has second = 1, so b stays 0: setaf gives 256
    // comparisons. For rep, a is the character and b the repeat count.
    const struct {
        const char* name;
        int first, second;
    } caps[] = {
        {"cup", plat::kScreenRows + 1, plat::kScreenColumns + 1}, {"hpa", plat::kScreenColumns + 1, 1},
        {"vpa", plat::kScreenRows + 1, 1}, {"cuf", plat::kScreenColumns + 1, 1}, {"cub", plat::kScreenColumns + 1, 1},
        {"cud", plat::kScreenRows + 1, 1}, {"cuu", plat::kScreenRows + 1, 1}, {"ech", plat::kScreenColumns + 1, 1},
        {"csr", plat::kScreenRows + 1, plat::kScreenRows + 1}, {"rep", 256, plat::kScreenColumns + 1},
        {"setaf", 256, 1}, {"setab", 256, 1},
    };
    const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    int entries = 0, formatted = 0;
    for (const char* term : terms) {
        // With a place to put the error, setupterm returns on a missing entry; given a null
        // pointer it would end the whole test run.
        int error = 0;
        TERMINAL* before = cur_term;
        if (setupterm(term, fd, &error) != OK) continue;
        ++entries;
        for (const auto& cap : caps) {
            const char* s = tigetstr(cap.name);
            // tigetstr gives null for an absent string and -1 for a name that is no string
            // capability. Both must be ruled out before the formatter reads s.
            if (s == nullptr || s == reinterpret_cast<char*>(-1) || !plat::FormatsWithoutCurses(s)) continue;
            ++formatted;
            for (int a = 0; a < cap.first; ++a)
                for (int b = 0; b < cap.second; ++b)
                    ASSERT_EQ(plat::FormatParameters(s, a, b), std::string(tiparm(s, a, b)))
                        << term << " " << cap.name << " " << a << " " << b;
        }
        // The strings from tigetstr belong to this entry, so it is freed after the last
        // comparison. set_curterm puts the earlier terminal back and returns the one to free.
        del_curterm(set_curterm(before));
    }
    if (fd >= 0) close(fd);
    // A machine without these entries skips the test, but entries that yield no known string fail
    // it below, since nothing would have been compared.
    if (entries == 0) GTEST_SKIP() << "no terminfo entries here";
    EXPECT_GT(formatted, 0);
}

}  // namespace
