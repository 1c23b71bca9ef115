// What a list file says about itself before its pairs: a flashcard export's
// "#name:value" lines, and a spreadsheet's header row ("Norsk;Engelsk").
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace files {

enum class ListLayout {
    Tab,            // words separated by a tab (also what --export writes)
    ExportColumns,  // the program's own text export: Norwegian in columns 1-20
    Semicolon,      // a spreadsheet's CSV in a Norwegian locale
    Comma,          // CSV
    Pipe,           // a flashcard export with "#separator:pipe"
    Colon,
    Space,
    OneWord,        // no separator at all: the first line holds one word
};

// The one ASCII character a layout splits its lines at; 0 for the layouts
// that do not split at one character.
constexpr char SeparatorByte(ListLayout layout) {
    switch (layout) {
        case ListLayout::Tab: return '\t';
        case ListLayout::Semicolon: return ';';
        case ListLayout::Comma: return ',';
        case ListLayout::Pipe: return '|';
        case ListLayout::Colon: return ':';
        case ListLayout::Space: return ' ';
        case ListLayout::ExportColumns:
        case ListLayout::OneWord: return 0;
    }
    return 0;
}

struct FileHeader {
    std::optional<ListLayout> layout;  // "#separator:"
    std::optional<bool> html;          // "#html:"
    std::size_t columns = 0;           // "#columns:" names this many (0: not said)
    std::vector<std::size_t> otherColumns;  // 1-based: "#tags column:3", "#deck column:1", ...
};

// A "#name:value" line of a flashcard export, taken into header; every other
// name is left alone. False when the line does not start with '#'.
bool ReadHeaderLine(std::u32string_view line, FileHeader& header);

// Whether a word names a language or a column of words ("Norsk", "English",
// "bokmål", "Ord", "term", ...), in any case.
bool IsColumnName(std::u32string_view word);
// Whether the word is a language's name (not "Ord" or "term"); the second
// only in a Norwegian spelling, as the program names languages.
bool IsLanguageName(std::u32string_view word);
bool IsNorwegianLanguageName(std::u32string_view word);

}  // namespace files
