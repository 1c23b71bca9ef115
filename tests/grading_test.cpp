/*
 * Checks how results become a percentage, a grade text, a comment and a large grade on the screen.
 * Arithmetic and texts are compared with tables. The figure tests fill the grade area with a
 * marker, draw, and read the cells back as letters, so that both missing and surplus cells show.
 * The melody test puts a music file in the working directory and looks at the tones and the time
 * the test host recorded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/clock.h"
#include "platform/cp865.h"
#include "practice/grade_figures.h"
#include "practice/grading.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

// 1 of 8 is 12.5 and becomes 13, while 1 of 400 is 0.25 and becomes 0. With counts near 65535 the
// count times 100 no longer fits 16 bits. 65534 of 65535 rounds to 100 although one answer was
// wrong, so 100 alone does not prove a faultless test.
TEST(PercentRight, RoundsToTheNearestWithHalvesGoingUp) {
    struct {
        std::uint16_t answered, right;
        int percent;
    } const cases[] = {
        {8, 1, 13}, {3, 2, 67}, {3, 1, 33}, {1, 1, 100}, {1, 0, 0}, {200, 1, 1},   // 0.5 goes up
        {400, 1, 0}, {8, 3, 38},                                                  // 37.5 goes up
        {65535, 65535, 100}, {65535, 32768, 50}, {65535, 1, 0}, {65535, 65534, 100},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(practice::PercentRight(k.answered, k.right), k.percent) << k.right << " of " << k.answered;
    }
}

// The grade of every percentage, as bands of percent -> text.
struct Band {
    int from, to;
    const char* grade;
};

// The bands must come in rising order without gaps or overlaps. next is the first percentage not
// yet covered: {0, 20} leaves 21, so the following band has to start there.
void ExpectBands(std::uint8_t scale, const std::vector<Band>& bands) {
    int next = 0;
    for (const Band& band : bands) {
        ASSERT_EQ(band.from, next) << "bands must cover 0-100";
        for (int p = band.from; p <= band.to; ++p) {
            EXPECT_EQ(practice::GradeText(scale, static_cast<std::uint8_t>(p)), band.grade)
                << "scale " << int(scale) << ", " << p << " %";
        }
        next = band.to + 1;
    }
    // 101 means that the last band ended at 100; a table that stops early fails here instead of
    // leaving percentages untested.
    ASSERT_EQ(next, 101);
}

TEST(GradeText, UngdomsskuleForEveryPercentage) {
    ExpectBands(1, {{0, 20, "LG"}, {21, 25, "NG-"}, {26, 34, "NG"}, {35, 40, "NG+"}, {41, 45, "G-"},
                    {46, 59, "G"}, {60, 65, "G+"}, {66, 70, "M-"}, {71, 84, "M"}, {85, 90, "M+"},
                    {91, 100, "S"}});
}

TEST(GradeText, VidaregaandeForEveryPercentage) {
    ExpectBands(2, {{0, 10, "0"},  {11, 15, "1-"}, {16, 20, "1+"}, {21, 25, "2-"}, {26, 29, "2"},
                    {30, 35, "2+"}, {36, 40, "3-"}, {41, 49, "3"},  {50, 55, "3+"}, {56, 60, "4-"},
                    {61, 69, "4"},  {70, 75, "4+"}, {76, 80, "5-"}, {81, 89, "5"},  {90, 95, "5+"},
                    {96, 100, "6"}});
}

// This scale runs downwards, from 6 as the weakest grade to 1- as the best. The signs still rise
// with the percentage: 21 gives 5- and 35 gives 5+.
TEST(GradeText, HoegskuleForEveryPercentage) {
    ExpectBands(3, {{0, 20, "6"},  {21, 25, "5-"}, {26, 34, "5"},  {35, 40, "5+"}, {41, 45, "4-"},
                    {46, 59, "4"},  {60, 65, "4+"}, {66, 70, "3-"}, {71, 74, "3"},  {75, 80, "3+"},
                    {81, 85, "2-"}, {86, 89, "2"},  {90, 95, "2+"}, {96, 100, "1-"}});
}

// A band ends on its multiple of ten, so 40 is still in band 4 and 41 opens band 5. 100 has a band
// of its own, which leaves 91 to 99 for band 10.
TEST(PickComment, BandsAndBothVariants) {
    struct {
        int from, to, band;
    } const bands[] = {{0, 10, 1},  {11, 20, 2}, {21, 30, 3}, {31, 40, 4},  {41, 50, 5},   {51, 60, 6},
                       {61, 70, 7}, {71, 80, 8}, {81, 90, 9}, {91, 99, 10}, {100, 100, 11}};
    for (const auto& b : bands) {
        for (int p = b.from; p <= b.to; ++p) EXPECT_EQ(practice::CommentBand(static_cast<std::uint8_t>(p)), b.band) << p;
    }
    plat::SeedRandom(7);
    std::set<std::string> seen;
    // With two variants to pick from, 64 draws give both ample chance to turn up. Comparing whole
    // sets also catches a text that belongs to another band.
    for (int i = 0; i < 64; ++i) seen.insert(cp865::ToUtf8(practice::PickComment(100)));
    EXPECT_EQ(seen, (std::set<std::string>{"MAGNIFICENT", "PERFIC"}));
    seen.clear();
    for (int i = 0; i < 64; ++i) seen.insert(cp865::ToUtf8(practice::PickComment(40)));
    EXPECT_EQ(seen, (std::set<std::string>{"neinei", "Det kjem ein dag i måro?"}));
    for (const auto& pair : practice::CommentTable) {
        EXPECT_LE(pair[0].size(), 25u);
        EXPECT_LE(pair[1].size(), 25u);
    }
}

class BigGrade : public zt::FreshProgram {
protected:
    // The figure cells from (column, row): B a stroke, s its shadow, . a blank
    // on black, ? anything else (such as a cell the figure did not write).
    static std::string Cells(int column, int row, int width) {
        std::string out;
        for (int c = column; c < column + width; ++c) {
            const std::uint8_t ch = zt::CharAt(c, row);
            const std::uint8_t attr = zt::AttrAt(c, row);
            // 177 is the shade block of code page 865 and 221 the left half block. Character and
            // colours must both match; a stroke in other colours reads as ?.
            if (ch == 177 && attr == scr::MakeAttr(13, 4)) {
                out += 'B';
            } else if (ch == 221 && attr == scr::MakeAttr(8, 0)) {
                out += 's';
            } else if (ch == ' ' && scr::BackgroundOf(attr) == 0) {
                // A blank shows no foreground, so just its background is compared. The marker is
                // an x on blue and therefore ends up as ?.
                out += '.';
            } else {
                out += '?';
            }
        }
        return out;
    }
    // Fills the grade area with a marker, as a test screen would hold something.
    static void Mark() { scr::FillRect(45, 15, 75, 23, scr::MakeAttr(14, 1), 'x'); }
};

struct Figure {
    char ch;
    std::vector<std::string> rows;  // as drawn, padded with ? where nothing is written
};

TEST_F(BigGrade, EveryFigureDrawsItsPattern) {
    const Figure figures[] = {
        {'0', {".BBBs?", "Bs..Bs", "Bs..Bs", "Bs..Bs", ".BBBs?"}},
        {'1', {"...Bs?", "..BBs?", "...Bs?", "...Bs?", "...Bs?"}},
        {'2', {".BBBs?", "....Bs", ".BBBs?", "Bs????", ".BBBs?"}},
        {'3', {"BBBs??", "...Bs?", ".BBs??", "...Bs?", "BBBs??"}},
        {'4', {"Bs.Bs?", "Bs.Bs?", "BBBBs?", "...Bs?", "...Bs?"}},
        {'5', {".BBBs?", "Bs????", ".BBBs?", "....Bs", ".BBBs?"}},
        {'6', {".BBBs?", "Bs????", "BBBBs?", "Bs..Bs", ".BBBs?"}},
        {'L', {"Bs????", "Bs????", "Bs????", "Bs????", "BBBBBs"}},
        {'N', {"Bs..Bs", "BBs.Bs", "BsBsBs", "Bs.BBs", "Bs..Bs"}},
        {'M', {"Bs..Bs", "BBsBBs", "BsBsBs", "Bs..Bs", "Bs..Bs"}},
        {'G', {".BBBs?", "Bs????", "BsBBs?", "Bs..Bs", ".BBBs?"}},
        {'S', {".BBBs?", "Bs????", ".BBBs?", "....Bs", ".BBBs?"}},
        {'+', {".Bs???", "BBBs??", ".Bs???", "??????", "??????"}},
        {'-', {"??????", "BBBs??", "??????", "??????", "??????"}},
    };
    for (const Figure& f : figures) {
        // Marked anew for each figure; strokes left by the one before would otherwise hide cells
        // this one fails to write.
        Mark();
        const scr::ScreenImage* image = practice::GradeFigureImage(f.ch);
        ASSERT_NE(image, nullptr) << f.ch;
        scr::DrawImage(*image, 50, 17);
        for (int r = 0; r < 5; ++r) EXPECT_EQ(Cells(50, 17 + r, 6), f.rows[r]) << f.ch << " row " << r + 1;
        // Nothing outside the figure's five rows and six columns.
        EXPECT_EQ(Cells(56, 17, 3), "???") << f.ch;
        EXPECT_EQ(Cells(50, 22, 6), "??????") << f.ch;
        EXPECT_EQ(Cells(50, 16, 6), "??????") << f.ch;
    }
    EXPECT_EQ(practice::GradeFigureImage('x'), nullptr);
    EXPECT_EQ(practice::GradeFigureImage(' '), nullptr);
}

// Figures take six columns apiece from column 52, and the sign follows the last one: NG- has N at
// 52, G at 58 and the minus at 64. The sign area starts one row below the letters' top, so for G+
// row 17 stays unwritten at column 58.
TEST_F(BigGrade, GradesGoToTheirCells) {
    struct {
        std::uint8_t scale, percent;
        const char* first;  // row 17 from column 52
        const char* second;  // row 17 from column 58, or "" for none
        int signColumn;      // 0: no sign
        const char* signRow19;
    } const cases[] = {
        {1, 22, "Bs..Bs", ".BBBs?", 64, "BBBs"},  // NG-
        {1, 62, ".BBBs?", "??????", 58, "BBBs"},  // G+: the plus sign's middle row
        {1, 95, ".BBBs?", "??????", 0, ""},       // S
        {2, 5, ".BBBs?", "??????", 0, ""},        // 0
        {2, 15, "...Bs?", "??????", 58, "BBBs"},  // 1-
    };
    for (const auto& k : cases) {
        Mark();
        practice::ShowBigGrade(k.scale, k.percent, 0, 1);
        EXPECT_EQ(Cells(52, 17, 6), k.first) << int(k.percent);
        EXPECT_EQ(Cells(58, 17, 6), k.second) << int(k.percent);
        if (k.signColumn != 0) {
            EXPECT_EQ(Cells(k.signColumn, 19, 4), k.signRow19) << int(k.percent);
        }
        // A sign on row 18 starts with a blank (the plus) or writes nothing (the minus).
        EXPECT_EQ(Cells(70, 17, 2), "??") << int(k.percent);
    }
    // The plus sign is three rows high from row 18.
    Mark();
    practice::ShowBigGrade(1, 62, 0, 1);
    EXPECT_EQ(Cells(58, 18, 3), ".Bs");
    EXPECT_EQ(Cells(58, 20, 3), ".Bs");
    EXPECT_EQ(Cells(58, 21, 3), "???");
}

// A short melody in the working directory, so that the recorded tones show
// whether it was played.
void WriteTrall() {
    std::ofstream out("trall.MUS", std::ios::binary);
    // Each record is a note and a length with the low byte first: 0xF4, 0x01 is 0x01F4, or 500.
    const unsigned char records[] = {6, 0xF4, 0x01, 8, 0x64, 0x00};  // note 6 for 500 ms, note 8 for 100 ms
    out.write(reinterpret_cast<const char*>(records), sizeof records);
}

// The silent cases come first, while the host's list of tones is still empty. One has 100 per cent
// after 3 of 4, the other all 4 with 99 per cent, so each lacks one of the two conditions.
TEST_F(BigGrade, TheMelodyPlaysOnlyWhenTheWholeListWasRight) {
    WriteTrall();
    core::WordCount = 4;
    practice::ShowBigGrade(1, 100, 3, 4);  // 100 % part-way through the test
    EXPECT_TRUE(host.Tones().empty());
    practice::ShowBigGrade(1, 99, 4, 4);
    EXPECT_TRUE(host.Tones().empty());
    practice::ShowBigGrade(1, 100, 4, 4);
    ASSERT_FALSE(host.Tones().empty());
    EXPECT_EQ(host.Tones().front().hz, 440u);
    EXPECT_GE(host.ElapsedMs(), 600u);  // the program waited for the melody's end
    EXPECT_EQ(host.CurrentTone(), 0u);
}

}  // namespace
