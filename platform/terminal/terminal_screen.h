// The text buffer on a real terminal: the terminal's modes, its size and the
// hand-over to the shell; what to write comes from the writer, with the
// sequences of the terminal's profile. Drawing goes to the terminal's normal
// screen, never the alternate one, so the last picture stays in view.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/vt/terminal_profile.h"
#include "platform/vt/terminal_style.h"
#include "platform/vt/terminal_writer.h"

namespace plat {

class TerminalScreen {
public:
    TerminalScreen() = default;
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Sets up the terminal the environment names, writing to out; when out
    // is a terminal its modes are saved and it is put in raw mode. The
    // locale's character set must be chosen before. Nothing is written yet.
    bool Open(const TerminalEnvironment& environment, std::FILE* out, std::string& error);
    bool IsOpen() const { return open_; }

    // Brings the terminal in line with the 80 x 25 cells and the cursor
    // (1-based screen position). A terminal that is too small shows a
    // message instead, until it is large enough again. Only the rows of
    // touched are compared with what was drawn.
    void Paint(const std::uint8_t* cells, int cursorColumn, int cursorRow, bool cursorVisible,
               RowMask touched = kAllRows);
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

    // The palette the colours go out in (see ChoosePalette); the terminal's own until chosen.
    void ChooseColours(const ColourWish& wish);
    Palette ColourPalette() const { return profile_.palette; }
    // The terminal's answer on synchronized output, where it was asked.
    void SyncAnswered(bool takesIt);
    // Whether the mode query is still to be answered.
    bool SyncAsked() const { return syncAsked_ && !syncKnown_; }
    // Whether the process is in the terminal's foreground (or no terminal is
    // there to say otherwise): only then may it write or set modes.
    bool InForeground() const;

    ColourDepth Depth() const { return profile_.depth; }
    bool Utf8() const { return profile_.utf8; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // What to write to the terminal, and the modes to set, to give it back
    // from a signal handler (no library calls there).
    const std::string& ResetBytes() const { return resetBytes_; }
    bool SavedModes(struct termios& modes) const;

private:
    void PaintTooSmall();
    void EmitTake();
    // Rows the paint changes, at most: every row when nothing is known.
    int ChangedRows(const std::uint8_t* cells, RowMask touched) const;
    void SetRaw();
    void Flush();

    TerminalProfile profile_;
    TerminalWriter writer_{profile_};
    bool open_ = false;
    bool suspended_ = false;
    std::FILE* out_ = nullptr;
    int fd_ = -1;
    int rows_ = 0;
    int columns_ = 0;
    bool haveModes_ = false;
    struct termios shellModes_ {};

    // The cursor of the last paint: with no row touched, an unchanged screen
    // costs nothing.
    bool paintedValid_ = false;
    int paintedColumn_ = 0;
    int paintedRow_ = 0;
    bool paintedVisible_ = false;
    bool showingSmall_ = false;
    bool clearFirst_ = true;
    bool cleanOutside_ = false;
    std::string resetBytes_;
    // Sent when the terminal is taken (the first paint after Open or Retake)
    // and when it is given back.
    std::string takeBytes_, giveBytes_;
    bool takePending_ = false;
    bool syncOn_ = false;
    bool syncAsked_ = false;
    bool syncKnown_ = false;
};

}  // namespace plat
