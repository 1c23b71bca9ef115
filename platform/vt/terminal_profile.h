// What one terminal type can do, read once from its terminfo entry or built
// in for a terminal that has none (xterm_js_profile.h): the
// sequences (already formatted, padding included), the colours, the glyph of
// every code page character and what the terminal is known to get wrong.
// Plain data: the writer decides with it, nothing here writes to a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/vt/terminal_style.h"

namespace plat {

// What the environment says about the terminal, as the backend read it.
struct TerminalEnvironment {
    std::string term;                 // TERM
    std::optional<std::string> tmux;  // TMUX and STY: set inside tmux and screen
    std::optional<std::string> sty;
    // LINES and COLUMNS: the size when the terminal cannot tell it.
    std::optional<std::string> lines;
    std::optional<std::string> columns;
};

// One attribute sequence, with its parameters when it is a plain select
// graphic rendition (ESC [ params m), so that several can go out as one.
struct SgrPiece {
    std::string bytes;   // empty: the terminal lacks it
    std::string params;  // "33" of ESC [ 33 m
    bool plain = false;  // bytes is exactly ESC [ params m
};

// How the sixteen text colours reach the terminal: as its own sixteen (which
// colour themes remap), as the nearest entries of the 256-colour cube and grey
// ramp (which themes leave alone), or as the exact VGA values.
enum class Palette { kTerminal, kCube, kDirect };

// Whether the terminal takes synchronized output (private mode 2026): known
// from its entry, to be asked (the answer comes with the keys), or not at all.
enum class SyncSupport { kNo, kAsk, kYes };

struct TerminalProfile;
// Formats one parameterised sequence of a profile, padding included.
using CapFormatter = std::string (*)(const TerminalProfile&, const char* cap, int p1, int p2);

struct TerminalProfile {
    void* terminfo = nullptr;  // the TERMINAL of the entry, for parameterised sequences
    // Null: the built-in formatter, which needs no terminfo (cap_format.h).
    CapFormatter formatCap = nullptr;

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
    // The colours in use, by terminal colour number; ownSetaf and ownSetab
    // keep the entry's own for the terminal's palette.
    std::array<SgrPiece, 16> setaf{};
    std::array<SgrPiece, 8> setab{};
    std::array<SgrPiece, 16> ownSetaf{};
    std::array<SgrPiece, 8> ownSetab{};

    int entryRows = 0, entryColumns = 0;   // the entry's own size, where nothing says better
    bool bce = false;              // an erase takes the background colour
    bool autoMargin = false;
    bool delayedWrap = true;       // at the margin the cursor waits before wrapping
    bool lastCellScrolls = false;  // writing the last cell of the screen scrolls it
    // Known drops: tmux and screen repeat one-byte characters only.
    bool repeatWide = false;

    ColourDepth depth = ColourDepth::kNone;
    Palette palette = Palette::kTerminal;
    int entryColours = 0;       // colors of the entry
    bool entryDirect = false;   // the entry announces direct colour (RGB or Tc)
    bool utf8 = true;

    // Taken and given back with the terminal: keypad-transmit mode (terminfo's
    // key strings are what the keys send with it on) and a light cursor colour
    // (a black cursor on the black screen cannot be seen). Empty: not sent.
    std::string keypadOn, keypadOff;
    std::string cursorColourOn, cursorColourOff;
    SyncSupport sync = SyncSupport::kNo;
    std::string syncBegin, syncEnd;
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

// Sets up the entry for the environment's terminal on descriptor fd and reads
// it into profile; the locale's character set must be chosen before. False
// with a message for the user when the terminal cannot serve.
bool LoadTerminalProfile(const TerminalEnvironment& environment, int fd, TerminalProfile& profile,
                         std::string& error);
void FreeTerminalProfile(TerminalProfile& profile);

// What the environment says of colours: ZEPO_COLOURS=terminal keeps the
// terminal's own sixteen, COLORTERM=truecolor (or 24bit) announces direct colour.
struct ColourWish {
    bool terminalOwn = false;
    bool directAnnounced = false;
};
ColourWish ColourWishOf(const char* zepoColours, const char* colorTerm);

// The palette for the profile's terminal: the cube or direct colour only where
// the entry has 256 colours or more; 8- and 16-colour terminals keep their own.
Palette ChoosePalette(const TerminalProfile& profile, const ColourWish& wish);
// Sets the profile's colour sequences for palette.
void UsePalette(TerminalProfile& profile, Palette palette);
// The 256-colour entry nearest to 0xRRGGBB among the cube and the grey ramp.
int NearestCubeColour(std::uint32_t rgb);
// The VGA value of a text colour 0-15.
std::uint32_t VgaColour(int textColour);

// The glyph, style and width tables from the colours and the character set
// (utf8: UTF-8, else the locale's own bytes).
void FillGlyphs(TerminalProfile& profile, bool utf8);

// A parameterised sequence of the profile's entry, with its padding.
std::string FormatCap(const TerminalProfile& profile, const char* cap, int p1, int p2 = 0);

}  // namespace plat
