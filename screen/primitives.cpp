/*
 * Writes two-byte cells, character then attribute, into plat's text buffer and reads them back
 * from the cells plat shows. PutString and PutCell pass positions through WrapPosition, which
 * keeps them inside the shared OutputWindow and may scroll it, whereas fills and attribute changes
 * drop what lies off the screen. VideoMode, ColourScreen and ScreenRows are shared too, so
 * InitScreen runs ReadVideoMode before DetectAdapter. A saved region goes from SaveRegion through
 * RestoreRegion, and GrowRegion if it gets larger, to FreeRegion, which gives its buffer back.
 */
#include "screen/primitives.h"

#include <cstring>
#include <string_view>

#include "platform/heap.h"
#include "platform/text_buffer.h"

namespace scr {

std::uint8_t VideoMode = 3;
std::uint8_t AdapterKind = EgaVgaAdapter;
bool ColourScreen = true;
std::uint8_t ScreenRows = 25;
bool ScrollingEnabled = false;
OutputWindowBounds OutputWindow = {1, 1, 80, 25};

namespace {

// Video mode 16 is a graphics mode: text cell writes are skipped in it.
constexpr std::uint8_t kGraphicsMode = 16;

// A cell to write (its row counts as touched), and one to read.
std::uint8_t* Cell(int col, int row) { return plat::TextBufferRow(row) + (col - 1) * 2; }
// Reads go through here so that they do not count the row as touched. Neither this nor Cell checks
// its arguments, so the position must already be on the screen.
const std::uint8_t* Shown(int col, int row) { return plat::ShownCells() + plat::CellOffset(col, row); }

bool OnScreen(int col, int row) { return col >= 1 && col <= 80 && row >= 1 && row <= plat::kScreenRows; }

struct FrameChars {
    // CharsOf fills these by position, so the order here and in its lists must match.
    std::uint8_t vertical, horizontal, topLeft, bottomLeft, topRight, bottomRight;
};

FrameChars CharsOf(FrameStyle style) {
    switch (style) {
        case SingleFrame:
            return {179, 196, 218, 192, 191, 217};
        case DoubleFrame:
            return {186, 205, 201, 200, 187, 188};
        // BlankFrame ends here: a frame of spaces, which still gives its cells the frame's
        // attribute.
        default:
            return {32, 32, 32, 32, 32, 32};
    }
}

// Copies cells of columns left..right between the screen and a buffer of rows.
void CopyRowOut(std::uint8_t* dst, int left, int right, int row) {
    std::memcpy(dst, Shown(left, row), static_cast<std::size_t>((right - left + 1) * 2));
}
}  // namespace

// Repeats the initial values of the globals above, so the two sets have to be changed together.
void ResetScreenState() {
    VideoMode = 3;
    AdapterKind = EgaVgaAdapter;
    ColourScreen = true;
    ScreenRows = 25;
    ScrollingEnabled = false;
    OutputWindow = {1, 1, 80, 25};
}

void InitScreen() {
    ScreenRows = 25;
    ScrollingEnabled = false;
    ReadVideoMode();
    DetectAdapter();
    SetOutputWindow(1, 1, 80, ScreenRows);
}

void ReadVideoMode() { VideoMode = plat::VideoMode(); }

// Works from the stored VideoMode, so ReadVideoMode has to come first.
void DetectAdapter() {
    // A terminal that shows colours answers like an EGA/VGA adapter; one without
    // colours like a monochrome adapter in mode 7.
    AdapterKind = MonoAdapter;
    if (VideoMode != 7) AdapterKind = EgaVgaAdapter;
    ColourScreen = AdapterKind != MonoAdapter;
}

// Asking also refreshes VideoMode and ScreenRows. SaveRegion clips to the stored ScreenRows, so a
// caller that needs the current height there calls this first.
std::uint8_t GetScreenRows() {
    ReadVideoMode();
    ScreenRows = VideoMode == 2 ? 50 : 25;
    return ScreenRows;
}

void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine) { plat::SetCursorShape(startLine, endLine); }

void HideCursor() { SetCursorShape(32, 0); }

void NormalCursor() {
    if (ColourScreen) {
        SetCursorShape(6, 7);
    } else {
        SetCursorShape(11, 12);
    }
}

void SetOutputWindow(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
    OutputWindow = {left, top, right, bottom};
}
std::uint8_t OutputLeft() { return OutputWindow.left; }
std::uint8_t OutputTop() { return OutputWindow.top; }
std::uint8_t OutputRight() { return OutputWindow.right; }
std::uint8_t OutputBottom() { return OutputWindow.bottom; }

void EnableScrolling() { ScrollingEnabled = true; }

void ScrollUp(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
    // Until EnableScrolling is called nothing moves, and text that passes the window's last row
    // starts over on that row.
    if (!ScrollingEnabled) return;
    const auto width = static_cast<std::size_t>((right - left + 1) * 2);
    // In ascending order, so that a row is read before it is overwritten: with rows 2-4, row 3
    // goes to 2, then 4 to 3, and FillRect blanks 4.
    for (int k = top + 1; k <= bottom; ++k) std::memmove(Cell(left, k - 1), Shown(left, k), width);
    // Read after the move, so with two rows or more this is the old second row's colour. Only its
    // background is kept: 31 gives 1 + 16 * 1 = 17.
    const TextAttr a = GetAttr(left, top);
    const TextAttr blank = MakeAttr(BackgroundOf(a), BackgroundOf(a));
    FillRect(left, bottom, right, bottom, blank, 32);
}

void ScrollDown(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
    if (!ScrollingEnabled) return;
    const auto width = static_cast<std::size_t>((right - left + 1) * 2);
    // Bottom first, the reverse of ScrollUp; starting at the top would copy the top row into every
    // row below it.
    for (int k = bottom - 1; k >= top; --k) std::memmove(Cell(left, k + 1), Shown(left, k), width);
    // For a rectangle of more than one row the top row has been copied down but
    // not yet blanked, so (left, top) still holds the old top row.
    const TextAttr a = GetAttr(left, top);
    const TextAttr blank = MakeAttr(BackgroundOf(a), BackgroundOf(a));
    FillRect(left, top, right, top, blank, 32);
}

// In a window of columns 1-80, column 81 of row 5 becomes column 1 of row 6. The column tests come
// first because they change the row, which the later tests then bring back inside.
void WrapPosition(int& column, int& row) {
    const OutputWindowBounds w = OutputWindow;
    if (column < w.left) {
        column = w.right;
        row = row - 1;
    }
    if (column > w.right) {
        column = w.left;
        row = row + 1;
    }
    if (row < w.top) {
        // Replaces the right edge set above: stepping left from the window's first cell ends on
        // that first cell again.
        column = w.left;
        row = w.top;
        ScrollDown(w.left, w.top, w.right, w.bottom);
    }
    if (row > w.bottom) {
        column = w.left;
        row = w.bottom;
        ScrollUp(w.left, w.top, w.right, w.bottom);
    }
}

void PutCell(int col, int row, TextAttr attr, std::uint8_t ch) {
    WrapPosition(col, row);
    ReadVideoMode();
    // The output window may reach beyond the screen, so even a wrapped position needs the screen
    // check.
    if (VideoMode == kGraphicsMode || !OnScreen(col, row)) return;
    std::uint8_t* cell = Cell(col, row);
    cell[0] = ch;
    cell[1] = attr;
}

void PutString(int col, int row, TextAttr attr, std::string_view text) {
    for (char ch : text) {
        // PutCell wraps only its own copies. Without this call col would keep growing, and all
        // further characters would land in the first column of the next row.
        WrapPosition(col, row);
        PutCell(col, row, attr, static_cast<std::uint8_t>(ch));
        ++col;
    }
}

void SetAttr(int col, int row, TextAttr attr) {
    if (OnScreen(col, row)) Cell(col, row)[1] = attr;
}

// The run stops at column 80 instead of wrapping: from column 78 a count of 5 is cut to 3.
void SetAttrRun(int col, int row, int count, TextAttr attr) {
    while (count > 0 && col + count - 1 > 80) --count;
    for (int i = 0; i < count; ++i) SetAttr(col + i, row, attr);
}

// Off the screen the answer is 0, which cannot be told from a stored 0.
std::uint8_t GetChar(int col, int row) { return OnScreen(col, row) ? Shown(col, row)[0] : 0; }

TextAttr GetAttr(int col, int row) { return OnScreen(col, row) ? Shown(col, row)[1] : 0; }

// Clips instead of wrapping and so cannot scroll. ScrollUp and ScrollDown, which WrapPosition
// calls, count on that.
void FillRect(int left, int top, int right, int bottom, TextAttr attr, std::uint8_t ch) {
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (!OnScreen(c, r)) continue;
            std::uint8_t* cell = Cell(c, r);
            cell[0] = ch;
            cell[1] = attr;
        }
    }
}

void SetAttrRect(int left, int top, int right, int bottom, TextAttr attr) {
    // The part on the screen, a row at a time: bars are recoloured at every key.
    if (left < 1) left = 1;
    if (right > 80) right = 80;
    if (top < 1) top = 1;
    if (bottom > plat::kScreenRows) bottom = plat::kScreenRows;
    for (int r = top; r <= bottom; ++r) {
        std::uint8_t* cell = Cell(left, r);
        for (int c = left; c <= right; ++c, cell += 2) cell[1] = attr;
    }
}

// Goes through PutCell, so any part outside OutputWindow would wrap; ShadowWindow::Draw opens that
// window to the whole screen first.
void DrawFrame(int left, int top, int right, int bottom, TextAttr attr, FrameStyle style) {
    const FrameChars f = CharsOf(style);
    for (int c = left; c <= right; ++c) {
        PutCell(c, top, attr, f.horizontal);
        PutCell(c, bottom, attr, f.horizontal);
    }
    for (int r = top; r <= bottom; ++r) {
        PutCell(left, r, attr, f.vertical);
        PutCell(right, r, attr, f.vertical);
    }
    // Corners come last, over the line characters the loops left there.
    PutCell(left, top, attr, f.topLeft);
    PutCell(left, bottom, attr, f.bottomLeft);
    PutCell(right, top, attr, f.topRight);
    PutCell(right, bottom, attr, f.bottomRight);
}

// Overwrites Cells, so a region that still holds a buffer has to be freed before it is saved
// again.
void SaveRegion(SavedRegion& region, int left, int top, int right, int bottom) {
    if (left < 1) left = 1;
    if (top < 1) top = 1;
    if (right > 80) right = 80;
    if (bottom > ScreenRows) bottom = ScreenRows;
    region.Left = static_cast<std::uint8_t>(left);
    region.Top = static_cast<std::uint8_t>(top);
    region.Right = static_cast<std::uint8_t>(right);
    region.Bottom = static_cast<std::uint8_t>(bottom);
    // A rectangle with nothing left after clipping also gets null Cells, without asking the heap.
    if (right < left || bottom < top) {
        region.Size = 0;
        region.Cells = nullptr;
        return;
    }
    // Two bytes a cell: columns 10-20 and rows 5-8 take 2 * 11 * 4 = 88 bytes.
    region.Size = static_cast<std::uint16_t>(2 * (right - left + 1) * (bottom - top + 1));
    region.Cells = static_cast<std::uint8_t*>(plat::HeapAllocate(region.Size));
    if (region.Cells == nullptr) return;
    const int rowBytes = 2 * (right - left + 1);
    for (int r = top; r <= bottom; ++r) CopyRowOut(region.Cells + (r - top) * rowBytes, left, right, r);
}

void RestoreRegion(const SavedRegion& region) {
    // The buffer is only read here, so a region can be restored repeatedly until FreeRegion.
    if (region.Cells == nullptr) return;
    const int rowBytes = 2 * (region.Right - region.Left + 1);
    for (int r = region.Top; r <= region.Bottom; ++r) {
        std::memcpy(Cell(region.Left, r), region.Cells + (r - region.Top) * rowBytes,
                    static_cast<std::size_t>(rowBytes));
    }
}

void FreeRegion(SavedRegion& region) {
    plat::HeapFree(region.Cells, region.Size);
    region.Cells = nullptr;
}

// The old part is taken from the buffer, because the screen there may show what was drawn over it.
// The new margins are read from the screen, so they must not be painted before this call.
void GrowRegion(SavedRegion& region, int addLeft, int addTop, int addRight, int addBottom) {
    if (region.Cells == nullptr) return;
    const int screenRows = GetScreenRows();
    while (addLeft > 0 && region.Left - addLeft < 1) --addLeft;
    while (addTop > 0 && region.Top - addTop < 1) --addTop;
    while (addRight > 0 && region.Right + addRight > 80) --addRight;
    while (addBottom > 0 && region.Bottom + addBottom > screenRows) --addBottom;

    const int oldWidth = region.Right - region.Left + 1;
    const int newLeft = region.Left - addLeft;
    const int newTop = region.Top - addTop;
    const int newRight = region.Right + addRight;
    const int newBottom = region.Bottom + addBottom;
    const int newWidth = newRight - newLeft + 1;
    const int newHeight = newBottom - newTop + 1;
    const auto newSize = static_cast<std::size_t>(2 * newWidth * newHeight);

    auto* grown = static_cast<std::uint8_t*>(plat::HeapAllocate(newSize));
    if (grown == nullptr) return;  // the region stays as it was
    const int oldRowBytes = 2 * oldWidth;
    const int newRowBytes = 2 * newWidth;
    for (int r = newTop; r <= newBottom; ++r) {
        std::uint8_t* dst = grown + (r - newTop) * newRowBytes;
        if (r < region.Top || r > region.Bottom) {
            CopyRowOut(dst, newLeft, newRight, r);
            continue;
        }
        if (addLeft > 0) CopyRowOut(dst, newLeft, region.Left - 1, r);
        // The old columns follow the new left ones: growing columns 10-20 by 2 to the left makes
        // rows of 26 bytes instead of 22, with the old 22 at offset 4.
        std::memcpy(dst + 2 * addLeft, region.Cells + (r - region.Top) * oldRowBytes,
                    static_cast<std::size_t>(oldRowBytes));
        if (addRight > 0) CopyRowOut(dst + 2 * (addLeft + oldWidth), region.Right + 1, newRight, r);
    }
    // Size must still be the old one here, and the corners change only now because the loop above
    // needed the old ones.
    plat::HeapFree(region.Cells, region.Size);
    region.Cells = grown;
    region.Left = static_cast<std::uint8_t>(newLeft);
    region.Top = static_cast<std::uint8_t>(newTop);
    region.Right = static_cast<std::uint8_t>(newRight);
    region.Bottom = static_cast<std::uint8_t>(newBottom);
    region.Size = static_cast<std::uint16_t>(newSize);
}

}  // namespace scr
