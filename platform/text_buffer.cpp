#include "platform/text_buffer.h"

#include "platform/host.h"
#include "platform/state_registry.h"

namespace plat {

namespace {
std::uint8_t g_cells[kScreenBytes];
std::uint8_t g_cursorStart = 6;
std::uint8_t g_cursorEnd = 7;

void ResetTextBuffer() {
    for (int i = 0; i < kScreenBytes; i += 2) {
        g_cells[i] = ' ';
        g_cells[i + 1] = 7;
    }
    g_cursorStart = 6;
    g_cursorEnd = 7;
}
[[maybe_unused]] const bool g_registered = (ResetTextBuffer(), RegisterStateReset(ResetTextBuffer));
}  // namespace

std::uint8_t* TextBuffer() { return g_cells; }

void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
    g_cursorStart = startLine;
    g_cursorEnd = endLine;
}

bool CursorVisible() { return (g_cursorStart & 0x20) == 0 && g_cursorStart <= g_cursorEnd; }

std::uint8_t VideoMode() { return CurrentHost().HasColour() ? 3 : 7; }

}  // namespace plat
