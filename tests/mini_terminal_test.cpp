// The tests' own terminal must read sequences as a real xterm-like terminal
// does, or the writer's round trips prove nothing.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <string>

#include "support/mini_terminal.h"

namespace {

using zepo_test::MiniTerminal;

TEST(MiniTerminal, MovesWritesAndColoursAsXtermDoes) {
    MiniTerminal t(4, 10);
    // Absolute moves, row and column moves, relative moves and a repeat.
    t.Feed("\x1b[2;3Hab\x1b[1Gc\x1b[4dd\x1b[2Ae\x1b[3Cf\x1b[2Dg\x1b[3bZ");
    EXPECT_EQ(t.RowText(1), "c eb ggggZ");
    EXPECT_EQ(t.RowText(3), " d        ");
    t.Feed("\x1b[1;1H\x1b[0;1;33;44mX\x1b[38;5;208;48;5;17mY\x1b[39;49;7mW");
    EXPECT_EQ(t.At(0, 0).fg, 3);
    EXPECT_EQ(t.At(0, 0).bg, 4);
    EXPECT_TRUE(t.At(0, 0).bold);
    EXPECT_EQ(t.At(0, 1).fg, 208);
    EXPECT_EQ(t.At(0, 1).bg, 17);
    EXPECT_EQ(t.At(0, 2).fg, -1);
    EXPECT_TRUE(t.At(0, 2).reverse);
}

TEST(MiniTerminal, LineDrawingSetAndErasesTakeTheBackground) {
    MiniTerminal t(2, 6);
    t.Feed("\x1b)0\x0elqk\x0f" "q\x1b(0x\x1b(Ba");
    EXPECT_EQ(t.RowText(0), "┌─┐q│a");
    t.Feed("\x1b[2;1H\x1b[41mzz\x1b[2;2H\x1b[K");
    EXPECT_EQ(t.At(1, 0).glyph, "z");
    EXPECT_EQ(t.At(1, 1).glyph, " ");
    EXPECT_EQ(t.At(1, 5).bg, 1);
    t.Feed("\x1b[?25l");
    EXPECT_FALSE(t.CursorVisible());
}

TEST(MiniTerminal, WaitsAtTheMarginAndWrapsOnTheNextGlyph) {
    MiniTerminal t(2, 3);
    t.Feed("abc");
    EXPECT_EQ(t.Row(), 0);
    EXPECT_EQ(t.Column(), 2);
    t.Feed("d");
    EXPECT_EQ(t.RowText(1), "d  ");
    t.Feed("\r\x1b[1;3Hx\r\n");  // a carriage return leaves the margin safely
    EXPECT_EQ(t.Row(), 1);
    EXPECT_EQ(t.Column(), 0);
}

TEST(MiniTerminal, WhatTerminalsDisagreeOnFails) {
    const std::string cases[] = {"abc\x1b[D", "abc\n", "abc\b", "\x1b[2;1H\n", "\x1bZ", "\x1b[5z", "\x07"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_NONFATAL_FAILURE(
            {
                MiniTerminal t(2, 3);
                t.Feed(bytes);
            },
            "");
    }
}

}  // namespace
