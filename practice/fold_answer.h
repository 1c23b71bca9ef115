// Folding of typed answers and stored words before they are compared, so that
// letter case and the way an accent was typed do not make a right answer wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace practice {

// One accented lower-case character of code page 865 and what it folds to
// (one or two characters).
struct AnswerFold {
    std::uint8_t source;
    std::uint8_t first;
    std::uint8_t second;  // 0: the replacement is one character
};

inline constexpr int kAnswerFoldCount = 25;
extern const AnswerFold AnswerFoldTable[kAnswerFoldCount];

// a-z to upper case, the accented letters of AnswerFoldTable to their
// replacements; blanks and every other byte stay. At most 255 characters are read.
std::string FoldAnswer(std::string_view text);

}  // namespace practice
