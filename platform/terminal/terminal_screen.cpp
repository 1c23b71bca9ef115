#include "platform/terminal/terminal_screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cp865.h"
#include "platform/text_buffer.h"

namespace plat {

namespace {

constexpr int kColumns = kScreenColumns;
constexpr int kRows = kScreenRows;
// A present that repaints more rows than this goes out as one synchronized
// update; a smaller one does not pay the 16 bytes.
constexpr int kSyncRows = 3;
// Asks whether private mode 2026 (synchronized output) is known.
constexpr const char* kSyncQuery = "\x1b[?2026$p";

// Shown in place of the screen while the terminal is too small, with the
// size it has now; lines too long for it are broken at blanks.
// The multiplication sign has no code-page form: it stands as kTimes in the
// text and is written in the locale's own form (or as x).
constexpr char kTimes = '\x9E';
std::vector<std::string> TooSmallLines(int rowCount, int columnCount) {
    // No break inside "80 x 25": the blanks around the sign do not break.
    const std::string times = std::string("\xFF") + kTimes + "\xFF";
    const std::string said[] = {
        "Vindauget er for lite: ZEPO treng " + std::to_string(kColumns) + times + std::to_string(kRows) + ", no " +
            std::to_string(columnCount) + times + std::to_string(rowCount) + ".",
        cp865::FromUtf8("Gjer vindauget st\xC3\xB8rre, s\xC3\xA5 kjem skjermen att."),
    };
    const auto width = static_cast<std::size_t>(columnCount > 1 ? columnCount - 1 : 1);
    std::vector<std::string> out;
    for (std::string rest : said) {
        while (rest.size() > width) {
            std::size_t cut = rest.rfind(' ', width);
            if (cut == std::string::npos || cut == 0) cut = width;
            out.push_back(rest.substr(0, cut));
            rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
        }
        out.push_back(rest);
    }
    return out;
}

}  // namespace

bool TerminalScreen::Open(const TerminalEnvironment& environment, std::FILE* out, std::string& error) {
    if (open_) return true;
    out_ = out;
    fd_ = fileno(out);
    if (!LoadTerminalProfile(environment, fd_, profile_, error)) return false;
    writer_.Prepare();

    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows_ = ws.ws_row;
        columns_ = ws.ws_col;
    } else {
        const std::optional<std::string>& l = environment.lines;
        const std::optional<std::string>& c = environment.columns;
        rows_ = l ? std::atoi(l->c_str()) : profile_.entryRows;
        columns_ = c ? std::atoi(c->c_str()) : profile_.entryColumns;
        if (rows_ <= 0) rows_ = 24;
        if (columns_ <= 0) columns_ = 80;
    }
    writer_.SetSize(rows_, columns_);

    haveModes_ = isatty(fd_) != 0 && tcgetattr(fd_, &shellModes_) == 0;
    takeBytes_ = profile_.keypadOn + profile_.cursorColourOn;
    giveBytes_ = profile_.keypadOff + profile_.cursorColourOff;
    syncOn_ = profile_.sync == SyncSupport::kYes;
    syncKnown_ = profile_.sync != SyncSupport::kAsk;
    syncAsked_ = false;
    resetBytes_ = giveBytes_ + profile_.sgr0.bytes + profile_.rmacs + profile_.cnorm;
    // The shell goes on from the last row; the picture above stays in view.
    resetBytes_ += FormatCap(profile_, profile_.cup, (rows_ < kRows ? rows_ : kRows) - 1, 0);
    SetRaw();
    open_ = true;
    suspended_ = false;
    takePending_ = true;
    clearFirst_ = true;
    writer_.ForgetCells();
    writer_.ForgetPenAndCursor();
    return true;
}

TerminalScreen::~TerminalScreen() { FreeTerminalProfile(profile_); }

void TerminalScreen::ChooseColours(const ColourWish& wish) {
    UsePalette(profile_, ChoosePalette(profile_, wish));
    // Every cell again, in the new colours; the writer's renditions go too.
    writer_.Prepare();
    writer_.ForgetCells();
    writer_.ForgetPenAndCursor();
    paintedValid_ = false;
}

void TerminalScreen::SyncAnswered(bool takesIt) {
    syncKnown_ = true;
    syncOn_ = takesIt;
}

bool TerminalScreen::InForeground() const {
    if (!haveModes_) return true;
    const pid_t group = tcgetpgrp(fd_);
    return group < 0 || group == getpgrp();
}

void TerminalScreen::EmitTake() {
    if (!takePending_) return;
    takePending_ = false;
    writer_.Emit(takeBytes_);
    if (!syncKnown_ && !syncAsked_) {
        writer_.Emit(kSyncQuery);
        syncAsked_ = true;
    }
}

int TerminalScreen::ChangedRows(const std::uint8_t* cells, RowMask touched) const {
    if (!paintedValid_ || clearFirst_ || showingSmall_ || cleanOutside_) return kRows;
    return writer_.RowsToDraw(cells, touched);
}

bool TerminalScreen::SavedModes(struct termios& modes) const {
    if (!haveModes_) return false;
    modes = shellModes_;
    return true;
}

void TerminalScreen::SetRaw() {
    // Without a terminal nothing post-processes the output.
    writer_.SetBareLineFeed(isatty(fd_) == 0);
    if (!haveModes_) return;
    struct termios m = shellModes_;
    m.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    m.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    m.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    m.c_cflag |= CS8;
    // Output as written: a line feed is then a one-byte move straight down.
    m.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    m.c_cc[VMIN] = 1;
    m.c_cc[VTIME] = 0;
    struct termios now {};
    if (tcsetattr(fd_, TCSADRAIN, &m) == 0 && tcgetattr(fd_, &now) == 0)
        writer_.SetBareLineFeed((now.c_oflag & OPOST) == 0);
}

void TerminalScreen::Flush() {
    std::string& buf = writer_.Bytes();
    if (buf.empty()) return;
    std::fwrite(buf.data(), 1, buf.size(), out_);
    std::fflush(out_);
    buf.clear();
}

void TerminalScreen::PaintTooSmall() {
    writer_.Clear();
    int row = 0;
    for (const std::string& text : TooSmallLines(rows_, columns_)) {
        if (row >= rows_) break;
        int column = 0;
        std::size_t from = 0;
        for (;;) {
            const std::size_t sign = text.find(kTimes, from);
            const std::string_view piece = std::string_view(text).substr(from, sign - from);
            writer_.WriteText(row, column, piece, 0x0E, columns_ - 1);
            column += static_cast<int>(piece.size());
            if (sign == std::string::npos || column >= columns_ - 1) break;
            writer_.WriteForeign(profile_.timesSign, 0x0E);
            ++column;
            from = sign + 1;
        }
        ++row;
    }
    writer_.ForgetCells();
    showingSmall_ = true;
    clearFirst_ = true;
    paintedValid_ = false;
}

void TerminalScreen::Paint(const std::uint8_t* cells, int cursorColumn, int cursorRow, bool cursorVisible,
                           RowMask touched) {
    if (!open_ || suspended_) return;
    EmitTake();
    if (rows_ < kRows || columns_ < kColumns) {
        if (!showingSmall_) PaintTooSmall();
        writer_.EmitCursorShown(false);
        Flush();
        return;
    }
    if (paintedValid_ && !clearFirst_ && !showingSmall_ && !cleanOutside_ && cursorColumn == paintedColumn_ &&
        cursorRow == paintedRow_ && cursorVisible == paintedVisible_ && touched == 0)
        return;
    const bool synchronized = syncOn_ && ChangedRows(cells, touched) > kSyncRows;
    const std::size_t syncFrom = writer_.Bytes().size();
    paintedValid_ = true;
    paintedColumn_ = cursorColumn;
    paintedRow_ = cursorRow;
    paintedVisible_ = cursorVisible;
    if (clearFirst_ || showingSmall_) writer_.Clear();
    clearFirst_ = false;
    showingSmall_ = false;
    writer_.DrawCells(cells, touched);
    if (cleanOutside_) {
        // A resize may leave text where the screen no longer reaches.
        writer_.EraseOutside();
        cleanOutside_ = false;
    }
    cursorColumn = cursorColumn < 1 ? 1 : cursorColumn > kColumns ? kColumns : cursorColumn;
    cursorRow = cursorRow < 1 ? 1 : cursorRow > kRows ? kRows : cursorRow;
    writer_.PlaceCursor(cursorVisible, cursorRow - 1, cursorColumn - 1, cells);
    if (synchronized) {
        writer_.Bytes().insert(syncFrom, profile_.syncBegin);
        writer_.Emit(profile_.syncEnd);
    }
    Flush();
}

void TerminalScreen::Resize(int rowCount, int columnCount) {
    if (!open_ || rowCount <= 0 || columnCount <= 0) return;
    rows_ = rowCount;
    columns_ = columnCount;
    writer_.SetSize(rows_, columns_);
    // Whatever the terminal kept or lost, every cell is written again; writing
    // over the old picture does not flicker as clearing it would.
    writer_.ForgetCells();
    writer_.ForgetPenAndCursor();
    paintedValid_ = false;
    showingSmall_ = false;  // a message still needed shows the new size
    cleanOutside_ = true;
}

void TerminalScreen::HandOver(int cursorColumn, int cursorRow) {
    if (!open_ || suspended_) return;
    if (!InForeground()) {
        // Moved to the background: the terminal is another's now, and a write
        // or a change of its modes would only stop us again.
        writer_.Bytes().clear();
        suspended_ = true;
        writer_.ForgetPenAndCursor();
        return;
    }
    writer_.EndStyles();
    const int maxRow = rows_ < kRows ? rows_ : kRows;
    const int maxColumn = columns_ < kColumns ? columns_ : kColumns;
    cursorRow = cursorRow < 1 ? 1 : cursorRow > maxRow ? maxRow : cursorRow;
    cursorColumn = cursorColumn < 1 ? 1 : cursorColumn > maxColumn ? maxColumn : cursorColumn;
    writer_.MoveAbsolute(cursorRow - 1, cursorColumn - 1);
    writer_.Emit(profile_.cnorm);
    writer_.Emit(giveBytes_);
    takePending_ = false;
    Flush();
    if (haveModes_) tcsetattr(fd_, TCSADRAIN, &shellModes_);
    suspended_ = true;
    writer_.ForgetPenAndCursor();
}

void TerminalScreen::Retake() {
    if (!open_ || !suspended_) return;
    SetRaw();
    suspended_ = false;
    takePending_ = true;
    clearFirst_ = true;
    paintedValid_ = false;
    writer_.ForgetPenAndCursor();
}

}  // namespace plat
