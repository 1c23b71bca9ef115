// zepo --export: a word list as UTF-8 text that today's tools read, one pair a
// line, tab between the words, LF at the end of each line.
#pragma once

#include <string>

#include "lists/word_list.h"

namespace files {

enum class ExportStatus { Read, Missing, Broken };

// Reads the list NAME as F3 would (the current folder, else the data folder)
// and gives its pairs as text, each as its record is read: the WordList is
// left empty. Otherwise the reason, one line in UTF-8.
ExportStatus ExportWordFiles(const std::string& name, std::string& text, std::string& reason);

// The WordList as text. Every byte of a word is written as the glyph the
// screen shows for it (ESC as ←), so no word can send the terminal a control
// sequence, and --import maps the glyphs back to the very same bytes. A word
// that holds a tab, LF or CR, starts with a quote or '#', or is empty, is
// quoted; when the first pair would read as a header row or a word as HTML,
// "#separator:tab" and "#html:false" lines go first.
std::string PairsAsText();
// One pair's line of that text, LF included.
void AppendPairLine(std::string& text, const lst::WordPair& pair);

}  // namespace files
