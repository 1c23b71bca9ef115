// The test itself: one question per pair, the answer checked after folding,
// the statistics and the grade after every answer, the grade message at the end.
#pragma once

#include <cstdint>
#include <string_view>

#include "practice/test_options.h"

namespace practice {

struct TestRun {
    std::uint16_t Questions = 0;  // the pairs this run asks
    std::uint16_t Answered = 0;  // counts the question on screen
    std::uint16_t RightAnswers = 0;
    bool Aborted = false;  // Esc in the answer field
};

// Asks the pairs that options choose. When it ends, the pairs answered wrong,
// the one Esc left and those not reached become the missed pairs.
void RunTest(TestOptions& options);
void AskWord(TestRun& run, std::string_view question, std::string_view answer);
void ShowTestStatistics(const TestRun& run);

}  // namespace practice
