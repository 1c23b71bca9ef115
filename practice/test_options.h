// The test options window: grade scale, direction and order of one test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace practice {

enum TestOptionWhich : std::uint8_t { OptionGradeScale = 1, OptionTestDirection = 2, OptionQuestionOrder = 3 };

// The state of one visit to the options window; nothing of it outlives the visit.
struct TestOptions {
    std::uint8_t GradeScale = 1;     // 1 Ungdomsskule, 2 Vidaregåande, 3 Høgskule
    std::uint8_t TestDirection = 1;  // 1: Norwegian shown, 2: foreign shown
    std::uint8_t QuestionOrder = 1;  // 1: list order, 2: random without repeats
    // One flag per list position (index 1..WordCount, index 0 unused): asked or not.
    std::vector<std::uint8_t> AskedFlags;
    bool ending = false;
};

// The highest value of each option before it wraps back to 1.
inline constexpr std::uint8_t TestOptionLimits[3] = {2, 2, 2};

// The value texts as the window shows them, trailing blanks included.
std::string GradeScaleText(std::uint8_t scale);
std::string TestDirectionText(std::uint8_t direction);
std::string QuestionOrderText(std::uint8_t order);

// Fresh options for a list of wordCount pairs.
TestOptions MakeTestOptions(std::uint16_t wordCount);
void ShowTestOptions(const TestOptions& options);
void CycleTestOption(TestOptions& options, std::uint8_t which);

}  // namespace practice
