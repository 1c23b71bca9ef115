#include "platform/terminal_screen.h"

#include <curses.h>
#include <term.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <langinfo.h>

#include "platform/cp865.h"
#include "platform/text_buffer.h"

namespace plat {

namespace {

// tputs writes through a function without context; one screen writes at a time.
std::FILE* g_tputsOut = nullptr;
int PutToOut(int c) { return std::fputc(c, g_tputsOut); }

void PutCap(const char* cap) {
    if (cap != nullptr && cap != reinterpret_cast<char*>(-1)) tputs(cap, 1, PutToOut);
}

const char* Cap(const char* name) {
    char* s = tigetstr(name);
    return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;
}

bool IsUtf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Whether the locale's character set can show u.
bool Showable(wchar_t u) {
    if (u < 0x80) return u >= 0x20 && u < 0x7F;
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(buf, u, &state) != static_cast<std::size_t>(-1) && std::iswprint(static_cast<wint_t>(u));
}

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

// Shown in place of the screen while the terminal is too small.
constexpr const char* kTooSmall[] = {
    "Vindauget er for lite.",
    "ZEPO treng 80 x 25 teikn.",
    "Gjer vindauget st\xC3\xB8rre,",
    "s\xC3\xA5 kjem skjermen att.",
};

}  // namespace

bool TerminalScreen::Open(const char* term, std::FILE* out, std::FILE* in, std::string& error) {
    if (open_) return true;
    use_extended_names(TRUE);
    SCREEN* s = newterm(term, out, in);
    if (s == nullptr) {
        const char* name = term != nullptr ? term : std::getenv("TERM");
        error = std::string("ukjend terminaltype \xC2\xAB") + (name != nullptr ? name : "") + "\xC2\xBB (sj\xC3\xA5 TERM)";
        return false;
    }
    set_term(s);
    if (Cap("cup") == nullptr) {
        endwin();
        delscreen(s);
        error = "terminalen kan ikkje flytte skrivemerket (sj\xC3\xA5 TERM)";
        return false;
    }
    screen_ = s;
    out_ = out;
    raw();
    noecho();
    nonl();
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    utf8_ = IsUtf8Locale();

    depth_ = ColourDepth::kNone;
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS > PairsNeeded(ColourDepth::kSixteen)) {
            depth_ = ColourDepth::kSixteen;
        } else if (COLORS >= 8 && COLOR_PAIRS > PairsNeeded(ColourDepth::kEight)) {
            // Colours 8-15 would be refused here without a word: bright is bold.
            depth_ = ColourDepth::kEight;
        }
    }
    for (int a = 0; a < 256; ++a) {
        style_[static_cast<std::size_t>(a)] = StyleOf(static_cast<std::uint8_t>(a), depth_);
        const CellStyle& st = style_[static_cast<std::size_t>(a)];
        if (st.pair > 0) init_pair(static_cast<short>(st.pair), static_cast<short>(st.foreground), static_cast<short>(st.background));
    }
    for (int c = 0; c < 256; ++c) {
        const auto u = static_cast<wchar_t>(cp865::kUnicode[static_cast<std::size_t>(c)]);
        glyph_[static_cast<std::size_t>(c)] = u;
        lineDrawing_[static_cast<std::size_t>(c)] = 0;
        if (utf8_ || Showable(u)) continue;
        const Fallback f = FallbackOf(static_cast<std::uint8_t>(c));
        if (f.lineDrawing != 0 && acs_map[static_cast<unsigned char>(f.lineDrawing)] != 0) {
            lineDrawing_[static_cast<std::size_t>(c)] = f.lineDrawing;
        } else {
            glyph_[static_cast<std::size_t>(c)] = static_cast<wchar_t>(f.ascii);
        }
    }
    resetBytes_.clear();
    for (const char* cap : {"sgr0", "cnorm", "rmcup"}) {
        if (const char* v = Cap(cap)) resetBytes_ += v;
    }
    def_prog_mode();
    open_ = true;
    suspended_ = false;
    shadowValid_ = false;
    cursorKnown_ = false;
    return true;
}

int TerminalScreen::Rows() const { return open_ ? LINES : 0; }
int TerminalScreen::Columns() const { return open_ ? COLS : 0; }

void TerminalScreen::PutCell(int row, int column, std::uint8_t ch, std::uint8_t attr) {
    const CellStyle& st = style_[attr];
    attr_t a = A_NORMAL;
    if (st.bold) a |= A_BOLD;
    if (st.blink) a |= A_BLINK;
    if (st.reverse) a |= A_REVERSE;
    if (st.underline) a |= A_UNDERLINE;
    wchar_t w[2] = {L' ', L'\0'};
    const char line = st.blank ? 0 : lineDrawing_[ch];
    if (line != 0) {
        attr_t base = 0;
        short unusedPair = 0;
        getcchar(NCURSES_WACS(line), w, &base, &unusedPair, nullptr);
        a |= base;
    } else if (!st.blank) {
        w[0] = glyph_[ch];
    }
    int pair = st.pair;
    cchar_t cc;
    setcchar(&cc, w, a, static_cast<short>(pair), &pair);
    mvwadd_wch(stdscr, row, column, &cc);
}

void TerminalScreen::DrawTooSmall() {
    werase(stdscr);
    int row = 0;
    for (const char* line : kTooSmall) {
        if (row >= LINES) break;
        const std::string text = cp865::FromUtf8(line);
        for (int c = 0; c < static_cast<int>(text.size()) && c < COLS; ++c)
            PutCell(row, c, static_cast<std::uint8_t>(text[static_cast<std::size_t>(c)]), 0x0E);
        ++row;
    }
}

void TerminalScreen::Paint(const std::uint8_t* cells, int cursorColumn, int cursorRow, bool cursorVisible) {
    if (!open_ || suspended_) return;
    bool changed = false;
    if (LINES < kScreenRows || COLS < kScreenColumns) {
        if (!showingSmall_) {
            DrawTooSmall();
            showingSmall_ = true;
            shadowValid_ = false;
            changed = true;
        }
        cursorVisible = false;
    } else {
        const bool all = showingSmall_ || !shadowValid_;
        if (all) werase(stdscr);
        for (int r = 0; r < kScreenRows; ++r) {
            for (int c = 0; c < kScreenColumns; ++c) {
                const int at = r * 160 + c * 2;
                if (!all && cells[at] == shadow_[static_cast<std::size_t>(at)] &&
                    cells[at + 1] == shadow_[static_cast<std::size_t>(at + 1)])
                    continue;
                PutCell(r, c, cells[at], cells[at + 1]);
                changed = true;
            }
        }
        std::memcpy(shadow_.data(), cells, shadow_.size());
        shadowValid_ = true;
        showingSmall_ = false;
    }
    if (cursorColumn < 1) cursorColumn = 1;
    if (cursorColumn > kScreenColumns) cursorColumn = kScreenColumns;
    if (cursorRow < 1) cursorRow = 1;
    if (cursorRow > kScreenRows) cursorRow = kScreenRows;
    const bool cursorChanged = !cursorKnown_ || cursorVisible != cursorShown_ ||
                               (cursorVisible && (cursorColumn != cursorColumn_ || cursorRow != cursorRow_));
    if (!changed && !cursorChanged) return;
    if (cursorVisible) {
        leaveok(stdscr, FALSE);
        wmove(stdscr, cursorRow - 1, cursorColumn - 1);
    } else {
        // Where the cursor ends up does not matter: ncurses saves the moves.
        leaveok(stdscr, TRUE);
    }
    wnoutrefresh(stdscr);
    if (!cursorKnown_ || cursorVisible != cursorShown_) curs_set(cursorVisible ? 1 : 0);
    doupdate();
    cursorKnown_ = true;
    cursorShown_ = cursorVisible;
    cursorColumn_ = cursorColumn;
    cursorRow_ = cursorRow;
}

void TerminalScreen::Resize(int rowCount, int columnCount) {
    if (!open_ || rowCount <= 0 || columnCount <= 0) return;
    resize_term(rowCount, columnCount);
    // Whatever the terminal kept or lost in the resize, every line is sent
    // again; drawing over the old text does not flicker as a clear would.
    redrawwin(stdscr);
    shadowValid_ = false;
    showingSmall_ = false;
    cursorKnown_ = false;
}

void TerminalScreen::WriteGlyphPlain(std::uint8_t ch) {
    const char32_t u = cp865::kUnicode[ch];
    std::string bytes;
    if (utf8_) {
        AppendUtf8(bytes, u);
    } else if (Showable(static_cast<wchar_t>(u))) {
        char buf[MB_LEN_MAX];
        std::mbstate_t state{};
        const std::size_t n = std::wcrtomb(buf, static_cast<wchar_t>(u), &state);
        bytes.assign(buf, n);
    } else {
        bytes.push_back(FallbackOf(ch).ascii);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

void TerminalScreen::HandOver(const std::uint8_t* cells, int cursorColumn, int cursorRow) {
    if (!open_ || suspended_) return;
    endwin();
    suspended_ = true;
    // The normal screen gets the last picture with plain sequences; the
    // alternate screen ncurses drew on is gone with endwin.
    g_tputsOut = out_;
    PutCap(Cap("clear"));
    const int shownRows = LINES < kScreenRows ? LINES : kScreenRows;
    const int shownColumns = COLS < kScreenColumns ? COLS : kScreenColumns;
    // Writing the bottom-right cell would scroll a terminal that wraps at once.
    const bool skipLastCell = tigetflag("am") > 0 && tigetflag("xenl") <= 0 && shownRows == LINES && shownColumns == COLS;
    int current = -1;
    for (int r = 0; r < shownRows; ++r) {
        PutCap(tiparm(Cap("cup"), r, 0));
        for (int c = 0; c < shownColumns; ++c) {
            if (skipLastCell && r == shownRows - 1 && c == shownColumns - 1) break;
            const std::uint8_t ch = cells[r * 160 + c * 2];
            const std::uint8_t attr = cells[r * 160 + c * 2 + 1];
            if (attr != current) {
                const CellStyle& st = style_[attr];
                PutCap(Cap("sgr0"));
                if (depth_ != ColourDepth::kNone) {
                    PutCap(tiparm(Cap("setaf"), st.foreground));
                    PutCap(tiparm(Cap("setab"), st.background));
                }
                if (st.bold) PutCap(Cap("bold"));
                if (st.blink) PutCap(Cap("blink"));
                if (st.reverse) PutCap(Cap("rev"));
                if (st.underline) PutCap(Cap("smul"));
                current = attr;
            }
            WriteGlyphPlain(style_[attr].blank ? ' ' : ch);
        }
    }
    PutCap(Cap("sgr0"));
    PutCap(Cap("op"));
    if (cursorColumn < 1) cursorColumn = 1;
    if (cursorRow < 1) cursorRow = 1;
    PutCap(tiparm(Cap("cup"), (cursorRow <= shownRows ? cursorRow : shownRows) - 1,
                      (cursorColumn <= shownColumns ? cursorColumn : shownColumns) - 1));
    PutCap(Cap("cnorm"));
    std::fflush(out_);
}

void TerminalScreen::Leave() {
    if (!open_ || suspended_) return;
    endwin();
    suspended_ = true;
}

void TerminalScreen::Retake() {
    if (!open_ || !suspended_) return;
    reset_prog_mode();
    clearok(curscr, TRUE);
    suspended_ = false;
    shadowValid_ = false;
    showingSmall_ = false;
    cursorKnown_ = false;
}

}  // namespace plat
