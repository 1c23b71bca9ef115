// The text buffer on a real terminal through ncursesw. Only cells that changed
// since the last paint are handed to ncurses, and ncurses sends only what
// differs from what the terminal shows, so a small change costs little output.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/terminal_style.h"

namespace plat {

class TerminalScreen {
public:
    TerminalScreen() = default;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Sets up the terminal named term (null: $TERM) on the two streams; the
    // locale's character set must be chosen before. Nothing is written yet.
    bool Open(const char* term, std::FILE* out, std::FILE* in, std::string& error);
    bool IsOpen() const { return open_; }

    // Brings the terminal in line with the 80 x 25 cells and the cursor
    // (1-based screen position). A terminal that is too small shows a
    // message instead, until it is large enough again.
    void Paint(const std::uint8_t* cells, int cursorColumn, int cursorRow, bool cursorVisible);
    // The terminal's size has changed; the next Paint draws everything again
    // over what is there, without clearing first.
    void Resize(int rows, int columns);

    // Gives the terminal back in its normal modes (colours reset, cursor
    // visible at the cell given), with the cells drawn on its normal screen,
    // so what was last shown stays in view.
    void HandOver(const std::uint8_t* cells, int cursorColumn, int cursorRow);
    // Gives the terminal back as it was found, without painting (a stop).
    void Leave();
    // Takes the terminal again after HandOver or Leave; the next Paint draws
    // everything anew.
    void Retake();
    bool Suspended() const { return suspended_; }

    ColourDepth Depth() const { return depth_; }
    bool Utf8() const { return utf8_; }
    int Rows() const;
    int Columns() const;
    // What to write to the terminal to put its modes back, for a signal
    // handler (no ncurses calls there).
    const std::string& ResetBytes() const { return resetBytes_; }

private:
    void PutCell(int row, int column, std::uint8_t ch, std::uint8_t attr);
    void DrawTooSmall();
    void WriteGlyphPlain(std::uint8_t ch);

    bool open_ = false;
    bool suspended_ = false;
    bool utf8_ = true;
    ColourDepth depth_ = ColourDepth::kNone;
    std::FILE* out_ = nullptr;
    void* screen_ = nullptr;  // ncurses SCREEN

    // Per code point: the wide character to show, or a line-drawing letter.
    std::array<wchar_t, 256> glyph_{};
    std::array<char, 256> lineDrawing_{};
    std::array<CellStyle, 256> style_{};

    // What the terminal shows (as far as handed to ncurses).
    std::array<std::uint8_t, 4000> shadow_{};
    bool shadowValid_ = false;
    bool showingSmall_ = false;
    bool cursorShown_ = false;
    bool cursorKnown_ = false;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    std::string resetBytes_;
};

}  // namespace plat
