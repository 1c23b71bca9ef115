#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/cp865.h"
#include "platform/vt/terminal_style.h"

namespace {

using plat::AnsiColour;
using plat::CellStyle;
using plat::ColourDepth;
using plat::StyleOf;

TEST(TerminalColours, TextColoursInTheTerminalsOrder) {
    // black blue green cyan red magenta brown grey, then the bright ones
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(AnsiColour(c), ansi[c]) << c;
}

TEST(TerminalColours, SixteenColoursKeepEveryCombinationApart) {
    std::set<std::pair<int, int>> combinations;
    for (int a = 0; a < 128; ++a) {
        const CellStyle s = StyleOf(static_cast<std::uint8_t>(a), ColourDepth::kSixteen);
        EXPECT_EQ(s.foreground, AnsiColour(a & 15)) << a;
        EXPECT_EQ(s.background, AnsiColour(a >> 4)) << a;
        EXPECT_FALSE(s.bold);
        EXPECT_FALSE(s.blink);
        EXPECT_EQ(s.blank, (a & 15) == (a >> 4)) << a;
        combinations.insert({s.foreground, s.background});
    }
    EXPECT_EQ(combinations.size(), 128u);
    // The menu bar, yellow on red: bright yellow, not brown.
    const CellStyle bar = StyleOf(0x4E, ColourDepth::kSixteen);
    EXPECT_EQ(bar.foreground, 11);
    EXPECT_EQ(bar.background, 1);
}

// With 8 colours, colour numbers above 7 would be refused or shown wrong and
// a highlight would vanish; bright is bold on the dark colour instead.
TEST(TerminalColours, EightColoursUseBoldForBright) {
    struct Case {
        std::uint8_t attr;
        int fg, bg;
        bool bold;
    } cases[] = {
        {0x4E, 3, 1, true},   // yellow on red: the bar
        {0x06, 3, 0, false},  // brown
        {0x08, 0, 0, true},   // dark grey is bold black, not nothing
        {0x1F, 7, 4, true},   // white on blue
        {0x07, 7, 0, false},
        {0x09, 4, 0, true},   // light blue
    };
    for (const Case& c : cases) {
        const CellStyle s = StyleOf(c.attr, ColourDepth::kEight);
        EXPECT_EQ(s.foreground, c.fg) << int(c.attr);
        EXPECT_EQ(s.background, c.bg) << int(c.attr);
        EXPECT_EQ(s.bold, c.bold) << int(c.attr);
        EXPECT_FALSE(s.blank) << int(c.attr);
    }
    // Nothing asks the terminal for a colour above 7; only what cannot show
    // (same colour on same colour, not bright) is a blank.
    for (int a = 0; a < 128; ++a) {
        const CellStyle s = StyleOf(static_cast<std::uint8_t>(a), ColourDepth::kEight);
        EXPECT_LE(s.foreground, 7) << a;
        EXPECT_LE(s.background, 7) << a;
        EXPECT_EQ(s.blank, s.foreground == s.background && !s.bold) << a;
    }
    EXPECT_TRUE(StyleOf(0x00, ColourDepth::kEight).blank);
    EXPECT_TRUE(StyleOf(0x44, ColourDepth::kEight).blank);
}

TEST(TerminalColours, BlinkIsBitSevenAtEveryDepth) {
    for (ColourDepth d : {ColourDepth::kNone, ColourDepth::kEight, ColourDepth::kSixteen}) {
        EXPECT_TRUE(StyleOf(0x8E, d).blink);
        EXPECT_FALSE(StyleOf(0x0E, d).blink);
        EXPECT_EQ(StyleOf(0xCE, d).background, StyleOf(0x4E, d).background);
    }
}

TEST(TerminalColours, MonochromeShowsLitBackgroundsReversed) {
    EXPECT_TRUE(StyleOf(0x70, ColourDepth::kNone).reverse);
    EXPECT_FALSE(StyleOf(0x07, ColourDepth::kNone).reverse);
    EXPECT_TRUE(StyleOf(0x0F, ColourDepth::kNone).bold);
    EXPECT_TRUE(StyleOf(0x01, ColourDepth::kNone).underline);
    EXPECT_FALSE(StyleOf(0x4E, ColourDepth::kNone).blank);
}

// Outside UTF-8 nothing that shows something may turn into a blank: frames
// become line drawing, and every other glyph a plain character.
TEST(TerminalGlyphs, FallbacksNeverBlankAVisibleGlyph) {
    for (int c = 0; c < 256; ++c) {
        const plat::Fallback f = plat::FallbackOf(static_cast<std::uint8_t>(c));
        const char32_t u = cp865::kUnicode[static_cast<std::size_t>(c)];
        const bool blank = u == 0x20 || u == 0xA0;
        if (blank) {
            EXPECT_EQ(f.ascii, ' ') << c;
            continue;
        }
        EXPECT_GT(f.ascii, ' ') << c;
        EXPECT_LT(f.ascii, 127) << c;
        if (c >= 32 && c < 127) {
            EXPECT_EQ(f.ascii, c);
        }
        const bool frame = u >= 0x2500 && u <= 0x257F;
        const bool shade = u >= 0x2591 && u <= 0x2593;
        if (frame || shade) {
            EXPECT_NE(f.lineDrawing, 0) << c;
        }
    }
    EXPECT_EQ(plat::FallbackOf(205).lineDrawing, 'q');  // double line: a line
    EXPECT_EQ(plat::FallbackOf(201).lineDrawing, 'l');
    EXPECT_EQ(plat::FallbackOf(177).lineDrawing, 'a');
    EXPECT_EQ(plat::FallbackOf(155).ascii, 'o');  // ø
    EXPECT_EQ(plat::FallbackOf(134).ascii, 'a');  // å
    EXPECT_EQ(plat::FallbackOf(146).ascii, 'A');  // Æ
}

}  // namespace
