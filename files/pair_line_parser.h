// One line of a text list split into its fields. The layout is chosen once
// for the whole file, from its first line of words or its "#separator:".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/list_header.h"

namespace files {

// Tab when the line holds a tab; the export's columns when column 21 starts
// the second word after at least five blanks; else ';', else ','.
ListLayout ChooseLayout(std::u32string_view firstLine);

struct Field {
    std::u32string text;
    bool quoted = false;  // written in quotes: an empty one is an empty word
};

// Splits a non-empty line at the layout's separator. A field may be quoted as
// spreadsheets write it ("a ""b""" is a "b"); with ';', ',', '|' and ':'
// blanks around an unquoted field are dropped, with a tab or a blank every
// character counts. The export's columns give two fields. False for a quote
// that is never closed.
bool SplitLine(std::u32string_view line, ListLayout layout, std::vector<Field>& fields);

// A line that holds nothing but blanks.
bool IsBlankLine(std::u32string_view line);

}  // namespace files
