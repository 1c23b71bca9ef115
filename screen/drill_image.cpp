// The drill screen, drawn from column 1, row 3 on a cleared screen; its first
// row is left alone. The program writes the language heading (column 45,
// row 12) and the word row (row 14) into it.
#include <array>
#include <cstddef>
#include <string_view>

#include "screen/image_catalogue.h"
#include "screen/image_encoder.h"

namespace scr {
namespace {

// Colour letters: hex digits are that foreground on black; R is light red on
// blue and S dark grey on blue (the title panel in block letters).
struct DrillPicture {
    // Drawing starts in column 1, so columns 73-80 are outside the picture. A filled row needs 72
    // characters in both tables below.
    static constexpr std::size_t width = 72;  // columns 1-72
    // Each entry is a letter, its foreground and its background. In the title, R colours the ▒
    // strokes and the gaps between them, which keeps the blue panel unbroken, while S colours the
    // ▌ right edges like a shadow.
    static constexpr std::array<image::Ink, 2> inks{{{'R', 12, 1}, {'S', 8, 1}}};
    // Index 0 is screen row 3, so the heading row 12 is index 9 and the word row 14 is index 11.
    // The divider stays in column 40 from row 11 to row 15; the cell to its right in row 12 is
    // blank for the language heading written from column 45. The arrows in row 19 are codes 24 and
    // 25 in CP865, which DrawImage takes as line step and blank run, so they can reach the screen
    // only as the operand of a repeat code, as in 26, 0, 24 for one ↑.
    static constexpr std::string_view glyphs[] = {
        "",  // 3
        "        ▒▒▒▒▌ ▒▒▒▌ ▒▒▒▌   ▒▒▌  ▒▒▒▌      ▒▒▒▌ ▒▌    ▒▒▌  ▒▒▒▌ ▒▒▒▌ ▒▒▒▌ ",  // 4
        "           ▒▌ ▒▌   ▒▌ ▒▌ ▒▌ ▒▌ ▒▌       ▒▌    ▒▌   ▒▌ ▒▌ ▒▌   ▒▌   ▒▌ ▒▌",  // 5
        "          ▒▌  ▒▒▌  ▒▒▒▌  ▒▌ ▒▌ ▒▒▌  ▒▒▌ ▒▌▒▒▌ ▒▌   ▒▌ ▒▌ ▒▒▒▌ ▒▒▌  ▒▒▒▌ ",  // 6
        "         ▒▌   ▒▌   ▒▌    ▒▌ ▒▌ ▒▌       ▒▌ ▒▌ ▒▌   ▒▌ ▒▌   ▒▌ ▒▌   ▒▌▒▌ ",  // 7
        "        ▒▒▒▒▌ ▒▒▒▌ ▒▌     ▒▒▌  ▒▒▒▌      ▒▒▒▌ ▒▒▒▌  ▒▒▌  ▒▒▒▌ ▒▒▒▌ ▒▌ ▒▌",  // 8
        "                                                                        ",  // 9
        "                                                                        ",  // 10
        "                   ┌───────────────────┬───────────────────┐            ",  // 11
        "                   │          Norsk    │                   │            ",  // 12
        "        ╔══════════╧═══════════════════╪═══════════════════╧═══════════╗",  // 13
        "        ║                              ╪                               ║",  // 14
        "        ╚══════════════════════════════╧═══════════════════════════════╝",  // 15
        "                                                                        ",  // 16
        "                                                                        ",  // 17
        "        ┌──────────────────────────────────────────────────────────────┐",  // 18
        "        │ Bruk ↑↓ for å bla gjennom glosene.Trykk Esc for å gå tilbake │",  // 19
        "        └──────────────────────────────────────────────────────────────┘",  // 20
    };
    // Runs parallel to glyphs, row by row and column by column, so moving text means moving its
    // colours too. In row 19 the e letters sit under the arrows (columns 16-17) and Esc (columns
    // 51-53); in row 12 the 3s sit under Norsk (columns 31-35).
    static constexpr std::string_view colours[] = {
        "",
        "88888888RRRRSRRRRSRRRRSRRRRRSRRRRRSRRRRRRRRRSRRSRRRRRRSRRRRRSRRRRSRRRRSR",
        "88888888RRRRSRRSRRRRSRRSRRSRRSRRSRRRRRRRRSRRRRRSRRRRSRRSRRSRRRRSRRRRSRRS",
        "88888888RRRSRRRRSRRRRRSRRRSRRSRRRSRRRRSRRSRRSRRSRRRRSRRSRRRRSRRRSRRRRRSR",
        "88888888RRSRRRRSRRRRSRRRRRSRRSRRSRRRRRRRRSRRSRRSRRRRSRRSRRRRSRRSRRRRSRSR",
        "88888888RRRRSRRRRSRRSRRRRRRRSRRRRRSRRRRRRRRRSRRRRSRRRRSRRRRRSRRRRSRRSRRS",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888333338888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
        "888888888866666ee666666666666666666666666666666666eee6666666666666666688",
        "888888888888888888888888888888888888888888888888888888888888888888888888",
    };
};

// Encoded at compile time into storage that lasts for the whole program, which DrillImage needs
// because it holds only a pointer to the bytes and their count.
constexpr auto kDrill = image::Encode<DrillPicture>();

}  // namespace

// A const object at namespace scope is local to its source file by default; extern gives it the
// external linkage that other files need to draw it.
extern const ScreenImage DrillImage{kDrill.data(), static_cast<int>(kDrill.size())};

}  // namespace scr
