// A word list typed in an editor, saved by a spreadsheet or exported by a
// flashcard program, read into pairs, with every problem found reported
// against its line and everything the reader chose or left out said.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/list_header.h"
#include "files/text_encoding.h"
#include "lists/word_list.h"

namespace files {

struct ListProblem {
    std::size_t line = 0;  // 1-based
    bool error = false;    // false: a warning, the pair is still taken
    std::string what;      // UTF-8, for the shell; never a control character
};

enum class HeaderRow { Guess, Yes, No };

struct ReadOptions {
    std::optional<TextEncoding> encoding;  // empty: found from the bytes
    HeaderRow header = HeaderRow::Guess;
    // 1-based columns of the Norwegian and the foreign word; 0: the first two
    // (that are not a flashcard export's tags, deck or note type).
    std::size_t norwegianColumn = 0;
    std::size_t foreignColumn = 0;
};

struct TextList {
    // Each word as lst::SetWord stores it, zero bytes behind it: a pair is
    // its PairFile record as it stands.
    std::vector<lst::WordPair> pairs;
    std::vector<ListProblem> problems;  // in line order
    bool HasErrors() const;

    // What was read and what was left out, for the success line.
    EncodingChoice encoding;
    ListLayout layout = ListLayout::Tab;
    bool headerRowSkipped = false;
    std::string headerLanguage;  // code page 865: the foreign column's language, from the header row
    std::size_t blankLines = 0;
    std::size_t headerLines = 0;              // a flashcard export's "#" lines
    std::vector<std::size_t> ignoredColumns;  // 1-based, those that held words
    bool markupRemoved = false;               // HTML tags or entities
    std::size_t typographyReplaced = 0;
};

// One pair for each line of words (see files/pair_line_parser.h for the
// layouts). A word longer than 15 characters is cut, with a warning; a
// character with no code-page-865 form, a control character, an empty word,
// a line that is not a pair and the pair after the 65 535th are errors.
TextList ReadTextList(std::string_view bytes, const ReadOptions& options = {});
// The same, in the encoding the caller has already found for the bytes.
TextList ReadTextList(std::string_view bytes, const ReadOptions& options, const EncodingChoice& encoding);

// Whether the first line of an export of this pair would be read as a header
// row, so that the export must say what the file is.
bool ReadsAsHeaderRow(std::u32string_view norwegian, std::u32string_view foreign);

// At most about 40 characters of a text for a message, in «», safe to print.
std::string QuotedForMessage(std::u32string_view text);
std::string QuotedForMessage(std::string_view codePageText);

}  // namespace files
