// The command windows, each 52 columns by 14 rows, drawn with their top-left
// corner at column 28, row 2 over the right part of the main screen. Frames are
// dark grey with the title in the ladder bar (light cyan); in the help rows key
// names are yellow and the other words brown.
//
// Colour letters: hex digits, that foreground on black.
#include <array>
#include <cstddef>
#include <string_view>

#include "screen/image_catalogue.h"
#include "screen/image_encoder.h"

namespace scr {
namespace {

// Registering new words: an empty body for the prompts and the word fields.
struct RegisterPicture {
    // Cell i of a row is screen column 28 + i, so the right frame, cell 51, lands in column 79 and
    // column 80 stays outside the picture.
    static constexpr std::size_t width = 52;  // columns 28-79
    // Empty because the colour rows below use only hex digits; a cell on another background would
    // need a letter of its own here.
    static constexpr std::array<image::Ink, 0> inks{};
    // Rows 5-12 are blank in columns 29-78, 50 cells each. The title takes the place of lattice
    // cells one for one: 26 letters from cell 13, with 13 cells on either side, make up the 52.
    static constexpr std::string_view glyphs[] = {
        "┌┬┬┬┬┬┬┬┬┬┬┬┬──────────────────────────┬┬┬┬┬┬┬┬┬┬┬┬┐",  // 2
        "├┼┼┼┼┼┼┼┼┼┼┼┤Registrering av nye gloser├┼┼┼┼┼┼┼┼┼┼┼┤",  // 3
        "├┴┴┴┴┴┴┴┴┴┴┴┴──────────────────────────┴┴┴┴┴┴┴┴┴┴┴┴┤",  // 4
        "│                                                  │",  // 5
        "│                                                  │",  // 6
        "│                                                  │",  // 7
        "│                                                  │",  // 8
        "│                                                  │",  // 9
        "│                                                  │",  // 10
        "│                                                  │",  // 11
        "│                                                  │",  // 12
        "├──────────────────────────────────────────────────┤",  // 13
        "│ Skriv inn ordet på angitt språk. Esc går tilbake │",  // 14
        "└──────────────────────────────────────────────────┘",  // 15
    };
    // One character per cell, in step with the glyph row of the same index. In row 14 Esc is in
    // cells 35-37, columns 63-65, and so are the three e's; rewording that line means moving them.
    // The 8s under the blank body show nothing on spaces, and text put there with PutString brings
    // its own attribute.
    static constexpr std::string_view colours[] = {
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888bbbbbbbbbbbbbbbbbbbbbbbbbb8888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "88666666666666666666666666666666666eee66666666666688",
        "8888888888888888888888888888888888888888888888888888",
    };
};

// Editing words: the Norwegian column, the foreign column (its heading is
// written by the program) and the key help, running down to the bottom frame.
struct EditPicture {
    // The frame splits this into 1 + 20 + 1 + 21 + 1 + 7 + 1 = 52 cells: Norwegian words in
    // columns 29-48, foreign ones in 50-70 and the help in 72-78.
    static constexpr std::size_t width = 52;  // columns 28-79
    static constexpr std::array<image::Ink, 0> inks{};
    // In row 4 the left divider begins with ┬ because the title stands above it, while the right
    // one uses ┼ to join the lattice of row 3. Eight rows, 7-14, are left for words. The help
    // column is seven cells wide and sletter and tilbake fill it, so a longer word would push the
    // frame out of line.
    static constexpr std::string_view glyphs[] = {
        "┌┬┬┬┬┬┬┬┬┬┬┬┬┬───────────────────────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",  // 2
        "├┼┼┼┼┼┼┼┼┼┼┼┼┤Editere gloser i minnet├┼┼┼┼┼┼┼┼┼┼┼┼┼┤",  // 3
        "├┴┴┴┴┴┴┴┴┴┴┴┴┴───────┬───────────────┴┴┴┴┴┴┼┴┴┴┴┴┴┴┤",  // 4
        "│      Norsk         │                     │ Hjelp │",  // 5
        "├────────────────────┼─────────────────────┼───────┤",  // 6
        "│                    │                     │Bruk:↑↓│",  // 7
        "│                    │                     │  Del  │",  // 8
        "│                    │                     │sletter│",  // 9
        "│                    │                     │ glose │",  // 10
        "│                    │                     │ Enter │",  // 11
        "│                    │                     │endrer │",  // 12
        "│                    │                     │Esc går│",  // 13
        "│                    │                     │tilbake│",  // 14
        "└────────────────────┴─────────────────────┴───────┘",  // 15
    };
    // Colours change inside the help rows: in row 7 five 6s cover Bruk: in columns 72-76 and two
    // e's the arrows in 77-78. Row 5 has green 2s only for Norsk and Hjelp; the foreign heading's
    // cells between them are 8, so its writer has to supply the colour.
    static constexpr std::string_view colours[] = {
        "8888888888888888888888888888888888888888888888888888",
        "88888888888888bbbbbbbbbbbbbbbbbbbbbbb888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888222228888888888888888888888888888888882222288",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888866666ee8",
        "8888888888888888888888888888888888888888888888eee888",
        "8888888888888888888888888888888888888888888866666668",
        "8888888888888888888888888888888888888888888886666688",
        "888888888888888888888888888888888888888888888eeeee88",
        "8888888888888888888888888888888888888888888866666688",
        "88888888888888888888888888888888888888888888eee66668",
        "8888888888888888888888888888888888888888888866666668",
        "8888888888888888888888888888888888888888888888888888",
    };
};

// Test options: the three choices (values from column 54), start and back.
struct TestOptionsPicture {
    // The three labels are padded with dots to 15 cells, which puts their colons in column 52.
    // After one blank, a value has columns 54-78, 25 cells, before it meets the frame.
    static constexpr std::size_t width = 52;  // columns 28-79
    static constexpr std::array<image::Ink, 0> inks{};
    // Esc starts one column before the F keys, in 30 instead of 31, so that all key names end in
    // column 32 and the dashes line up in column 35.
    static constexpr std::string_view glyphs[] = {
        "┌┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬─────────────────────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",  // 2
        "├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤Gloseprøve - opsjoner├┼┼┼┼┼┼┼┼┼┼┼┼┼┤",  // 3
        "├┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴─────────────────────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",  // 4
        "│                                                  │",  // 5
        "│  F1  -  Karaktersett..:                          │",  // 6
        "│  F2  -  Prøvetype.....:                          │",  // 7
        "│  F3  -  Rekkefølgje...:                          │",  // 8
        "│                                                  │",  // 9
        "│  F4  -  Starte gloseprøven                       │",  // 10
        "│ Esc  -  Gå tilbake til hovedmeny                 │",  // 11
        "│                                                  │",  // 12
        "├──────────────────────────────────────────────────┤",  // 13
        "│ Trykk F-Tast for å skifte/velge. Esc går tilbake │",  // 14
        "└──────────────────────────────────────────────────┘",  // 15
    };
    // Rows 6-8 share one pattern: two e's for the key, a 7 for the dash and fifteen 2s for the
    // label. The value cells after it have the frame's dark grey until something is written there
    // with its own attribute. In row 14 six e's mark F-Tast in columns 36-41.
    static constexpr std::string_view colours[] = {
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888bbbbbbbbbbbbbbbbbbbbb888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "888ee88788222222222222222888888888888888888888888888",
        "888ee88788222222222222222888888888888888888888888888",
        "888ee88788222222222222222888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "888ee88788222222222222222222888888888888888888888888",
        "88eee88788222222222222222222222222888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "88666666eeeeee666666666666666666666eee66666666666688",
        "8888888888888888888888888888888888888888888888888888",
    };
};

// Saving: the two formats, the file name (written at column 65, row 9) and
// Enter to save.
struct SavePicture {
    // Enter makes the key names up to five cells wide, so the dashes stand in column 37, two
    // further right than in the test options, and the descriptions start in column 40.
    static constexpr std::size_t width = 52;  // columns 28-79
    static constexpr std::array<image::Ink, 0> inks{};
    // In row 9 the label's colon is in column 63. A file name from column 65 has 14 cells, up to
    // column 78; a longer one would write over the frame in column 79.
    static constexpr std::string_view glyphs[] = {
        "┌┬┬┬┬┬┬┬┬┬┬┬┬┬──────────────────────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",  // 2
        "├┼┼┼┼┼┼┼┼┼┼┼┼┤Skrive gloser til disk├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤",  // 3
        "├┴┴┴┴┴┴┴┴┴┴┴┴┴──────────────────────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",  // 4
        "│                                                  │",  // 5
        "│  F1    -  Lagre glosene som ASCII (Tekst) fil    │",  // 6
        "│  F2    -  Lagre glosene i ZEPO-format            │",  // 7
        "│                                                  │",  // 8
        "│  F4    -  Skrive inn nytt filnamn:               │",  // 9
        "│                                                  │",  // 10
        "│  Enter -  Lagrer glosene med valgte opsjoner     │",  // 11
        "│                                                  │",  // 12
        "├──────────────────────────────────────────────────┤",  // 13
        "│ F-tastar skifter opsjonar. Esc går til hovedmeny │",  // 14
        "└──────────────────────────────────────────────────┘",  // 15
    };
    // In row 9 the 2s end at the colon, so the cells of the file name are still 8. Row 14 marks
    // two keys: eight e's for F-tastar in columns 30-37 and three for Esc in 57-59.
    static constexpr std::string_view colours[] = {
        "8888888888888888888888888888888888888888888888888888",
        "88888888888888bbbbbbbbbbbbbbbbbbbbbb8888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "888ee88887882222222222222222222222222222222222288888",
        "888ee88887882222222222222222222222222228888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "888ee88887882222222222222222222222228888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "888eeeee87882222222222222222222222222222222222888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "88eeeeeeee6666666666666666666eee66666666666666666688",
        "8888888888888888888888888888888888888888888888888888",
    };
};

// The information window of F10.
struct InfoPicture {
    // With one blank cell inside each frame edge a line of text has 48 cells, columns 30-77, and
    // the first line, row 6, uses them all.
    static constexpr std::size_t width = 52;  // columns 28-79
    static constexpr std::array<image::Ink, 0> inks{};
    // The body text is complete, with no field to fill in. Row 14 holds its text in columns 48-59,
    // between 19 blanks on either side; a text of another length needs those blanks and its colour
    // cells adjusted, or the right frame moves.
    static constexpr std::string_view glyphs[] = {
        "┌┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬────────────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",  // 2
        "├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤Info om Zepo├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤",  // 3
        "├┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴────────────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",  // 4
        "│                                                  │",  // 5
        "│ ZEPO er eit gloseprogram: det hjelper deg å lære │",  // 6
        "│ ord på eit framandspråk. Du skriv inn gloser,    │",  // 7
        "│ zepoar dei til du kan dei, og tek til slutt ei   │",  // 8
        "│ gloseprøve som gir deg karakter.                 │",  // 9
        "│                                                  │",  // 10
        "│ I hovudmenyen vel du med ↑↓ og Enter, eller du   │",  // 11
        "│ trykkjer F1-F10 beint. Esc går alltid tilbake.   │",  // 12
        "│                                                  │",  // 13
        "│                   Versjon 1.3e                   │",  // 14
        "└──────────────────────────────────────────────────┘",  // 15
    };
    // Body text is cyan, 3, where the other windows have brown help. Row 11 marks the arrows in
    // columns 55-56 and Enter in 61-65. In row 12 the hyphen of F1-F10 stays 3 between the ee and
    // the eee, which sets the two key names apart, and Esc is yellow in columns 53-55.
    static constexpr std::string_view colours[] = {
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888bbbbbbbbbbbb888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8833333333333333333333333333333333333333333333333388",
        "8833333333333333333333333333333333333333333333388888",
        "8833333333333333333333333333333333333333333333338888",
        "8833333333333333333333333333333333888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "883333333333333333333333333ee3333eeeee33333333338888",
        "88333333333ee3eee33333333eee333333333333333333338888",
        "8888888888888888888888888888888888888888888888888888",
        "88888888888888888888bbbbbbbbbbbb88888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
    };
};

// The pictures are passed as types, so their static constexpr members can be read as constants
// while Encode runs during the build. auto leaves the type of each result to Encode.
constexpr auto kRegister = image::Encode<RegisterPicture>();
constexpr auto kEdit = image::Encode<EditPicture>();
constexpr auto kTestOptions = image::Encode<TestOptionsPicture>();
constexpr auto kSave = image::Encode<SavePicture>();
constexpr auto kInfo = image::Encode<InfoPicture>();

}  // namespace

// The pictures and their encoded data are private to the unnamed namespace, so these objects are
// the way to reach them from other files. Without extern a const object here would have internal
// linkage and could not be linked to.
extern const ScreenImage RegisterImage{kRegister.data(), static_cast<int>(kRegister.size())};
// Pointer and length have to come from the same array; one window's data with another's length
// would make a reader stop early or run past the end.
extern const ScreenImage EditImage{kEdit.data(), static_cast<int>(kEdit.size())};
extern const ScreenImage TestOptionsImage{kTestOptions.data(), static_cast<int>(kTestOptions.size())};
extern const ScreenImage SaveImage{kSave.data(), static_cast<int>(kSave.size())};
// The encoded arrays have static storage, so these pointers stay valid for the whole run and
// nothing has to be freed.
extern const ScreenImage InfoImage{kInfo.data(), static_cast<int>(kInfo.size())};

}  // namespace scr
