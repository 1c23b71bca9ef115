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
}  // namespace

void ResetTextBufferState() {
    g_cells = BlankCells();
    g_cursorStart = 6;
    g_cursorEnd = 7;
}

std::uint8_t* TextBuffer() { return g_cells.data(); }

void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
    g_cursorStart = startLine;
    g_cursorEnd = endLine;
}

bool CursorVisible() { return (g_cursorStart & 0x20) == 0 && g_cursorStart <= g_cursorEnd; }

std::uint8_t VideoMode() { return CurrentHost().HasColour() ? 3 : 7; }

}  // namespace plat
