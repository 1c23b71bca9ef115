// What one terminal type can do, read once from its terminfo entry: the
// sequences (already formatted, padding included), the colours, the glyph of
// every code page character and what the terminal is known to get wrong.
// Plain data: the writer decides with it, nothing here writes to a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/vt/terminal_style.h"

namespace plat {

// One attribute sequence, with its parameters when it is a plain select
// graphic rendition (ESC [ params m), so that several can go out as one.
struct SgrPiece {
    std::string bytes;   // empty: the terminal lacks it
    std::string params;  // "33" of ESC [ 33 m
    bool plain = false;  // bytes is exactly ESC [ params m
};

struct TerminalProfile {
    void* terminfo = nullptr;  // the TERMINAL of the entry, for parameterised sequences

    // Parameterised sequences as terminfo has them (null: lacking); the
    // writer formats them through FormatCap.
    const char* cup = nullptr;
    const char* hpa = nullptr;
    const char* vpa = nullptr;
    const char* cuf = nullptr;
    const char* cub = nullptr;
    const char* cud = nullptr;
    const char* cuu = nullptr;
    const char* rep = nullptr;  // only where it repeats the character before
    const char* csr = nullptr;
    const char* ech = nullptr;  // erase characters, the cursor staying

    // Fixed sequences, formatted.
    std::string cr, cud1, cub1, cuf1, cuu1;
    std::string el, ed, clear, rmir, enacs;
    std::string smacs, rmacs, civis, cnorm;
    // The reset; plain here means it is ESC [ m (or ESC [ 0 m) with at most a
    // character-set choice before and after, so colours may join it.
    SgrPiece sgr0;
    std::string sgr0Prefix, sgr0Suffix;
    bool sgr0EndsLineDrawing = false;
    SgrPiece bold, blink, rev, smul;
    std::array<SgrPiece, 16> setaf{};
    std::array<SgrPiece, 8> setab{};

    int entryRows = 0, entryColumns = 0;   // the entry's own size, where nothing says better
    bool bce = false;              // an erase takes the background colour
    bool autoMargin = false;
    bool delayedWrap = true;       // at the margin the cursor waits before wrapping
    bool lastCellScrolls = false;  // writing the last cell of the screen scrolls it
    // Known drops: tmux and screen repeat one-byte characters only.
    bool repeatWide = false;

    ColourDepth depth = ColourDepth::kNone;
    bool utf8 = true;
    std::array<char, 128> acs{};  // line-drawing letter: the terminal's character

    // Per code point: the bytes that show it, or a line-drawing letter.
    std::array<std::string, 256> glyph{};
    std::array<char, 256> lineDrawing{};
    bool lineDrawingUsed = false;
    std::array<bool, 256> blankGlyph{};
    // Symbols some terminals draw two cells wide: the cursor is not trusted after them.
    std::array<bool, 256> unsureWidth{};
    std::array<CellStyle, 256> style{};
    // The multiplication sign, which the code page lacks: the locale's bytes
    // for it, else "x".
    std::string timesSign = "x";
};

// Sets up the entry for term (null: $TERM) on descriptor fd and reads it into
// profile; the locale's character set must be chosen before. False with a
// message for the user when the terminal cannot serve.
bool LoadTerminalProfile(const char* term, int fd, TerminalProfile& profile, std::string& error);
void FreeTerminalProfile(TerminalProfile& profile);

// A parameterised sequence of the profile's entry, with its padding.
std::string FormatCap(const TerminalProfile& profile, const char* cap, int p1, int p2 = 0);

}  // namespace plat
