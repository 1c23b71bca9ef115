#include "platform/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>
#include <langinfo.h>

#include "platform/cp865.h"
#include "platform/text_buffer.h"

namespace plat {

namespace {

constexpr int kColumns = kScreenColumns;
constexpr int kRows = kScreenRows;
// Shorter runs of one cell are cheaper written out than repeated.
constexpr int kShortestRepeat = 6;
// Unchanged cells this close are written over rather than jumped.
constexpr int kLongestGap = 4;

// tputs writes through a function without context; one screen paints at a time.
std::string* g_sink = nullptr;
int PutToSink(int c) {
    g_sink->push_back(static_cast<char>(c));
    return c;
}

const char* Cap(const char* name) {
    char* s = tigetstr(name);
    return (s == nullptr || s == reinterpret_cast<char*>(-1) || s[0] == '\0') ? nullptr : s;
}

bool IsUtf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The locale's bytes for u; empty when its character set lacks it.
std::string LocaleBytes(wchar_t u) {
    if (u < 0x80) return (u >= 0x20 && u < 0x7F) ? std::string(1, static_cast<char>(u)) : std::string();
    if (!std::iswprint(static_cast<wint_t>(u))) return {};
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(buf, u, &state);
    if (n == static_cast<std::size_t>(-1)) return {};
    return std::string(buf, n);
}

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

bool TerminalScreen::Open(const char* term, std::FILE* out, std::string& error) {
    if (open_) return true;
    out_ = out;
    fd_ = fileno(out);
    use_extended_names(TRUE);
    int status = 0;
    if (setupterm(term, fd_, &status) != OK || cur_term == nullptr) {
        const char* name = term != nullptr ? term : std::getenv("TERM");
        error = std::string("ukjend terminaltype \xC2\xAB") + (name != nullptr ? name : "") + "\xC2\xBB (sj\xC3\xA5 TERM)";
        return false;
    }
    terminfo_ = cur_term;
    cup_ = Cap("cup");
    if (cup_ == nullptr) {
        error = "terminalen kan ikkje flytte skrivemerket (sj\xC3\xA5 TERM)";
        return false;
    }
    hpa_ = Cap("hpa");
    rep_ = Cap("rep");
    el_ = Cap("el");
    ed_ = Cap("ed");
    clear_ = Cap("clear");
    csr_ = Cap("csr");
    rmir_ = Cap("rmir");
    enacs_ = Cap("enacs");
    sgr0_ = Cap("sgr0");
    smacs_ = Cap("smacs");
    rmacs_ = Cap("rmacs");
    civis_ = Cap("civis");
    cnorm_ = Cap("cnorm");
    bold_ = Cap("bold");
    blink_ = Cap("blink");
    rev_ = Cap("rev");
    smul_ = Cap("smul");
    bce_ = tigetflag("bce") > 0;
    lastCellScrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    delayedWrap_ = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
    // Only a plain repeat of the character before is of use here.
    if (rep_ != nullptr) {
        const char* probe = tiparm(rep_, 'X', 7);
        if (probe == nullptr || probe[0] != 'X') rep_ = nullptr;
    }
    // A terminal that has the repeat repeats any character; tmux and screen,
    // when they run under a TERM that says so, repeat one-byte characters only.
    repeatWide_ = rep_ != nullptr && std::getenv("TMUX") == nullptr && std::getenv("STY") == nullptr;

    const char* setaf = Cap("setaf");
    const char* setab = Cap("setab");
    const int colours = tigetnum("colors");
    depth_ = ColourDepth::kNone;
    if (setaf != nullptr && setab != nullptr) {
        // With 8 colours, 8-15 would be refused or wrong: bright is bold.
        if (colours >= 16) depth_ = ColourDepth::kSixteen;
        else if (colours >= 8) depth_ = ColourDepth::kEight;
    }
    if (depth_ != ColourDepth::kNone) {
        const int fgCount = depth_ == ColourDepth::kSixteen ? 16 : 8;
        for (int i = 0; i < fgCount; ++i) setaf_[static_cast<std::size_t>(i)] = tiparm(setaf, i);
        for (int i = 0; i < 8; ++i) setab_[static_cast<std::size_t>(i)] = tiparm(setab, i);
    }
    acs_.fill(0);
    if (const char* acsc = Cap("acsc"); acsc != nullptr && smacs_ != nullptr && rmacs_ != nullptr) {
        for (std::size_t i = 0; acsc[i] != '\0' && acsc[i + 1] != '\0'; i += 2) {
            const auto letter = static_cast<unsigned char>(acsc[i]);
            if (letter < 128) acs_[letter] = acsc[i + 1];
        }
    }

    utf8_ = IsUtf8Locale();
    for (int a = 0; a < 256; ++a) style_[static_cast<std::size_t>(a)] = StyleOf(static_cast<std::uint8_t>(a), depth_);
    for (int c = 0; c < 256; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const char32_t u = cp865::kUnicode[i];
        blankGlyph_[i] = u == 0x20 || u == 0xA0;
        lineDrawing_[i] = 0;
        unsureWidth_[i] = false;
        glyph_[i].clear();
        if (blankGlyph_[i]) {
            glyph_[i] = " ";
            continue;
        }
        if (utf8_) {
            char32_t v = u;
            if (v < 0x80) {
                glyph_[i].push_back(static_cast<char>(v));
            } else if (v < 0x800) {
                glyph_[i].push_back(static_cast<char>(0xC0 | (v >> 6)));
                glyph_[i].push_back(static_cast<char>(0x80 | (v & 0x3F)));
            } else {
                glyph_[i].push_back(static_cast<char>(0xE0 | (v >> 12)));
                glyph_[i].push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
                glyph_[i].push_back(static_cast<char>(0x80 | (v & 0x3F)));
            }
            // Symbols some terminals draw two cells wide: the cursor is not
            // trusted after them.
            unsureWidth_[i] = u >= 0x80 && ((u >= 0x2600 && u <= 0x27BF) || wcwidth(static_cast<wchar_t>(u)) != 1);
            continue;
        }
        glyph_[i] = LocaleBytes(static_cast<wchar_t>(u));
        if (!glyph_[i].empty()) continue;
        const Fallback f = FallbackOf(static_cast<std::uint8_t>(c));
        if (f.lineDrawing != 0 && acs_[static_cast<unsigned char>(f.lineDrawing)] != 0) {
            lineDrawing_[i] = f.lineDrawing;
            lineDrawingUsed_ = true;
        }
        glyph_[i] = std::string(1, f.ascii);
    }

    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows_ = ws.ws_row;
        columns_ = ws.ws_col;
    } else {
        const char* l = std::getenv("LINES");
        const char* c = std::getenv("COLUMNS");
        rows_ = l != nullptr ? std::atoi(l) : tigetnum("lines");
        columns_ = c != nullptr ? std::atoi(c) : tigetnum("cols");
        if (rows_ <= 0) rows_ = 24;
        if (columns_ <= 0) columns_ = 80;
    }

    haveModes_ = isatty(fd_) != 0 && tcgetattr(fd_, &shellModes_) == 0;
    resetBytes_.clear();
    g_sink = &resetBytes_;
    if (sgr0_ != nullptr) tputs(sgr0_, 1, PutToSink);
    if (rmacs_ != nullptr) tputs(rmacs_, 1, PutToSink);
    if (cnorm_ != nullptr) tputs(cnorm_, 1, PutToSink);
    // The shell goes on from the last row; the picture above stays in view.
    tputs(tiparm(cup_, (rows_ < kRows ? rows_ : kRows) - 1, 0), 1, PutToSink);
    SetRaw();
    open_ = true;
    suspended_ = false;
    clearFirst_ = true;
    shadow_.fill(kUnknown);
    return true;
}

TerminalScreen::~TerminalScreen() {
    if (terminfo_ != nullptr) del_curterm(static_cast<TERMINAL*>(terminfo_));
}

bool TerminalScreen::SavedModes(struct termios& modes) const {
    if (!haveModes_) return false;
    modes = shellModes_;
    return true;
}

void TerminalScreen::SetRaw() {
    if (!haveModes_) return;
    struct termios m = shellModes_;
    m.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    m.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    m.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    m.c_cflag |= CS8;
    m.c_cc[VMIN] = 1;
    m.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSADRAIN, &m);
}

void TerminalScreen::Emit(const char* cap) {
    if (cap == nullptr) return;
    // Padding is reckoned from this screen's entry, whichever was set up last.
    if (cur_term != static_cast<TERMINAL*>(terminfo_)) set_curterm(static_cast<TERMINAL*>(terminfo_));
    g_sink = &buf_;
    tputs(cap, 1, PutToSink);
}

void TerminalScreen::Flush() {
    if (buf_.empty()) return;
    std::fwrite(buf_.data(), 1, buf_.size(), out_);
    std::fflush(out_);
    buf_.clear();
}

std::uint16_t TerminalScreen::KeyOf(std::uint8_t ch, std::uint8_t attr) const {
    const CellStyle& st = style_[attr];
    if (blankGlyph_[ch] || st.blank) {
        // A blank shows its background only (and underline or reverse where
        // those are the attributes).
        const int keep = (st.underline || st.reverse) ? (attr & 0x7F) : (attr & 0x70);
        return static_cast<std::uint16_t>((' ' << 8) | keep);
    }
    return static_cast<std::uint16_t>((ch << 8) | attr);
}

void TerminalScreen::SetLineDrawing(bool on) {
    if (sgr_.lineDrawing == on) return;
    Emit(on ? smacs_ : rmacs_);
    sgr_.lineDrawing = on;
}

void TerminalScreen::SetStyle(const CellStyle& st, bool blank) {
    CellStyle t = st;
    if (blank && sgr_.known) {
        // The foreground, bold and blink of a blank do not show.
        t.foreground = sgr_.fg;
        t.bold = sgr_.bold;
        t.blink = sgr_.blink;
    }
    const bool reset = !sgr_.known || (sgr_.bold && !t.bold) || (sgr_.blink && !t.blink) ||
                       (sgr_.reverse && !t.reverse) || (sgr_.underline && !t.underline);
    if (reset) {
        SetLineDrawing(false);
        Emit(sgr0_);
        const bool acs = sgr_.lineDrawing;
        sgr_ = Sgr{};
        sgr_.known = true;
        sgr_.lineDrawing = acs;
        if (blank) {
            t.bold = t.blink = false;
            t.foreground = -1;
        }
    }
    if (depth_ != ColourDepth::kNone) {
        if (t.foreground >= 0 && t.foreground != sgr_.fg) {
            buf_ += setaf_[static_cast<std::size_t>(t.foreground)];
            sgr_.fg = t.foreground;
        }
        if (t.background >= 0 && t.background != sgr_.bg) {
            buf_ += setab_[static_cast<std::size_t>(t.background)];
            sgr_.bg = t.background;
        }
    }
    if (t.bold && !sgr_.bold) Emit(bold_);
    if (t.blink && !sgr_.blink) Emit(blink_);
    if (t.reverse && !sgr_.reverse) Emit(rev_);
    if (t.underline && !sgr_.underline) Emit(smul_);
    sgr_.bold = t.bold;
    sgr_.blink = t.blink;
    sgr_.reverse = t.reverse;
    sgr_.underline = t.underline;
}

void TerminalScreen::WriteCell(std::uint8_t ch, std::uint8_t attr) {
    const CellStyle& st = style_[attr];
    const bool blank = blankGlyph_[ch] || st.blank;
    SetStyle(st, blank);
    const char line = blank ? 0 : lineDrawing_[ch];
    SetLineDrawing(line != 0);
    if (line != 0) {
        buf_.push_back(acs_[static_cast<unsigned char>(line)]);
    } else {
        buf_ += blank ? std::string(" ") : glyph_[ch];
    }
    ++curColumn_;
    if (!blank && unsureWidth_[ch]) curRow_ = -1;
}

void TerminalScreen::MoveTo(int row, int column, const std::uint8_t* cells) {
    const bool known = curRow_ >= 0;
    if (known && curRow_ == row && curColumn_ == column) return;
    if (known && curRow_ == row && column > curColumn_ && column - curColumn_ <= kLongestGap && cells != nullptr) {
        // Writing the few cells between costs less than a move, when they need
        // no change of colours.
        bool cheap = true;
        for (int c = curColumn_; c < column && cheap; ++c) {
            const std::uint8_t ch = cells[row * 160 + c * 2];
            const std::uint8_t attr = cells[row * 160 + c * 2 + 1];
            const CellStyle& st = style_[attr];
            const bool blank = blankGlyph_[ch] || st.blank;
            cheap = shadow_[static_cast<std::size_t>(row * kColumns + c)] == KeyOf(ch, attr) && sgr_.known &&
                    (blank ? st.background == sgr_.bg && st.reverse == sgr_.reverse && st.underline == sgr_.underline
                           : st.foreground == sgr_.fg && st.background == sgr_.bg && st.bold == sgr_.bold &&
                                 st.blink == sgr_.blink && st.reverse == sgr_.reverse && st.underline == sgr_.underline &&
                                 (lineDrawing_[ch] != 0) == sgr_.lineDrawing && !unsureWidth_[ch]);
            if (cheap && blank && sgr_.lineDrawing) cheap = false;
        }
        if (cheap) {
            for (int c = curColumn_; c < column; ++c) WriteCell(cells[row * 160 + c * 2], cells[row * 160 + c * 2 + 1]);
            return;
        }
    }
    if (known && column == 0 && row == curRow_) {
        buf_.push_back('\r');
    } else if (known && column == 0 && row == curRow_ + 1) {
        // The target is one of the screen's 25 rows, so the line feed never
        // starts from the terminal's last row, where it would scroll.
        buf_ += "\r\n";
    } else if (known && row == curRow_ && hpa_ != nullptr) {
        Emit(tiparm(hpa_, column));
    } else {
        Emit(tiparm(cup_, row, column));
    }
    curRow_ = row;
    curColumn_ = column;
}

void TerminalScreen::ClearAll() {
    SetLineDrawing(false);
    // What another program may have left: a scrolling region (a line feed
    // would scroll inside it) and insert mode.
    if (csr_ != nullptr) Emit(tiparm(csr_, 0, rows_ - 1));
    Emit(rmir_);
    // Where line drawing is shifted in (SO), its set must be chosen first.
    if (lineDrawingUsed_) Emit(enacs_);
    Emit(sgr0_);
    sgr_ = Sgr{};
    sgr_.known = true;
    std::uint16_t blankKey = kUnknown;
    if (depth_ == ColourDepth::kNone) {
        blankKey = KeyOf(' ', 0x07);
    } else if (bce_ && rows_ == kRows && columns_ == kColumns) {
        // The erase takes the background colour: black, as the text screen's.
        // In a larger terminal it would colour the cells beyond the screen too.
        buf_ += setab_[0];
        sgr_.bg = 0;
        blankKey = KeyOf(' ', 0x07);
    }
    Emit(clear_ != nullptr ? clear_ : tiparm(cup_, 0, 0));
    if (clear_ == nullptr && ed_ != nullptr) Emit(ed_);
    curRow_ = 0;
    curColumn_ = 0;
    shadow_.fill(blankKey);
    clearFirst_ = false;
    cleanOutside_ = false;
}

void TerminalScreen::PaintTooSmall() {
    ClearAll();
    std::string times = utf8_ ? std::string("\xC3\x97") : LocaleBytes(L'\u00D7');
    if (times.empty()) times = "x";
    int row = 0;
    for (const std::string& text : TooSmallLines(rows_, columns_)) {
        if (row >= rows_) break;
        MoveTo(row, 0, nullptr);
        for (std::size_t c = 0; c < text.size() && static_cast<int>(c) < columns_ - 1; ++c) {
            if (text[c] != kTimes) {
                WriteCell(static_cast<std::uint8_t>(text[c]), 0x0E);
                continue;
            }
            SetStyle(style_[0x0E], false);
            SetLineDrawing(false);
            buf_ += times;
            ++curColumn_;
        }
        ++row;
    }
    shadow_.fill(kUnknown);
    showingSmall_ = true;
    clearFirst_ = true;
    paintedValid_ = false;
}

void TerminalScreen::Paint(const std::uint8_t* cells, int cursorColumn, int cursorRow, bool cursorVisible) {
    if (!open_ || suspended_) return;
    if (rows_ < kRows || columns_ < kColumns) {
        if (!showingSmall_) PaintTooSmall();
        if (!cursorKnown_ || cursorShown_) Emit(civis_);
        cursorKnown_ = true;
        cursorShown_ = false;
        Flush();
        return;
    }
    if (paintedValid_ && !clearFirst_ && !showingSmall_ && !cleanOutside_ && cursorColumn == paintedColumn_ &&
        cursorRow == paintedRow_ && cursorVisible == paintedVisible_ &&
        std::memcmp(cells, painted_.data(), painted_.size()) == 0)
        return;
    std::memcpy(painted_.data(), cells, painted_.size());
    paintedValid_ = true;
    paintedColumn_ = cursorColumn;
    paintedRow_ = cursorRow;
    paintedVisible_ = cursorVisible;
    if (clearFirst_ || showingSmall_) ClearAll();
    showingSmall_ = false;
    const bool exact = rows_ == kRows && columns_ == kColumns;
    for (int r = 0; r < kRows; ++r) {
        std::uint16_t key[kColumns];
        for (int c = 0; c < kColumns; ++c) key[c] = KeyOf(cells[r * 160 + c * 2], cells[r * 160 + c * 2 + 1]);
        std::uint16_t* shadow = &shadow_[static_cast<std::size_t>(r * kColumns)];
        int c = 0;
        while (c < kColumns) {
            if (key[c] == shadow[c]) {
                ++c;
                continue;
            }
            const std::uint8_t ch = cells[r * 160 + c * 2];
            const std::uint8_t attr = cells[r * 160 + c * 2 + 1];
            const CellStyle& st = style_[attr];
            const bool blank = (key[c] >> 8) == ' ' && !st.reverse && !st.underline;
            // Blanks to the end of the row: one erase, where it takes the colour
            // and the row ends where the terminal's does.
            if (blank && el_ != nullptr && columns_ == kColumns && (bce_ || depth_ == ColourDepth::kNone)) {
                int e = c;
                int differing = 0;
                while (e < kColumns && key[e] == key[c]) {
                    if (shadow[e] != key[e]) ++differing;
                    ++e;
                }
                if (e == kColumns && differing > 2) {
                    MoveTo(r, c, cells);
                    SetStyle(st, true);
                    SetLineDrawing(false);
                    Emit(el_);
                    for (int k = c; k < kColumns; ++k) shadow[k] = key[c];
                    break;
                }
            }
            if (exact && lastCellScrolls_ && r == kRows - 1 && c == kColumns - 1) {
                shadow[c] = key[c];  // writing it would scroll the screen up
                break;
            }
            MoveTo(r, c, cells);
            int run = 1;
            while (c + run < kColumns && key[c + run] == key[c]) ++run;
            if (exact && lastCellScrolls_ && r == kRows - 1 && c + run == kColumns) --run;
            WriteCell(ch, attr);
            const bool oneByte = lineDrawing_[ch] != 0 || glyph_[ch].size() == 1 || (key[c] >> 8) == ' ';
            if (rep_ != nullptr && run >= kShortestRepeat && curRow_ >= 0 && (oneByte || repeatWide_)) {
                const char* more = tiparm(rep_, 'X', run);
                if (more != nullptr && more[0] == 'X') {
                    Emit(more + 1);
                    curColumn_ += run - 1;
                }
            } else {
                run = 1;
            }
            for (int k = c; k < c + run; ++k) shadow[k] = key[c];
            c += run;
            // At the right margin the terminal waits to wrap: no position to trust
            // but the row, and only a carriage return moves from there. One that
            // wraps at once is on the next row already: a full move follows.
            if (curColumn_ >= columns_) {
                curColumn_ = columns_;
                if (!delayedWrap_) curRow_ = -1;
            }
        }
    }
    if (cleanOutside_) {
        // A resize may leave text where the screen no longer reaches.
        SetLineDrawing(false);
        Emit(sgr0_);
        sgr_ = Sgr{};
        sgr_.known = true;
        if (columns_ > kColumns && el_ != nullptr) {
            for (int r = 0; r < kRows; ++r) {
                Emit(tiparm(cup_, r, kColumns));
                Emit(el_);
            }
        }
        if (rows_ > kRows && ed_ != nullptr) {
            Emit(tiparm(cup_, kRows, 0));
            Emit(ed_);
        }
        curRow_ = -1;
        cleanOutside_ = false;
    }
    if (cursorVisible) {
        cursorColumn = cursorColumn < 1 ? 1 : cursorColumn > kColumns ? kColumns : cursorColumn;
        cursorRow = cursorRow < 1 ? 1 : cursorRow > kRows ? kRows : cursorRow;
        if (curColumn_ >= columns_) curRow_ = -1;
        MoveTo(cursorRow - 1, cursorColumn - 1, cells);
        if (!cursorKnown_ || !cursorShown_) Emit(cnorm_);
    } else if (!cursorKnown_ || cursorShown_) {
        Emit(civis_);
    }
    cursorKnown_ = true;
    cursorShown_ = cursorVisible;
    Flush();
}

void TerminalScreen::Resize(int rowCount, int columnCount) {
    if (!open_ || rowCount <= 0 || columnCount <= 0) return;
    rows_ = rowCount;
    columns_ = columnCount;
    // Whatever the terminal kept or lost, every cell is written again; writing
    // over the old picture does not flicker as clearing it would.
    shadow_.fill(kUnknown);
    paintedValid_ = false;
    showingSmall_ = false;  // a message still needed shows the new size
    cleanOutside_ = true;
    curRow_ = -1;
    sgr_.known = false;
}

void TerminalScreen::HandOver(int cursorColumn, int cursorRow) {
    if (!open_ || suspended_) return;
    SetLineDrawing(false);
    Emit(sgr0_);
    const int maxRow = rows_ < kRows ? rows_ : kRows;
    const int maxColumn = columns_ < kColumns ? columns_ : kColumns;
    cursorRow = cursorRow < 1 ? 1 : cursorRow > maxRow ? maxRow : cursorRow;
    cursorColumn = cursorColumn < 1 ? 1 : cursorColumn > maxColumn ? maxColumn : cursorColumn;
    Emit(tiparm(cup_, cursorRow - 1, cursorColumn - 1));
    Emit(cnorm_);
    Flush();
    if (haveModes_) tcsetattr(fd_, TCSADRAIN, &shellModes_);
    suspended_ = true;
    sgr_.known = false;
    curRow_ = -1;
    cursorKnown_ = false;
}

void TerminalScreen::Retake() {
    if (!open_ || !suspended_) return;
    SetRaw();
    suspended_ = false;
    clearFirst_ = true;
    paintedValid_ = false;
    sgr_.known = false;
    curRow_ = -1;
    cursorKnown_ = false;
}

}  // namespace plat
