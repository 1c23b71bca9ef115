/*
 * Runs the text writers on a screen full of dots and reads back characters, attributes and the
 * cursor. The fixture refills the screen before each test, so a dot marks a cell that no writer
 * reached. Plain writing takes the current text colour, while the highlight forms switch between
 * two foregrounds at braces and leave the text colour as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/cp865.h"
#include "screen/primitives.h"
#include "screen/writers.h"
#include "support/fresh_program.h"

namespace {

class Writers : public zt::FreshProgram {
protected:
    // gtest calls only this override, so the base set-up has to be called from here. The fill's
    // 0x07 is a colour no test writes with, so a cell left alone also shows by its attribute.
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
        scr::FillRect(1, 1, 80, 25, 0x07, '.');
    }
};

TEST_F(Writers, WriteAtUsesTheTextColourAndCutsAt80) {
    struct {
        int column, row;
        std::string text;
        int shown;  // characters that reach the screen
    } const cases[] = {
        {5, 3, "hei", 3},
        {1, 4, std::string(79, 'a'), 79},
        {1, 6, std::string(80, 'b'), 80},
        {1, 8, std::string(81, 'c'), 80},
        {1, 10, std::string(200, 'd'), 80},
    };
    plat::SetTextAttr(0x1E);
    // The case on row 3 expects a dot at the start of row 4, which the next case overwrites, so
    // writing and checking must stay in one pass.
    for (const auto& k : cases) {
        scr::WriteAt(k.column, k.row, k.text);
        EXPECT_EQ(zt::ScreenText(k.column, k.row, k.column + k.shown - 1), k.text.substr(0, k.shown));
        EXPECT_EQ(zt::AttrAt(k.column, k.row), 0x1E);
        // Nothing of a cut text spills onto the next row.
        EXPECT_EQ(zt::CharAt(1, k.row + 1), '.') << k.text.size();
    }
    scr::WriteAt(10, 12, "abc");
    EXPECT_EQ(plat::CursorColumn(), 13);
    EXPECT_EQ(plat::CursorRow(), 12);
}

TEST_F(Writers, WriteHighlightAtTheOverwriteQuestion) {
    plat::SetTextAttr(0x05);
    // The numbers after the position are normal foreground, highlight and background. Without its
    // braces the text has 31 characters, columns 10 to 40, and J, with seven before it, lands on
    // 17.
    scr::WriteHighlightAt(10, 23, 6, 14, 0, "Trykk '{J}' for å skrive over fil"_cp);
    EXPECT_EQ(zt::ScreenText(10, 23, 40), "Trykk 'J' for å skrive over fil");
    EXPECT_EQ(zt::CharAt(41, 23), '.');
    for (int c = 10; c <= 40; ++c) EXPECT_EQ(zt::AttrAt(c, 23), c == 17 ? 14 : 6) << c;
    EXPECT_EQ(plat::TextAttr(), 0x05);
    EXPECT_EQ(plat::CursorColumn(), 41);
    EXPECT_EQ(plat::CursorRow(), 23);
}

// Braces are a switch, not a counter, and take no cell. In "}a{b{c}d" the first } changes nothing,
// the second { leaves the highlight on, and one } is enough to return d to normal.
TEST_F(Writers, BracesDoNotNest) {
    struct {
        const char* text;
        const char* shown;
        const char* colours;  // H: highlight, N: normal
    } const cases[] = {
        {"{{a}}b", "ab", "HN"},
        {"}a{b{c}d", "abcd", "NHHN"},
        {"{a}}b{", "ab", "HN"},
        {"{}", "", ""},
        {"a{", "a", "N"},
    };
    for (const auto& k : cases) {
        scr::FillRect(1, 5, 80, 5, 0x07, '.');
        scr::WriteHighlightAt(3, 5, 2, 10, 1, k.text);
        const std::string shown = k.shown;
        // For an empty result the last column is 2, one before the first, so the range is empty.
        EXPECT_EQ(zt::ScreenText(3, 5, 2 + static_cast<int>(shown.size())), shown) << k.text;
        EXPECT_EQ(zt::CharAt(3 + static_cast<int>(shown.size()), 5), '.') << k.text;
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(zt::AttrAt(3 + static_cast<int>(i), 5), k.colours[i] == 'H' ? 0x1A : 0x12) << k.text << " " << i;
    }
}

TEST_F(Writers, WriteHighlightAtPastColumn80FollowsOnFromTheCursor) {
    // The cursor moves to columns past 80 are ignored, so the characters after
    // column 80 follow where the cursor stands: the start of the next row.
    scr::WriteHighlightAt(78, 7, 3, 11, 0, "ab{c}de");
    EXPECT_EQ(zt::ScreenText(78, 7, 80), "abc");
    EXPECT_EQ(zt::AttrAt(80, 7), 11);
    EXPECT_EQ(zt::ScreenText(1, 8, 3), "de.");
    EXPECT_EQ(zt::AttrAt(1, 8), 3);
}

// The columns follow (left + right) / 2 - length / 2 in whole numbers: 17 characters in 1 to 80
// give 40 - 8 = 32. Skipped braces come off the length first, so 15 give 40 - 7 = 33.
TEST_F(Writers, CentreColumn) {
    struct {
        int left, right, length;
        bool skipBraces;
        const char* text;
        int column;
    } const cases[] = {
        {1, 80, 17, false, "seventeen letters", 32},
        {1, 80, 17, true, "seventeen letters", 32},
        {1, 80, 17, true, "seven{teen} lette", 33},  // two braces: 15 characters
        {1, 80, 17, false, "seven{teen} lette", 32},  // braces counted when not skipped
        {1, 80, 0, false, "", 40},
        {50, 71, 7, false, "Engelsk", 57},
        {50, 71, 15, false, "Fransk-Engelskx", 53},
        // Only braces among the first length characters count.
        {1, 80, 4, true, "abcd{e}", 38},
        {1, 80, 7, true, "ab{c}de{f}", 38},
    };
    for (const auto& k : cases)
        EXPECT_EQ(scr::CentreColumn(k.left, k.right, k.length, k.skipBraces, k.text), k.column)
            << k.text << " " << k.length;
}

TEST_F(Writers, WriteCentredAndItsHighlightForm) {
    plat::SetTextAttr(0x02);
    scr::WriteCentred(1, 80, 24, "Rett svar!");
    EXPECT_EQ(zt::ScreenText(35, 24, 44), "Rett svar!");
    EXPECT_EQ(zt::CharAt(34, 24), '.');
    EXPECT_EQ(zt::AttrAt(35, 24), 0x02);

    struct {
        int attr;       // the current text colour
        int normal;     // its foreground
        int highlight;  // one below it
    } const cases[] = {{0x0F, 15, 14}, {0x0C, 12, 11}, {0x1B, 11, 10}};
    for (const auto& k : cases) {
        plat::SetTextAttr(static_cast<std::uint8_t>(k.attr));
        scr::FillRect(1, 20, 80, 20, 0x07, '.');
        scr::WriteCentredHighlight(1, 80, 20, "Skriv {EXIT} no");
        // 13 characters shown: 40 - 6 = 34.
        EXPECT_EQ(zt::ScreenText(34, 20, 46), "Skriv EXIT no");
        // 0x1B splits into foreground 11 and background 1; the highlight becomes 10 on the same
        // background. EXIT starts six characters in, at column 40.
        const int bg = scr::BackgroundOf(static_cast<std::uint8_t>(k.attr));
        EXPECT_EQ(zt::AttrAt(34, 20), scr::MakeAttr(k.normal, bg));
        EXPECT_EQ(zt::AttrAt(40, 20), scr::MakeAttr(k.highlight, bg));
        EXPECT_EQ(zt::AttrAt(44, 20), scr::MakeAttr(k.normal, bg));
        EXPECT_EQ(plat::TextAttr(), k.attr);
    }
}

// The string is reused, so each call must replace what the last one left: 37 spaces shrink to a
// single '-'.
TEST_F(Writers, FillString) {
    std::string s = "old";
    struct {
        char ch;
        int n;
    } const fills[] = {{' ', 0}, {' ', 37}, {'-', 1}, {'x', 255}};
    for (const auto& k : fills) {
        scr::FillString(s, k.ch, k.n);
        EXPECT_EQ(s, std::string(static_cast<std::size_t>(k.n), k.ch));
    }
}

}  // namespace
