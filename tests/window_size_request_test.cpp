// Which terminals are asked for a larger window, and what they are asked.
#include <gtest/gtest.h>

#include "platform/terminal/window_size_request.h"

namespace {

// TERM alone does not decide. A TMUX or STY variable with text in it turns the request off even
// when TERM names an xterm, because inside a multiplexer TERM can still say so. The name has to
// start the right way too: "screen.xterm-256color" contains xterm and is still refused. A null
// TERM stands for a variable that is not set and counts as no.
TEST(WindowSizeRequest, OnlyXtermsKindOutsideAMultiplexerIsAsked) {
    struct {
        const char *term, *tmux, *sty;
        bool asked;
    } const cases[] = {
        {"xterm", nullptr, nullptr, true},
        {"xterm-256color", nullptr, nullptr, true},
        {"rxvt-unicode-256color", nullptr, nullptr, true},
        {"xterm-256color", "/tmp/tmux-1000/default,42,0", nullptr, false},
        {"xterm-256color", nullptr, "1234.pts-0.host", false},
        {"xterm-256color", "", "", true},  // set but empty: not inside one
        {"tmux-256color", nullptr, nullptr, false},
        {"screen-256color", nullptr, nullptr, false},
        {"screen.xterm-256color", nullptr, nullptr, false},
        {"linux", nullptr, nullptr, false},
        {"vt100", nullptr, nullptr, false},
        {"", nullptr, nullptr, false},
        {nullptr, nullptr, nullptr, false},
    };
    // Null pointers are swapped for a text before they are printed, as streaming a null char
    // pointer is undefined.
    for (const auto& k : cases)
        EXPECT_EQ(plat::TakesSizeRequest(k.term, k.tmux, k.sty), k.asked)
            << (k.term ? k.term : "(no TERM)") << " TMUX=" << (k.tmux ? k.tmux : "-") << " STY=" << (k.sty ? k.sty : "-");
}

// Rows and columns are each raised to the wanted size on their own: 50 by 70 against a wanted 25
// by 80 keeps the 50 rows and raises the columns to 80.
TEST(WindowSizeRequest, AsksForTheScreenKeepingWhatIsAlreadyLargeEnough) {
    EXPECT_EQ(plat::SizeRequestBytes(24, 80, 25, 80), "\x1b[8;25;80t");
    EXPECT_EQ(plat::SizeRequestBytes(20, 60, 25, 80), "\x1b[8;25;80t");
    EXPECT_EQ(plat::SizeRequestBytes(24, 132, 25, 80), "\x1b[8;25;132t");  // a wide one stays wide
    EXPECT_EQ(plat::SizeRequestBytes(50, 70, 25, 80), "\x1b[8;50;80t");
}

}  // namespace
