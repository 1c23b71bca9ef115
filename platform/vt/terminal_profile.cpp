#include "platform/vt/terminal_profile.h"

#include <curses.h>
#include <term.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <langinfo.h>

#include "platform/cp865.h"
#include "platform/vt/cap_format.h"

namespace plat {

namespace {

// The cursor's colour while the program has the terminal: the text screen's light grey.
constexpr const char* kLightCursor = "#AAAAAA";

// tputs writes through a function without context; one profile formats at a time.
std::string* g_sink = nullptr;
int PutToSink(int c) {
    g_sink->push_back(static_cast<char>(c));
    return c;
}

const char* Cap(const char* name) {
    char* s = tigetstr(name);
    return (s == nullptr || s == reinterpret_cast<char*>(-1) || s[0] == '\0') ? nullptr : s;
}

std::string Padded(const char* s) {
    std::string out;
    if (s == nullptr) return out;
    // Without a delay in it, tputs would copy it byte for byte.
    if (std::strstr(s, "$<") == nullptr) return out.assign(s);
    g_sink = &out;
    tputs(s, 1, PutToSink);
    return out;
}

bool IsParams(const std::string& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if ((s[i] < '0' || s[i] > '9') && s[i] != ';') return false;
    return true;
}

SgrPiece Piece(std::string bytes) {
    SgrPiece p;
    p.bytes = std::move(bytes);
    const std::string& b = p.bytes;
    if (b.size() >= 4 && b[0] == '\x1b' && b[1] == '[' && b.back() == 'm' && IsParams(b, 2, b.size() - 1)) {
        p.params = b.substr(2, b.size() - 3);
        p.plain = !p.params.empty();
    }
    return p;
}

// Padding is reckoned from this profile's entry, whichever was set up last.
// A string without padding formats without curses: tiparm costs thousands of
// instructions a call, and a first paint weighs hundreds of moves.
std::string FormatWithTerminfo(const TerminalProfile& p, const char* cap, int p1, int p2) {
    if (FormatsWithoutCurses(cap)) return FormatParameters(cap, p1, p2);
    if (cur_term != static_cast<TERMINAL*>(p.terminfo)) set_curterm(static_cast<TERMINAL*>(p.terminfo));
    return Padded(tiparm(cap, p1, p2));
}

bool IsUtf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Families of terminals (and the multiplexers that pass it on) known to take
// the cursor-colour sequence; the Linux console would print part of it.
bool TakesCursorColour(const std::string& name) {
    for (const char* family : {"xterm", "rxvt", "st", "tmux", "screen", "alacritty", "vte", "gnome", "kitty", "foot"})
        if (StartsWith(name, family)) return true;
    return false;
}

// Where the mode query is safe to send: a terminal that does not know it
// ignores it whole (xterm and urxvt answer that they do not know the mode),
// but the Linux console would show its last letter.
bool TakesModeQuery(const std::string& name) {
    return !StartsWith(name, "linux") && !StartsWith(name, "con") && !StartsWith(name, "vt");
}

void ReadTakeAndGive(TerminalProfile& p) {
    const char* name = termname();
    const std::string term = name != nullptr ? name : "";
    p.keypadOn = Padded(Cap("smkx"));
    p.keypadOff = Padded(Cap("rmkx"));
    const char* setCursor = Cap("Cs");
    const char* resetCursor = Cap("Cr");
    p.cursorColourOn.clear();
    p.cursorColourOff.clear();
    if (setCursor != nullptr && resetCursor != nullptr) {
        p.cursorColourOn = Padded(tiparm(setCursor, kLightCursor));
        p.cursorColourOff = Padded(resetCursor);
    } else if (TakesCursorColour(term)) {
        p.cursorColourOn = std::string("\x1b]12;") + kLightCursor + "\a";
        p.cursorColourOff = "\x1b]112\a";
    }
    p.syncBegin = "\x1b[?2026h";
    p.syncEnd = "\x1b[?2026l";
    if (Cap("Sync") != nullptr) p.sync = SyncSupport::kYes;
    else if (p.entryColours >= 256 && TakesModeQuery(term)) p.sync = SyncSupport::kAsk;
    else p.sync = SyncSupport::kNo;
}

}  // namespace

bool LoadTerminalProfile(const TerminalEnvironment& environment, int fd, TerminalProfile& p, std::string& error) {
    use_extended_names(TRUE);
    int status = 0;
    const std::string& term = environment.term;
    if (setupterm(term.empty() ? nullptr : term.c_str(), fd, &status) != OK || cur_term == nullptr) {
        error = "ukjend terminaltype \xC2\xAB" + term + "\xC2\xBB (sj\xC3\xA5 TERM)";
        return false;
    }
    p.terminfo = cur_term;
    p.cup = Cap("cup");
    if (p.cup == nullptr) {
        error = "terminalen kan ikkje flytte skrivemerket (sj\xC3\xA5 TERM)";
        return false;
    }
    p.hpa = Cap("hpa");
    p.vpa = Cap("vpa");
    p.cuf = Cap("cuf");
    p.cub = Cap("cub");
    p.cud = Cap("cud");
    p.cuu = Cap("cuu");
    p.csr = Cap("csr");
    p.ech = Cap("ech");
    p.rep = Cap("rep");
    // Only a plain repeat of the character before is of use here.
    if (p.rep != nullptr) {
        const char* probe = tiparm(p.rep, 'X', 7);
        if (probe == nullptr || probe[0] != 'X') p.rep = nullptr;
    }
    // A terminal that has the repeat repeats any character; tmux and screen,
    // when they run under a TERM that says so, repeat one-byte characters only.
    p.repeatWide = p.rep != nullptr && !environment.tmux && !environment.sty;

    p.cr = Padded(Cap("cr"));
    p.cud1 = Padded(Cap("cud1"));
    p.cub1 = Padded(Cap("cub1"));
    p.cuf1 = Padded(Cap("cuf1"));
    p.cuu1 = Padded(Cap("cuu1"));
    p.el = Padded(Cap("el"));
    p.ed = Padded(Cap("ed"));
    p.clear = Padded(Cap("clear"));
    p.rmir = Padded(Cap("rmir"));
    p.enacs = Padded(Cap("enacs"));
    p.smacs = Padded(Cap("smacs"));
    p.rmacs = Padded(Cap("rmacs"));
    p.civis = Padded(Cap("civis"));
    p.cnorm = Padded(Cap("cnorm"));
    p.bold = Piece(Padded(Cap("bold")));
    p.blink = Piece(Padded(Cap("blink")));
    p.rev = Piece(Padded(Cap("rev")));
    p.smul = Piece(Padded(Cap("smul")));

    // The reset, and whether it may open one combined rendition: it must end
    // in ESC [ m or ESC [ 0 m, with only a character-set choice before.
    p.sgr0 = SgrPiece{};
    p.sgr0.bytes = Padded(Cap("sgr0"));
    p.sgr0Prefix.clear();
    p.sgr0Suffix.clear();
    auto charsetOnly = [](const std::string& s) { return s.empty() || s == "\x1b(B" || s == "\x0f"; };
    for (const char* reset : {"\x1b[m", "\x1b[0m"}) {
        const std::string& s = p.sgr0.bytes;
        const std::size_t at = s.find(reset);
        if (at == std::string::npos || p.sgr0.plain) continue;
        const std::string before = s.substr(0, at), after = s.substr(at + std::strlen(reset));
        if (!charsetOnly(before) || !charsetOnly(after)) continue;
        p.sgr0Prefix = before;
        p.sgr0Suffix = after;
        p.sgr0.params = "0";
        p.sgr0.plain = true;
    }
    p.sgr0EndsLineDrawing = !p.rmacs.empty() && p.sgr0.bytes.find(p.rmacs) != std::string::npos;

    p.entryRows = tigetnum("lines");
    p.entryColumns = tigetnum("cols");
    p.bce = tigetflag("bce") > 0;
    p.autoMargin = tigetflag("am") > 0;
    p.lastCellScrolls = p.autoMargin && tigetflag("xenl") <= 0;
    p.delayedWrap = !p.autoMargin || tigetflag("xenl") > 0;

    const char* setaf = Cap("setaf");
    const char* setab = Cap("setab");
    const int colours = tigetnum("colors");
    p.depth = ColourDepth::kNone;
    if (setaf != nullptr && setab != nullptr) {
        // With 8 colours, 8-15 would be refused or wrong: bright is bold.
        if (colours >= 16) p.depth = ColourDepth::kSixteen;
        else if (colours >= 8) p.depth = ColourDepth::kEight;
    }
    if (p.depth != ColourDepth::kNone) {
        const int fgCount = p.depth == ColourDepth::kSixteen ? 16 : 8;
        for (int i = 0; i < fgCount; ++i) p.setaf[static_cast<std::size_t>(i)] = Piece(Padded(tiparm(setaf, i)));
        for (int i = 0; i < 8; ++i) p.setab[static_cast<std::size_t>(i)] = Piece(Padded(tiparm(setab, i)));
    }
    p.ownSetaf = p.setaf;
    p.ownSetab = p.setab;
    p.palette = Palette::kTerminal;
    p.entryColours = colours;
    p.entryDirect = tigetflag("RGB") > 0 || tigetflag("Tc") > 0;
    ReadTakeAndGive(p);
    p.acs.fill(0);
    if (const char* acsc = Cap("acsc"); acsc != nullptr && !p.smacs.empty() && !p.rmacs.empty()) {
        for (std::size_t i = 0; acsc[i] != '\0' && acsc[i + 1] != '\0'; i += 2) {
            const auto letter = static_cast<unsigned char>(acsc[i]);
            if (letter < 128) p.acs[letter] = acsc[i + 1];
        }
    }
    // Where every parameterised string the writer formats is without padding
    // and in the part of the language the built-in formatter knows, it needs
    // no curses for them at all.
    bool plain = true;
    for (const char* cap : {p.cup, p.hpa, p.vpa, p.cuf, p.cub, p.cud, p.cuu, p.csr, p.ech, p.rep})
        plain = plain && FormatsWithoutCurses(cap);
    p.formatCap = plain ? nullptr : FormatWithTerminfo;
    FillGlyphs(p, IsUtf8Locale());
    return true;
}

void FreeTerminalProfile(TerminalProfile& p) {
    if (p.terminfo == nullptr) return;
    TERMINAL* t = static_cast<TERMINAL*>(p.terminfo);
    if (cur_term == t) set_curterm(nullptr);
    del_curterm(t);
    p.terminfo = nullptr;
}


}  // namespace plat
