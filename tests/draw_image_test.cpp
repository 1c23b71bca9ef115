/*
 * Feeds short byte streams to the image decoder and checks the cells it writes. As the expected
 * results show, codes below 16 set the foreground, 16-23 the background, 24 starts a new line, 25
 * and 26 repeat a blank or a given character, 27 toggles blink, and bytes from 28 up are drawn.
 * The screen is first filled with a marker cell, so a test can count the cells written and tell
 * which were left alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/text_buffer.h"
#include "screen/images.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class DrawImage : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
        Clean();
    }
    // Every cell holds a character no stream here writes, so written cells show.
    static void Clean() { scr::FillRect(1, 1, 80, 25, 0x7F, 1); }
    static void Draw(const Bytes& stream, int column, int row) {
        scr::DrawImage(stream.data(), column, row, static_cast<int>(stream.size()));
    }
    // Both character and attribute must match the marker; a blank or a colour change alone already
    // counts as written.
    static bool Untouched(int c, int r) { return zt::CharAt(c, r) == 1 && zt::AttrAt(c, r) == 0x7F; }
    // Cells written, counted over the whole screen.
    static int Written() {
        int n = 0;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) n += Untouched(c, r) ? 0 : 1;
        return n;
    }
};

// One stream per case, drawn at column 5 of row 3: the attribute and character
// of the last cell it writes, and how many cells it writes.
struct AttrCase {
    // With cells at 0 there is no last cell, so attr and ch are not looked at.
    const char* what;
    Bytes stream;
    std::uint8_t attr;
    std::uint8_t ch;
    int cells;
};

// The attribute is blink * 128 + background * 16 + foreground: {2, 27, 19} gives 128 + 48 + 2 =
// 0xB2. A foreground code clears blink, a background code keeps it. Counts are one less than the
// cells drawn, and operands are not read as codes: {26, 24, 25} draws character 25 in 25 cells.
const AttrCase kAttrCases[] = {
    {"starts black on black", {'a'}, 0x00, 'a', 1},
    {"foreground keeps the background", {17, 14, 'a'}, 0x1E, 'a', 1},
    {"background keeps the foreground", {14, 20, 'a'}, 0x4E, 'a', 1},
    {"last background wins", {16, 23, 12, 'a'}, 0x7C, 'a', 1},
    {"blink on", {2, 27, 'a'}, 0x82, 'a', 1},
    {"blink toggles off again", {2, 27, 27, 'a'}, 0x02, 'a', 1},
    {"foreground clears blink", {2, 27, 9, 'a'}, 0x09, 'a', 1},
    {"background keeps blink", {2, 27, 19, 'a'}, 0xB2, 'a', 1},
    {"colour 15 on 7 with blink", {23, 15, 27, 'a'}, 0xFF, 'a', 1},
    {"colour codes write nothing", {1, 17, 27}, 0, 0, 0},
    {"28 is a character", {3, 28}, 0x03, 28, 1},
    {"31 is a character", {3, 31}, 0x03, 31, 1},
    {"255 is a character", {3, 255}, 0x03, 255, 1},
    {"blanks count 0: one cell", {5, 25, 0}, 0x05, ' ', 1},
    {"blanks count 3: four cells", {5, 25, 3}, 0x05, ' ', 4},
    {"blanks count 255: 256 cells", {5, 25, 255}, 0x05, ' ', 256},
    {"run count 0: one cell", {6, 26, 0, 'x'}, 0x06, 'x', 1},
    {"run count 255: 256 cells", {6, 26, 255, 'x'}, 0x06, 'x', 256},
    {"run places a code below 28", {6, 26, 0, 24}, 0x06, 24, 1},
    {"run of 0", {6, 26, 1, 0}, 0x06, 0, 2},
    {"operand equal to a code", {6, 26, 24, 25}, 0x06, 25, 25},
};

TEST_F(DrawImage, ColourCodesCountsAndCharacters) {
    for (const AttrCase& k : kAttrCases) {
        // Wipes the previous case, since Written counts over the whole screen.
        Clean();
        Draw(k.stream, 5, 3);
        EXPECT_EQ(Written(), k.cells) << k.what;
        if (k.cells == 0) continue;
        // A cell takes two bytes, so half the offset is its index. For 256 cells from column 5 of
        // row 3 the last index is 164 + 255 = 419, which is column 20 of row 6.
        const int last = plat::CellOffset(5, 3) / 2 + k.cells - 1;
        const int column = last % 80 + 1, row = last / 80 + 1;
        EXPECT_EQ(zt::AttrAt(column, row), k.attr) << k.what;
        EXPECT_EQ(zt::CharAt(column, row), k.ch) << k.what;
        // The cell after the last one, in column 1 of the next row when the last is in column 80.
        EXPECT_TRUE(Untouched(column + 1 > 80 ? 1 : column + 1, column + 1 > 80 ? row + 1 : row)) << k.what;
    }
}

TEST_F(DrawImage, EveryImageStartsFromBlackOnBlack) {
    // Leaves foreground 14, background 4 and blink behind. The second stream sets no colour, so
    // anything carried over would show in its attribute.
    Draw({14, 20, 27, 'a'}, 1, 1);
    Draw({'b'}, 1, 2);
    EXPECT_EQ(zt::AttrAt(1, 2), 0);
}

TEST_F(DrawImage, NewLineReturnsToTheImagesFirstColumn) {
    // The two 24s in a row move down twice and leave row 4 unwritten, so 'e' lands on row 5.
    Draw({7, 'a', 'b', 'c', 24, 'd', 24, 24, 'e'}, 28, 2);
    EXPECT_EQ(zt::ScreenText(28, 2, 30), "abc");
    EXPECT_EQ(zt::ScreenText(28, 3, 28), "d");
    EXPECT_TRUE(Untouched(28, 4));  // a new line moves without writing
    EXPECT_EQ(zt::ScreenText(28, 5, 28), "e");
    EXPECT_TRUE(Untouched(27, 3));
    EXPECT_TRUE(Untouched(1, 3));
    EXPECT_EQ(Written(), 5);
}

TEST_F(DrawImage, NewLineAfterALineRunsPastColumn80GoesBelowTheLinesStart) {
    // 60 cells from column 28 run to column 7 of the next row; the new line
    // then starts at column 28 of that next row, over the wrapped cells.
    Draw({7, 26, 59, 'w', 24, 'n'}, 28, 2);
    // Columns 28-80 take 53 of the 60 cells, and the other 7 wrap to row 3.
    EXPECT_EQ(zt::ScreenText(28, 2, 80), std::string(53, 'w'));
    EXPECT_EQ(zt::ScreenText(1, 3, 7), std::string(7, 'w'));
    EXPECT_EQ(zt::ScreenText(28, 3, 28), "n");
    EXPECT_TRUE(Untouched(8, 3));
    EXPECT_TRUE(Untouched(29, 3));
}

TEST_F(DrawImage, DecodesOnlyTheGivenLength) {
    const Bytes stream = {7, 'a', 'b', 25, 3, 'c'};
    scr::DrawImage(stream.data(), 1, 1, 0);
    EXPECT_EQ(Written(), 0);
    // Two bytes are the colour code and 'a', so one cell is written.
    scr::DrawImage(stream.data(), 1, 1, 2);
    EXPECT_EQ(Written(), 1);
    scr::DrawImage(stream.data(), 1, 2, 5);  // the blanks' operand counts as a byte
    // Count 3 gives four blanks in columns 3-6. Column 7 still has the marker, because 'c' lies
    // beyond the given length.
    EXPECT_EQ(zt::ScreenText(1, 2, 7), "ab    \x01");
}

TEST_F(DrawImage, LeavesCursorTextColourAndWindowAlone) {
    // Sets a window, cursor and colour that differ from what the image uses, so any change made by
    // the decoder is noticed.
    plat::Window(10, 5, 40, 12);
    plat::GotoXY(3, 4);
    plat::SetTextAttr(0x1E);
    const int column = plat::CursorColumn(), row = plat::CursorRow();
    // Drawn outside the text window, which does not clip or shift it.
    Draw({12, 19, 'a', 24, 25, 9}, 50, 20);
    EXPECT_EQ(zt::CharAt(50, 20), 'a');
    EXPECT_EQ(zt::AttrAt(50, 20), 0x3C);
    // Count 9 gives ten blanks, which with the 'a' above make the 11 cells counted below.
    EXPECT_EQ(zt::ScreenText(50, 21, 59), std::string(10, ' '));
    EXPECT_EQ(plat::CursorColumn(), column);
    EXPECT_EQ(plat::CursorRow(), row);
    EXPECT_EQ(plat::TextAttr(), 0x1E);
    EXPECT_EQ(Written(), 11);
}

TEST_F(DrawImage, CellsPastTheScreensEndAreDropped) {
    // Of the 201 cells, 80 fit on the last row. The rest and the 'q' two lines further down are
    // dropped, and a total of 80 shows that nothing wrapped to the top.
    Draw({7, 26, 200, 'z', 24, 24, 'q'}, 1, 25);
    EXPECT_EQ(zt::ScreenText(1, 25, 80), std::string(80, 'z'));
    EXPECT_EQ(Written(), 80);
}

}  // namespace
