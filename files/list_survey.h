// The first look at a text list, before any pair is taken: its "#" lines,
// its first line of words and layout, how many fields its lines have, and
// whether its fields hold HTML.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "files/list_header.h"
#include "files/pair_line_parser.h"
#include "files/text_encoding.h"

namespace files {

// What the first pass over the file finds.
struct Survey {
    FileHeader header;
    std::size_t firstDataLine = 0;  // 0: none
    std::vector<Field> firstFields;
    ListLayout layout = ListLayout::OneWord;
    std::size_t firstCount = 0;  // fields on the first line of words
    std::size_t restCount = 0;   // fields on every later one; 0: there are none
    bool restDiffer = false;     // later lines differ in their count
    bool markup = false;
    bool hashLines = false;  // the file says what it is: no header row to guess
    std::size_t lines = 0;   // in the whole file: at most as many pairs
};

Survey SurveyLines(std::string_view bytes, const EncodingChoice& encoding);

}  // namespace files
