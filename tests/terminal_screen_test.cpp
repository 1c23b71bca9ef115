// The terminal output read back by a small terminal of our own: whatever the
// screen writes, first paint or a change, must leave the terminal showing
// exactly the text buffer's glyphs and colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp865.h"
#include "platform/vt/terminal_profile.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/vt/terminal_writer.h"
#include "platform/text_buffer.h"
#include "support/mini_terminal.h"
#include "support/cp_text.h"

namespace {

using zepo_test::MiniTerminal;

using plat::CellStyle;
using plat::CellOffset;
using plat::ColourDepth;

std::string Utf8(char32_t u) {
    std::string s;
    cp865::AppendUtf8(s, u);
    return s;
}

// The one decision about renditions, on a profile made by hand: the shortest
// sequence for each change, the reset always first, and its cost exactly the
// bytes it writes.
TEST(TerminalStyleChange, ShortestRenditionWithTheResetFirst) {
    auto plain = [](std::string params) {
        return plat::SgrPiece{"\x1b[" + params + "m", params, true};
    };
    plat::TerminalProfile p;
    p.depth = ColourDepth::kSixteen;
    p.sgr0 = {"\x1b(B\x1b[m", "0", true};
    p.sgr0Prefix = "\x1b(B";
    p.bold = plain("1");
    p.blink = plain("5");
    for (int i = 0; i < 8; ++i) {
        p.setaf[static_cast<std::size_t>(i)] = plain("3" + std::to_string(i));
        p.setab[static_cast<std::size_t>(i)] = plain("4" + std::to_string(i));
    }
    auto style = [](int fg, int bg, bool bold) {
        CellStyle st;
        st.foreground = fg;
        st.background = bg;
        st.bold = bold;
        return st;
    };
    plat::Pen yellowOnBlue;
    yellowOnBlue.known = true;
    yellowOnBlue.fg = 3;
    yellowOnBlue.bg = 4;
    plat::Pen boldWhite = yellowOnBlue;
    boldWhite.fg = 7;
    boldWhite.bold = true;
    plat::Pen blinkingBoldWhite = boldWhite;
    blinkingBoldWhite.blink = true;
    struct Case {
        const char* what;
        plat::Pen from;
        CellStyle to;
        bool blank;
        std::string bytes;
    };
    const Case cases[] = {
        {"unknown to yellow on blue", plat::Pen{}, style(3, 4, false), false, "\x1b(B\x1b[0;33;44m"},
        {"foreground only", yellowOnBlue, style(1, 4, false), false, "\x1b[31m"},
        {"both colours", yellowOnBlue, style(2, 0, false), false, "\x1b[32;40m"},
        {"nothing", yellowOnBlue, style(3, 4, false), false, ""},
        {"bold off by its own end", boldWhite, style(2, 0, false), false, "\x1b[22;32;40m"},
        {"bold and blink off: the reset is shorter", blinkingBoldWhite, style(2, 0, false), false, "\x1b(B\x1b[0;32;40m"},
        {"a blank keeps bold and foreground", boldWhite, style(2, 1, false), true, "\x1b[41m"},
    };
    for (const Case& c : cases) {
        std::string out;
        plat::Pen after = plat::AppendStyle(p, c.from, c.to, c.blank, 0, out);
        EXPECT_EQ(out, c.bytes) << c.what;
        EXPECT_EQ(plat::StyleCost(p, c.from, c.to, c.blank, 0), static_cast<int>(out.size())) << c.what;
        // Asked again from where it left, nothing more is needed.
        std::string again;
        plat::AppendStyle(p, after, c.to, c.blank, 0, again);
        EXPECT_EQ(again, "") << c.what;
    }
    // A sequence that cannot join the others still comes after the reset;
    // and where bold is not the plain ESC [ 1 m, leaving it takes the reset.
    p.bold = plat::SgrPiece{"\x1b[1m\x1b#", "", false};
    std::string out;
    plat::AppendStyle(p, plat::Pen{}, style(3, 0, true), false, 0, out);
    EXPECT_EQ(out, "\x1b(B\x1b[m\x1b[1m\x1b#\x1b[33;40m");
    out.clear();
    plat::AppendStyle(p, boldWhite, style(2, 0, false), false, 0, out);
    EXPECT_EQ(out, "\x1b(B\x1b[0;32;40m");
}

class TerminalScreenOutput : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        oldLocale_ = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        // Outside a multiplexer (no TMUX, no STY), so that the repeat of wide
        // characters is used too.
        plat::TerminalEnvironment environment;
        environment.term = GetParam();
        environment.lines = "25";
        environment.columns = "80";
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
        std::string error;
        if (!screen_.Open(environment, file_, error)) GTEST_SKIP() << error;
    }
    void TearDown() override {
        if (file_ != nullptr) std::fclose(file_);
        std::setlocale(LC_CTYPE, oldLocale_.c_str());
    }

    std::string Paint(int column, int row, bool visible, plat::RowMask touched = plat::kAllRows) {
        screen_.Paint(cells_, column, row, visible, touched);
        return zepo_test::FeedNewBytes(file_, read_, term_);
    }

    // The terminal shows every cell as the buffer holds it.
    void ExpectShown(const std::string& when) {
        const ColourDepth depth = screen_.Depth();
        int wrong = 0;
        for (int r = 0; r < 25 && wrong < 5; ++r) {
            for (int c = 0; c < 80 && wrong < 5; ++c) {
                const std::uint8_t ch = cells_[plat::CellOffset(c + 1, r + 1)];
                const std::uint8_t attr = cells_[plat::CellOffset(c + 1, r + 1) + 1];
                const CellStyle st = plat::StyleOf(attr, depth);
                const char32_t u = cp865::kUnicode[ch];
                const bool blank = u == 0x20 || u == 0xA0 || st.blank;
                const MiniTerminal::Cell& got = term_.At(r, c);
                bool ok = got.glyph == (blank ? std::string(" ") : Utf8(u)) && got.bg == st.background;
                ok = ok && got.reverse == st.reverse && got.underline == st.underline;
                if (!blank) ok = ok && got.fg == st.foreground && got.bold == st.bold && got.blink == (st.blink && HasBlink());
                if (!ok) {
                    ++wrong;
                    ADD_FAILURE() << when << ": cell " << c + 1 << "," << r + 1 << " shows '" << got.glyph << "' "
                                  << got.fg << "/" << got.bg << (got.bold ? " bold" : "") << (got.reverse ? " reverse" : "")
                                  << (got.underline ? " underline" : "") << ", wanted byte "
                                  << int(ch) << " attribute " << int(attr);
                }
            }
        }
    }

    // vt100 and xterm-mono have no way to hide the cursor, xterm-mono none to blink.
    bool CanHideCursor() const { return std::string(GetParam()) != "vt100" && std::string(GetParam()) != "xterm-mono"; }
    bool HasBlink() const { return std::string(GetParam()) != "xterm-mono"; }
    // A hidden cursor is hidden, or waits at column 1 of row 25.
    void ExpectCursorOutOfSight(const std::string& when) {
        if (CanHideCursor()) {
            EXPECT_FALSE(term_.CursorVisible()) << when;
        } else {
            EXPECT_EQ(term_.Row(), 24) << when;
            EXPECT_EQ(term_.Column(), 0) << when;
        }
    }

    plat::TerminalScreen screen_;
    std::FILE* file_ = nullptr;
    long read_ = 0;
    MiniTerminal term_{25, 80};
    std::uint8_t cells_[plat::kScreenBytes]{};
    std::string oldLocale_;
};

constexpr std::uint8_t kChars[] = {' ', 'a', 'Z', '7', 0xC4, 0xB3, 0xDA, 0xC2, 0xB1, 0xDD, 0x9B, 0x86, 0, 255, 13, 24, 0xCD};
// Monochrome shows 0x70 and 0x71 reversed, 0x01 and 0x09 underlined.
constexpr std::uint8_t kAttrs[] = {0x07, 0x0E, 0x4E, 0x1F, 0x08, 0x70, 0x8C, 0x00, 0x44,
                                   0x05, 0x0D, 0x1E, 0x01, 0x09, 0x71, 0x89};

TEST_P(TerminalScreenOutput, EveryPaintLeavesTheBufferOnScreen) {
    std::mt19937 rng(865);
    auto pick = [&rng](auto& table) { return table[rng() % (sizeof table / sizeof table[0])]; };
    // Runs of equal cells, as frames and fields are.
    auto fillRuns = [&](int from, int to) {
        int k = from;
        while (k < to) {
            const int run = 1 + static_cast<int>(rng() % 24);
            const std::uint8_t ch = pick(kChars), attr = pick(kAttrs);
            for (int n = 0; n < run && k < to; ++n, ++k) {
                cells_[k * 2] = ch;
                cells_[k * 2 + 1] = attr;
            }
        }
    };
    fillRuns(0, plat::kScreenCells);
    Paint(1, 1, false);
    ExpectShown("first paint");
    ExpectCursorOutOfSight("first paint");

    for (int round = 0; round < 150 && !HasFailure(); ++round) {
        // Now and then many rows at once, which the writer orders by rendition.
        const int changes = round % 10 == 9 ? 12 : 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < changes; ++k) {
            const int start = static_cast<int>(rng() % plat::kScreenCells);
            switch (rng() % 4) {
                case 0: fillRuns(start, std::min(plat::kScreenCells, start + 1)); break;
                case 1: fillRuns(start, std::min(plat::kScreenCells, start + 1 + static_cast<int>(rng() % 30))); break;
                case 2: {  // a row cleared from some column on, as ClrEol does
                    const int row = start / 80;
                    const std::uint8_t attr = pick(kAttrs);
                    for (int c = start % 80; c < 80; ++c) {
                        cells_[(row * 80 + c) * 2] = ' ';
                        cells_[(row * 80 + c) * 2 + 1] = attr;
                    }
                    break;
                }
                default: fillRuns(start - start % 80, start - start % 80 + 80); break;
            }
        }
        const bool visible = rng() % 2 == 0;
        const int column = 1 + static_cast<int>(rng() % 80), row = 1 + static_cast<int>(rng() % 25);
        Paint(column, row, visible);
        ExpectShown("round " + std::to_string(round));
        if (visible) {
            EXPECT_TRUE(term_.CursorVisible()) << round;
            EXPECT_EQ(term_.Row(), row - 1) << round;
            EXPECT_EQ(term_.Column(), column - 1) << round;
        } else {
            ExpectCursorOutOfSight("round " + std::to_string(round));
        }
        EXPECT_EQ(Paint(column, row, visible), "") << "nothing changed, nothing written";
    }

    // After a resize every cell is written again, without a clear.
    screen_.Resize(25, 80);
    const std::string again = Paint(1, 1, false);
    EXPECT_EQ(again.find("\x1b[2J"), std::string::npos);
    ExpectShown("after a resize");
}

using zt::PadCells;

TEST_P(TerminalScreenOutput, TooSmallShowsAMessageUntilLargeEnough) {
    auto Cells = [this](int row, int n) {
        std::string s;
        for (int c = 0; c < n; ++c) s += term_.At(row, c).glyph;
        return s;
    };
    for (int k = 0; k < plat::kScreenCells; ++k) {
        cells_[k * 2] = static_cast<std::uint8_t>('A' + k % 26);
        cells_[k * 2 + 1] = 0x1E;
    }
    Paint(1, 1, false);
    screen_.Resize(20, 60);
    Paint(1, 1, true);
    EXPECT_EQ(Cells(0, 60), PadCells("Vindauget er for lite: ZEPO treng 80 × 25, no 60 × 20.", 60));
    EXPECT_EQ(Cells(1, 46), PadCells("Gjer vindauget større, så kjem skjermen att.", 46));
    if (CanHideCursor()) {
        EXPECT_FALSE(term_.CursorVisible());
    }
    EXPECT_EQ(term_.At(10, 10).glyph, " ");
    // Still too small, at another size: the message follows, broken at blanks
    // where the window is narrower than a line.
    screen_.Resize(24, 40);
    Paint(1, 1, false);
    EXPECT_EQ(Cells(0, 40), PadCells("Vindauget er for lite: ZEPO treng", 40));
    EXPECT_EQ(Cells(1, 40), PadCells("80 × 25, no 40 × 24.", 40));
    EXPECT_EQ(Cells(2, 40), PadCells("Gjer vindauget større, så kjem skjermen", 40));
    EXPECT_EQ(Cells(3, 40), PadCells("att.", 40));
    screen_.Resize(25, 80);
    Paint(1, 1, false);
    ExpectShown("large enough again");
}

// Where the cursor cannot be hidden it waits at column 1 of row 25 whenever
// it is meant to be hidden, and comes back where it is shown.
TEST_P(TerminalScreenOutput, CursorThatCannotHideWaitsBelowTheScreen) {
    if (CanHideCursor()) GTEST_SKIP() << GetParam() << " hides the cursor";
    for (int k = 0; k < 2000; ++k) {
        cells_[k * 2] = static_cast<std::uint8_t>('a' + k % 26);
        cells_[k * 2 + 1] = 0x07;
    }
    Paint(1, 1, false);
    ExpectCursorOutOfSight("first paint");
    cells_[CellOffset(40, 10)] = 'Z';
    Paint(1, 1, false);
    ExpectCursorOutOfSight("a cell changed");
    Paint(31, 20, true);
    EXPECT_EQ(term_.Row(), 19);
    EXPECT_EQ(term_.Column(), 30);
    Paint(31, 20, false);
    ExpectCursorOutOfSight("hidden again");
}

// Only the rows said to be touched are compared, with what the writer drew:
// a change in a row left out is not drawn yet, and is drawn whole the next
// time its row is compared; a row said touched that did not change costs a
// compare and no byte.
TEST_P(TerminalScreenOutput, OnlyTouchedRowsAreCompared) {
    for (int k = 0; k < plat::kScreenCells; ++k) {
        cells_[k * 2] = static_cast<std::uint8_t>('a' + k % 26);
        cells_[k * 2 + 1] = 0x07;
    }
    Paint(1, 1, false);
    cells_[CellOffset(10, 3)] = '#';
    cells_[CellOffset(60, 3) + 1] = 0x4E;
    cells_[CellOffset(10, 5)] = '@';
    const std::string fifth = Paint(1, 1, false, plat::RowMask{1} << 4);
    EXPECT_NE(fifth.find('@'), std::string::npos) << fifth;
    EXPECT_EQ(fifth.find('#'), std::string::npos) << fifth;
    EXPECT_EQ(Paint(1, 1, false, plat::RowMask{1} << 4), "");
    EXPECT_EQ(Paint(1, 1, false, 0), "");
    const std::string third = Paint(1, 1, false, plat::RowMask{1} << 2);
    EXPECT_NE(third.find('#'), std::string::npos) << third;
    ExpectShown("the third row compared at last");
}

// A cursor hidden by the bare ESC [ ? 25 l comes back by the bare show; the
// entry's whole normal cursor goes out the first time, and where hiding does
// more (the Linux console's invisible shape), every time.
TEST_P(TerminalScreenOutput, CursorComesBackByTheShortestShow) {
    if (!CanHideCursor()) GTEST_SKIP() << GetParam() << " cannot hide the cursor";
    for (int k = 0; k < plat::kScreenCells; ++k) {
        cells_[k * 2] = ' ';
        cells_[k * 2 + 1] = 0x07;
    }
    const std::string first = Paint(5, 5, true);
    Paint(5, 5, false);
    const std::string again = Paint(5, 5, true);
    EXPECT_TRUE(term_.CursorVisible());
    const std::string term = GetParam();
    if (term == "linux") {
        EXPECT_NE(again.find("\x1b[?25h\x1b[?0c"), std::string::npos) << again;
    } else if (term == "xterm-256color" || term == "xterm") {
        EXPECT_NE(first.find("\x1b[?12l\x1b[?25h"), std::string::npos) << first;
        EXPECT_EQ(again, "\x1b[?25h") << again;
    } else if (term == "tmux-256color") {
        EXPECT_EQ(again, "\x1b[?25h") << again;
    }
}

// What a change costs: cells already right at the end of a run are left
// alone, a repeat is used only where it is shorter in bytes, and colours go
// out as one rendition.
TEST_P(TerminalScreenOutput, ChangesCostNoMoreThanTheirCells) {
    for (int k = 0; k < 2000; ++k) {
        cells_[k * 2] = ' ';
        cells_[k * 2 + 1] = 0x07;
    }
    // A constant needs no capture.
    constexpr int row = 5;
    auto put = [this](int column, const std::string& text, std::uint8_t attr) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            cells_[CellOffset(column + static_cast<int>(i), row)] = static_cast<std::uint8_t>(text[i]);
            cells_[CellOffset(column + static_cast<int>(i), row) + 1] = attr;
        }
    };
    put(10, "boat", 0x07);
    Paint(1, 1, false);
    // "boat" becomes "bot": one changed letter and one blank; the blanks
    // after it are right already.
    put(12, "t ", 0x07);
    const std::string shorter = Paint(1, 1, false);
    ExpectShown("boat to bot");
    EXPECT_EQ(shorter.find('b'), std::string::npos) << "a repeat over cells already right";
    // A move there and two cells (and where the cursor cannot hide, a move back below).
    EXPECT_LE(shorter.size(), CanHideCursor() ? 12u : 20u) << shorter;

    // Three 3-byte glyphs: repeated where the repeat is shorter than two more.
    put(30, "\xC5\xC5\xC5", 0x07);
    const std::string glyphs = Paint(1, 1, false);
    ExpectShown("three crosses");
    const std::string cross = Utf8(cp865::kUnicode[0xC5]);
    if (std::string(GetParam()) == "xterm-256color") {
        EXPECT_NE(glyphs.find(cross + "\x1b[2b"), std::string::npos) << glyphs;
    }
    for (const char* cr : {"\r\r", "\r\n\r"}) EXPECT_EQ(glyphs.find(cr), std::string::npos);

    // A foreground and a background in one go.
    put(50, "x", 0x4E);
    const std::string coloured = Paint(1, 1, false);
    ExpectShown("yellow on red");
    if (std::string(GetParam()) == "xterm-256color") {
        EXPECT_NE(coloured.find("\x1b[93;41m"), std::string::npos) << coloured;
    }

    // Blanks inside a row go as one erase of their count where that is shorter.
    put(20, "abcdefghijkl", 0x07);
    Paint(1, 1, false);
    put(20, "a           ", 0x07);
    const std::string erased = Paint(1, 1, false);
    ExpectShown("letters blanked inside the row");
    if (std::string(GetParam()) == "linux" || std::string(GetParam()) == "xterm-256color") {
        EXPECT_NE(erased.find("\x1b[11X"), std::string::npos) << erased;
    }

    // A blank before a glyph of its background takes the glyph's colours too.
    put(60, " y", 0x2A);
    const std::string joined = Paint(1, 1, false);
    ExpectShown("blank and green on green");
    if (std::string(GetParam()) == "xterm-256color") {
        EXPECT_NE(joined.find("\x1b[92;42m y"), std::string::npos) << joined;
        EXPECT_EQ(joined.find("\x1b[42m"), std::string::npos) << joined;
    }
}

// In a larger terminal the screen keeps to the top-left 80 x 25 cells: rows
// that end in coloured blanks and the first clear leave the rest as it was.
TEST_P(TerminalScreenOutput, LargerTerminalGetsNothingBeyondTheScreen) {
    term_ = MiniTerminal(30, 100);
    screen_.Resize(30, 100);
    auto expectNothingBeyond = [this](const std::string& when) {
        int wrong = 0;
        for (int r = 0; r < 30 && wrong < 3; ++r) {
            for (int c = r < 25 ? 80 : 0; c < 100 && wrong < 3; ++c) {
                const MiniTerminal::Cell& got = term_.At(r, c);
                if (got.glyph == " " && got.bg == -1) continue;
                ++wrong;
                ADD_FAILURE() << when << ": cell " << c + 1 << "," << r + 1 << " shows '" << got.glyph << "' on " << got.bg;
            }
        }
    };
    for (int k = 0; k < plat::kScreenCells; ++k) {
        const int column = k % 80;
        cells_[k * 2] = column < 40 ? static_cast<std::uint8_t>('a' + column % 26) : ' ';
        cells_[k * 2 + 1] = k / 80 % 2 == 0 ? 0x1F : 0x07;  // blue and black rows
    }
    Paint(1, 1, false);
    ExpectShown("first paint");
    expectNothingBeyond("first paint");
    for (int k = 0; k < plat::kScreenCells; ++k) cells_[k * 2] = ' ';  // the letters cleared
    Paint(1, 1, false);
    ExpectShown("letters cleared");
    expectNothingBeyond("letters cleared");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalScreenOutput,
                         ::testing::Values("xterm-256color", "tmux-256color", "xterm", "linux", "screen-256color",
                                           "vt100", "xterm-mono"));

}  // namespace
