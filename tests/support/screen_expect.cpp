/*
 * Checks a region of a screen shot against a literal block of text, with optional marks for the
 * attributes and an optional cursor. ShotShows first validates the expectation itself, then looks
 * for the first wrong cell and a wrong cursor, and reads the region a second time only to print it
 * on a mismatch. Cells are compared as code-page bytes; UTF-8 is made just for the message.
 * ScreenShows does the same on a shot taken at once, passing 0 as its time because the time plays
 * no part in the comparison.
 */
#include "support/screen_expect.h"

#include <sstream>

#include "platform/cp865.h"
#include "platform/text_buffer.h"

namespace zt {

namespace {

// The code-page bytes of one row of text; false when a glyph has no form in
// the code page.
bool CellsOf(const std::string& utf8, std::string& cells) {
    cells.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        // The loop has no step of its own: DecodeUtf8 moves i past the glyph it reads. One byte is
        // stored per glyph, so the size of cells is a width in columns: "│ F1" is 6 bytes of UTF-8
        // but 4 cells.
        const char32_t u = cp865::DecodeUtf8(utf8, i);
        std::uint8_t b = 0;
        if (!cp865::FromUnicode(u, b)) return false;
        cells.push_back(static_cast<char>(b));
    }
    return true;
}

// As the terminal shows the cell: control codes as their glyphs (the arrows).
std::string Glyph(std::uint8_t ch) {
    std::string out;
    cp865::AppendUtf8(out, cp865::kUnicode[ch]);
    return out;
}

std::string Hex(std::uint8_t attr) {
    static const char digits[] = "0123456789abcdef";
    return std::string("0x") + digits[attr >> 4] + digits[attr & 15];
}

// The mark the legend gives an attribute, '?' when it gives none.
char MarkOf(const std::map<char, std::uint8_t>& legend, std::uint8_t attr) {
    // The map is walked in the order of its keys, so when two marks share an attribute the lower
    // character is printed, even if the expectation used the other. The blank is skipped because
    // it stands for an unchecked cell.
    for (const auto& [mark, a] : legend) {
        if (a == attr && mark != ' ') return mark;
    }
    return '?';
}

void PrintBlock(std::ostream& out, const char* title, const std::vector<std::string>& rows, int top) {
    out << title << "\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows carry their screen numbers, and those below 10 get an extra space so that the bars
        // line up.
        out << "  " << (top + static_cast<int>(r) < 10 ? " " : "") << top + static_cast<int>(r) << " |" << rows[r]
            << "|\n";
    }
}

}  // namespace

std::map<char, std::uint8_t> HexOnBlack() {
    std::map<char, std::uint8_t> legend;
    // The index is both the digit's place and the attribute: 'e' is at 14 and gives 0x0E. The high
    // four bits, the background, stay 0.
    for (int i = 0; i < 16; ++i) legend["0123456789abcdef"[i]] = static_cast<std::uint8_t>(i);
    return legend;
}

::testing::AssertionResult ShotShows(const Shot& shot, const ScreenExpect& e) {
    // The expectation itself first: a ragged block would compare the wrong cells.
    std::vector<std::string> cells(e.rows.size());
    std::size_t width = 0;
    for (std::size_t r = 0; r < e.rows.size(); ++r) {
        if (!CellsOf(e.rows[r], cells[r]))
            return ::testing::AssertionFailure() << "row " << r << " has a glyph outside code page 865";
        // Row 0 sets the width the others must match. With no rows at all the width stays 0, no
        // cell is compared and only the cursor can fail.
        if (r == 0) width = cells[0].size();
        if (cells[r].size() != width)
            return ::testing::AssertionFailure() << "row " << r << " is " << cells[r].size() << " cells, row 0 "
                                                 << width;
    }
    if (!e.marks.empty() && e.marks.size() != e.rows.size())
        return ::testing::AssertionFailure() << e.marks.size() << " rows of marks for " << e.rows.size() << " rows";
    for (std::size_t r = 0; r < e.marks.size(); ++r) {
        if (e.marks[r].size() != width)
            return ::testing::AssertionFailure() << "marks of row " << r << " are " << e.marks[r].size()
                                                 << " cells, the text " << width;
        for (char m : e.marks[r]) {
            // The comparison below looks marks up with legend.at, which throws on a missing key,
            // so an unknown mark has to be turned away here.
            if (m != ' ' && !e.legend.contains(m))
                return ::testing::AssertionFailure() << "mark '" << m << "' is not in the legend";
        }
    }
    // Both ends are inclusive and 1-based: left 28 with a width of 3 ends at column 30. The bounds
    // must hold before the loops, since Shot::Char and Shot::Attr index the cells unchecked.
    const int right = e.left + static_cast<int>(width) - 1;
    const int bottom = e.top + static_cast<int>(e.rows.size()) - 1;
    if (e.left < 1 || e.top < 1 || right > plat::kScreenColumns || bottom > plat::kScreenRows)
        return ::testing::AssertionFailure() << "the region " << e.left << "," << e.top << " - " << right << ","
                                             << bottom << " leaves the screen";

    // The first cell that differs, row by row.
    std::ostringstream first;
    // The break below leaves only the inner loop; a write position past 0 is what ends this one,
    // so a single difference is reported.
    for (std::size_t r = 0; r < cells.size() && first.tellp() == 0; ++r) {
        const int row = e.top + static_cast<int>(r);
        for (std::size_t i = 0; i < width; ++i) {
            const int column = e.left + static_cast<int>(i);
            // Without the cast a byte above 127 could be negative where char is signed: ø, 155,
            // would be -101 and never equal the screen's byte.
            const auto want = static_cast<std::uint8_t>(cells[r][i]);
            const std::uint8_t got = shot.Char(column, row);
            const std::uint8_t attr = shot.Attr(column, row);
            const char mark = e.marks.empty() ? ' ' : e.marks[r][i];
            // The blank is tested first, so legend.at is not asked for it. The character is still
            // compared under a blank mark.
            const bool attrWrong = mark != ' ' && e.legend.at(mark) != attr;
            if (want == got && !attrWrong) continue;
            first << "first difference at column " << column << ", row " << row << ": expected '" << Glyph(want)
                  << "'";
            if (mark != ' ') first << " in " << Hex(e.legend.at(mark)) << " (mark '" << mark << "')";
            first << ", found '" << Glyph(got) << "' in " << Hex(attr) << "\n";
            break;
        }
    }
    std::ostringstream cursor;
    if (e.cursor) {
        const CursorAt& c = *e.cursor;
        // The position counts only when a visible cursor is expected. It is in screen coordinates,
        // not relative to the region.
        if (c.visible != shot.cursorVisible || (c.visible && (c.column != shot.cursorColumn || c.row != shot.cursorRow))) {
            cursor << "cursor: expected " << (c.visible ? "at " + std::to_string(c.column) + "," + std::to_string(c.row)
                                                       : std::string("hidden"))
                   << ", found " << (shot.cursorVisible ? "" : "hidden, ") << "at " << shot.cursorColumn << ","
                   << shot.cursorRow << "\n";
        }
    }
    if (first.tellp() == 0 && cursor.tellp() == 0) return ::testing::AssertionSuccess();

    std::vector<std::string> text, marks;
    for (int row = e.top; row <= bottom; ++row) {
        std::string t;
        for (int column = e.left; column <= right; ++column) t += Glyph(shot.Char(column, row));
        text.push_back(t);
        if (e.marks.empty()) continue;
        std::string m;
        // Marks are worked out for each cell, also where the expected mark is blank, so the two
        // blocks may differ in places that did not cause the failure.
        for (int column = e.left; column <= right; ++column) m.push_back(MarkOf(e.legend, shot.Attr(column, row)));
        marks.push_back(m);
    }
    std::ostringstream out;
    out << "the region from column " << e.left << ", row " << e.top << " differs\n" << first.str() << cursor.str();
    PrintBlock(out, "expected text:", e.rows, e.top);
    PrintBlock(out, "actual text:", text, e.top);
    if (!e.marks.empty()) {
        PrintBlock(out, "expected marks:", e.marks, e.top);
        PrintBlock(out, "actual marks ('?': not in the legend):", marks, e.top);
    }
    return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult ScreenShows(const ScreenExpect& expect) { return ShotShows(TakeShot(0), expect); }

}  // namespace zt
