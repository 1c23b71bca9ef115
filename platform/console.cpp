/*
 * Writes text as character and colour byte pairs straight into the shared text buffer. The window,
 * cursor and colour live in one state object, with the cursor in screen coordinates; the
 * window-relative calls convert on the way in and out. A written character advances the cursor,
 * and at the window's last cell this leads through the line feed to a scroll.
 */
#include "platform/console.h"

#include <cstring>

#include "platform/text_buffer.h"

namespace plat {

namespace {
struct ConsoleState {
    int left = 1, top = 1, right = kScreenColumns, bottom = kScreenRows;
    int column = 1, row = 1;  // screen coordinates
    std::uint8_t attr = 7;
};
ConsoleState g_console;

// Both columns are inclusive screen columns counted from 1, so column 3 lies at bytes 4 and 5 of
// its row. Nothing is written when fromColumn is past toColumn.
void FillCells(int fromColumn, int toColumn, int row, std::uint8_t attr) {
    std::uint8_t* cells = TextBufferRow(row);
    for (int c = fromColumn; c <= toColumn; ++c) {
        cells[(c - 1) * 2] = ' ';
        cells[(c - 1) * 2 + 1] = attr;
    }
}

void ScrollWindowUp() {
    std::uint8_t* cells = TextBuffer();
    const int width = (g_console.right - g_console.left + 1) * 2;
    // Rows go from the top down, so each is copied before it is overwritten. A window one row high
    // skips the loop and is only cleared.
    for (int r = g_console.top; r < g_console.bottom; ++r) {
        std::memmove(cells + CellOffset(g_console.left, r), cells + CellOffset(g_console.left, r + 1),
                     static_cast<std::size_t>(width));
    }
    FillCells(g_console.left, g_console.right, g_console.bottom, g_console.attr);
}

// Moves only the row; the caller sets the column.
void LineFeed() {
    if (g_console.row < g_console.bottom) {
        ++g_console.row;
    } else {
        ScrollWindowUp();
    }
}
}  // namespace

void ResetConsoleState() { g_console = ConsoleState{}; }

void Window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
        top > bottom) {
        return;
    }
    g_console.left = left;
    g_console.top = top;
    g_console.right = right;
    g_console.bottom = bottom;
    g_console.column = left;
    g_console.row = top;
}

int WindowLeft() { return g_console.left; }
int WindowTop() { return g_console.top; }
int WindowRight() { return g_console.right; }
int WindowBottom() { return g_console.bottom; }

void GotoXY(int x, int y) {
    const int column = g_console.left + x - 1;
    const int row = g_console.top + y - 1;
    // The cursor must stay inside the window, since WriteChar writes to its cell without checking.
    if (x < 1 || y < 1 || column > g_console.right || row > g_console.bottom) return;
    g_console.column = column;
    g_console.row = row;
}

int WhereX() { return g_console.column - g_console.left + 1; }
int WhereY() { return g_console.row - g_console.top + 1; }
int CursorColumn() { return g_console.column; }
int CursorRow() { return g_console.row; }

std::uint8_t TextAttr() { return g_console.attr; }
void SetTextAttr(std::uint8_t attr) { g_console.attr = attr; }

void TextColor(int colour) {
    // The mask 0x70 keeps the background only, so blink is replaced too: 0x1F with colour 0x8C
    // gives 0x9C.
    g_console.attr = static_cast<std::uint8_t>((g_console.attr & 0x70) | (colour & 0x8F));
}

void TextBackground(int colour) {
    g_console.attr = static_cast<std::uint8_t>((g_console.attr & 0x8F) | ((colour & 0x07) << 4));
}

void ClrScr() {
    for (int r = g_console.top; r <= g_console.bottom; ++r) {
        FillCells(g_console.left, g_console.right, r, g_console.attr);
    }
    g_console.column = g_console.left;
    g_console.row = g_console.top;
}

void ClrEol() { FillCells(g_console.column, g_console.right, g_console.row, g_console.attr); }

void WriteChar(char ch) {
    // Every byte is a glyph: words, comments and language names come from word
    // files, and a CR, LF or backspace among them must not move the cursor over
    // the frames around a field.
    std::uint8_t* cell = TextBufferRow(g_console.row) + (g_console.column - 1) * 2;
    cell[0] = static_cast<std::uint8_t>(ch);
    cell[1] = g_console.attr;
    // Filling the bottom-right cell scrolls at once, so that character ends up one row higher and
    // the last row is left blank.
    if (g_console.column < g_console.right) {
        ++g_console.column;
    } else {
        g_console.column = g_console.left;
        LineFeed();
    }
}

void WriteString(std::string_view text) {
    for (char ch : text) WriteChar(ch);
}

}  // namespace plat
