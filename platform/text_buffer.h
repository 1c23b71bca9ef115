// The 80 x 25 text screen: character/attribute cells written directly, as a
// video adapter's text buffer holds them, plus the hardware cursor.
#pragma once

#include <cstdint>

namespace plat {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCells = kScreenColumns * kScreenRows;
inline constexpr int kRowBytes = kScreenColumns * 2;
inline constexpr int kScreenBytes = kScreenCells * 2;

// Row after row, kRowBytes a row: character byte, then attribute byte.
// Whoever takes it for writing may write anywhere: every row counts as touched.
std::uint8_t* TextBuffer();
// The same cells, to read only.
const std::uint8_t* ShownCells();
// The start of one 1-based row for writing; that row counts as touched.
std::uint8_t* TextBufferRow(int row);
// 1-based rows first..last count as touched.
void MarkRowsTouched(int firstRow, int lastRow);

// The rows touched since a backend last took them, bit r for the 0-based row
// r. A backend compares only those with what it drew; what it drew stays the
// truth, so a row marked without a change costs a compare, nothing more.
using RowMask = std::uint32_t;
inline constexpr RowMask kAllRows = (RowMask{1} << kScreenRows) - 1;
RowMask TouchedRows();
RowMask TakeTouchedRows();

// Byte offset of the cell at a 1-based column and row.
constexpr int CellOffset(int column, int row) { return (row - 1) * kRowBytes + (column - 1) * 2; }

// Cursor shape as scan lines; a start line with bit 5 set hides the cursor.
void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine);
bool CursorVisible();

// Text mode the display reports: 3 (80 x 25 colour) or 7 (monochrome).
std::uint8_t VideoMode();

// Back to the initial state (called from app::ResetProgramState).
void ResetTextBufferState();

}  // namespace plat
