// zepo --export: a word list as UTF-8 text that today's tools read, one pair a
// line, tab between the words, LF at the end of each line.
#pragma once

#include <string>

#include "lists/word_list.h"

namespace files {

enum class ExportStatus { Read, Missing, Broken };

// Loads the list NAME as F3 would (the current folder, else the data folder)
// and gives its pairs as text. Otherwise the reason, one line in UTF-8.
ExportStatus ExportWordFiles(const std::string& name, std::string& text, std::string& reason);

// The WordList as text. Tab, line feed and carriage return inside a word are
// written as the glyphs the screen shows for them, and a word that holds one or
// starts with a quote is quoted, so that --import reads back the very same bytes.
std::string PairsAsText();
// One pair's line of that text, LF included.
void AppendPairLine(std::string& text, const lst::WordPair& pair);

}  // namespace files
