#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp865.h"
#include "screen/image_catalogue.h"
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
    static bool Untouched(int c, int r) { return zt::CharAt(c, r) == 1 && zt::AttrAt(c, r) == 0x7F; }
};

struct Label {
    int column, row;
    const char* text;  // UTF-8
    int attr;          // -1: any
};

void ExpectLabels(const Label* labels, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const Label& l = labels[i];
        const std::string cp = cp865::FromUtf8(l.text);
        const int last = l.column + static_cast<int>(cp.size()) - 1;
        EXPECT_EQ(zt::ScreenText(l.column, l.row, last), l.text) << "at " << l.column << "," << l.row;
        if (l.attr < 0) continue;
        for (int c = l.column; c <= last; ++c) {
            if (zt::CharAt(c, l.row) == ' ') continue;
            EXPECT_EQ(zt::AttrAt(c, l.row), l.attr) << l.text << " at column " << c;
        }
    }
}
template <std::size_t N>
void ExpectLabels(const Label (&labels)[N]) {
    ExpectLabels(labels, N);
}

// A box of single lines whose first three rows are the ladder bar around its
// title: ┬ / ┼ / ┴ cells on both sides, the title between ┤ and ├.
void ExpectLadderBox(int left, int top, int right, int bottom, const char* title, int titleColumn,
                     int titleAttr) {
    const int n = static_cast<int>(cp865::FromUtf8(title).size());
    const int titleEnd = titleColumn + n - 1;
    std::string row1 = "┌", row3 = "├", row2 = "├";
    for (int c = left + 1; c < right; ++c) {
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
    EXPECT_EQ(zt::ScreenText(left, top + 2, right), row3) << title;
    for (int c = left; c <= right; ++c) {
        EXPECT_EQ(zt::AttrAt(c, top), kFrame) << title << " column " << c;
        const bool inTitle = c >= titleColumn && c <= titleEnd;
        EXPECT_EQ(zt::AttrAt(c, top + 1), inTitle ? titleAttr : kFrame) << title << " column " << c;
    }
    for (int r = top + 3; r < bottom; ++r) {
        EXPECT_EQ(zt::CharAt(left, r), 179) << title << " row " << r;
        EXPECT_EQ(zt::CharAt(right, r), 179) << title << " row " << r;
    }
    EXPECT_EQ(zt::CharAt(left, bottom), 192) << title;
    EXPECT_EQ(zt::CharAt(right, bottom), 217) << title;
    for (int c = left + 1; c < right; ++c) EXPECT_EQ(zt::CharAt(c, bottom), 196) << title << " column " << c;
}

// Block letters: every stroke of ▒ in the letter colour is followed by a ▌
// shadow in dark grey; nothing else but blanks in the given rectangle, and the
// strokes reach its first and last rows and columns.
void ExpectBlockLetters(int left, int top, int right, int bottom, int letter, int shadow, int background) {
    int minColumn = 99, maxColumn = 0, minRow = 99, maxRow = 0, strokes = 0;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const std::uint8_t ch = zt::CharAt(c, r);
            if (ch == 177) {
                EXPECT_EQ(zt::AttrAt(c, r), letter) << c << "," << r;
                const std::uint8_t next = zt::CharAt(c + 1, r);
                EXPECT_TRUE(next == 177 || next == 221) << "stroke without shadow at " << c << "," << r;
                minColumn = std::min(minColumn, c);
                minRow = std::min(minRow, r);
                maxRow = std::max(maxRow, r);
            } else if (ch == 221) {
                EXPECT_EQ(zt::AttrAt(c, r), shadow) << c << "," << r;
                EXPECT_EQ(zt::CharAt(c - 1, r), 177) << "shadow without stroke at " << c << "," << r;
                maxColumn = std::max(maxColumn, c);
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
        scr::DrawImage(scr::MainScreenImage, 1, 2);
    }
};

TEST_F(MainScreenImage, CoversColumns1To79OfRows2To24Only) {
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            const bool inside = r >= 2 && r <= 24 && c <= 79;
            EXPECT_EQ(Untouched(c, r), !inside) << c << "," << r;
        }
    }
}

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
    for (int c = 2; c <= 8; ++c) EXPECT_EQ(zt::AttrAt(c, 23), 3) << c;
}

TEST_F(MainScreenImage, FunctionKeyList) {
    const char* descriptions[] = {"Sjå ZEPO.DOC", "Lagre gloser", "Hente gloser", "Fjern glosene",
                                  "Reg. gloser",  "Edit. gloser", "Zepoe gloser", "Gloseprøve",
                                  "DosShell",     "Info om Zepo"};
    for (int i = 0; i < 10; ++i) {
        const int row = 5 + i;
        const std::string key = "F" + std::to_string(i + 1);
        EXPECT_EQ(zt::ScreenText(60, row, 63), key + std::string(4 - key.size(), ' '));
        EXPECT_EQ(zt::AttrAt(60, row), 14);
        EXPECT_EQ(zt::AttrAt(61, row), 14);
        EXPECT_EQ(zt::ScreenText(64, row, 64), "-");
        EXPECT_EQ(zt::AttrAt(64, row), 7);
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
        EXPECT_EQ(zt::ScreenText(k.column, k.row, k.column), k.glyph) << k.column << "," << k.row;
        EXPECT_EQ(zt::AttrAt(k.column, k.row), kFrame) << k.column << "," << k.row;
    }
    EXPECT_EQ(zt::ScreenText(11, 12, 14), "Info");
    EXPECT_EQ(zt::AttrAt(11, 12), 11);
}

TEST_F(MainScreenImage, LiveFieldsAreBlankInTheImage) {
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
        EXPECT_EQ(scr::BackgroundOf(zt::AttrAt(55, r)), 1) << r;
        EXPECT_EQ(scr::BackgroundOf(zt::AttrAt(78, r)), 1) << r;
    }
    // Seven letters down column 25 of the narrow box, in cyan.
    for (int r = 3; r <= 9; ++r) {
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
        EXPECT_GT(written, 10) << l.row;
    }
}

}  // namespace
