// One line of a text list made into a word pair. The layout is chosen once for
// the whole file from its first non-empty line.
#pragma once

#include <string>
#include <string_view>

namespace files {

enum class ListLayout {
    Tab,            // words separated by a tab (also what --export writes)
    ExportColumns,  // the program's own text export: Norwegian in columns 1-20
    Semicolon,      // a spreadsheet's CSV in a Norwegian locale
    Comma,          // CSV
    OneWord,        // no separator at all: the first line holds one word
};

// Tab when the line holds a tab; the export's columns when column 21 starts
// the second word after at least five blanks; else ';', else ','.
ListLayout ChooseLayout(std::string_view firstLine);

enum class LineProblem { None, OneWord, MoreWords, OpenQuote };

struct ParsedLine {
    std::string norwegian;
    std::string foreign;
    LineProblem problem = LineProblem::None;
};

// Splits a non-empty line. With a separator a field may be quoted as
// spreadsheets write it ("a ""b""" is a "b"); with ';' and ',' blanks around
// an unquoted field are dropped, with a tab every byte counts. Empty fields
// after the second are allowed (spreadsheets pad rows with them).
ParsedLine ParsePairLine(std::string_view line, ListLayout layout);

// A line that holds nothing but blanks.
bool IsBlankLine(std::string_view line);

}  // namespace files
