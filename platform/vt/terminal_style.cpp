#include "platform/vt/terminal_style.h"

#include <array>

namespace plat {

// Bits 0-3 are the foreground, 4-6 the background and 7 blink: 0x1E is foreground 14 on background
// 1, steady.
CellStyle StyleOf(std::uint8_t attribute, ColourDepth depth) {
    CellStyle s;
    const int fg = attribute & 15;
    const int bg = (attribute >> 4) & 7;
    s.blink = (attribute & 0x80) != 0;
    switch (depth) {
        case ColourDepth::kNone:
            // A monochrome adapter's rules: a lit background is reverse video,
            // colour 1 on black underlines, bit 3 is intensity.
            s.foreground = -1;
            s.background = -1;
            s.reverse = bg != 0;
            // Bit 3 is masked out, so 0x01 and 0x09 both underline and 0x09 is bold as well.
            s.underline = bg == 0 && (fg & 7) == 1;
            s.bold = (fg & 8) != 0;
            s.blank = bg == 0 && fg == 0;
            return s;
        case ColourDepth::kEight: {
            const int ansi = AnsiColour(fg);
            // Bold carries the bright bit: foreground 12 becomes 9 with red and blue swapped,
            // hence colour 1 plus bold.
            s.foreground = ansi & 7;
            s.background = AnsiColour(bg);
            s.bold = (ansi & 8) != 0;
            // 0x08 has equal colours, but bold may still make the text visible, so it is not
            // blank.
            s.blank = s.foreground == s.background && !s.bold;
            return s;
        }
        case ColourDepth::kSixteen:
            s.foreground = AnsiColour(fg);
            s.background = AnsiColour(bg);
            s.blank = s.foreground == s.background;
            return s;
    }
    return s;
}

namespace {

constexpr std::array<Fallback, 256> MakeFallbacks() {
    std::array<Fallback, 256> t{};
    // A line letter of 0 means there is none; codes not set below keep the question mark.
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = {0, '?'};
    for (int i = 32; i < 127; ++i) t[static_cast<std::size_t>(i)] = {0, static_cast<char>(i)};
    auto set = [&t](std::initializer_list<int> codes, char line, char ascii) {
        for (int c : codes) t[static_cast<std::size_t>(c)] = {line, ascii};
    };
    // Frames: single, double and mixed lines all become the one set of lines.
    set({218, 201, 214, 213}, 'l', '+');
    set({191, 187, 183, 184}, 'k', '+');
    set({192, 200, 211, 212}, 'm', '+');
    set({217, 188, 189, 190}, 'j', '+');
    set({196, 205}, 'q', '-');
    set({179, 186}, 'x', '|');
    set({195, 204, 199, 198}, 't', '+');
    set({180, 185, 182, 181}, 'u', '+');
    set({193, 202, 208, 207}, 'v', '+');
    set({194, 203, 210, 209}, 'w', '+');
    set({197, 206, 215, 216}, 'n', '+');
    // The three shades collapse into one, the blocks into the full block.
    set({176, 177, 178}, 'a', '#');
    set({219, 220, 221, 222, 223, 254, 8, 10, 22}, '0', '#');
    set({24, 30, 18}, '-', '^');
    set({25, 31}, '.', 'v');
    set({26, 16}, '+', '>');
    set({27, 17}, ',', '<');
    set({29}, 0, '-');
    set({248}, 'f', 'o');
    set({241}, 'g', '+');
    set({242}, 'z', '>');
    set({243}, 'y', '<');
    set({227}, '{', 'n');
    set({156}, '}', 'L');
    set({7, 249, 250}, '~', '.');
    set({4}, '`', '*');
    set({0, 255}, 0, ' ');
    set({1, 2, 9, 15}, 0, 'o');
    set({3, 5, 6}, 0, '*');
    set({11, 12, 14}, 0, '&');
    set({13}, 0, 'd');
    set({19}, 0, '!');
    set({20}, 0, 'P');
    set({21}, 0, 'S');
    set({23}, 0, '|');
    set({28}, 0, 'L');
    set({127}, 0, '^');
    set({246}, 0, '/');
    set({240}, 0, '=');
    set({247}, 0, '~');
    set({251}, 0, 'V');
    set({252}, 0, 'n');
    set({253}, 0, '2');
    set({225}, 0, 'B');
    set({230}, 0, 'u');
    // Letters as their plain forms.
    const char* upper = "CueaaaaceeeiiiAAEaAooouuyOUoLOPf";  // 128-159
    // Only the ASCII half changes, so a line letter set above survives. Position 0 is code 128,
    // and the string must supply one character for each of the 32 codes.
    for (int i = 0; i < 32; ++i) t[static_cast<std::size_t>(128 + i)].ascii = upper[i];
    t[156] = {'}', 'L'};
    const char* accented = "aiounNao?--24!<*";  // 160-175
    for (int i = 0; i < 16; ++i) t[static_cast<std::size_t>(160 + i)].ascii = accented[i];
    return t;
}

constexpr std::array<Fallback, 256> kFallbacks = MakeFallbacks();

}  // namespace

// The parameter's type keeps the index within the 256 entries.
Fallback FallbackOf(std::uint8_t ch) { return kFallbacks[ch]; }

}  // namespace plat
