// The test screen, drawn from column 1, row 2 on a cleared screen; its first
// row is left alone. The program writes the side labels, the question, the
// answer field, the right answer, the statistics and the grade into it.
#include <array>
#include <cstddef>
#include <string_view>

#include "screen/image_catalogue.h"
#include "screen/image_encoder.h"

namespace scr {
namespace {

// Colour letters: hex digits are that foreground on black; R is light red on
// blue and S dark grey on blue (the title panel in block letters).
struct TestPicture {
    // Counted in cells, not bytes: ▒ takes three bytes in UTF-8 but fills one cell, so the size()
    // of a glyph row says nothing about its width. Column c is cell c - 1 of a row.
    static constexpr std::size_t width = 72;  // columns 1-72
    // Letter, foreground, background. In MakeAttr's packing R is 12 + 16 * 1 = 28 and S is 8 + 16
    // * 1 = 24. A hex digit cannot express these, since digits leave the background black.
    static constexpr std::array<image::Ink, 2> inks{{{'R', 12, 1}, {'S', 8, 1}}};
    // Row n sits at index n - 2. The upper box has its divider in column 47, which leaves 24 blank
    // cells, columns 48-71, in rows 11 and 13. In row 19 the % sign is fixed in column 39, so a
    // figure in front of it has columns 32-38.
    static constexpr std::string_view glyphs[] = {
        "",  // 2
        "             ▒▒▒▌ ▒▌    ▒▒▌  ▒▒▒▌ ▒▒▒▌ ▒▒▒▌  ▒▒▒▌   ▒▒▌  ▒▌ ▒▌ ▒▒▒▌     ",  // 3
        "            ▒▌    ▒▌   ▒▌ ▒▌ ▒▌   ▒▌   ▒▌ ▒▌ ▒▌ ▒▌ ▒▌ ▒▌ ▒▌ ▒▌ ▒▌       ",  // 4
        "            ▒▌▒▒▌ ▒▌   ▒▌ ▒▌ ▒▒▒▌ ▒▒▌  ▒▒▒▌  ▒▒▒▌  ▒▌▒▒▌ ▒▌ ▒▌ ▒▒▌      ",  // 5
        "            ▒▌ ▒▌ ▒▌   ▒▌ ▒▌   ▒▌ ▒▌   ▒▌    ▒▌▒▌  ▒▒▌▒▌  ▒▒▌  ▒▌       ",  // 6
        "             ▒▒▒▌ ▒▒▒▌  ▒▒▌  ▒▒▒▌ ▒▒▒▌ ▒▌    ▒▌ ▒▌  ▒▒▌   ▒▒▌  ▒▒▒▌     ",  // 7
        "                                                                        ",  // 8
        "                                                                        ",  // 9
        "       ╔══════════════════════════════════════╤════════════════════════╗",  // 10
        "       ║  Glosa på   -----------------------> │                        ║",  // 11
        "       ╟──────────────────────────────────────┼────────────────────────╢",  // 12
        "       ║  Skriv inn glosa på   -------------> │                        ║",  // 13
        "       ╚══════════════════════════════════════╧════════════════════════╝",  // 14
        "                                                                        ",  // 15
        "       ┌───────────────────────────────────────────────────────────────┐",  // 16
        "       │ Antal gloser besvart.:         Karakter:                      │",  // 17
        "       │ Antal rette svar.....:                                        │",  // 18
        "       │ Prosent rett svar....:       %                                │",  // 19
        "       │                                                               │",  // 20
        "       │ Antal gloser igjen...:                                        │",  // 21
        "       └───────────────────────────────────────────────────────────────┘",  // 22
    };
    // One letter per cell, in step with the glyph rows, so text that moves must take its letters
    // along. The blue title panel spans columns 13-67, and S falls on the ▌ cells, giving the
    // block letters a dark grey right edge. The single 2 in row 19 is for the % sign.
    static constexpr std::string_view colours[] = {
        "",
        "888888888888RRRRSRRSRRRRRRSRRRRRSRRRRSRRRRSRRRRRSRRRRRSRRRSRRSRRRRS88888",
        "888888888888RSRRRRRSRRRRSRRSRRSRRRRSRRRRSRRSRRSRRSRRSRRSRRSRRSRRSRR88888",
        "888888888888RSRRSRRSRRRRSRRSRRRRSRRRSRRRRRSRRRRRSRRRSRRSRRSRRSRRRSR88888",
        "888888888888RSRRSRRSRRRRSRRSRRRRSRRSRRRRSRRRRRSRSRRRRSRSRRRRSRRRSRR88888",
        "888888888888RRRRSRRRRSRRRRSRRRRRSRRRRSRRSRRRRRSRRSRRRRSRRRRRSRRRRRS88888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888866666666888777777777777777777777777888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888866666666666666666688877777777777777888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888333333333333333333333388888888833333333388888888888888888888888",
        "888888888333333333333333333333388888888888888888888888888888888888888888",
        "888888888333333333333333333333388888882888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888333333333333333333333388888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
    };
};

// Being constexpr, this is worked out during the build, and a picture that Encode cannot evaluate
// as a constant stops compilation instead of failing at run time.
constexpr auto kTest = image::Encode<TestPicture>();

}  // namespace

// Built from kTest's pointer and length. A const object at namespace scope is private to its file
// by default; extern lets other files link to this one.
extern const ScreenImage TestImage{kTest.data(), static_cast<int>(kTest.size())};

}  // namespace scr
