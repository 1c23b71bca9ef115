// The text buffer on a real terminal, with the sequences from ncursesw's
// terminfo library. A shadow holds what the terminal shows; a paint writes
// only the cells that differ, with the fewest colour changes and moves, so a
// small change costs little output. Drawing goes to the terminal's normal
// screen, never the alternate one, so the last picture stays in view.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/terminal_style.h"

namespace plat {

class TerminalScreen {
public:
    TerminalScreen() = default;
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Sets up the terminal named term (null: $TERM) writing to out; when out
    // is a terminal its modes are saved and it is put in raw mode. The
    // locale's character set must be chosen before. Nothing is written yet.
    bool Open(const char* term, std::FILE* out, std::string& error);
    bool IsOpen() const { return open_; }

    // Brings the terminal in line with the 80 x 25 cells and the cursor
    // (1-based screen position). A terminal that is too small shows a
    // message instead, until it is large enough again.
    void Paint(const std::uint8_t* cells, int cursorColumn, int cursorRow, bool cursorVisible);
    // The terminal's size has changed: the next Paint writes every cell again
    // over what is there, without clearing first.
    void Resize(int rowCount, int columnCount);

    // Gives the terminal back in its own modes, colours reset and the cursor
    // visible at the cell given; what was drawn stays in view.
    void HandOver(int cursorColumn, int cursorRow);
    // Takes the terminal again after HandOver; the next Paint starts from a
    // cleared screen.
    void Retake();
    bool Suspended() const { return suspended_; }

    ColourDepth Depth() const { return depth_; }
    bool Utf8() const { return utf8_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // What to write to the terminal, and the modes to set, to give it back
    // from a signal handler (no library calls there).
    const std::string& ResetBytes() const { return resetBytes_; }
    bool SavedModes(struct termios& modes) const;

private:
    struct Sgr {
        bool known = false;
        int fg = -1, bg = -1;
        bool bold = false, blink = false, reverse = false, underline = false;
        bool lineDrawing = false;
    };

    std::uint16_t KeyOf(std::uint8_t ch, std::uint8_t attr) const;
    void SetStyle(const CellStyle& st, bool blank);
    void SetLineDrawing(bool on);
    void MoveTo(int row, int column, const std::uint8_t* cells);
    void WriteCell(std::uint8_t ch, std::uint8_t attr);
    void Emit(const char* cap);
    void Flush();
    void PaintTooSmall();
    void ClearAll();
    void SetRaw();

    void* terminfo_ = nullptr;  // the TERMINAL of this screen's entry
    bool open_ = false;
    bool suspended_ = false;
    bool utf8_ = true;
    ColourDepth depth_ = ColourDepth::kNone;
    std::FILE* out_ = nullptr;
    int fd_ = -1;
    int rows_ = 0;
    int columns_ = 0;
    bool haveModes_ = false;
    struct termios shellModes_ {};

    // Capabilities, looked up once.
    const char* cup_ = nullptr;
    const char* hpa_ = nullptr;
    const char* rep_ = nullptr;
    const char* el_ = nullptr;
    const char* ed_ = nullptr;
    const char* clear_ = nullptr;
    const char* csr_ = nullptr;
    const char* rmir_ = nullptr;
    const char* enacs_ = nullptr;
    const char* sgr0_ = nullptr;
    const char* smacs_ = nullptr;
    const char* rmacs_ = nullptr;
    const char* civis_ = nullptr;
    const char* cnorm_ = nullptr;
    const char* bold_ = nullptr;
    const char* blink_ = nullptr;
    const char* rev_ = nullptr;
    const char* smul_ = nullptr;
    bool repeatWide_ = false;  // the repeat works for characters of several bytes too
    bool bce_ = false;
    bool lastCellScrolls_ = false;
    bool delayedWrap_ = true;  // xenl: at the margin the cursor waits before wrapping
    std::array<std::string, 16> setaf_{};
    std::array<std::string, 8> setab_{};
    std::array<char, 128> acs_{};  // line-drawing letter: the terminal's character

    // Per code point: the bytes that show it, or a line-drawing letter.
    std::array<std::string, 256> glyph_{};
    std::array<char, 256> lineDrawing_{};
    bool lineDrawingUsed_ = false;
    std::array<bool, 256> blankGlyph_{};
    std::array<bool, 256> unsureWidth_{};
    std::array<CellStyle, 256> style_{};

    // What the terminal shows: a key per cell, kUnknown where not known.
    static constexpr std::uint16_t kUnknown = 0xFFFF;
    std::array<std::uint16_t, 2000> shadow_{};
    // The cells and cursor of the last paint: an unchanged screen costs a compare.
    std::array<std::uint8_t, 4000> painted_{};
    bool paintedValid_ = false;
    int paintedColumn_ = 0;
    int paintedRow_ = 0;
    bool paintedVisible_ = false;
    bool showingSmall_ = false;
    bool clearFirst_ = true;
    bool cleanOutside_ = false;
    Sgr sgr_;
    int curRow_ = -1;  // -1: not known
    int curColumn_ = -1;
    bool cursorKnown_ = false;
    bool cursorShown_ = false;
    std::string buf_;
    std::string resetBytes_;
};

}  // namespace plat
