// The sixteen text colours as the terminal is told them: its own sixteen, the
// nearest entries of the 256-colour cube and grey ramp, or the exact VGA
// values. No terminfo here, so a backend with a built-in profile has it too.
#include <cstring>
#include <string>
#include <utility>

#include "platform/vt/terminal_profile.h"
#include "platform/vt/terminal_style.h"

namespace plat {

namespace {

constexpr std::uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

int Distance(std::uint32_t a, int r, int g, int b) {
    const int dr = Channel(a, 16) - r, dg = Channel(a, 8) - g, db = Channel(a, 0) - b;
    return dr * dr + dg * dg + db * db;
}

SgrPiece PlainSgr(std::string params) {
    SgrPiece p;
    p.bytes = "\x1b[" + params + "m";
    p.params = std::move(params);
    p.plain = true;
    return p;
}

// One colour as the palette has it; layer 38 the foreground, 48 the background.
SgrPiece ColourSgr(Palette palette, int layer, int textColour) {
    const std::uint32_t rgb = kVga[textColour & 15];
    if (palette == Palette::kCube) return PlainSgr(std::to_string(layer) + ";5;" + std::to_string(NearestCubeColour(rgb)));
    // The form with semicolons is the one every direct-colour terminal takes.
    return PlainSgr(std::to_string(layer) + ";2;" + std::to_string(Channel(rgb, 16)) + ";" + std::to_string(Channel(rgb, 8)) +
                    ";" + std::to_string(Channel(rgb, 0)));
}

}  // namespace

std::uint32_t VgaColour(int textColour) { return kVga[textColour & 15]; }

int NearestCubeColour(std::uint32_t rgb) {
    constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    int best = 16, bestDistance = 1 << 30;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                const int d = Distance(rgb, kLevels[r], kLevels[g], kLevels[b]);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = 16 + 36 * r + 6 * g + b;
                }
            }
    for (int i = 0; i < 24; ++i) {
        const int level = 8 + 10 * i;
        const int d = Distance(rgb, level, level, level);
        if (d < bestDistance) {
            bestDistance = d;
            best = 232 + i;
        }
    }
    return best;
}

ColourWish ColourWishOf(const char* zepoColours, const char* colorTerm) {
    ColourWish w;
    w.terminalOwn = zepoColours != nullptr && std::strcmp(zepoColours, "terminal") == 0;
    w.directAnnounced = colorTerm != nullptr && (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0);
    return w;
}

Palette ChoosePalette(const TerminalProfile& p, const ColourWish& wish) {
    if (wish.terminalOwn || p.depth != ColourDepth::kSixteen || p.entryColours < 256) return Palette::kTerminal;
    return p.entryDirect || wish.directAnnounced ? Palette::kDirect : Palette::kCube;
}

void UsePalette(TerminalProfile& p, Palette palette) {
    p.palette = palette;
    if (palette == Palette::kTerminal || p.depth != ColourDepth::kSixteen) {
        p.setaf = p.ownSetaf;
        p.setab = p.ownSetab;
        return;
    }
    // The terminal's colour numbers hold the text colours with red and blue
    // swapped: the same swap turns them back.
    for (int i = 0; i < 16; ++i) p.setaf[static_cast<std::size_t>(i)] = ColourSgr(palette, 38, AnsiColour(i));
    for (int i = 0; i < 8; ++i) p.setab[static_cast<std::size_t>(i)] = ColourSgr(palette, 48, AnsiColour(i));
}

}  // namespace plat
