/*
 * Reduces the test counts to a percentage, then looks up the grade and the closing comment from
 * that percentage alone. Both lookups walk ascending bounds that include their upper end, so a
 * percentage equal to a bound stays in the lower band. ShowBigGrade draws the text GradeText
 * builds and leaves clearing the previous figures to its caller.
 */
#include "practice/grading.h"

#include "platform/clock.h"
#include "platform/cp865.h"
#include "practice/grade_figures.h"
#include "sound/tunes.h"

namespace practice {

// Scale 3 is kept for completeness; the options window never offers it.
const std::uint8_t GradeThresholds[kGradeScales][kGradePositions] = {
    {0, 20, 40, 65, 90, 200, 200, 200},
    {0, 10, 20, 35, 55, 75, 95, 200},
    {0, 20, 40, 65, 80, 95, 200, 200},
};

const std::string_view GradeTexts[kGradeScales][kGradePositions] = {
    {"", "LG", "NG", "G", "M", "S", "", ""},
    {"", "0", "1", "2", "3", "4", "5", "6"},
    {"", "6", "5", "4", "3", "2", "1", ""},
};

const std::array<std::string_view, 2> CommentTable[kCommentBands] = {
    {"Er du blitt lobotemert"_cp, "(Hjerne)celler 1/4 pris"_cp},
    {"Det gjekk jo STRYKANDE"_cp, "(Hjerne)celler 1/2 pris"_cp},
    {"At du ikkje er flau!"_cp, "Underet har skjedd"_cp},
    {"neinei"_cp, "Det kjem ein dag i måro?"_cp},
    {"jaja"_cp, "Litt for dårleg eller(?)"_cp},
    {"ZEPO litt da"_cp, "Litt ZEPOing takk"_cp},
    {"Over 60% er jo litt"_cp, "Du greier betre enn dette"_cp},
    {"Godkjent(?)"_cp, "Nu går alt så meget bedre"_cp},
    {"Bra, men bra nok(?)"_cp, "Bra!"_cp},
    {"MEGET bra"_cp, "SKIKKELEG bra!"_cp},
    {"MAGNIFICENT"_cp, "PERFIC"_cp},
};

namespace {

constexpr int kFigureRow = 17;
constexpr int kSignRow = 18;
// Column of the character at text position 1, 2 and 3.
constexpr int kFigureColumns[3] = {52, 58, 64};

constexpr std::uint8_t kCommentBounds[12] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99, 101};

// A scale outside 1-3 falls back to scale 1, which keeps the table index in range.
int ScaleIndex(std::uint8_t scale) { return (scale >= 1 && scale <= kGradeScales) ? scale - 1 : 0; }

void DrawFigure(char ch, int column, int row) {
    if (const scr::ScreenImage* image = GradeFigureImage(ch)) scr::DrawImage(*image, column, row);
}

}  // namespace

// Adding half the divisor rounds halves up: 1 of 8 gives (200 + 8) / 16 = 13. Capping right at
// answered keeps the result within 100.
std::uint8_t PercentRight(std::uint16_t answered, std::uint16_t right) {
    if (answered == 0) return 0;
    const std::uint32_t a = answered;
    const std::uint32_t r = right <= answered ? right : answered;
    return static_cast<std::uint8_t>((200 * r + a) / (2 * a));
}

std::string GradeText(std::uint8_t scale, std::uint8_t percent) {
    const auto& bounds = GradeThresholds[ScaleIndex(scale)];
    // Position i covers percentages above bounds[i - 1] up to bounds[i]: on scale 1, 41 stops at i
    // = 3 and becomes G-, 62 becomes G+.
    int i = 1;
    while (i < kGradePositions - 1 && bounds[i] < percent) ++i;
    std::string text(GradeTexts[ScaleIndex(scale)][i]);
    if (percent > 5 && !text.empty() && std::string_view("06LS").find(text[0]) == std::string_view::npos) {
        const int p = percent;
        // Minus is tested first and wins a tie: on scale 2, 15 lies 5 from both 10 and 20 and
        // gives 1-.
        if (p - bounds[i - 1] <= 5) {
            text += '-';
        } else if (bounds[i] - p <= 5) {
            text += '+';
        }
    }
    return text;
}

// No bound lies below 0, so it needs its own case to land in band 1 with 1 to 10; 11 gives band 2,
// 100 gives 11.
int CommentBand(std::uint8_t percent) {
    int i = 0;  // 0-based index into the bounds
    while (i < 11 && kCommentBounds[i] < percent) ++i;
    // The 1-based index i + 1, less one when percent is above 0.
    return percent > 0 ? i : i + 1;
}

std::string_view PickComment(std::uint8_t percent) {
    const int band = CommentBand(percent);
    return CommentTable[band - 1][plat::Random(2)];
}

void ShowBigGrade(std::uint8_t scale, std::uint8_t percent, std::uint16_t right, std::uint16_t questions) {
    const std::string text = GradeText(scale, percent);
    std::size_t n = text.size();
    if (n > 0 && (text.back() == '-' || text.back() == '+')) {
        // n still counts the sign here, which puts it right after the grade: second column for G+,
        // third for NG-.
        DrawFigure(text.back(), kFigureColumns[n - 1], kSignRow);
        --n;
    }
    for (std::size_t k = 0; k < n && k < 2; ++k) DrawFigure(text[k], kFigureColumns[k], kFigureRow);
    // Percent alone is not enough: it is 100 after a first right answer, and 199 of 200 rounds to
    // 100 too.
    if (percent == 100 && right == questions) snd::PlayTune("trall");
}

}  // namespace practice
