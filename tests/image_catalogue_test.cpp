/*
 * Checks the stored screen images cell by cell, and the encoder that turns pictures written as
 * text into the byte streams DrawImage reads. An image test fills the screen with a pattern,
 * draws, and reads characters and attributes back; cells that still hold the pattern were not
 * written. That order matters, since a pattern laid afterwards would wipe out the image. Shared
 * helpers check labels, frames and block letters, with columns and rows counted from 1. The
 * encoder is tested at compile time, by its bytes and by drawing a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "extras/setup_menu.h"
#include "platform/cp865.h"
#include "platform/key_codes.h"
#include "screen/image_catalogue.h"
#include "screen/image_encoder.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

using scr::MakeAttr;

constexpr std::uint8_t kFrame = 8;  // every frame is dark grey on black

class ImageCatalogue : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
    }
    // Fills the screen with a character no image uses, so that every cell an
    // image writes shows.
    static void Pattern() { scr::FillRect(1, 1, 80, 25, 0x7F, 1); }
    // Both the character and the attribute must still be those of Pattern(); a change of either
    // counts as written.
    static bool Untouched(int c, int r) { return zt::CharAt(c, r) == 1 && zt::AttrAt(c, r) == 0x7F; }
};

struct Label {
    int column, row;
    const char* text;  // UTF-8
    int attr;          // -1: any
};

// Compares the text in UTF-8 but counts cells in code page 865, where a letter is one byte:
// "Språk:" is 7 bytes in UTF-8 and 6 cells, so from column 3 it ends at column 8.
void ExpectLabels(const Label* labels, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const Label& l = labels[i];
        const std::string cp = cp865::FromUtf8(l.text);
        const int last = l.column + static_cast<int>(cp.size()) - 1;
        EXPECT_EQ(zt::ScreenText(l.column, l.row, last), l.text) << "at " << l.column << "," << l.row;
        if (l.attr < 0) continue;
        for (int c = l.column; c <= last; ++c) {
            // A blank shows no foreground, so its attribute is left out; a test that needs the
            // colour of a blank checks it itself.
            if (zt::CharAt(c, l.row) == ' ') continue;
            EXPECT_EQ(zt::AttrAt(c, l.row), l.attr) << l.text << " at column " << c;
        }
    }
}
// Takes the number of labels from the array, so a table can grow without a count to keep in step.
template <std::size_t N>
void ExpectLabels(const Label (&labels)[N]) {
    ExpectLabels(labels, N);
}

// The ladder bar of a box's first three rows: ┬ / ┼ / ┴ cells on both sides of
// the title, which stands between ┤ and ├. A box whose third row is joined to
// columns below gives that row itself.
void ExpectLadderBar(int left, int top, int right, const char* title, int titleColumn, int titleAttr,
                     const char* thirdRow = nullptr) {
    // Cells, not bytes: a title such as "Gloseprøve - opsjoner" is one byte longer in UTF-8.
    const int n = static_cast<int>(cp865::FromUtf8(title).size());
    const int titleEnd = titleColumn + n - 1;
    // Hovedmeny, in a box from column 28 to 56 with its title at 38 to 46, gives ┼ at 29 to 36, ┤
    // at 37, ├ at 47 and ┼ at 48 to 55.
    std::string row1 = "┌", row2 = "├", row3 = "├";
    for (int c = left + 1; c < right; ++c) {
        // Rows 1 and 3 are plain just over and under the title itself; the cells above and below
        // its ┤ and ├ still have their stubs.
        const bool under = c >= titleColumn && c <= titleEnd;
        row1 += under ? "─" : "┬";
        row3 += under ? "─" : "┴";
    }
    for (int c = left + 1; c < titleColumn - 1; ++c) row2 += "┼";
    row2 += "┤" + std::string(title) + "├";
    for (int c = titleEnd + 2; c < right; ++c) row2 += "┼";
    row1 += "┐";
    row2 += "┤";
    row3 += "┤";
    EXPECT_EQ(zt::ScreenText(left, top, right), row1) << title;
    EXPECT_EQ(zt::ScreenText(left, top + 1, right), row2) << title;
    EXPECT_EQ(zt::ScreenText(left, top + 2, right), thirdRow ? std::string(thirdRow) : row3) << title;
    for (int c = left; c <= right; ++c) {
        EXPECT_EQ(zt::AttrAt(c, top), kFrame) << title << " column " << c;
        const bool inTitle = c >= titleColumn && c <= titleEnd;
        // Blanks inside the title are included, so the whole title must have the colour.
        EXPECT_EQ(zt::AttrAt(c, top + 1), inTitle ? titleAttr : kFrame) << title << " column " << c;
        EXPECT_EQ(zt::AttrAt(c, top + 2), kFrame) << title << " column " << c;
    }
}

// Sides from the row under the ladder bar down, and the bottom edge.
void ExpectSidesAndBottom(int left, int top, int right, int bottom, const char* what) {
    // top is the first row with sides; bottom itself is left to the corner checks below.
    for (int r = top; r < bottom; ++r) {
        // 195 is ├. The whole row is skipped, its right end included, so a test that expects a
        // rule has to check it on its own.
        if (zt::CharAt(left, r) == 195) continue;  // a rule across the box
        EXPECT_EQ(zt::CharAt(left, r), 179) << what << " row " << r;
        EXPECT_EQ(zt::CharAt(right, r), 179) << what << " row " << r;
        EXPECT_EQ(zt::AttrAt(left, r), kFrame) << what << " row " << r;
        EXPECT_EQ(zt::AttrAt(right, r), kFrame) << what << " row " << r;
    }
    EXPECT_EQ(zt::CharAt(left, bottom), 192) << what;
    EXPECT_EQ(zt::CharAt(right, bottom), 217) << what;
    for (int c = left + 1; c < right; ++c) {
        // 193 is ┴; such a cell is passed over, its colour too.
        if (zt::CharAt(c, bottom) == 193) continue;  // a column ends here
        EXPECT_EQ(zt::CharAt(c, bottom), 196) << what << " column " << c;
        EXPECT_EQ(zt::AttrAt(c, bottom), kFrame) << what << " column " << c;
    }
}

void ExpectLadderBox(int left, int top, int right, int bottom, const char* title, int titleColumn,
                     int titleAttr) {
    ExpectLadderBar(left, top, right, title, titleColumn, titleAttr);
    // The bar takes three rows, so the sides begin at top + 3.
    ExpectSidesAndBottom(left, top + 3, right, bottom, title);
}

// Block letters: every stroke of ▒ in the letter colour is followed by a ▌
// shadow in dark grey; nothing else but blanks in the given rectangle, and the
// strokes reach its first and last rows and columns.
void ExpectBlockLetters(int left, int top, int right, int bottom, int letter, int shadow, int background) {
    // The limits start outside the screen, so a rectangle without strokes fails the edge checks
    // instead of passing by chance.
    int minColumn = 99, maxColumn = 0, minRow = 99, maxRow = 0, strokes = 0;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const std::uint8_t ch = zt::CharAt(c, r);
            if (ch == 177) {
                EXPECT_EQ(zt::AttrAt(c, r), letter) << c << "," << r;
                // A stroke may be several cells wide; the shadow is then demanded after the last
                // of them.
                const std::uint8_t next = zt::CharAt(c + 1, r);
                EXPECT_TRUE(next == 177 || next == 221) << "stroke without shadow at " << c << "," << r;
                minColumn = std::min(minColumn, c);
                minRow = std::min(minRow, r);
                maxRow = std::max(maxRow, r);
            } else if (ch == 221) {
                EXPECT_EQ(zt::AttrAt(c, r), shadow) << c << "," << r;
                EXPECT_EQ(zt::CharAt(c - 1, r), 177) << "shadow without stroke at " << c << "," << r;
                // The right edge is taken from the shadows, as the last cell of a letter is a
                // shadow and not a stroke.
                maxColumn = std::max(maxColumn, c);
                // Counts shadows, so a wide stroke counts once in a row.
                ++strokes;
            } else {
                EXPECT_EQ(ch, ' ') << c << "," << r;
                EXPECT_EQ(scr::BackgroundOf(zt::AttrAt(c, r)), background) << c << "," << r;
            }
        }
    }
    EXPECT_EQ(minColumn, left);
    EXPECT_EQ(maxColumn, right);
    EXPECT_EQ(minRow, top);
    EXPECT_EQ(maxRow, bottom);
    EXPECT_GT(strokes, 20);
}

// ---------------------------------------------------------------- main screen

class MainScreenImage : public ImageCatalogue {
protected:
    void SetUp() override {
        ImageCatalogue::SetUp();
        Pattern();
        // Inside this class the plain name MainScreenImage means the fixture, so the image has to
        // be written with scr::.
        scr::DrawImage(scr::MainScreenImage, 1, 2);
    }
};

// Both directions are tested: a cell the image fails to write, and a cell written outside it, such
// as column 80 or row 25.
TEST_F(MainScreenImage, CoversColumns1To79OfRows2To24Only) {
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            const bool inside = r >= 2 && r <= 24 && c <= 79;
            EXPECT_EQ(Untouched(c, r), !inside) << c << "," << r;
        }
    }
}

// Centring rounds to the left: "Editere gloser" has 14 cells, 13 of the 27 are over, 6 go before
// it, and it starts at 29 + 6 = 35.
TEST_F(MainScreenImage, LabelsAtTheirColumnsAndColours) {
    const Label labels[] = {
        {3, 3, "Gloseprogrammet:", 13},
        {3, 14, "Versjonsnummer:", 3},
        {3, 15, "Antall gloser:", 3},
        {3, 16, "Språk:", 3},
        {3, 17, "Kommentar:", 3},
        {3, 20, "Melding:", 3},
        {2, 23, " Hjelp:", 3},
        // the menu items, centred on 27 columns from column 29
        {32, 6, "Registrere nye gloser", 9},
        {35, 7, "Editere gloser", 9},
        {37, 8, "Setup-meny", 9},
        {37, 9, "Gloseprøve", 9},
        {36, 10, "Zepoe gloser", 9},
        {32, 11, "Hente gloser frå disk", 9},
        {31, 12, "Skrive glosene til disk", 9},
        {33, 13, "Avslutte programmet", 9},
    };
    ExpectLabels(labels);
    // The label cells that the MessageLine flash and the HelpLine recolour.
    for (int c = 3; c <= 10; ++c) EXPECT_EQ(zt::AttrAt(c, 20), 3) << c;
    // Column 2 is the blank before "Hjelp:", which ExpectLabels passes over; here it needs the
    // colour too.
    for (int c = 2; c <= 8; ++c) EXPECT_EQ(zt::AttrAt(c, 23), 3) << c;
}

TEST_F(MainScreenImage, FunctionKeyList) {
    const char* descriptions[] = {"Sjå ZEPO.DOC", "Lagre gloser", "Hente gloser", "Fjern glosene",
                                  "Reg. gloser",  "Edit. gloser", "Zepoe gloser", "Gloseprøve",
                                  "DosShell",     "Info om Zepo"};
    for (int i = 0; i < 10; ++i) {
        const int row = 5 + i;
        const std::string key = "F" + std::to_string(i + 1);
        // The key is padded to four cells, so "F1" and "F10" are read in the same way and the
        // cells up to the dash are shown to be blank.
        EXPECT_EQ(zt::ScreenText(60, row, 63), key + std::string(4 - key.size(), ' '));
        EXPECT_EQ(zt::AttrAt(60, row), 14);
        EXPECT_EQ(zt::AttrAt(61, row), 14);
        EXPECT_EQ(zt::ScreenText(64, row, 64), "-");
        EXPECT_EQ(zt::AttrAt(64, row), 7);
        // The descriptions stand in the order of the keys: F1 is on row 5 and F10 on row 14, the
        // last one above the frame.
        const Label d{66, row, descriptions[i], 2};
        ExpectLabels(&d, 1);
    }
}

TEST_F(MainScreenImage, BoxesWithTheirLadderBars) {
    ExpectLadderBox(28, 2, 56, 15, "Hovedmeny", 38, 11);
    ExpectLadderBox(58, 2, 79, 15, "F-Tastar", 65, 11);
    struct Corner {
        int column, row;
        const char* glyph;
    } const corners[] = {
        // logo box and the narrow box sharing its column 24
        {1, 2, "┌"}, {24, 2, "┬"}, {26, 2, "┐"}, {1, 10, "└"}, {24, 10, "┴"}, {26, 10, "┘"},
        {24, 6, "│"}, {26, 6, "│"},
        // StatusPanel: narrow, then widening at row 16 to column 52
        {1, 11, "┌"}, {26, 11, "┐"}, {11, 11, "─"}, {10, 12, "┤"}, {15, 12, "├"}, {26, 12, "┤"},
        {1, 16, "│"}, {26, 15, "│"}, {26, 16, "└"}, {40, 16, "─"}, {52, 16, "┐"}, {52, 17, "│"},
        {1, 18, "└"}, {52, 18, "┘"},
        // MessageLine and HelpLine boxes
        {1, 19, "┌"}, {52, 19, "┐"}, {1, 20, "│"}, {52, 20, "│"}, {1, 21, "└"}, {52, 21, "┘"},
        {1, 22, "┌"}, {52, 22, "┐"}, {1, 23, "│"}, {52, 23, "│"}, {1, 24, "└"}, {52, 24, "┘"},
        // lower-right box
        {54, 16, "┌"}, {79, 16, "┐"}, {54, 20, "│"}, {79, 20, "│"}, {54, 24, "└"}, {79, 24, "┘"},
    };
    for (const Corner& k : corners) {
        // With the same first and last column, ScreenText gives a single cell as UTF-8, ready to
        // compare with the glyph.
        EXPECT_EQ(zt::ScreenText(k.column, k.row, k.column), k.glyph) << k.column << "," << k.row;
        EXPECT_EQ(zt::AttrAt(k.column, k.row), kFrame) << k.column << "," << k.row;
    }
    EXPECT_EQ(zt::ScreenText(11, 12, 14), "Info");
    EXPECT_EQ(zt::AttrAt(11, 12), 11);
}

TEST_F(MainScreenImage, LiveFieldsAreBlankInTheImage) {
    // Each field runs up to the frame: to column 25 in the narrow part of the panel, to 51 where
    // the box ends at 52. Text left here by the image would show beside a shorter value.
    EXPECT_EQ(zt::ScreenText(18, 14, 25), std::string(8, ' '));  // version
    EXPECT_EQ(zt::ScreenText(17, 15, 25), std::string(9, ' '));  // word count
    EXPECT_EQ(zt::ScreenText(10, 16, 25), std::string(16, ' '));  // language
    EXPECT_EQ(zt::ScreenText(14, 17, 51), std::string(38, ' '));  // comment
    EXPECT_EQ(zt::ScreenText(11, 20, 51), std::string(41, ' '));  // MessageLine
    EXPECT_EQ(zt::ScreenText(9, 23, 51), std::string(43, ' '));  // HelpLine
    // The menu bar recolours 25 cells from column 30: no frame inside it.
    for (int r = 6; r <= 13; ++r)
        for (int c = 30; c <= 54; ++c) EXPECT_EQ(zt::AttrAt(c, r), 9) << c << "," << r;
}

TEST_F(MainScreenImage, NameInBlockLettersAndTheLinesLeftToUs) {
    ExpectBlockLetters(2, 4, 23, 8, 13, 8, 0);
    ExpectBlockLetters(56, 17, 77, 21, MakeAttr(12, 1), MakeAttr(8, 1), 1);
    for (int r = 17; r <= 21; ++r) {
        // The blue reaches one column further than the letters on either side, to 55 and 78.
        EXPECT_EQ(scr::BackgroundOf(zt::AttrAt(55, r)), 1) << r;
        EXPECT_EQ(scr::BackgroundOf(zt::AttrAt(78, r)), 1) << r;
    }
    // Seven letters down column 25 of the narrow box, in cyan.
    for (int r = 3; r <= 9; ++r) {
        // The wording is left open; just presence and colour are demanded.
        EXPECT_NE(zt::CharAt(25, r), ' ') << r;
        EXPECT_EQ(zt::AttrAt(25, r), 3) << r;
    }
    // The logo's motto and the credit line: red text within their columns.
    struct Line {
        int left, right, row;
    } const lines[] = {{2, 23, 9}, {56, 78, 23}};
    for (const Line& l : lines) {
        int written = 0;
        for (int c = l.left; c <= l.right; ++c) {
            if (zt::CharAt(c, l.row) == ' ') continue;
            ++written;
            EXPECT_EQ(zt::AttrAt(c, l.row), 4) << c << "," << l.row;
        }
        // More than ten characters must be there, or the colour check would pass on an empty line.
        EXPECT_GT(written, 10) << l.row;
    }
}

// ---------------------------------------------------------------- windows

struct WindowCase {
    // Also the last part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const scr::ScreenImage* image;
    const char* title;
    int titleColumn;
    const char* help;  // row 14, from column 30; null when the body reaches row 14
};

// A help text has to be 48 cells long, since with a blank at either end it fills columns 29 to 78.
const WindowCase kWindows[] = {
    {"Register", &scr::RegisterImage, "Registrering av nye gloser", 41,
     "Skriv inn ordet på angitt språk. Esc går tilbake"},
    {"Edit", &scr::EditImage, "Editere gloser i minnet", 42, nullptr},
    {"Setup", &extras::SetupImage, "SetUp", 50, "Bruk F-tastar for å skifte opsj. Esc går tilbake"},
    {"TestOptions", &scr::TestOptionsImage, "Gloseprøve - opsjoner", 44,
     "Trykk F-Tast for å skifte/velge. Esc går tilbake"},
    {"Save", &scr::SaveImage, "Skrive gloser til disk", 42, "F-tastar skifter opsjonar. Esc går til hovedmeny"},
    {"Info", &scr::InfoImage, "Info om Zepo", 47, nullptr},
};

// Runs its tests once for every window of kWindows, with the image already drawn at its place.
class WindowImage : public ImageCatalogue, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        ImageCatalogue::SetUp();
        Pattern();
        scr::DrawImage(*GetParam().image, 28, 2);
    }
    void TestBody() override {}
};

TEST_P(WindowImage, CoversColumns28To79OfRows2To15Only) {
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            const bool inside = r >= 2 && r <= 15 && c >= 28 && c <= 79;
            EXPECT_EQ(Untouched(c, r), !inside) << c << "," << r;
        }
    }
}

TEST_P(WindowImage, FrameTitleAndHelpRow) {
    const WindowCase& w = GetParam();
    if (std::string_view(w.name) == "Edit") {
        // The column lines at 49 and 71 begin in the bar's third row. 49 lies under the title, so
        // it is ┬; 71 is met by a stub from above and becomes ┼.
        ExpectLadderBar(28, 2, 79, w.title, w.titleColumn, 11,
                        "├┴┴┴┴┴┴┴┴┴┴┴┴┴───────┬───────────────┴┴┴┴┴┴┼┴┴┴┴┴┴┴┤");
    } else {
        ExpectLadderBar(28, 2, 79, w.title, w.titleColumn, 11);
    }
    // The rule on row 13 is skipped by this helper and checked in full further down.
    ExpectSidesAndBottom(28, 5, 79, 15, w.name);
    if (w.help == nullptr) {
        EXPECT_EQ(zt::CharAt(28, 13), 179) << "no rule above row 14";
        return;
    }
    std::string rule = "├";
    for (int c = 29; c < 79; ++c) rule += "─";
    EXPECT_EQ(zt::ScreenText(28, 13, 79), rule + "┤");
    EXPECT_EQ(zt::ScreenText(29, 14, 78), " " + std::string(w.help) + " ");
    // Key names in yellow, every other word in brown.
    const std::string help = cp865::FromUtf8(w.help);
    // One letter for each cell of the help: 6 for brown, e for yellow. The key names are then
    // written over with e, so "Esc går" becomes eee6666.
    std::string keys(help.size(), '6');
    for (std::string_view key : {"Esc", "F-tastar", "F-Tast"}) {
        const std::size_t at = help.find(key);
        if (at != std::string::npos) keys.replace(at, key.size(), key.size(), 'e');
    }
    // Makes sure that one of the names was found; otherwise the loop below would demand brown
    // throughout and test no yellow.
    EXPECT_NE(keys.find('e'), std::string::npos);
    for (std::size_t i = 0; i < help.size(); ++i) {
        if (help[i] == ' ') continue;
        const int column = 30 + static_cast<int>(i);
        EXPECT_EQ(zt::AttrAt(column, 14), keys[i] == 'e' ? 14 : 6) << w.name << " column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(All, WindowImage, ::testing::ValuesIn(kWindows),
                         [](const auto& p) { return std::string(p.param.name); });

class WindowBody : public ImageCatalogue {
protected:
    void Draw(const scr::ScreenImage& image) {
        Pattern();
        scr::DrawImage(image, 28, 2);
    }
    // Rows 5-12 inside the frame hold nothing but blanks.
    static void ExpectEmptyRows(int from, int to) {
        for (int r = from; r <= to; ++r) EXPECT_EQ(zt::ScreenText(29, r, 78), std::string(50, ' ')) << r;
    }
};

TEST_F(WindowBody, RegisterIsEmpty) {
    Draw(scr::RegisterImage);
    ExpectEmptyRows(5, 12);
}

TEST_F(WindowBody, SetupKeysAndLabels) {
    Draw(extras::SetupImage);
    // Each setting of the table on its row; every other row of the body empty.
    for (int row = 5; row <= 12; ++row) {
        // The expected labels come from the program's own settings table, so image and table
        // cannot drift apart unnoticed.
        const extras::SetupSetting* setting = nullptr;
        for (const extras::SetupSetting& s : extras::kSetupSettings) {
            if (s.row == row) setting = &s;
        }
        if (setting == nullptr) {
            ExpectEmptyRows(row, row);
            continue;
        }
        // The scan codes are taken to be consecutive: ScanF1 + 2 gives 3 and so "F3".
        const std::string key = "F" + std::to_string(setting->scan - plat::ScanF1 + 1);
        // Kept in a string of its own, like key, because parts holds bare pointers to the text
        // while it is checked.
        const std::string label(setting->label);
        const Label parts[] = {{30, row, key.c_str(), 14}, {33, row, "-", 7}, {35, row, label.c_str(), 3}};
        ExpectLabels(parts);
        // Nothing stands where the value goes.
        const int end = 35 + static_cast<int>(cp865::FromUtf8(label).size());
        // end is the first cell after the label; the value stands one blank further on. A label of
        // 10 cells gives end 45 and column 46.
        EXPECT_EQ(setting->column, end + 1) << row;
        EXPECT_EQ(zt::ScreenText(end, row, 78), std::string(static_cast<std::size_t>(79 - end), ' ')) << row;
    }
}

TEST_F(WindowBody, TestOptionsKeysAndLabels) {
    Draw(scr::TestOptionsImage);
    const Label labels[] = {
        {31, 6, "F1", 14}, {35, 6, "-", 7}, {38, 6, "Karaktersett..:", 2},
        {31, 7, "F2", 14}, {35, 7, "-", 7}, {38, 7, "Prøvetype.....:", 2},
        {31, 8, "F3", 14}, {35, 8, "-", 7}, {38, 8, "Rekkefølgje...:", 2},
        {31, 10, "F4", 14}, {35, 10, "-", 7}, {38, 10, "Starte gloseprøven", 2},
        {30, 11, "Esc", 14}, {35, 11, "-", 7}, {38, 11, "Gå tilbake til hovedmeny", 2},
    };
    ExpectLabels(labels);
    // The labels end at column 52, so the values can begin at 53.
    for (int row = 6; row <= 8; ++row) EXPECT_EQ(zt::ScreenText(53, row, 78), std::string(26, ' ')) << row;
    ExpectEmptyRows(9, 9);
}

// Rows 6 and 9 are checked twice: as a whole line in whatever colour, which fixes the gaps between
// the parts, and then part by part for the colours.
TEST_F(WindowBody, SaveKeysAndLabels) {
    Draw(scr::SaveImage);
    const Label labels[] = {
        {31, 6, "F1    -  Lagre glosene som ASCII (Tekst) fil", -1},
        {31, 7, "F2", 14}, {37, 7, "-", 7}, {40, 7, "Lagre glosene i ZEPO-format", 2},
        {31, 9, "F4    -  Skrive inn nytt filnamn:", -1},
        {31, 11, "Enter", 14}, {37, 11, "-", 7}, {40, 11, "Lagrer glosene med valgte opsjoner", 2},
        {31, 6, "F1", 14}, {37, 6, "-", 7}, {40, 6, "Lagre glosene som ASCII (Tekst) fil", 2},
        {31, 9, "F4", 14}, {37, 9, "-", 7}, {40, 9, "Skrive inn nytt filnamn:", 2},
    };
    ExpectLabels(labels);
    EXPECT_EQ(zt::ScreenText(64, 9, 78), std::string(15, ' '));  // the file name's place
}

TEST_F(WindowBody, EditColumnsRunDownToTheBottomFrame) {
    Draw(scr::EditImage);
    const Label labels[] = {{35, 5, "Norsk", 2}, {73, 5, "Hjelp", 2}};
    ExpectLabels(labels);
    EXPECT_EQ(zt::ScreenText(50, 5, 70), std::string(21, ' '));  // the language heading's place
    std::string rule = "├";
    for (int c = 29; c < 79; ++c) rule += (c == 49 || c == 71) ? "┼" : "─";
    EXPECT_EQ(zt::ScreenText(28, 6, 79), rule + "┤");
    for (int r = 7; r <= 14; ++r) {
        for (int c : {28, 49, 71, 79}) EXPECT_EQ(zt::CharAt(c, r), 179) << c << "," << r;
        EXPECT_EQ(zt::ScreenText(29, r, 48), std::string(20, ' ')) << r;
        EXPECT_EQ(zt::ScreenText(50, r, 70), std::string(21, ' ')) << r;
    }
    std::string bottom = "└";
    for (int c = 29; c < 79; ++c) bottom += (c == 49 || c == 71) ? "┴" : "─";
    EXPECT_EQ(zt::ScreenText(28, 15, 79), bottom + "┘");
    // The key help, one word per row in columns 72-78.
    // The arrows read back as their code points 24 and 25.
    const char* words[] = {"Bruk:\x18\x19", "Del", "sletter", "glose", "Enter", "endrer", "Esc går", "tilbake"};
    for (int i = 0; i < 8; ++i) {
        const int row = 7 + i;
        // The words start at different columns, "Del" at 74 and "Enter" at 73, so the blanks
        // around them are cut off before comparing.
        std::string shown = zt::ScreenText(72, row, 78);
        const std::size_t first = shown.find_first_not_of(' ');
        const std::size_t last = shown.find_last_not_of(' ');
        EXPECT_EQ(shown.substr(first, last - first + 1), words[i]) << row;
    }
    // "Bruk:" fills columns 72 to 76, which leaves the last two cells for the arrows.
    EXPECT_EQ(zt::CharAt(77, 7), 24);
    EXPECT_EQ(zt::CharAt(78, 7), 25);
    EXPECT_EQ(zt::AttrAt(77, 7), 14);
    EXPECT_EQ(zt::AttrAt(78, 7), 14);
    EXPECT_EQ(zt::AttrAt(72, 7), 6);  // "Bruk:"
    EXPECT_EQ(zt::AttrAt(74, 8), 14);  // "Del"
    EXPECT_EQ(zt::AttrAt(72, 9), 6);  // "sletter"
    EXPECT_EQ(zt::AttrAt(73, 11), 14);  // "Enter"
    EXPECT_EQ(zt::AttrAt(72, 13), 14);  // "Esc"
    EXPECT_EQ(zt::AttrAt(76, 13), 6);  // "går"
}

// Looks for a few words the window must contain; the rest of the wording can change without
// breaking the test.
TEST_F(WindowBody, InfoTellsWhatTheProgramIsItsVersionAndKeys) {
    Draw(scr::InfoImage);
    std::string text;
    for (int r = 5; r <= 14; ++r) {
        EXPECT_EQ(zt::CharAt(29, r), ' ') << "a margin inside the frame, row " << r;
        // The line break after each row keeps a word from being matched across two rows.
        text += zt::ScreenText(30, r, 78) + "\n";
    }
    EXPECT_NE(text.find("ZEPO"), std::string::npos);
    EXPECT_NE(text.find("1.3e"), std::string::npos);
    EXPECT_NE(text.find("Esc"), std::string::npos);
    EXPECT_NE(text.find("Enter"), std::string::npos);
}

// ---------------------------------------------------------------- test and drill screens

struct Glyph {
    int column, row;
    const char* glyph;
};

// The cells listed share the one frame colour, so a Glyph carries no attribute.
void ExpectGlyphs(const Glyph* glyphs, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const Glyph& g = glyphs[i];
        EXPECT_EQ(zt::ScreenText(g.column, g.row, g.column), g.glyph) << g.column << "," << g.row;
        EXPECT_EQ(zt::AttrAt(g.column, g.row), kFrame) << g.column << "," << g.row;
    }
}
template <std::size_t N>
void ExpectGlyphs(const Glyph (&glyphs)[N]) {
    ExpectGlyphs(glyphs, N);
}

// Compares the characters; the colours of the blanks are not looked at.
void ExpectBlank(int left, int row, int right) {
    EXPECT_EQ(zt::ScreenText(left, row, right), std::string(static_cast<std::size_t>(right - left + 1), ' '))
        << "columns " << left << "-" << right << " of row " << row;
}

class FullScreenImage : public ImageCatalogue {
protected:
    void Draw(const scr::ScreenImage& image, int row) {
        Pattern();
        scr::DrawImage(image, 1, row);
    }
    static void ExpectCovers(int left, int top, int right, int bottom) {
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) {
                const bool inside = r >= top && r <= bottom && c >= left && c <= right;
                EXPECT_EQ(Untouched(c, r), !inside) << c << "," << r;
            }
    }
    // The title panel: blue exactly over its columns, block letters inside it.
    static void ExpectTitlePanel(int left, int top, int right, int bottom) {
        ExpectBlockLetters(left, top, right, bottom, MakeAttr(12, 1), MakeAttr(8, 1), 1);
        for (int r = top; r <= bottom; ++r) {
            EXPECT_EQ(scr::BackgroundOf(zt::AttrAt(left - 1, r)), 0) << r;
            // An image may end at the panel's edge, as the drill screen does at column 72. The
            // cell beside it then still holds the pattern, whose background is 7 and not black.
            if (!Untouched(right + 1, r)) {
                EXPECT_EQ(scr::BackgroundOf(zt::AttrAt(right + 1, r)), 0) << r;
            }
        }
    }
};

TEST_F(FullScreenImage, TestScreenLayout) {
    Draw(scr::TestImage, 2);
    ExpectCovers(1, 3, 72, 22);  // the first row, row 2, is skipped by a new line
    ExpectTitlePanel(13, 3, 67, 7);
    const Glyph frame[] = {
        {8, 10, "╔"}, {47, 10, "╤"}, {72, 10, "╗"}, {8, 11, "║"}, {47, 11, "│"}, {72, 11, "║"},
        {8, 12, "╟"}, {30, 12, "─"}, {47, 12, "┼"}, {60, 12, "─"}, {72, 12, "╢"},
        {8, 13, "║"}, {47, 13, "│"}, {72, 13, "║"}, {8, 14, "╚"}, {30, 14, "═"}, {47, 14, "╧"}, {72, 14, "╝"},
        {8, 16, "┌"}, {72, 16, "┐"}, {8, 19, "│"}, {72, 19, "│"}, {8, 22, "└"}, {40, 22, "─"}, {72, 22, "┘"},
    };
    ExpectGlyphs(frame);
    const Label labels[] = {
        {11, 11, "Glosa på", 6},
        {22, 11, "----------------------->", 7},
        {11, 13, "Skriv inn glosa på", 6},
        {32, 13, "------------->", 7},
        {10, 17, "Antal gloser besvart.:", 3},
        {41, 17, "Karakter:", 3},
        {10, 18, "Antal rette svar.....:", 3},
        {10, 19, "Prosent rett svar....:", 3},
        {39, 19, "%", 2},
        {10, 21, "Antal gloser igjen...:", 3},
    };
    ExpectLabels(labels);
    // Where the program writes: question and answer, the right answer, the
    // statistics and the grade figures.
    ExpectBlank(48, 11, 71);
    ExpectBlank(48, 13, 71);
    ExpectBlank(1, 15, 72);
    for (int r : {17, 18, 21}) ExpectBlank(33, r, 40);
    // This field is two columns shorter because the % stands at column 39.
    ExpectBlank(33, 19, 38);
    ExpectBlank(9, 20, 71);
    for (int r = 18; r <= 21; ++r) ExpectBlank(50, r, 71);
    ExpectBlank(50, 17, 71);
}

TEST_F(FullScreenImage, DrillScreenLayout) {
    // Drawn from row 3, yet its first written row is 4, one lower, as on the test screen.
    Draw(scr::DrillImage, 3);
    ExpectCovers(1, 4, 72, 20);
    ExpectTitlePanel(9, 4, 72, 8);
    const Glyph frame[] = {
        {20, 11, "┌"}, {30, 11, "─"}, {40, 11, "┬"}, {60, 11, "┐"},
        {20, 12, "│"}, {40, 12, "│"}, {60, 12, "│"},
        {9, 13, "╔"}, {15, 13, "═"}, {20, 13, "╧"}, {40, 13, "╪"}, {60, 13, "╧"}, {72, 13, "╗"},
        {9, 14, "║"}, {40, 14, "╪"}, {72, 14, "║"},
        {9, 15, "╚"}, {40, 15, "╧"}, {50, 15, "═"}, {72, 15, "╝"},
        {9, 18, "┌"}, {72, 18, "┐"}, {9, 19, "│"}, {72, 19, "│"}, {9, 20, "└"}, {72, 20, "┘"},
    };
    ExpectGlyphs(frame);
    const Label labels[] = {
        {31, 12, "Norsk", 3},
        {11, 19, "Bruk \x18\x19 for å bla gjennom glosene.Trykk Esc for å gå tilbake", -1},
    };
    ExpectLabels(labels);
    // Keys and arrows in yellow, the rest of the help in brown.
    for (int c = 11; c <= 70; ++c) {
        // The help starts at column 11, so after "Bruk " the arrows stand at 16 and 17, and Esc at
        // 51 to 53.
        const bool key = c == 16 || c == 17 || (c >= 51 && c <= 53);
        if (zt::CharAt(c, 19) == ' ') continue;
        EXPECT_EQ(zt::AttrAt(c, 19), key ? 14 : 6) << c;
    }
    EXPECT_EQ(zt::ScreenText(51, 19, 53), "Esc");
    ExpectBlank(41, 12, 59);  // the language heading
    ExpectBlank(10, 14, 39);  // the word row
    ExpectBlank(41, 14, 71);
}

// ---------------------------------------------------------------- the encoder

struct SmallPicture {
    // A picture has two text layers with one letter for each cell: glyphs and colours. In the
    // colour layer a hex digit is a foreground on black, so 3 is cyan and e is 14; other letters
    // are looked up in inks.
    static constexpr std::size_t width = 9;
    static constexpr std::array<scr::image::Ink, 0> inks{};
    static constexpr std::string_view glyphs[] = {"ab   ▒▒▒▒"};
    static constexpr std::string_view colours[] = {"33333eeee"};
};

struct CodedPicture {
    static constexpr std::size_t width = 6;
    // B: blinking white on red; W: white on red; G: green on blue
    static constexpr std::array<scr::image::Ink, 3> inks{{{'B', 15, 4, true}, {'W', 15, 4}, {'G', 2, 1}}};
    static constexpr std::string_view glyphs[] = {"↑↓ab·!", "", "xxxxxx", "GGG   "};
    // The last row keeps green and changes the background alone; its blanks are coloured as well,
    // as G gives them blue.
    static constexpr std::string_view colours[] = {"eeBBWW", "", "GGGGGG", "222GGG"};
};

// A faulty picture is no constant expression, so it cannot be encoded: the
// build of the image stops. Each of these differs from a good one in one thing.
template <class Picture>
concept Encodes = requires { typename std::integral_constant<std::size_t, scr::image::EncodedLength<Picture>()>; };

// A string_view cannot be a template value in C++20, so the layers are passed as references to
// constants with static storage.
template <std::size_t Width, std::string_view const& Glyphs, std::string_view const& Colours>
struct OneRow {
    static constexpr std::size_t width = Width;
    static constexpr std::array<scr::image::Ink, 1> inks{{{'W', 15, 4}}};
    static constexpr std::string_view glyphs[] = {Glyphs};
    static constexpr std::string_view colours[] = {Colours};
};
constexpr std::string_view kAb = "ab", kAbc = "abc", kEuro = "a€", kBoxes = "┌┐";
constexpr std::string_view kInk3 = "33", kInkW = "3W", kInk3Z = "3Z", kInkShort = "3", kInkLong = "333";
// These three must encode; without them the refusals below could come from a fault in OneRow
// itself.
static_assert(Encodes<OneRow<2, kAb, kInk3>>);
static_assert(Encodes<OneRow<2, kAb, kInkW>>);
static_assert(Encodes<OneRow<2, kBoxes, kInk3>>);    // two cells, six bytes of UTF-8
// Both layers are three cells long, so the width is the one thing wrong.
static_assert(!Encodes<OneRow<2, kAbc, kInkLong>>);  // a row wider than the picture
static_assert(!Encodes<OneRow<3, kAb, kInk3>>);      // or narrower
static_assert(!Encodes<OneRow<2, kAb, kInk3Z>>);     // a colour letter without an ink
static_assert(!Encodes<OneRow<2, kEuro, kInk3>>);    // a glyph outside the code page
static_assert(!Encodes<OneRow<2, kAb, kInkShort>>);  // colour layer shorter than the glyphs
static_assert(!Encodes<OneRow<2, kAb, kInkLong>>);   // or longer

TEST(ImageEncoder, StreamOfASmallPicture) {
    constexpr auto small = scr::image::Encode<SmallPicture>();
    // Three blanks become 25, 2 and four ▒ become 26, 3, 177: the count in a run is one less than
    // its length. The blanks have the colour of a and b, so no colour code stands before them.
    const std::vector<std::uint8_t> expected = {3, 'a', 'b', 25, 2, 14, 26, 3, 177};
    EXPECT_EQ(std::vector<std::uint8_t>(small.begin(), small.end()), expected);

    constexpr auto coded = scr::image::Encode<CodedPicture>();
    // As plain bytes 24 ends a row and 25 opens a run of blanks, so the two arrows go in as runs
    // of one, with count 0. Three G stay plain, as a run would also take three bytes, while six x
    // become 26, 5, 'x'.
    const std::vector<std::uint8_t> codedExpected = {
        14, 26, 0, 24, 26, 0, 25,  // arrows only go in as runs
        15, 20, 27, 'a', 'b',      // white on red, blinking
        15, 0xFA, '!',             // a foreground code ends the blink
        24, 24,                    // an empty row writes nothing
        2, 17, 26, 5, 'x',         // green on blue
        24, 16, 'G', 'G', 'G',     // only the background changes
        17, 25, 2,
    };
    EXPECT_EQ(std::vector<std::uint8_t>(coded.begin(), coded.end()), codedExpected);
}

TEST_F(ImageCatalogue, EncodedPictureDrawsAsAuthored) {
    Pattern();
    constexpr auto coded = scr::image::Encode<CodedPicture>();
    scr::DrawImage(coded.data(), 40, 10, static_cast<int>(coded.size()));
    // 0xCF is blink (0x80), red background (4 * 16) and white (15); without the blink it is 0x4F.
    const struct {
        int column, row, ch, attr;
    } cells[] = {
        {40, 10, 24, 14}, {41, 10, 25, 14}, {42, 10, 'a', 0xCF}, {43, 10, 'b', 0xCF}, {44, 10, 0xFA, 0x4F},
        {45, 10, '!', 0x4F}, {40, 12, 'x', 0x12}, {45, 12, 'x', 0x12}, {40, 13, 'G', 0x02}, {42, 13, 'G', 0x02},
        {43, 13, ' ', 0x12}, {45, 13, ' ', 0x12},
    };
    for (const auto& k : cells) {
        EXPECT_EQ(zt::CharAt(k.column, k.row), k.ch) << k.column << "," << k.row;
        EXPECT_EQ(zt::AttrAt(k.column, k.row), k.attr) << k.column << "," << k.row;
    }
    // An empty row moves down a line and leaves what was there.
    for (int c = 40; c <= 45; ++c) EXPECT_TRUE(Untouched(c, 11)) << c;
    EXPECT_TRUE(Untouched(46, 10));
    // Rows must start back at column 40, so the cell to the left stays untouched.
    EXPECT_TRUE(Untouched(39, 12));
}

}  // namespace
