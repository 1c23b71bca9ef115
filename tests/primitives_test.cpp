/*
 * Exercises the text screen primitives: attributes, clipped fills, saved regions, scrolling,
 * wrapping, frames and the adapter check. The tests draw something, call the function and read
 * single cells or rows back through the zt helpers. Positions count from 1 with the column before
 * the row, and the right and bottom edges belong to a rectangle. Scrolling does nothing until
 * EnableScrolling is called, so the tests that need it call it first.
 */
#include <gtest/gtest.h>

#include "platform/heap.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

using namespace scr;

class Primitives : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        InitScreen();
    }
    // Every cell gets a character and attribute from its position, so moves show.
    static void Pattern() {
        // The letter depends on row plus column, so each row is the one above shifted by one
        // letter and a move by a single row shows.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                FillRect(c, r, c, r, static_cast<TextAttr>(r * 3 + c), static_cast<std::uint8_t>('A' + (r + c) % 26));
    }
};

TEST_F(Primitives, AttributesComposeAndSplit) {
    // The foreground is the low four bits and the background counts 16: 15 + 16 * 4 = 79. With
    // background 16 the sum is 271, which wraps to 15.
    EXPECT_EQ(MakeAttr(15, 4), 79);
    EXPECT_EQ(BackgroundOf(79), 4);
    EXPECT_EQ(ForegroundOf(79), 15);
    EXPECT_EQ(MakeAttr(8, 0), 8);
    EXPECT_EQ(MakeAttr(15, 16), 15);  // mod 256
}

TEST_F(Primitives, SetAttrRunClipsAtColumn80) {
    FillRect(1, 1, 80, 1, 7, 'x');
    // Ten cells from column 75 would end at 84; only the six up to column 80 may change.
    SetAttrRun(75, 1, 10, 0x4E);
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(zt::AttrAt(c, 1), c >= 75 ? 0x4E : 7) << c;
    EXPECT_EQ(zt::AttrAt(1, 2), 7);  // nothing spilled onto the next row
    SetAttrRun(10, 1, 0, 0x11);
    EXPECT_EQ(zt::AttrAt(10, 1), 7);
}

TEST_F(Primitives, FillRectWithRightLeftOfLeftDoesNothing) {
    FillRect(1, 5, 80, 5, 7, 'x');
    // With both edges included, 10 to 9 is a width of zero. Code that swapped the edges instead
    // would colour column 9, which is looked at below.
    FillRect(10, 5, 9, 5, 0x1F, 'y');
    SetAttrRect(10, 5, 9, 5, 0x1F);
    EXPECT_EQ(zt::ScreenRow(5), std::string(80, 'x'));
    EXPECT_EQ(zt::AttrAt(9, 5), 7);
}

TEST_F(Primitives, SaveRegionClipsAndRestoresRepeatedly) {
    Pattern();
    SavedRegion r;
    // Each side lies one cell outside the screen and is pulled in to 1, 1, 80, 25, so the size is
    // that of the full screen, 80 * 25 cells of two bytes.
    SaveRegion(r, 0, 0, 81, 26);
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Top, 1);
    EXPECT_EQ(r.Right, 80);
    EXPECT_EQ(r.Bottom, 25);
    EXPECT_EQ(r.Size, plat::kScreenBytes);
    const std::string before = zt::ScreenRow(12);
    // Two rounds show that restoring does not use up the saved cells; they last until FreeRegion.
    for (int i = 0; i < 2; ++i) {
        FillRect(1, 1, 80, 25, 0, ' ');
        RestoreRegion(r);
        EXPECT_EQ(zt::ScreenRow(12), before);
        EXPECT_EQ(zt::AttrAt(80, 25), static_cast<TextAttr>(25 * 3 + 80));
    }
    FreeRegion(r);
}

TEST_F(Primitives, SaveRegionWithoutHeapGivesNullAndRestoreIsHarmless) {
    // 100 bytes are far too few for the 4000 of a full screen. The failure shows only as null in
    // Cells, and both RestoreRegion and FreeRegion have to accept such a region.
    plat::SetHeapBudget(plat::HeapBytesInUse() + 100);
    SavedRegion r;
    SaveRegion(r, 1, 1, 80, 25);
    EXPECT_EQ(r.Cells, nullptr);
    RestoreRegion(r);
    FreeRegion(r);
}

TEST_F(Primitives, ScrollingOnlyAfterEnable) {
    Pattern();
    const std::string row2 = zt::ScreenRow(2);
    // Without EnableScrolling this call must leave row 2 where it is; the same call after it then
    // brings that row to the top.
    ScrollUp(1, 1, 80, 25);
    EXPECT_NE(zt::ScreenRow(1), row2);
    EnableScrolling();
    ScrollUp(1, 1, 80, 25);
    EXPECT_EQ(zt::ScreenRow(1), row2);
    const TextAttr a = zt::AttrAt(1, 1);
    for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(zt::CharAt(c, 25), ' ');
        // The freed row gets blanks whose foreground equals their background. Cell 1 of row 2 had
        // the attribute 2 * 3 + 1 = 7, so the background is 0 here.
        EXPECT_EQ(zt::AttrAt(c, 25), MakeAttr(BackgroundOf(a), BackgroundOf(a)));
    }
}

TEST_F(Primitives, ScrollDownOfOneRowBlanksItInItsOwnBackground) {
    EnableScrolling();
    FillRect(1, 3, 80, 3, 0x5A, 'q');
    FillRect(1, 4, 80, 4, 0x1F, 'w');
    // One row leaves nothing to move, so it is only blanked: 0x5A has background 5, which gives
    // 0x55. Row 4 must not be touched.
    ScrollDown(1, 3, 80, 3);
    EXPECT_EQ(zt::ScreenRow(3), std::string(80, ' '));
    EXPECT_EQ(zt::AttrAt(40, 3), 0x55);
    EXPECT_EQ(zt::ScreenRow(4), std::string(80, 'w'));
}

TEST_F(Primitives, ScrollDownMovesRowsAndBlanksTopInOldTopBackground) {
    EnableScrolling();
    FillRect(5, 2, 10, 2, 0x3A, 'a');
    FillRect(5, 3, 10, 3, 0x1B, 'b');
    FillRect(5, 4, 10, 4, 0x2C, 'c');
    ScrollDown(5, 2, 10, 4);
    EXPECT_EQ(zt::ScreenText(5, 2, 10), "      ");
    // The old top row was 0x3A, so its background 3 fills both halves of the new attribute. The
    // row of c falls off at the bottom.
    EXPECT_EQ(zt::AttrAt(5, 2), 0x33);
    EXPECT_EQ(zt::ScreenText(5, 3, 10), "aaaaaa");
    EXPECT_EQ(zt::ScreenText(5, 4, 10), "bbbbbb");
}

// A position and what WrapPosition, which changes both numbers in place, should make of it.
struct WrapCase {
    int col, row;
    bool scrolling;
    int wantCol, wantRow;
};

TEST_F(Primitives, WrapPositionTable) {
    // The column is settled before the row, which decides the last two cases: 0, 1 becomes 80, 0,
    // which lies above the window and goes to 1, 1; 81, 25 becomes 1, 26 and is brought back to 1,
    // 25.
    const WrapCase cases[] = {
        {40, 10, false, 40, 10},  // inside: unchanged
        {0, 10, false, 80, 9},    // left of the window: end of the previous line
        {81, 10, false, 1, 11},   // right of it: start of the next line
        {40, 0, false, 1, 1},     // above: top-left, column reset too
        {40, 26, false, 1, 25},   // below: bottom-left
        {0, 1, false, 1, 1},      // left then above
        {81, 25, false, 1, 25},   // right then below
    };
    for (const WrapCase& k : cases) {
        int c = k.col, r = k.row;
        WrapPosition(c, r);
        EXPECT_EQ(c, k.wantCol) << k.col << "," << k.row;
        EXPECT_EQ(r, k.wantRow) << k.col << "," << k.row;
    }
    // The limits are those of the output window, not of the screen: column 21 is past 20 and goes
    // to column 10 of row 9, which is below the window and returns to row 8.
    SetOutputWindow(10, 5, 20, 8);
    int c = 21, r = 8;
    WrapPosition(c, r);
    EXPECT_EQ(c, 10);
    EXPECT_EQ(r, 8);
}

TEST_F(Primitives, PutStringWrapsInsideOutputWindow) {
    // Columns 70 to 80 take the eleven letters A to K, and the other four go on at column 1 of the
    // next row.
    PutString(70, 5, 7, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(zt::ScreenText(70, 5, 80), "ABCDEFGHIJK");
    EXPECT_EQ(zt::ScreenText(1, 6, 4), "LMNO");
    EXPECT_EQ(zt::CharAt(5, 6), ' ');
}

TEST_F(Primitives, PutCellBelowTheWindowScrollsWhenEnabled) {
    Pattern();
    const std::string row25 = zt::ScreenRow(25);
    EnableScrolling();
    // Row 26 is below the window, so the rows move up by one and the column is reset as well: the
    // character lands at 1, 25 although column 40 was asked for.
    PutCell(40, 26, 0x0E, '#');
    EXPECT_EQ(zt::ScreenText(2, 24, 80), row25.substr(1));
    EXPECT_EQ(zt::CharAt(1, 25), '#');
    EXPECT_EQ(zt::AttrAt(1, 25), 0x0E);
}

TEST_F(Primitives, DrawFrameStyles) {
    struct {
        FrameStyle style;
        std::uint8_t tl, tr, bl, br, h, v;
    } const styles[] = {
        {SingleFrame, 218, 191, 192, 217, 196, 179},
        {DoubleFrame, 201, 187, 200, 188, 205, 186},
        {BlankFrame, 32, 32, 32, 32, 32, 32},
    };
    for (const auto& s : styles) {
        // The dots make a blank frame visible, since its spaces replace them along the edge while
        // the inside keeps its dot.
        FillRect(1, 1, 80, 25, 7, '.');
        DrawFrame(1, 1, 80, 25, 0x08, s.style);
        EXPECT_EQ(zt::CharAt(1, 1), s.tl);
        EXPECT_EQ(zt::CharAt(80, 1), s.tr);
        EXPECT_EQ(zt::CharAt(1, 25), s.bl);
        EXPECT_EQ(zt::CharAt(80, 25), s.br);
        EXPECT_EQ(zt::CharAt(40, 1), s.h);
        EXPECT_EQ(zt::CharAt(40, 25), s.h);
        EXPECT_EQ(zt::CharAt(1, 12), s.v);
        EXPECT_EQ(zt::CharAt(80, 12), s.v);
        EXPECT_EQ(zt::CharAt(40, 12), '.');
        EXPECT_EQ(zt::AttrAt(80, 25), 0x08);
    }
}

TEST_F(Primitives, GrowRegionKeepsSavedCellsAndReadsTheRest) {
    Pattern();
    SavedRegion r;
    SaveRegion(r, 10, 5, 20, 8);
    const std::uint8_t savedCorner = zt::CharAt(10, 5);
    FillRect(1, 1, 80, 25, 0x07, '*');  // the screen changes after the save
    // The margins are left, top, right and bottom: 10 - 2 = 8, 5 - 1 = 4, 20 + 3 = 23 and 8 + 2 =
    // 10. That is 16 columns by 7 rows of two bytes, 224 in all.
    GrowRegion(r, 2, 1, 3, 2);
    EXPECT_EQ(r.Left, 8);
    EXPECT_EQ(r.Top, 4);
    EXPECT_EQ(r.Right, 23);
    EXPECT_EQ(r.Bottom, 10);
    EXPECT_EQ(r.Size, 2 * 16 * 7);
    FillRect(1, 1, 80, 25, 0, ' ');
    RestoreRegion(r);
    EXPECT_EQ(zt::CharAt(10, 5), savedCorner);  // old cell from the old buffer
    EXPECT_EQ(zt::CharAt(8, 4), '*');           // margins read from the screen
    EXPECT_EQ(zt::CharAt(23, 10), '*');
    // Columns 9 and 21 are the nearest ones outside the old region, so they must come from the
    // screen; 7, 4 is outside the grown one and stays wiped.
    EXPECT_EQ(zt::CharAt(9, 6), '*');
    EXPECT_EQ(zt::CharAt(21, 6), '*');
    EXPECT_EQ(zt::CharAt(7, 4), ' ');
    FreeRegion(r);
}

TEST_F(Primitives, GrowRegionClipsMarginsAtTheEdges) {
    Pattern();
    SavedRegion r;
    SaveRegion(r, 1, 1, 80, 3);
    const std::uint16_t size = r.Size;
    GrowRegion(r, 0, 0, 0, 0);
    EXPECT_EQ(r.Size, size);
    // Only the bottom has room to grow, from 3 to 25; the other margins are cut to nothing because
    // the region already touches those edges.
    GrowRegion(r, 3, 2, 5, 30);
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Top, 1);
    EXPECT_EQ(r.Right, 80);
    EXPECT_EQ(r.Bottom, 25);
    EXPECT_EQ(r.Size, plat::kScreenBytes);
    FreeRegion(r);
}

TEST_F(Primitives, CursorShapeAndAdapter) {
    EXPECT_EQ(AdapterKind, EgaVgaAdapter);
    EXPECT_TRUE(ColourScreen);
    host.SetColour(false);
    // The adapter variables are set by InitScreen, so it has to run again after the host's screen
    // has changed.
    InitScreen();
    EXPECT_EQ(VideoMode, 7);
    EXPECT_EQ(AdapterKind, MonoAdapter);
    EXPECT_FALSE(ColourScreen);
}

}  // namespace
