/*
 * Fills the caller's TerminalProfile from constants, with both terminfo pointers null. Cursor
 * moves stay as parameter strings, to be expanded with their numbers later, while colours and
 * attributes become finished SgrPiece values here. Each piece holds the whole sequence and its
 * bare parameters, which can be joined with others by semicolons. Order matters in places: the
 * second pair of colour tables is copied from the first once that is filled.
 */
#include "platform/vt/xterm_js_profile.h"

#include <cstddef>

#include "platform/vt/cap_format.h"

namespace plat {

namespace {

SgrPiece Plain(const char* params) {
    SgrPiece p;
    p.params = params;
    p.bytes = std::string("\x1b[") + params + "m";
    p.plain = true;
    return p;
}

// Expands cap for n, then cuts the two leading bytes and the final m to get the parameters:
// \x1b[31m leaves 31. A cap of another shape would yield wrong parameters.
SgrPiece Formatted(const char* cap, int n) {
    SgrPiece p;
    p.bytes = FormatParameters(cap, n);
    p.params = p.bytes.substr(2, p.bytes.size() - 3);
    p.plain = true;
    return p;
}

// Three ranges: 1 gives 31, 12 gives 94 (12 - 8 after a 9), and 200 gives 38;5;200.
constexpr const char* kSetaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
constexpr const char* kSetab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
constexpr const char* kAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

}  // namespace

void LoadXtermJsProfile(TerminalProfile& p) {
    p.terminfo = nullptr;
    p.formatCap = nullptr;
    p.cup = "\x1b[%i%p1%d;%p2%dH";
    p.hpa = "\x1b[%i%p1%dG";
    p.vpa = "\x1b[%i%p1%dd";
    p.cuf = "\x1b[%p1%dC";
    p.cub = "\x1b[%p1%dD";
    p.cud = "\x1b[%p1%dB";
    p.cuu = "\x1b[%p1%dA";
    // The character itself is the first copy, so the count sent is one less: x five times is x,
    // then \x1b[4b.
    p.rep = "%p1%c\x1b[%p2%{1}%-%db";
    p.csr = "\x1b[%i%p1%d;%p2%dr";
    // xterm.js repeats whatever character came before, wide or not.
    p.repeatWide = true;

    p.cr = "\r";
    p.cud1 = "\n";
    p.cub1 = "\b";
    p.cuf1 = "\x1b[C";
    p.cuu1 = "\x1b[A";
    p.el = "\x1b[K";
    p.ed = "\x1b[J";
    p.clear = "\x1b[H\x1b[2J";
    p.rmir = "\x1b[4l";
    p.enacs.clear();
    p.smacs = "\x1b(0";
    p.rmacs = "\x1b(B";
    p.civis = "\x1b[?25l";
    p.cnorm = "\x1b[?12l\x1b[?25h";
    p.bold = Plain("1");
    p.blink = Plain("5");
    p.rev = Plain("7");
    p.smul = Plain("4");

    p.sgr0 = SgrPiece{"\x1b(B\x1b[m", "0", true};
    p.sgr0Prefix = "\x1b(B";
    p.sgr0Suffix.clear();
    p.sgr0EndsLineDrawing = true;

    p.entryRows = 24;
    p.entryColumns = 80;
    p.bce = true;
    p.autoMargin = true;
    p.lastCellScrolls = false;
    p.delayedWrap = true;

    p.depth = ColourDepth::kSixteen;
    for (int i = 0; i < 16; ++i) p.setaf[static_cast<std::size_t>(i)] = Formatted(kSetaf, i);
    for (int i = 0; i < 8; ++i) p.setab[static_cast<std::size_t>(i)] = Formatted(kSetab, i);
    p.ownSetaf = p.setaf;
    p.ownSetab = p.setab;
    // The page sets the VGA colours in the widget's own theme, so the
    // terminal's sixteen are the exact ones there.
    p.palette = Palette::kTerminal;
    p.entryColours = 256;
    p.entryDirect = false;
    // Nothing is taken or given back in a page: the widget is the program's.
    p.keypadOn.clear();
    p.keypadOff.clear();
    p.cursorColourOn.clear();
    p.cursorColourOff.clear();
    p.sync = SyncSupport::kNo;
    p.acs.fill(0);
    // Reads the string two characters at a time; a character it does not name keeps the 0 from the
    // fill.
    for (std::size_t i = 0; kAcsc[i] != '\0' && kAcsc[i + 1] != '\0'; i += 2)
        p.acs[static_cast<unsigned char>(kAcsc[i])] = kAcsc[i + 1];
    FillGlyphs(p, true);
}

}  // namespace plat
