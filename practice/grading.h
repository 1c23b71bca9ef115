// Turning the counts of a test into a percentage, a grade with its sign, the
// grade in block figures and the closing comment.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace practice {

inline constexpr int kGradeScales = 3;
inline constexpr int kGradePositions = 8;  // bounds 0..7

// Per scale (index 0 = scale 1): ascending upper bounds of the grades, in
// percent; 200 is a bound that no percentage reaches.
extern const std::uint8_t GradeThresholds[kGradeScales][kGradePositions];
// Per scale, the grade text of positions 1..7 (index 0 unused).
extern const std::string_view GradeTexts[kGradeScales][kGradePositions];

inline constexpr int kCommentBands = 11;
extern const std::array<std::string_view, 2> CommentTable[kCommentBands];

// 100 x right / answered to the nearest whole number, a half going up;
// answered must be at least 1.
std::uint8_t PercentRight(std::uint16_t answered, std::uint16_t right);
// The grade of scale (1-3) for percent (0-100), with "+" or "-" near a bound.
std::string GradeText(std::uint8_t scale, std::uint8_t percent);
// The comment band (1-11) that percent falls into.
int CommentBand(std::uint8_t percent);
// One of the two comments of percent's band, chosen at random.
std::string_view PickComment(std::uint8_t percent);
// Draws the grade in block figures into the test screen, and plays the
// melody once all the questions of the test have been answered right.
void ShowBigGrade(std::uint8_t scale, std::uint8_t percent, std::uint16_t right, std::uint16_t questions);

}  // namespace practice
