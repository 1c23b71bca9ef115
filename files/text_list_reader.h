// A word list typed in an editor or saved by a spreadsheet, read into pairs,
// with every problem found reported against its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lists/word_list.h"

namespace files {

struct ListProblem {
    std::size_t line = 0;  // 1-based
    bool error = false;    // false: a warning, the pair is still taken
    std::string what;      // UTF-8, for the shell
};

struct TextList {
    std::vector<lst::WordPair> pairs;
    std::vector<ListProblem> problems;
    bool HasErrors() const;
};

// One pair for each non-empty line (see files/pair_line_parser.h for the
// layouts). A word longer than 15 characters is cut, with a warning; a
// character with no code-page-865 form, a line that is not a pair and the
// pair after the 65 535th are errors.
TextList ReadTextList(std::string_view bytes);

}  // namespace files
