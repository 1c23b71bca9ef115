// The test options window: grade scale, direction and order of one test.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "screen/keys.h"

namespace practice {

enum TestOptionWhich : std::uint8_t { OptionGradeScale = 1, OptionTestDirection = 2, OptionQuestionOrder = 3 };
enum QuestionOrderValue : std::uint8_t { OrderChronological = 1, OrderRandom = 2, OrderMissedOnly = 3 };

// The state of one visit to the options window; nothing of it outlives the visit.
struct TestOptions {
    std::uint8_t GradeScale = 1;     // 1 Ungdomsskule, 2 Vidaregåande, 3 Høgskule
    std::uint8_t TestDirection = 1;  // 1: Norwegian shown, 2: foreign shown
    // 1: list order, 2: random without repeats, 3: only the pairs missed in the
    // last test (offered only while there are any)
    std::uint8_t QuestionOrder = 1;
    // One flag per list position (index 1..WordCount, index 0 unused): asked or not.
    std::vector<std::uint8_t> AskedFlags;
    bool ending = false;
};

// The highest value of each option before it wraps back to 1. While pairs
// missed in the last test are remembered, QuestionOrder goes one further.
inline constexpr std::uint8_t TestOptionLimits[3] = {2, 2, 2};
std::uint8_t TestOptionLimit(std::uint8_t which);

// The value texts as the window shows them, trailing blanks included.
std::string GradeScaleText(std::uint8_t scale);
std::string TestDirectionText(std::uint8_t direction);
std::string QuestionOrderText(std::uint8_t order);

// Fresh options for a list of wordCount pairs.
TestOptions MakeTestOptions(std::uint16_t wordCount);
// The window's help row: what the chosen order does when it needs saying.
std::string TestOptionsHelp(const TestOptions& options);
void ShowTestOptions(const TestOptions& options);
void CycleTestOption(TestOptions& options, std::uint8_t which);

// A key of the window and what it does to the options; no action: back to the menu.
struct OptionKey {
    scr::KeyCode key;
    void (*act)(TestOptions&);
};
std::span<const OptionKey> TestOptionKeys();

}  // namespace practice
