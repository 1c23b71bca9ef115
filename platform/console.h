// Console text output into the text buffer: a cursor, a text window and a
// current text colour. Positions taken and given by the cursor operations are
// relative to the text window (1, 1 is its top-left cell); Window() takes
// screen coordinates.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

// Sets the text window (screen coordinates, inclusive) and puts the cursor at its
// top-left. A window that does not fit on the screen is ignored.
void Window(int left, int top, int right, int bottom);
int WindowLeft();
int WindowTop();
int WindowRight();
int WindowBottom();

// Moves the cursor within the window; a position outside it is ignored.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Cursor position in screen coordinates.
int CursorColumn();
int CursorRow();

// The current text colour: foreground + 16 x background (+ 128 for blink).
std::uint8_t TextAttr();
void SetTextAttr(std::uint8_t attr);
// Foreground 0-15 (+128 blink), keeping the background.
void TextColor(int colour);
// Background 0-7, keeping the foreground and blink.
void TextBackground(int colour);

// Clears the window in the current colour; the cursor goes to its top-left.
void ClrScr();
// Clears from the cursor to the window's right edge; the cursor stays.
void ClrEol();

// Writes at the cursor in the current colour and advances it, wrapping inside the
// window and scrolling it up at the bottom. Every byte, the control codes
// included, is shown as its glyph.
void WriteChar(char ch);
void WriteString(std::string_view text);

// Back to the initial state (called from app::ResetProgramState).
void ResetConsoleState();

}  // namespace plat
