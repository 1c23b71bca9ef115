// Text files from editors and spreadsheets made into code-page-865 lines: the
// encoding is found once for the whole file, the line ends are LF or CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace files {

enum class TextEncoding { Utf8, CodePage865 };

// UTF-8 when the whole file is valid UTF-8 (a byte-order mark in front is
// allowed), else code page 865, where every byte stands for itself.
TextEncoding FindEncoding(std::string_view bytes);

struct TextLine {
    std::size_t number = 0;  // 1-based line number in the file
    std::string text;        // code page 865, without its line end
    // The first character (UTF-8) that has no code-page-865 form; empty when
    // every character has one. Such characters are left out of text.
    std::string unmappable;
};

// Every line of the file, in order, empty ones included; a last line without
// a line end counts too.
std::vector<TextLine> SplitTextLines(std::string_view bytes);

// UTF-8 text in code page 865; false (with the first character that has no
// form there, or the bad byte) when any character cannot be converted.
bool Utf8ToCodePage(std::string_view utf8, std::string& out, std::string& unmappable);

}  // namespace files
