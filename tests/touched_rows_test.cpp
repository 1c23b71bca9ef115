// Which rows the program touched since the terminal last took them: every way
// of writing the text buffer marks the rows it writes, and reading marks none.
#include <gtest/gtest.h>

#include <functional>

#include "platform/console.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

using plat::RowMask;

// Turns one-based screen rows into a mask with row r at bit r - 1, so Rows({7, 8}) is 0xC0. An
// empty list gives 0, and a row below 1 would shift by a negative count, which is undefined.
RowMask Rows(std::initializer_list<int> oneBased) {
    RowMask m = 0;
    for (int r : oneBased) m |= RowMask{1} << (r - 1);
    return m;
}

class TouchedRows : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
    }
};

TEST_F(TouchedRows, EachWayOfWritingMarksItsRows) {
    struct Case {
        const char* what;
        std::function<void()> write;
        RowMask rows;
    };
    // Two cases reach an edge. PutString at column 79 puts "ab" in columns 79 and 80 of row 7, and
    // "c" goes on into row 8. SetAttrRect asks for rows 24 to 30 and may mark just 24 and 25.
    const Case cases[] = {
        {"a cell", [] { scr::PutCell(10, 5, 0x1E, 'x'); }, Rows({5})},
        {"a string past the right edge wraps into the next row",
         [] { scr::PutString(79, 7, 0x07, "abc"); }, Rows({7, 8})},
        {"an attribute run", [] { scr::SetAttrRun(3, 12, 5, 0x70); }, Rows({12})},
        {"a rectangle of attributes, cut at the screen's edge",
         [] { scr::SetAttrRect(70, 24, 90, 30, 0x4E); }, Rows({24, 25})},
        {"a filled rectangle", [] { scr::FillRect(1, 2, 80, 4, 0x07, ' '); }, Rows({2, 3, 4})},
        {"console text", [] {
             plat::GotoXY(5, 9);
             plat::WriteString("hei");
         }, Rows({9})},
        {"console clear to the end of the line", [] {
             plat::GotoXY(40, 20);
             plat::ClrEol();
         }, Rows({20})},
        {"the writable buffer itself", [] { plat::TextBuffer()[0] = 'Z'; }, plat::kAllRows},
        {"reading", [] {
             (void)scr::GetChar(1, 1);
             (void)scr::GetAttr(80, 25);
             (void)plat::ShownCells();
         }, 0},
    };
    for (const Case& c : cases) {
        // Drops the marks left by InitScreen or the case before, so that the mask read below comes
        // from this write alone.
        plat::TakeTouchedRows();
        c.write();
        EXPECT_EQ(plat::TouchedRows(), c.rows) << c.what;
        EXPECT_EQ(plat::TakeTouchedRows(), c.rows) << c.what;
        EXPECT_EQ(plat::TouchedRows(), 0u) << c.what << ": taken";
    }
}

}  // namespace
