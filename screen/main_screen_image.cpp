// The main screen, drawn once at start-up from column 1, row 2, and saved whole.
// The StatusPanel, MessageLine and HelpLine fields are filled in by the program;
// the menu bar recolours the item rows.
#include <array>
#include <cstddef>
#include <string_view>

#include "screen/image_catalogue.h"
#include "screen/image_encoder.h"

namespace scr {
namespace {

// Colour letters: hex digits are that foreground on black; R is light red on
// blue and S dark grey on blue (the name panel at the bottom right).
struct MainScreenPicture {
    // Counted in decoded cells, not in bytes: a box-drawing glyph takes three bytes in UTF-8 but
    // fills one cell. EncodeRows accepts a row of exactly 79 cells or an empty one, so drawing
    // from column 1 leaves column 80 untouched.
    static constexpr std::size_t width = 79;  // columns 1-79
    // FindInk searches this table before it tries the hex digits, so an entry named 0-9 or a-f
    // would replace that plain colour throughout the picture; R and S are clear of them. Going
    // from the grey frame to an R cell emits 12 and 17 (foreground, then 16 + background 1); a
    // following S emits only 8, because the background stays blue.
    static constexpr std::array<image::Ink, 2> inks{{{'R', 12, 1}, {'S', 8, 1}}};
    // Entry i lands on screen row i + 2, which is what the trailing numbers give. Blanks inside
    // the picture are drawn like other cells and overwrite what was there. Equal neighbours share
    // a run: the top row starts with 8, 218, 26, 21, 196, which is dark grey, the corner, then 22
    // copies of the horizontal line.
    static constexpr std::string_view glyphs[] = {
        "┌──────────────────────┬─┐ ┌┬┬┬┬┬┬┬┬┬─────────┬┬┬┬┬┬┬┬┬┐ ┌┬┬┬┬┬┬────────┬┬┬┬┬┬┐",  // 2
        "│ Gloseprogrammet:     │P│ ├┼┼┼┼┼┼┼┼┤Hovedmeny├┼┼┼┼┼┼┼┼┤ ├┼┼┼┼┼┤F-Tastar├┼┼┼┼┼┤",  // 3
        "│▒▒▒▒▌ ▒▒▒▌ ▒▒▒▌   ▒▒▌ │U│ ├┴┴┴┴┴┴┴┴┴─────────┴┴┴┴┴┴┴┴┴┤ ├┴┴┴┴┴┴────────┴┴┴┴┴┴┤",  // 4
        "│   ▒▌ ▒▌   ▒▌ ▒▌ ▒▌ ▒▌│G│ │                           │ │ F1  - Sjå ZEPO.DOC │",  // 5
        "│  ▒▌  ▒▒▌  ▒▒▒▌  ▒▌ ▒▌│G│ │   Registrere nye gloser   │ │ F2  - Lagre gloser │",  // 6
        "│ ▒▌   ▒▌   ▒▌    ▒▌ ▒▌│I│ │      Editere gloser       │ │ F3  - Hente gloser │",  // 7
        "│▒▒▒▒▌ ▒▒▒▌ ▒▌     ▒▒▌ │N│ │        Setup-meny         │ │ F4  - Fjern glosene│",  // 8
        "│ Gloser som ein leik! │G│ │        Gloseprøve         │ │ F5  - Reg. gloser  │",  // 9
        "└──────────────────────┴─┘ │       Zepoe gloser        │ │ F6  - Edit. gloser │",  // 10
        "┌┬┬┬┬┬┬┬┬┬────┬┬┬┬┬┬┬┬┬┬┬┐ │   Hente gloser frå disk   │ │ F7  - Zepoe gloser │",  // 11
        "├┼┼┼┼┼┼┼┼┤Info├┼┼┼┼┼┼┼┼┼┼┤ │  Skrive glosene til disk  │ │ F8  - Gloseprøve   │",  // 12
        "├┴┴┴┴┴┴┴┴┴────┴┴┴┴┴┴┴┴┴┴┴┤ │    Avslutte programmet    │ │ F9  - DosShell     │",  // 13
        "│ Versjonsnummer:        │ │                           │ │ F10 - Info om Zepo │",  // 14
        "│ Antall gloser:         │ └───────────────────────────┘ └────────────────────┘",  // 15
        "│ Språk:                 └─────────────────────────┐ ┌────────────────────────┐",  // 16
        "│ Kommentar:                                       │ │ ▒▒▒▒▌ ▒▒▒▌ ▒▒▒▌   ▒▒▌  │",  // 17
        "└──────────────────────────────────────────────────┘ │    ▒▌ ▒▌   ▒▌ ▒▌ ▒▌ ▒▌ │",  // 18
        "┌──────────────────────────────────────────────────┐ │   ▒▌  ▒▒▌  ▒▒▒▌  ▒▌ ▒▌ │",  // 19
        "│ Melding:                                         │ │  ▒▌   ▒▌   ▒▌    ▒▌ ▒▌ │",  // 20
        "└──────────────────────────────────────────────────┘ │ ▒▒▒▒▌ ▒▒▒▌ ▒▌     ▒▒▌  │",  // 21
        "┌──────────────────────────────────────────────────┐ │                        │",  // 22
        "│ Hjelp:                                           │ │  Laga av ZEPO-gjengen  │",  // 23
        "└──────────────────────────────────────────────────┘ └────────────────────────┘",  // 24
    };
    // One letter per cell, in step with the glyph row of the same index, so text that gets longer
    // or shorter needs its letters shifted too. Blanks need letters as well: in the name panel
    // they carry R so that the blue has no gaps. On black a blank's foreground doesn't show, but a
    // different letter still splits the run and adds colour codes to the stream.
    static constexpr std::string_view colours[] = {
        "8888888888888888888888888888888888888888888888888888888888888888888888888888888",
        "88dddddddddddddddd8888883888888888888bbbbbbbbb888888888888888888bbbbbbbb8888888",
        "8dddd8dddd8dddd8ddddd8d83888888888888888888888888888888888888888888888888888888",
        "8dddd8dd8dddd8dd8dd8dd8838888888888888888888888888888888888ee887822222222222288",
        "8ddd8dddd8ddddd8ddd8dd8838889999999999999999999999999998888ee887822222222222288",
        "8dd8dddd8dddd8ddddd8dd8838889999999999999999999999999998888ee887822222222222288",
        "8dddd8dddd8dd8ddddddd8d838889999999999999999999999999998888ee887822222222222228",
        "88444444444444444444448838889999999999999999999999999998888ee887822222222222888",
        "88888888888888888888888888889999999999999999999999999998888ee887822222222222288",
        "88888888888888888888888888889999999999999999999999999998888ee887822222222222288",
        "8888888888bbbb888888888888889999999999999999999999999998888ee887822222222228888",
        "88888888888888888888888888889999999999999999999999999998888ee887822222222888888",
        "88333333333333333888888888888888888888888888888888888888888eee87822222222222288",
        "8833333333333333888888888888888888888888888888888888888888888888888888888888888",
        "8833333388888888888888888888888888888888888888888888888888888888888888888888888",
        "883333333333888888888888888888888888888888888888888888RRRRRSRRRRSRRRRSRRRRRSRR8",
        "888888888888888888888888888888888888888888888888888888RRRRRSRRSRRRRSRRSRRSRRSR8",
        "888888888888888888888888888888888888888888888888888888RRRRSRRRRSRRRRRSRRRSRRSR8",
        "883333333388888888888888888888888888888888888888888888RRRSRRRRSRRRRSRRRRRSRRSR8",
        "888888888888888888888888888888888888888888888888888888RRRRRSRRRRSRRSRRRRRRRSRR8",
        "8888888888888888888888888888888888888888888888888888888888888888888888888888888",
        "8333333388888888888888888888888888888888888888888888888844444444444444444444888",
        "8888888888888888888888888888888888888888888888888888888888888888888888888888888",
    };

};

// The picture is encoded twice during compilation, first without an output buffer to find the
// array's size, then to fill it. Static storage keeps the bytes in place for the whole run, which
// the raw pointer below relies on.
constexpr auto kMainScreen = image::Encode<MainScreenPicture>();

}  // namespace

// A const at namespace scope is otherwise local to its source file; extern, here and in the
// catalogue's declaration, lets other sources link to it. The struct only points at the stream and
// doesn't own it.
extern const ScreenImage MainScreenImage{kMainScreen.data(), static_cast<int>(kMainScreen.size())};

}  // namespace scr
