// How a cell of the text buffer looks on a terminal: its colours and
// attributes, and a stand-in glyph where the locale cannot show the real one.
// Pure, so the mapping is tested without a terminal.
#pragma once

#include <cstdint>

namespace plat {

// The terminal's colour number (ANSI order: red 1, blue 4) for a text colour
// 0-15 (blue 1, red 4): the red and blue bits swap, brightness stays bit 3.
constexpr int AnsiColour(int textColour) {
    return (textColour & 8) | ((textColour & 1) << 2) | (textColour & 2) | ((textColour & 4) >> 2);
}

enum class ColourDepth {
    kNone,     // monochrome: intensity, reverse and underline only
    kEight,    // colours 0-7: a bright foreground is bold
    kSixteen,  // colours 0-15
};

struct CellStyle {
    int foreground = 7;  // terminal colour numbers
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    // The character does not show (foreground and background the same
    // colour): it is drawn as a blank.
    bool blank = false;
};

CellStyle StyleOf(std::uint8_t attribute, ColourDepth depth);

// Where the locale cannot show a glyph: the line-drawing character (its
// letter in the VT100 alternate set: 'q' horizontal line, 'a' shade, ...) or
// 0, and a plain ASCII character that comes closest.
struct Fallback {
    char lineDrawing;
    char ascii;
};
Fallback FallbackOf(std::uint8_t ch);

}  // namespace plat
