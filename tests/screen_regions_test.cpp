// Whole regions of the screen as the pupil meets them: each window as its
// command opens it from the main menu, the main screen with its panels, the
// drill and test screens and the pop-up message, cell for cell, with the
// attributes and the cursor. Marks: hex digits for that colour on black, R
// and S the block letters on blue and their shadow, B the menu bar; blanks on
// black carry no mark.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/cp865.h"
#include "screen/popup_message.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"
#include "support/key_script.h"
#include "support/menu_pupil.h"
#include "support/screen_expect.h"

namespace {

using namespace zt::keys;

// Adds the pairs with a coloured background to the hex digits. Marks are case sensitive: 'b' is
// colour 11 on black, as in the window titles, while 'B' is the menu bar. The function is called
// while kRegions is being initialised, before main, so nothing it uses may depend on a global of
// another source file that is set up at run time.
std::map<char, std::uint8_t> Legend() {
    std::map<char, std::uint8_t> legend = zt::HexOnBlack();
    // Foreground first, then background: 12 on 1, which is 0x1C as a PC text attribute, with the
    // foreground in the low four bits. Blank cells between the letters carry R as well, because
    // their blue shows. The title of the test screen, for example, begins with a blank at column
    // 13, row 3 that is marked R.
    legend['R'] = scr::MakeAttr(12, 1);
    // 8 on 1, or 0x18, goes with the half block ▌ that closes each stroke of the letters. The same
    // ▌ is marked 8 in the logo at the top left of the main screen, where the letters stand on
    // black, so the two marks cannot be exchanged when a logo is copied from one picture to
    // another.
    legend['S'] = scr::MakeAttr(8, 1);
    // 14 on 4, or 0x4E. The bar is wider than its text and its blanks are marked too: in the Edit
    // window the word hus1 takes 4 cells while the run of B takes 17, from column 30 to 46. A bar
    // drawn one cell too short therefore fails, although the characters would be the same.
    legend['B'] = scr::MakeAttr(14, 4);
    return legend;
}

// One entry of the table below: what the word list holds, which keys are pressed and what the
// screen must then show. The entries fill these fields by position, so a field put in between
// would shift the values after it in each entry.
struct RegionCase {
    // Becomes the last part of the test's name, as in
    // Screens/ScreenRegion.ShowsTheWholeRegion/Main. GoogleTest accepts only ASCII letters, digits
    // and underscores there and wants no duplicates, so a name with a blank or an å is refused.
    const char* name;
    // One string for each key press; the number of strings also picks the recorded screen to
    // compare. Setup shows how a path is built: the bar starts on the first menu item, two kDown
    // take it to the third, Setup-meny, and kEnter opens that. The empty list of Main leaves the
    // program at its first screen.
    std::vector<std::string> keys;  // typed in the main menu, a second apart
    // The pairs are hus1 and house1, hus2 and house2 and so on, and the number is tied to the
    // picture. With 3 the Edit window lists hus1 to hus3 on rows 7 to 9, and with 0 the main
    // screen shows 0 after "Antall gloser". Changing it means changing the rows and marks that
    // show the list.
    int words;                      // pairs in the list before
    // The region's size comes from its rows, and cells outside it are not compared. The windows
    // are 52 by 14 cells from 28,2, so they cover columns 28 to 79 and rows 2 to 15; the main,
    // drill and test screens are given whole, 80 by 25 from 1,1. A cursor position counts from the
    // corner of the screen, also for a window: Register expects 63,7, which is the sixth line of
    // its picture, 2 + 5.
    zt::ScreenExpect expect;        // at the first key read after the keys
};

// Within an entry rows and marks must have the same number of lines, and each line the same number
// of cells, 52 or 80 here; otherwise the expectation fails as malformed. Text is compared even
// where the mark is blank, so a stray letter on an empty line is found. A visible character with a
// blank mark, however, has its attribute left unchecked, so a longer text needs longer marks too.
// The named fields have to stay in the order in which zt::ScreenExpect declares them.
const RegionCase kRegions[] = {
    // the main screen as the program starts: every panel, the menu bar on the first item
    {"Main", {}, 0,
     {
        .left = 1, .top = 1,
        .rows = {
            "                                                                                ",
            "┌──────────────────────┬─┐ ┌┬┬┬┬┬┬┬┬┬─────────┬┬┬┬┬┬┬┬┬┐ ┌┬┬┬┬┬┬────────┬┬┬┬┬┬┐ ",
            "│ Gloseprogrammet:     │P│ ├┼┼┼┼┼┼┼┼┤Hovedmeny├┼┼┼┼┼┼┼┼┤ ├┼┼┼┼┼┤F-Tastar├┼┼┼┼┼┤ ",
            "│▒▒▒▒▌ ▒▒▒▌ ▒▒▒▌   ▒▒▌ │U│ ├┴┴┴┴┴┴┴┴┴─────────┴┴┴┴┴┴┴┴┴┤ ├┴┴┴┴┴┴────────┴┴┴┴┴┴┤ ",
            "│   ▒▌ ▒▌   ▒▌ ▒▌ ▒▌ ▒▌│G│ │                           │ │ F1  - Sjå ZEPO.DOC │ ",
            "│  ▒▌  ▒▒▌  ▒▒▒▌  ▒▌ ▒▌│G│ │   Registrere nye gloser   │ │ F2  - Lagre gloser │ ",
            "│ ▒▌   ▒▌   ▒▌    ▒▌ ▒▌│I│ │      Editere gloser       │ │ F3  - Hente gloser │ ",
            "│▒▒▒▒▌ ▒▒▒▌ ▒▌     ▒▒▌ │N│ │        Setup-meny         │ │ F4  - Fjern glosene│ ",
            "│ Gloser som ein leik! │G│ │        Gloseprøve         │ │ F5  - Reg. gloser  │ ",
            "└──────────────────────┴─┘ │       Zepoe gloser        │ │ F6  - Edit. gloser │ ",
            "┌┬┬┬┬┬┬┬┬┬────┬┬┬┬┬┬┬┬┬┬┬┐ │   Hente gloser frå disk   │ │ F7  - Zepoe gloser │ ",
            "├┼┼┼┼┼┼┼┼┤Info├┼┼┼┼┼┼┼┼┼┼┤ │  Skrive glosene til disk  │ │ F8  - Gloseprøve   │ ",
            "├┴┴┴┴┴┴┴┴┴────┴┴┴┴┴┴┴┴┴┴┴┤ │    Avslutte programmet    │ │ F9  - DosShell     │ ",
            "│ Versjonsnummer:   1.3e │ │                           │ │ F10 - Info om Zepo │ ",
            "│ Antall gloser:      0  │ └───────────────────────────┘ └────────────────────┘ ",
            "│ Språk: Engelsk         └─────────────────────────┐ ┌────────────────────────┐ ",
            "│ Kommentar: Ingen kommentar                       │ │ ▒▒▒▒▌ ▒▒▒▌ ▒▒▒▌   ▒▒▌  │ ",
            "└──────────────────────────────────────────────────┘ │    ▒▌ ▒▌   ▒▌ ▒▌ ▒▌ ▒▌ │ ",
            "┌──────────────────────────────────────────────────┐ │   ▒▌  ▒▒▌  ▒▒▒▌  ▒▌ ▒▌ │ ",
            "│ Melding: ZEPO - Gloseprogrammet for DEG!         │ │  ▒▌   ▒▌   ▒▌    ▒▌ ▒▌ │ ",
            "└──────────────────────────────────────────────────┘ │ ▒▒▒▒▌ ▒▒▒▌ ▒▌     ▒▒▌  │ ",
            "┌──────────────────────────────────────────────────┐ │                        │ ",
            "│ Hjelp: Skrive inn gloser                         │ │  Laga av ZEPO-gjengen  │ ",
            "└──────────────────────────────────────────────────┘ └────────────────────────┘ ",
            "                                                                                ",
        },
        .marks = {
            "                                                                                ",
            "88888888888888888888888888 88888888888888888888888888888 8888888888888888888888 ",
            "8 dddddddddddddddd     838 8888888888bbbbbbbbb8888888888 8888888bbbbbbbb8888888 ",
            "8dddd8 ddd8 ddd8   dd8 838 88888888888888888888888888888 8888888888888888888888 ",
            "8   d8 d8   d8 d8 d8 d8838 8                           8 8 ee  7 222 22222222 8 ",
            "8  d8  dd8  ddd8  d8 d8838 8 BBBBBBBBBBBBBBBBBBBBBBBBB 8 8 ee  7 22222 222222 8 ",
            "8 d8   d8   d8    d8 d8838 8      9999999 999999       8 8 ee  7 22222 222222 8 ",
            "8dddd8 ddd8 d8     dd8 838 8        9999999999         8 8 ee  7 22222 22222228 ",
            "8 444444 444 444 44444 838 8        9999999999         8 8 ee  7 2222 222222  8 ",
            "88888888888888888888888888 8       99999 999999        8 8 ee  7 22222 222222 8 ",
            "88888888888888888888888888 8   99999 999999 999 9999   8 8 ee  7 22222 222222 8 ",
            "8888888888bbbb888888888888 8  999999 9999999 999 9999  8 8 ee  7 2222222222   8 ",
            "88888888888888888888888888 8    99999999 9999999999    8 8 ee  7 22222222     8 ",
            "8 333333333333333   5555 8 8                           8 8 eee 7 2222 22 2222 8 ",
            "8 333333 3333333      5  8 88888888888888888888888888888 8888888888888888888888 ",
            "8 333333 5555555         888888888888888888888888888 88888888888888888888888888 ",
            "8 3333333333 55555 555555555                       8 8RRRRRSRRRRSRRRRSRRRRRSRR8 ",
            "8888888888888888888888888888888888888888888888888888 8RRRRRSRRSRRRRSRRSRRSRRSR8 ",
            "8888888888888888888888888888888888888888888888888888 8RRRRSRRRRSRRRRRSRRRSRRSR8 ",
            "8 33333333 5555 5 555555555555555 555 5555         8 8RRRSRRRRSRRRRSRRRRRSRRSR8 ",
            "8888888888888888888888888888888888888888888888888888 8RRRRRSRRRRSRRSRRRRRRRSRR8 ",
            "8888888888888888888888888888888888888888888888888888 8                        8 ",
            "8 333333 666666 666 666666                         8 8  4444 44 444444444444  8 ",
            "8888888888888888888888888888888888888888888888888888 88888888888888888888888888 ",
            "                                                                                ",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{.visible = false},
     }},
    // F5: the register window asking for the first Norwegian word
    {"Register", {kF5}, 0,
     {
        .left = 28, .top = 2,
        .rows = {
            "┌┬┬┬┬┬┬┬┬┬┬┬┬──────────────────────────┬┬┬┬┬┬┬┬┬┬┬┬┐",
            "├┼┼┼┼┼┼┼┼┼┼┼┤Registrering av nye gloser├┼┼┼┼┼┼┼┼┼┼┼┤",
            "├┴┴┴┴┴┴┴┴┴┴┴┴──────────────────────────┴┴┴┴┴┴┴┴┴┴┴┴┤",
            "│                                                  │",
            "│                                                  │",
            "│ Skriv inn glosa på Norsk:                        │",
            "│                                                  │",
            "│                                                  │",
            "│                                                  │",
            "│                                                  │",
            "│                                                  │",
            "├──────────────────────────────────────────────────┤",
            "│ Skriv inn ordet på angitt språk. Esc går tilbake │",
            "└──────────────────────────────────────────────────┘",
        },
        .marks = {
            "8888888888888888888888888888888888888888888888888888",
            "8888888888888bbbbbbbbbbbb bb bbb bbbbbb8888888888888",
            "8888888888888888888888888888888888888888888888888888",
            "8                                                  8",
            "8                                                  8",
            "8 33333 333 33333 33 333333                        8",
            "8                                                  8",
            "8                                                  8",
            "8                                                  8",
            "8                                                  8",
            "8                                                  8",
            "8888888888888888888888888888888888888888888888888888",
            "8 66666 666 66666 66 666666 666666 eee 666 6666666 8",
            "8888888888888888888888888888888888888888888888888888",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{63, 7},
     }},
    // F6 over three pairs: the bar on the first Norwegian word
    {"Edit", {kF6}, 3,
     {
        .left = 28, .top = 2,
        .rows = {
            "┌┬┬┬┬┬┬┬┬┬┬┬┬┬───────────────────────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",
            "├┼┼┼┼┼┼┼┼┼┼┼┼┤Editere gloser i minnet├┼┼┼┼┼┼┼┼┼┼┼┼┼┤",
            "├┴┴┴┴┴┴┴┴┴┴┴┴┴───────┬───────────────┴┴┴┴┴┴┼┴┴┴┴┴┴┴┤",
            "│      Norsk         │       Engelsk       │ Hjelp │",
            "├────────────────────┼─────────────────────┼───────┤",
            "│  hus1              │  house1             │Bruk:↑↓│",
            "│  hus2              │  house2             │  Del  │",
            "│  hus3              │  house3             │sletter│",
            "│                    │                     │ glose │",
            "│                    │                     │ Enter │",
            "│                    │                     │endrer │",
            "│                    │                     │Esc går│",
            "│                    │                     │tilbake│",
            "└────────────────────┴─────────────────────┴───────┘",
        },
        .marks = {
            "8888888888888888888888888888888888888888888888888888",
            "88888888888888bbbbbbb bbbbbb b bbbbbb888888888888888",
            "8888888888888888888888888888888888888888888888888888",
            "8      22222         8       2222222       8 22222 8",
            "8888888888888888888888888888888888888888888888888888",
            "8 BBBBBBBBBBBBBBBBB  8  333333             866666ee8",
            "8  3333              8  333333             8  eee  8",
            "8  3333              8  333333             866666668",
            "8                    8                     8 66666 8",
            "8                    8                     8 eeeee 8",
            "8                    8                     8666666 8",
            "8                    8                     8eee 6668",
            "8                    8                     866666668",
            "8888888888888888888888888888888888888888888888888888",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{.visible = false},
     }},
    // the setup window with the initial settings
    {"Setup", {kDown, kDown, kEnter}, 0,
     {
        .left = 28, .top = 2,
        .rows = {
            "┌┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬─────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",
            "├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤SetUp├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤",
            "├┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴─────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",
            "│                                                  │",
            "│ F1 - Aktivt språk: Engelsk                       │",
            "│ F2 - Kom: Ingen kommentar                        │",
            "│ F3 - Skjermsløkking: Av!                         │",
            "│ F4 - Vil du ha bakgrunn under zepoing: Ja!       │",
            "│ F5 - Zepo. rekkefølgje: Norsk - Engelsk          │",
            "│ F6 - Reg. rekkefølgje: Norsk - Engelsk           │",
            "│                                                  │",
            "├──────────────────────────────────────────────────┤",
            "│ Bruk F-tastar for å skifte opsj. Esc går tilbake │",
            "└──────────────────────────────────────────────────┘",
        },
        .marks = {
            "8888888888888888888888888888888888888888888888888888",
            "8888888888888888888888bbbbb8888888888888888888888888",
            "8888888888888888888888888888888888888888888888888888",
            "8                                                  8",
            "8 ee 7 333333 333333 2222222                       8",
            "8 ee 7 3333 22222 222222222                        8",
            "8 ee 7 333333333333333 222                         8",
            "8 ee 7 333 33 33 33333333 33333 33333333 222       8",
            "8 ee 7 33333 333333333333 22222 2 2222222          8",
            "8 ee 7 3333 333333333333 22222 2 2222222           8",
            "8                                                  8",
            "8888888888888888888888888888888888888888888888888888",
            "8 6666 eeeeeeee 666 6 666666 66666 eee 666 6666666 8",
            "8888888888888888888888888888888888888888888888888888",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{.visible = false},
     }},
    // F8: the test options as they start
    {"Options", {kF8}, 3,
     {
        .left = 28, .top = 2,
        .rows = {
            "┌┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬─────────────────────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",
            "├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤Gloseprøve - opsjoner├┼┼┼┼┼┼┼┼┼┼┼┼┼┤",
            "├┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴─────────────────────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",
            "│                                                  │",
            "│  F1  -  Karaktersett..: Ungdomsskule             │",
            "│  F2  -  Prøvetype.....: Norsk -> Engelsk         │",
            "│  F3  -  Rekkefølgje...: Kronologisk              │",
            "│                                                  │",
            "│  F4  -  Starte gloseprøven                       │",
            "│ Esc  -  Gå tilbake til hovedmeny                 │",
            "│                                                  │",
            "├──────────────────────────────────────────────────┤",
            "│ Trykk F-Tast for å skifte/velge. Esc går tilbake │",
            "└──────────────────────────────────────────────────┘",
        },
        .marks = {
            "8888888888888888888888888888888888888888888888888888",
            "8888888888888888bbbbbbbbbb b bbbbbbbb888888888888888",
            "8888888888888888888888888888888888888888888888888888",
            "8                                                  8",
            "8  ee  7  222222222222222 999999999999             8",
            "8  ee  7  222222222222222 99999 99 9999999         8",
            "8  ee  7  222222222222222 99999999999              8",
            "8                                                  8",
            "8  ee  7  222222 22222222222                       8",
            "8 eee  7  22 2222222 222 222222222                 8",
            "8                                                  8",
            "8888888888888888888888888888888888888888888888888888",
            "8 66666 eeeeee 666 6 6666666666666 eee 666 6666666 8",
            "8888888888888888888888888888888888888888888888888888",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{.visible = false},
     }},
    // F2: the save window with the word files chosen
    {"Save", {kF2}, 3,
     {
        .left = 28, .top = 2,
        .rows = {
            "┌┬┬┬┬┬┬┬┬┬┬┬┬┬──────────────────────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",
            "├┼┼┼┼┼┼┼┼┼┼┼┼┤Skrive gloser til disk├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤",
            "├┴┴┴┴┴┴┴┴┴┴┴┴┴──────────────────────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",
            "│                                                  │",
            "│  F1    -  Lagre glosene som ASCII (Tekst) fil    │",
            "│  F2    -  Lagre glosene i ZEPO-format            │",
            "│                                                  │",
            "│  F4    -  Skrive inn nytt filnamn: DEMOFIL       │",
            "│                                                  │",
            "│  Enter -  Lagrer glosene med valgte opsjoner     │",
            "│                                                  │",
            "├──────────────────────────────────────────────────┤",
            "│ F-tastar skifter opsjonar. Esc går til hovedmeny │",
            "└──────────────────────────────────────────────────┘",
        },
        .marks = {
            "8888888888888888888888888888888888888888888888888888",
            "88888888888888bbbbbb bbbbbb bbb bbbb8888888888888888",
            "8888888888888888888888888888888888888888888888888888",
            "8                                                  8",
            "8  ee    7  88888 8888888 888 88888 8888888 888    8",
            "8  ee    7  22222 2222222 2 22222222222            8",
            "8                                                  8",
            "8  ee    7  222222 222 2222 22222222 3333333       8",
            "8                                                  8",
            "8  eeeee 7  222222 2222222 222 222222 22222222     8",
            "8                                                  8",
            "8888888888888888888888888888888888888888888888888888",
            "8 eeeeeeee 6666666 666666666 eee 666 666 666666666 8",
            "8888888888888888888888888888888888888888888888888888",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{.visible = false},
     }},
    // F10: the information window
    {"Info", {kF10}, 0,
     {
        .left = 28, .top = 2,
        .rows = {
            "┌┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬────────────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",
            "├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤Info om Zepo├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤",
            "├┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴────────────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",
            "│                                                  │",
            "│ ZEPO er eit gloseprogram: det hjelper deg å lære │",
            "│ ord på eit framandspråk. Du skriv inn gloser,    │",
            "│ zepoar dei til du kan dei, og tek til slutt ei   │",
            "│ gloseprøve som gir deg karakter.                 │",
            "│                                                  │",
            "│ I hovudmenyen vel du med ↑↓ og Enter, eller du   │",
            "│ trykkjer F1-F10 beint. Esc går alltid tilbake.   │",
            "│                                                  │",
            "│                   Versjon 1.3e                   │",
            "└──────────────────────────────────────────────────┘",
        },
        .marks = {
            "8888888888888888888888888888888888888888888888888888",
            "8888888888888888888bbbb bb bbbb888888888888888888888",
            "8888888888888888888888888888888888888888888888888888",
            "8                                                  8",
            "8 3333 33 333 3333333333333 333 3333333 333 3 3333 8",
            "8 333 33 333 3333333333333 33 33333 333 3333333    8",
            "8 333333 333 333 33 333 3333 33 333 333 33333 33   8",
            "8 3333333333 333 333 333 333333333                 8",
            "8                                                  8",
            "8 3 33333333333 333 33 333 ee 33 eeeee3 33333 33   8",
            "8 33333333 ee3eee 333333 eee 333 333333 33333333   8",
            "8                                                  8",
            "8                   bbbbbbb bbbb                   8",
            "8888888888888888888888888888888888888888888888888888",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{.visible = false},
     }},
    // F7: the drill on the first pair
    {"Drill", {kF7}, 3,
     {
        .left = 1, .top = 1,
        .rows = {
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "        ▒▒▒▒▌ ▒▒▒▌ ▒▒▒▌   ▒▒▌  ▒▒▒▌      ▒▒▒▌ ▒▌    ▒▒▌  ▒▒▒▌ ▒▒▒▌ ▒▒▒▌         ",
            "           ▒▌ ▒▌   ▒▌ ▒▌ ▒▌ ▒▌ ▒▌       ▒▌    ▒▌   ▒▌ ▒▌ ▒▌   ▒▌   ▒▌ ▒▌        ",
            "          ▒▌  ▒▒▌  ▒▒▒▌  ▒▌ ▒▌ ▒▒▌  ▒▒▌ ▒▌▒▒▌ ▒▌   ▒▌ ▒▌ ▒▒▒▌ ▒▒▌  ▒▒▒▌         ",
            "         ▒▌   ▒▌   ▒▌    ▒▌ ▒▌ ▒▌       ▒▌ ▒▌ ▒▌   ▒▌ ▒▌   ▒▌ ▒▌   ▒▌▒▌         ",
            "        ▒▒▒▒▌ ▒▒▒▌ ▒▌     ▒▒▌  ▒▒▒▌      ▒▒▒▌ ▒▒▒▌  ▒▒▌  ▒▒▒▌ ▒▒▒▌ ▒▌ ▒▌        ",
            "                                                                                ",
            "                                                                                ",
            "                   ┌───────────────────┬───────────────────┐                    ",
            "                   │          Norsk    │    Engelsk        │                    ",
            "        ╔══════════╧═══════════════════╪═══════════════════╧═══════════╗        ",
            "        ║                      hus1    ╪    house1                     ║        ",
            "        ╚══════════════════════════════╧═══════════════════════════════╝        ",
            "                                                                                ",
            "                                                                                ",
            "        ┌──────────────────────────────────────────────────────────────┐        ",
            "        │ Bruk ↑↓ for å bla gjennom glosene.Trykk Esc for å gå tilbake │        ",
            "        └──────────────────────────────────────────────────────────────┘        ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
        },
        .marks = {
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "        RRRRSRRRRSRRRRSRRRRRSRRRRRSRRRRRRRRRSRRSRRRRRRSRRRRRSRRRRSRRRRSR        ",
            "        RRRRSRRSRRRRSRRSRRSRRSRRSRRRRRRRRSRRRRRSRRRRSRRSRRSRRRRSRRRRSRRS        ",
            "        RRRSRRRRSRRRRRSRRRSRRSRRRSRRRRSRRSRRSRRSRRRRSRRSRRRRSRRRSRRRRRSR        ",
            "        RRSRRRRSRRRRSRRRRRSRRSRRSRRRRRRRRSRRSRRSRRRRSRRSRRRRSRRSRRRRSRSR        ",
            "        RRRRSRRRRSRRSRRRRRRRSRRRRRSRRRRRRRRRSRRRRSRRRRSRRRRRSRRRRSRRSRRS        ",
            "                                                                                ",
            "                                                                                ",
            "                   88888888888888888888888888888888888888888                    ",
            "                   8          33333    8    3333333        8                    ",
            "        8888888888888888888888888888888888888888888888888888888888888888        ",
            "        8                      2222    8    222222                     8        ",
            "        8888888888888888888888888888888888888888888888888888888888888888        ",
            "                                                                                ",
            "                                                                                ",
            "        8888888888888888888888888888888888888888888888888888888888888888        ",
            "        8 6666 ee 666 6 666 6666666 6666666666666 eee 666 6 66 6666666 8        ",
            "        8888888888888888888888888888888888888888888888888888888888888888        ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{.visible = false},
     }},
    // F8, F4: the test asking the first word
    {"Test", {kF8, kF4}, 3,
     {
        .left = 1, .top = 1,
        .rows = {
            "                                                                                ",
            "                                                                                ",
            "             ▒▒▒▌ ▒▌    ▒▒▌  ▒▒▒▌ ▒▒▒▌ ▒▒▒▌  ▒▒▒▌   ▒▒▌  ▒▌ ▒▌ ▒▒▒▌             ",
            "            ▒▌    ▒▌   ▒▌ ▒▌ ▒▌   ▒▌   ▒▌ ▒▌ ▒▌ ▒▌ ▒▌ ▒▌ ▒▌ ▒▌ ▒▌               ",
            "            ▒▌▒▒▌ ▒▌   ▒▌ ▒▌ ▒▒▒▌ ▒▒▌  ▒▒▒▌  ▒▒▒▌  ▒▌▒▒▌ ▒▌ ▒▌ ▒▒▌              ",
            "            ▒▌ ▒▌ ▒▌   ▒▌ ▒▌   ▒▌ ▒▌   ▒▌    ▒▌▒▌  ▒▒▌▒▌  ▒▒▌  ▒▌               ",
            "             ▒▒▒▌ ▒▒▒▌  ▒▒▌  ▒▒▒▌ ▒▒▒▌ ▒▌    ▒▌ ▒▌  ▒▒▌   ▒▒▌  ▒▒▒▌             ",
            "                                                                                ",
            "                                                                                ",
            "       ╔══════════════════════════════════════╤════════════════════════╗        ",
            "       ║  Glosa på Norsk -------------------> │  hus1                  ║        ",
            "       ╟──────────────────────────────────────┼────────────────────────╢        ",
            "       ║  Skriv inn glosa på Engelsk -------> │                        ║        ",
            "       ╚══════════════════════════════════════╧════════════════════════╝        ",
            "                                                                                ",
            "       ┌───────────────────────────────────────────────────────────────┐        ",
            "       │ Antal gloser besvart.:         Karakter:                      │        ",
            "       │ Antal rette svar.....:                                        │        ",
            "       │ Prosent rett svar....:       %                                │        ",
            "       │                                                               │        ",
            "       │ Antal gloser igjen...:                                        │        ",
            "       └───────────────────────────────────────────────────────────────┘        ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
        },
        .marks = {
            "                                                                                ",
            "                                                                                ",
            "            RRRRSRRSRRRRRRSRRRRRSRRRRSRRRRSRRRRRSRRRRRSRRRSRRSRRRRS             ",
            "            RSRRRRRSRRRRSRRSRRSRRRRSRRRRSRRSRRSRRSRRSRRSRRSRRSRRSRR             ",
            "            RSRRSRRSRRRRSRRSRRRRSRRRSRRRRRSRRRRRSRRRSRRSRRSRRSRRRSR             ",
            "            RSRRSRRSRRRRSRRSRRRRSRRSRRRRSRRRRRSRSRRRRSRSRRRRSRRRSRR             ",
            "            RRRRSRRRRSRRRRSRRRRRSRRRRSRRSRRRRRSRRSRRRRSRRRRRSRRRRRS             ",
            "                                                                                ",
            "                                                                                ",
            "       88888888888888888888888888888888888888888888888888888888888888888        ",
            "       8  66666 66 99999 77777777777777777777 8  2222                  8        ",
            "       88888888888888888888888888888888888888888888888888888888888888888        ",
            "       8  66666 666 66666 66 9999999 77777777 8                        8        ",
            "       88888888888888888888888888888888888888888888888888888888888888888        ",
            "                                                                                ",
            "       88888888888888888888888888888888888888888888888888888888888888888        ",
            "       8 33333 333333 333333333         333333333                      8        ",
            "       8 33333 33333 3333333333                                        8        ",
            "       8 3333333 3333 333333333       2                                8        ",
            "       8                                                               8        ",
            "       8 33333 333333 333333333                                        8        ",
            "       88888888888888888888888888888888888888888888888888888888888888888        ",
            "                                                                                ",
            "                                                                                ",
            "                                                                                ",
        },
         .legend = Legend(),
         .cursor = zt::CursorAt{50, 13},
     }},
};

// StartedProgram supplies the host and the recorder that the body uses, and WithParamInterface
// adds GetParam to a fixture that does not come from TestWithParam. The class needs no members of
// its own, since what differs between the tests is in the RegionCase.
class ScreenRegion : public zt::StartedProgram, public ::testing::WithParamInterface<RegionCase> {};

// Runs once for each entry of kRegions: it fills the word list, plays the keys while the screens
// are recorded, and then compares one recorded screen. It looks at a recorded shot and not at the
// live screen, because the program may have drawn more by the time RunMenuAsPupil returns.
TEST_P(ScreenRegion, ShowsTheWholeRegion) {
    const RegionCase& k = GetParam();
    // Has to come before the menu runs, so that the list is complete when a key opens a window on
    // it. Counting starts at 1 because the pictures do: the drill and the test screen both show
    // hus1 first. With words at 0 the loop does nothing and the list stays as the fixture left it.
    for (int i = 1; i <= k.words; ++i) zt::AppendPair("hus" + std::to_string(i), "house" + std::to_string(i));
    // The keys are only the way to the region. What happens after the last of them has no
    // influence on the result, as only the read that follows it is looked at.
    zt::RunMenuAsPupil(host, recorder, k.keys);
    // The index used next is the number of keys, so there must be at least one read more than
    // keys: three for Test, which types two. This has to be an ASSERT, which leaves the body;
    // after a failed EXPECT the next line would still index past the end of reads.
    ASSERT_GT(recorder.reads.size(), k.keys.size());
    // Reads count from 0 and each key uses up one, so reads 0 to n - 1 took the n keys and read n
    // is the first one after them. Main is compared at reads[0], Register at reads[1] and Setup at
    // reads[3]. One read too early, at reads[2], Setup would still show the main menu with the bar
    // on its third item. A command that took an extra read on the way would shift the index in the
    // same manner.
    EXPECT_TRUE(zt::ShotShows(recorder.reads[k.keys.size()], k.expect));
}

// ValuesIn takes the size from the array, so a new entry in kRegions becomes a test without a
// change here. The lambda gives each test the name of its entry; without it GoogleTest would
// number them, and an entry put in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenRegion, ::testing::ValuesIn(kRegions),
                         [](const auto& p) { return std::string(p.param.name); });

// The message of a missing documentation file over the main screen: frame in
// yellow (F) and text in white (T) on the colour drawn for it, and the shadow
// darkening what lies under its bottom and right edges.
using PopupRegion = zt::StartedProgram;

// The box covers columns 22 to 58 and rows 11 to 13. Its width of 37 is the 33 cells of the
// message, a blank on either side and the frame. The region compared is larger, columns 20 to 61
// and rows 10 to 14, so it also shows that the main screen around the box is still there.
TEST_F(PopupRegion, ShowsTheWholeRegion) {
    // Comes before the message is shown, because the picture compared below is the one recorded at
    // a wait during that call.
    recorder.Start();
    // The body queues no keys, so the waits of the message come with nothing left to type. The
    // host has to be told before the call that makes them.
    host.ExpectWaitsAfterScript();
    // The braces are part of the text and appear on the screen as they stand; they count among the
    // 33 cells that give the box its width.
    scr::ShowPopupMessage("Fila {ZEPO.DOC} eksisterer ikkje!"_cp);
    // front() on an empty container is undefined, so the test has to stop here if the message
    // never waited.
    ASSERT_FALSE(recorder.waits.empty());
    // The first wait is taken, so whatever is drawn after it does not count. This is a reference
    // into recorder.waits and holds only as long as that container is left alone, which is the
    // case to the end of the test.
    const zt::Shot& shown = recorder.waits.front().screen;
    // Column 23, row 12 is the first cell inside the frame, the blank before "Fila"; the frame
    // itself is at column 22. The background is read from the screen because the picture does not
    // fix it. Held as an int, it is printed as a number if one of the bounds below fails.
    const int colour = scr::BackgroundOf(shown.Attr(23, 12));
    // Black is ruled out. With 0 the mark F would be 0x0E, the same as e, and the box would no
    // longer differ in colour from the screen behind it. The check also catches a box that was not
    // drawn, since the main screen is black at this cell.
    ASSERT_GE(colour, 1);
    // The background has three bits, so 7 is the highest colour; the bit above them makes the text
    // blink on a PC in its usual mode. Within 1 to 7 the casts below lose nothing.
    ASSERT_LE(colour, 7);
    // The plain hex digits are enough as a start: the block letters on blue lie outside this
    // region and the menu bar is on another row, so R, S and B are not needed.
    std::map<char, std::uint8_t> legend = zt::HexOnBlack();
    // For colour 4 the frame is 14 on 4, or 0x4E, and the text 15 on 4, or 0x4F. Both marks use
    // the one background that was read, so each of the seven colours passes, but a single cell of
    // the box in another colour fails. The capital F is a key of its own; the hex digit for white
    // on black is the small f.
    legend['F'] = scr::MakeAttr(14, static_cast<std::uint8_t>(colour));
    // In the picture T also covers the blanks of the message line, between the words and next to
    // the frame, because the background shows there. The sample cell at 23,12 is one of them.
    legend['T'] = scr::MakeAttr(15, static_cast<std::uint8_t>(colour));
    // The bottom line shows where the shadow begins, two columns in from the box's left edge at
    // 22. In the version number, "1.3" at columns 21 to 23 keeps its colour 5, while the "e" at
    // column 24 has turned to 8. The other cells in the shadow are blanks or frame lines that are
    // 8 on the main screen too, so this letter is what gives a missing or shifted shadow away.
    // Unlike in the table above, some blanks on black are marked here. No cursor is given, so none
    // is compared.
    const zt::ScreenExpect expect{
        .left = 20,
        .top = 10,
        .rows = {
            "────┴─┘ │       Zepoe gloser        │ │ F6",
            "┬┬┌───────────────────────────────────┐ F7",
            "┼┼│ Fila {ZEPO.DOC} eksisterer ikkje! │ F8",
            "┴┴└───────────────────────────────────┘ F9",
            " 1.3e │ │                           │ │ F1",
        },
        .marks = {
            "8888888889999999999999999999999999998888ee",
            "88FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF8ee",
            "88FTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTF8ee",
            "88FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF8ee",
            "8555888888888888888888888888888888888888ee",
        },
        .legend = legend,
    };
    EXPECT_TRUE(zt::ShotShows(shown, expect));
}

}  // namespace
