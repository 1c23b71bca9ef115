// The lines of the documentation in memory and how they are read from a file.
#pragma once

#include <cstdint>
#include <string_view>

#include "lists/node_list.h"
#include "platform/storage/input_file.h"

namespace extras {

// A node holds the two links and one line: a length byte and 78 characters.
inline constexpr std::uint16_t kDocNodeSize = 87;
inline constexpr int kDocLineMax = 78;
// The character that ends a text file, whatever follows it.
inline constexpr int kEndOfText = 26;

extern lst::NodeList DocLines;
extern std::int16_t DocLineCount;
// The last read ended before the end of the text: the file could not be read
// (opened, or read to its end), no more lines fitted in memory, or it was cut.
extern bool DocIncomplete;
// The last read was cut because the text is longer than the viewer takes: more
// lines than a line number reaches, or more bytes than kMaxDocBytes.
extern bool DocCut;

// What one read takes at most. A normal document is far below it; a huge file
// (a single endless line, say) would otherwise delay start-up by seconds.
inline constexpr long kMaxDocBytes = 4L * 1024 * 1024;

// Reads the named file into DocLines, which must be initialised.
void LoadDoc(std::string_view name);
// Appends the lines of file to list (CR LF, LF or CR ends a line; a character
// 26 ends the text; the first 78 characters of a line are kept) and counts them.
// Returns false when the read stopped early; count is then the lines held, and
// *cut (when given) says whether it stopped at the line or byte limit.
bool ReadDocLines(lst::NodeList& list, plat::InputFile& file, std::int16_t& count, bool* cut = nullptr);
// Line number (1-based) of list; empty when there is no such line.
std::string_view DocLineText(lst::NodeList& list, int number);

}  // namespace extras
