/*
 * Holds the one screen image that the program writes and a backend draws from, together with the
 * cursor shape and a mask of rows that may have changed. Writers mark rows as they ask for access,
 * and TakeTouchedRows hands the mask over and clears it. All of it is global state without
 * locking.
 */
#include "platform/text_buffer.h"

#include <array>

#include "platform/host.h"

namespace plat {

namespace {
// A blank screen in light grey on black, as the program starts.
constexpr std::array<std::uint8_t, kScreenBytes> BlankCells() {
    std::array<std::uint8_t, kScreenBytes> cells{};
    for (int i = 0; i < kScreenBytes; i += 2) {
        cells[i] = ' ';
        cells[i + 1] = 7;
    }
    return cells;
}

std::array<std::uint8_t, kScreenBytes> g_cells = BlankCells();
std::uint8_t g_cursorStart = 6;
std::uint8_t g_cursorEnd = 7;
RowMask g_touched = kAllRows;
}  // namespace

void ResetTextBufferState() {
    g_cells = BlankCells();
    g_cursorStart = 6;
    g_cursorEnd = 7;
    g_touched = kAllRows;
}

std::uint8_t* TextBuffer() {
    // Marked at the call, not at the write: a pointer kept past TakeTouchedRows changes cells
    // unnoticed, so ask for it again before writing.
    g_touched = kAllRows;
    return g_cells.data();
}

const std::uint8_t* ShownCells() { return g_cells.data(); }

std::uint8_t* TextBufferRow(int row) {
    // A row outside the screen marks nothing; the caller's own bounds hold.
    if (row >= 1 && row <= kScreenRows) g_touched |= RowMask{1} << (row - 1);
    return g_cells.data() + (row - 1) * kRowBytes;
}

void MarkRowsTouched(int firstRow, int lastRow) {
    // Clamped to the screen: 0 to 30 marks rows 1 to 25, and a reversed range marks none.
    for (int r = firstRow < 1 ? 1 : firstRow; r <= lastRow && r <= kScreenRows; ++r) g_touched |= RowMask{1} << (r - 1);
}

RowMask TouchedRows() { return g_touched; }

RowMask TakeTouchedRows() {
    const RowMask rows = g_touched;
    g_touched = 0;
    return rows;
}

void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
    g_cursorStart = startLine;
    g_cursorEnd = endLine;
}

bool CursorVisible() { return (g_cursorStart & 0x20) == 0 && g_cursorStart <= g_cursorEnd; }

std::uint8_t VideoMode() { return CurrentHost().HasColour() ? 3 : 7; }

}  // namespace plat
