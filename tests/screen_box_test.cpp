/*
 * Draws ScreenBox and ShadowWindow on an 80 by 25 text screen filled with a varied pattern, then
 * checks single cells, the reported edges and whole-screen snapshots. The central check takes a
 * copy of the text buffer before a box is drawn and demands the same bytes after Hide, so a lost
 * or shifted background cell shows up. Hide gives back the screen but keeps the saved buffer;
 * Release or the destructor frees it, which the tests measure against the heap use noted in SetUp.
 * Later cases cover windows at the screen edges, growing, output windows and a heap too small for
 * the background.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/heap.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "screen/screen_box.h"
#include "screen/shadow_window.h"
#include "support/fresh_program.h"

namespace {

using namespace scr;

class Boxes : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        InitScreen();
        Pattern();
        // Read last, so that whatever the set-up allocated belongs to the baseline and a
        // difference later comes from the box under test.
        heapBefore = plat::HeapBytesInUse();
    }
    // Every cell differs from its neighbours in character and attribute.
    static void Pattern() {
        // The attribute goes up by 1 per column and 7 per row, the character by one letter for
        // either. Column 10, row 5 gets attribute 45 and 'P' ('A' + 15). The largest attribute is
        // 25 * 7 + 80 = 255, which still fits in a byte.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                FillRect(c, r, c, r, static_cast<TextAttr>(r * 7 + c), static_cast<std::uint8_t>('A' + (r + c) % 26));
    }
    // Returns a copy, not a view, so a snapshot keeps its bytes while the boxes go on changing the
    // text buffer.
    static std::vector<std::uint8_t> Screen() {
        return {plat::TextBuffer(), plat::TextBuffer() + plat::kScreenBytes};
    }
    std::size_t heapBefore = 0;
};

TEST_F(Boxes, InitKeepsTheRectangleOnTheScreen) {
    // Lower-case fields go in, upper-case ones are expected back. An edge past column 80 or row 25
    // is pulled in to it, and a right or bottom before its left or top is moved up to it: columns
    // 30 to 20 become 30 to 30.
    struct {
        int l, t, r, b;
        int L, T, R, B;
    } const cases[] = {
        {10, 5, 20, 8, 10, 5, 20, 8},     {90, 5, 95, 8, 80, 5, 80, 8},   {30, 5, 20, 8, 30, 5, 30, 8},
        {70, 5, 99, 8, 70, 5, 80, 8},     {10, 30, 20, 40, 10, 25, 20, 25}, {10, 9, 20, 4, 10, 9, 20, 9},
        {10, 20, 20, 31, 10, 20, 20, 25},
    };
    for (const auto& k : cases) {
        ScreenBox box(k.l, k.t, k.r, k.b, 0x1F, '#');
        EXPECT_EQ(box.Left(), k.L) << k.l << "," << k.t << "," << k.r << "," << k.b;
        EXPECT_EQ(box.Top(), k.T) << k.l << "," << k.t << "," << k.r << "," << k.b;
        EXPECT_EQ(box.Right(), k.R) << k.l << "," << k.t << "," << k.r << "," << k.b;
        EXPECT_EQ(box.Bottom(), k.B) << k.l << "," << k.t << "," << k.r << "," << k.b;
        EXPECT_TRUE(box.IsHidden());
        EXPECT_FALSE(box.IsSaved());
    }
}

TEST_F(Boxes, ALeftOfZeroStartsAtOneOnceSaved) {
    ScreenBox box(0, 0, 5, 3, 0x1F, '#');
    // The constructor keeps the zero as given; the lower limit takes effect in Draw, so the edge
    // is read on both sides of that call.
    EXPECT_EQ(box.Left(), 0);
    box.Draw();
    EXPECT_EQ(box.Left(), 1);
    EXPECT_EQ(box.Top(), 1);
    EXPECT_EQ(zt::CharAt(1, 1), '#');
}

TEST_F(Boxes, DrawPaintsAndHideGivesTheScreenBack) {
    const auto before = Screen();
    ScreenBox box(10, 5, 20, 8, 0x1F, '#');
    box.Draw();
    EXPECT_FALSE(box.IsHidden());
    EXPECT_TRUE(box.IsSaved());
    EXPECT_EQ(zt::ScreenText(10, 6, 20), std::string(11, '#'));
    EXPECT_EQ(zt::AttrAt(20, 8), 0x1F);
    // Column 21 is the first one outside the box. CellOffset gives the character's byte in the
    // snapshot, and the attribute is the byte after it.
    EXPECT_EQ(zt::CharAt(21, 8), before[plat::CellOffset(21, 8)]);
    box.Hide();
    EXPECT_TRUE(box.IsHidden());
    EXPECT_TRUE(box.IsSaved());  // the buffer stays until Release
    EXPECT_EQ(Screen(), before);
    box.Release();
    EXPECT_FALSE(box.IsSaved());
    EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);
}

TEST_F(Boxes, TransparentFillOnlyRecolours) {
    const auto before = Screen();
    ScreenBox box(30, 10, 40, 12, ShadowAttr, TransparentFill);
    box.Draw();
    for (int r = 10; r <= 12; ++r)
        for (int c = 30; c <= 40; ++c) {
            EXPECT_EQ(zt::CharAt(c, r), before[plat::CellOffset(c, r)]);
            EXPECT_EQ(zt::AttrAt(c, r), ShadowAttr);
        }
    box.Hide();
    EXPECT_EQ(Screen(), before);
}

TEST_F(Boxes, ASecondDrawPaintsAgainAndHideKeepsTheFirstBackground) {
    const auto before = Screen();
    ScreenBox box(10, 5, 20, 8, 0x1F, '#');
    box.Draw();
    // Damages the shown box, since a second Draw that did nothing would otherwise look the same as
    // one that paints.
    PutCell(12, 6, 0x70, 'z');
    box.Draw();  // shown: painted again
    EXPECT_EQ(zt::CharAt(12, 6), '#');
    box.Hide();
    PutCell(12, 6, 0x70, 'z');  // the screen under a hidden box changes
    box.Draw();
    EXPECT_EQ(zt::CharAt(12, 6), '#');
    box.Hide();
    EXPECT_EQ(Screen(), before);  // the background saved the first time
}

TEST_F(Boxes, ShadowWindowDrawsFrameInteriorAndShadows) {
    const auto before = Screen();
    ShadowWindow w(10, 5, 30, 10, 1, MakeAttr(14, 1), SingleFrame, true);
    w.Draw();
    EXPECT_EQ(zt::CharAt(10, 5), 218);
    EXPECT_EQ(zt::CharAt(30, 10), 217);
    EXPECT_EQ(zt::AttrAt(10, 5), MakeAttr(14, 1));
    EXPECT_EQ(zt::CharAt(15, 7), ' ');
    // The interior has foreground 15 on the window's own colour 1; the frame has its separate
    // attribute with foreground 14.
    EXPECT_EQ(zt::AttrAt(15, 7), MakeAttr(15, 1));
    // Bottom shadow: row 11, columns 12-31; right shadow: column 31, rows 7-11.
    for (int c = 1; c <= 80; ++c) {
        // The shadow is set in by two cells and reaches one past the window: left 10 gives first
        // column 12, right 30 gives last column 31. In the same way top 5 gives first row 7 for
        // the right shadow.
        const bool shaded = c >= 12 && c <= 31;
        EXPECT_EQ(zt::AttrAt(c, 11), shaded ? ShadowAttr : before[plat::CellOffset(c, 11) + 1]) << c;
        EXPECT_EQ(zt::CharAt(c, 11), before[plat::CellOffset(c, 11)]) << c;
    }
    for (int r = 1; r <= 25; ++r) {
        const bool shaded = r >= 7 && r <= 11;
        EXPECT_EQ(zt::AttrAt(31, r), shaded ? ShadowAttr : before[plat::CellOffset(31, r) + 1]) << r;
    }
    EXPECT_EQ(zt::AttrAt(11, 11), before[plat::CellOffset(11, 11) + 1]);
    EXPECT_EQ(zt::AttrAt(31, 6), before[plat::CellOffset(31, 6) + 1]);

    const auto shown = Screen();
    w.Draw();  // a shown window is left as it is
    EXPECT_EQ(Screen(), shown);
    w.Hide();
    EXPECT_EQ(Screen(), before);
    w.Release();
    EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);
}

// At the screen's right and bottom edges the shadows fall on the window's own
// frame; hiding must still give back every cell.
TEST_F(Boxes, ShadowWindowAtTheEdgesHidesWithoutRemains) {
    struct {
        int l, t, r, b;
    } const cases[] = {{60, 5, 80, 10}, {10, 20, 30, 25}, {60, 20, 80, 25}, {1, 1, 80, 25}};
    for (const auto& k : cases) {
        // Each case starts from a fresh pattern and its own snapshot, so remains from one window
        // cannot spoil the next comparison.
        Pattern();
        const auto before = Screen();
        {
            ShadowWindow w(k.l, k.t, k.r, k.b, 2, MakeAttr(14, 2), DoubleFrame, true);
            w.Draw();
            if (k.r == 80) {
                // The right shadow lies on column 80 itself and recolours the frame.
                EXPECT_EQ(zt::CharAt(80, k.t + 2), 186) << k.l;
                EXPECT_EQ(zt::AttrAt(80, k.t + 2), ShadowAttr) << k.l;
                // The set-in of two rows holds at the edge too: with top 5, row 6 keeps the
                // frame's attribute and row 7 is the first shaded one.
                EXPECT_EQ(zt::AttrAt(80, k.t + 1), MakeAttr(14, 2)) << k.l;
            }
            if (k.b == 25) {
                EXPECT_EQ(zt::AttrAt(k.l + 2, 25), ShadowAttr) << k.l;
            }
            w.Hide();
            EXPECT_EQ(Screen(), before) << k.l << "," << k.t << "," << k.r << "," << k.b;
            // Drawn and hidden again over the same saved cells.
            w.Draw();
            w.Hide();
            EXPECT_EQ(Screen(), before) << k.l << "," << k.t << "," << k.r << "," << k.b;
        }
        EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);  // the destructor freed everything
    }
}

TEST_F(Boxes, GrowKeepsTheInteriorAndMovesTheShadows) {
    const auto before = Screen();
    ShadowWindow w(20, 8, 30, 12, 3, MakeAttr(14, 3), SingleFrame, true);
    w.Draw();
    PutString(21, 9, MakeAttr(15, 3), "abc");
    PutString(21, 11, MakeAttr(15, 3), "xyz");
    // The arguments are the cells to add at the left, top, right and bottom: 20 - 2 = 18, 8 - 1 =
    // 7, 30 + 5 = 35 and 12 + 3 = 15. The interior's first cell thereby moves from (21, 9) to (19,
    // 8), and the text moves with it.
    w.Grow(2, 1, 5, 3);
    EXPECT_EQ(w.Left(), 18);
    EXPECT_EQ(w.Top(), 7);
    EXPECT_EQ(w.Right(), 35);
    EXPECT_EQ(w.Bottom(), 15);
    EXPECT_FALSE(w.IsHidden());
    // The old interior in the top-left corner of the new one.
    EXPECT_EQ(zt::ScreenText(19, 8, 21), "abc");
    EXPECT_EQ(zt::ScreenText(19, 10, 21), "xyz");
    EXPECT_EQ(zt::CharAt(18, 7), 218);
    EXPECT_EQ(zt::CharAt(35, 15), 217);
    EXPECT_EQ(zt::AttrAt(36, 9), ShadowAttr);
    EXPECT_EQ(zt::AttrAt(20, 16), ShadowAttr);
    // The old shadows now lie inside the window: plain interior there.
    EXPECT_EQ(zt::CharAt(31, 10), ' ');
    EXPECT_EQ(zt::AttrAt(31, 10), MakeAttr(15, 3));
    EXPECT_EQ(zt::AttrAt(25, 13), MakeAttr(15, 3));
    w.Hide();
    // The background must now cover the larger area, with the cells under the old frame and old
    // shadows as they were before the first Draw.
    EXPECT_EQ(Screen(), before);
    w.Release();
    EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);
}

TEST_F(Boxes, GrowStopsAtTheScreenEdges) {
    const auto before = Screen();
    ShadowWindow w(3, 3, 75, 20, 1, MakeAttr(14, 1), SingleFrame, false);
    w.Draw();
    // Each side is limited separately: 3 - 10 stops at 1, 75 + 10 at 80 and 20 + 10 at 25.
    w.Grow(10, 10, 10, 10);
    EXPECT_EQ(w.Left(), 1);
    EXPECT_EQ(w.Top(), 1);
    EXPECT_EQ(w.Right(), 80);
    EXPECT_EQ(w.Bottom(), 25);
    w.Hide();
    EXPECT_EQ(Screen(), before);
}

TEST_F(Boxes, UseInteriorPointsBothOutputsInsideTheFrame) {
    ShadowWindow w(10, 5, 30, 10, 1, MakeAttr(14, 1), SingleFrame, true);
    w.Draw();
    w.UseInterior();
    EXPECT_EQ(OutputLeft(), 11);
    EXPECT_EQ(OutputTop(), 6);
    EXPECT_EQ(OutputRight(), 29);
    EXPECT_EQ(OutputBottom(), 9);
    EXPECT_EQ(plat::WindowLeft(), 11);
    EXPECT_EQ(plat::WindowBottom(), 9);
    // Clears through the platform's window, so a window one cell too wide or too high would wipe
    // out the frame cells checked next.
    plat::ClrScr();
    EXPECT_EQ(zt::CharAt(10, 6), 179);  // the frame stays
    EXPECT_EQ(zt::CharAt(30, 9), 179);
    // Drawing always goes to the whole screen and puts the output window back.
    w.Hide();
    w.Draw();
    EXPECT_EQ(OutputLeft(), 11);
    EXPECT_EQ(zt::CharAt(10, 5), 218);
    // Both output windows are kept outside w and outlast it, so they are set back to the whole
    // screen by hand.
    plat::Window(1, 1, 80, 25);
    SetOutputWindow(1, 1, 80, 25);
}

TEST_F(Boxes, DrawWithoutHeapForTheBackgroundStillPaints) {
    // Leaves 10 bytes, while the box covers 11 columns by 4 rows, 44 cells of two bytes or 88
    // bytes, so its background cannot be saved.
    plat::SetHeapBudget(plat::HeapBytesInUse() + 10);
    ScreenBox box(10, 5, 20, 8, 0x1F, '#');
    box.Draw();
    EXPECT_EQ(zt::CharAt(10, 5), '#');
    box.Hide();  // nothing saved: nothing to put back, and no fault
    box.Release();
    EXPECT_EQ(plat::HeapBytesInUse(), heapBefore);
}

}  // namespace
