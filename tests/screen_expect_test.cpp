// The whole-region expectation: it passes on the region as drawn and fails on
// any one stray cell, attribute or cursor, naming the first differing cell.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "screen/writers.h"
#include "support/fresh_program.h"
#include "support/screen_expect.h"

namespace {

// The fixture has the same name as the expectation type. Inside the tests the bare name means this
// class, so the type has to be written zt::ScreenExpect.
class ScreenExpect : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
        Draw();
    }
    // Runs from SetUp and again for each stray-cell case. The fill covers all 80 by 25 cells, so
    // whatever a test poked into the buffer is gone afterwards.
    static void Draw() {
        // A small picture: a framed word with one yellow letter, on a screen
        // of dots in blue so that a missing or stray cell shows.
        scr::FillRect(1, 1, 80, 25, 0x01, '.');
        plat::SetTextAttr(0x03);
        scr::WriteAt(10, 4, "┌──────┐"_cp);
        scr::WriteAt(10, 5, "│ brød │"_cp);
        scr::WriteAt(10, 6, "└──────┘"_cp);
        // Has to follow the WriteAt of the word, which would put 0x03 back on the letter. Column
        // 12 is the b: the line starts at column 10 with the frame and a blank.
        scr::SetAttrRun(12, 5, 1, 0x0E);
    }
    // Ten cells from column 9: the eight of the box, 10 to 17, and one dot on either side, hence
    // the 1 at both ends of the marks. The e at index 3 is column 9 + 3 = 12. No cursor is given,
    // so none is compared.
    static zt::ScreenExpect Picture() {
        return {.left = 9,
                .top = 4,
                .rows = {".┌──────┐.", ".│ brød │.", ".└──────┘."},
                .marks = {"1333333331", "133e333331", "1333333331"},
                .legend = zt::HexOnBlack()};
    }
};

TEST_F(ScreenExpect, PassesOnTheRegionAsDrawn) {
    EXPECT_TRUE(zt::ScreenShows(Picture()));
    // Text alone, and marks only where they matter.
    zt::ScreenExpect e = Picture();
    e.marks.clear();
    EXPECT_TRUE(zt::ScreenShows(e));
    e = Picture();
    // Even a nearly blank marks row keeps its ten cells, since its length must match the text row.
    e.marks = {"          ", "   e      ", "          "};
    EXPECT_TRUE(zt::ScreenShows(e));
}

TEST_F(ScreenExpect, FailsOnOneStrayCellAndNamesIt) {
    struct {
        const char* what;
        int column, row;
        std::uint8_t ch, attr;
        const char* named;
    } const cases[] = {
        {"a character in the word", 14, 5, 'x', 0x03, "column 14, row 5: expected 'ø' in 0x03 (mark '3'), found 'x' in 0x03"},
        {"an attribute alone", 16, 4, 196, 0x0B, "column 16, row 4: expected '─' in 0x03 (mark '3'), found '─' in 0x0b"},
        {"the region's edge", 9, 6, ' ', 0x01, "column 9, row 6: expected '.'"},
        {"the last cell", 18, 6, '.', 0x02, "column 18, row 6"},
    };
    for (const auto& k : cases) {
        // Without a fresh picture the stray cells of earlier cases would stay, and one of those
        // could be the first difference named.
        Draw();
        // A cell is two bytes, the character and then its attribute. Both are stored raw, so a
        // glyph is given by its code: 196 is '─'.
        plat::TextBuffer()[plat::CellOffset(k.column, k.row)] = k.ch;
        plat::TextBuffer()[plat::CellOffset(k.column, k.row) + 1] = k.attr;
        const ::testing::AssertionResult r = zt::ScreenShows(Picture());
        EXPECT_FALSE(r) << k.what;
        EXPECT_NE(std::string(r.message()).find(k.named), std::string::npos) << k.what << "\n" << r.message();
    }
}

TEST_F(ScreenExpect, AMismatchPrintsBothBlocks) {
    // Only the character byte changes. The attribute at column 12 stays yellow, so the actual
    // marks still show the e while the text shows the B.
    plat::TextBuffer()[plat::CellOffset(12, 5)] = 'B';
    // Copied into a string at once, because message() points into a temporary result that is gone
    // after this statement.
    const std::string m = zt::ScreenShows(Picture()).message();
    EXPECT_NE(m.find("expected text:\n   4 |.┌──────┐.|\n   5 |.│ brød │.|"), std::string::npos) << m;
    EXPECT_NE(m.find("actual text:\n   4 |.┌──────┐.|\n   5 |.│ Brød │.|"), std::string::npos) << m;
    EXPECT_NE(m.find("actual marks ('?': not in the legend):\n   4 |1333333331|\n   5 |133e333331|"),
              std::string::npos)
        << m;
}

TEST_F(ScreenExpect, ABlankMarkLeavesTheAttributeUnchecked) {
    plat::TextBuffer()[plat::CellOffset(12, 5) + 1] = 0x4F;
    zt::ScreenExpect e = Picture();
    EXPECT_FALSE(zt::ScreenShows(e));
    // Row 4 + 1 = 5, column 9 + 3 = 12. Indexing by byte works for marks, which are ASCII; in rows
    // a frame glyph takes three bytes of UTF-8.
    e.marks[1][3] = ' ';
    EXPECT_TRUE(zt::ScreenShows(e));
}

TEST_F(ScreenExpect, ChecksTheCursorWhenGiven) {
    plat::GotoXY(14, 5);
    scr::NormalCursor();
    zt::ScreenExpect e = Picture();
    // Screen coordinates, not counted from the corner of the region: 14,5 is the ø.
    e.cursor = zt::CursorAt{14, 5};
    EXPECT_TRUE(zt::ScreenShows(e));
    e.cursor = zt::CursorAt{15, 5};
    const ::testing::AssertionResult moved = zt::ScreenShows(e);
    EXPECT_FALSE(moved);
    EXPECT_NE(std::string(moved.message()).find("cursor: expected at 15,5, found at 14,5"), std::string::npos)
        << moved.message();
    scr::HideCursor();
    // A hidden cursor needs no position; the check passes although the cursor was last put at
    // 14,5.
    e.cursor = zt::CursorAt{.visible = false};
    EXPECT_TRUE(zt::ScreenShows(e));
    // Visible unless told otherwise, so the right position still fails while the cursor is hidden.
    e.cursor = zt::CursorAt{14, 5};
    EXPECT_FALSE(zt::ScreenShows(e));
}

// The screen does not read "abc" at 9,4 anyway, so a failure alone would prove little; the named
// fragment shows that the shape of the expectation was the reason. In the last case three cells
// from column 79 would reach column 81 of 80.
TEST_F(ScreenExpect, AMalformedExpectationFailsInsteadOfComparingWrongCells) {
    struct {
        const char* what;
        zt::ScreenExpect e;
        const char* named;
    } const cases[] = {
        {"ragged rows", {.left = 9, .top = 4, .rows = {"abc", "ab"}}, "row 1 is 2 cells, row 0 3"},
        {"marks too short", {.left = 9, .top = 4, .rows = {"abc"}, .marks = {"33"}, .legend = zt::HexOnBlack()},
         "marks of row 0 are 2 cells"},
        {"a mark without legend", {.left = 9, .top = 4, .rows = {"abc"}, .marks = {"3x3"}, .legend = zt::HexOnBlack()},
         "mark 'x' is not in the legend"},
        {"a glyph outside the code page", {.left = 9, .top = 4, .rows = {"a€c"}}, "outside code page 865"},
        {"off the screen", {.left = 79, .top = 25, .rows = {"abc"}}, "leaves the screen"},
    };
    for (const auto& k : cases) {
        const ::testing::AssertionResult r = zt::ScreenShows(k.e);
        EXPECT_FALSE(r) << k.what;
        EXPECT_NE(std::string(r.message()).find(k.named), std::string::npos) << k.what << "\n" << r.message();
    }
}

}  // namespace
