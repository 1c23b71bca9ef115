// A text file's bytes in the encoding found for it, as lines of Unicode
// characters; and short UTF-8 texts (names, arguments) in code page 865.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "files/text_encoding.h"

namespace files {

// A byte the encoding gives no character for stands in a line as this plus
// the byte, outside Unicode, so a message can name it.
inline constexpr char32_t kBadByte = 0x110000;

struct TextLine {
    std::size_t number = 0;  // 1-based line number in the file
    std::u32string text;     // without its line end
};

// The lines of a file, one at a time. The line end is LF or CR LF (CR alone
// where the file has no LF at all, as old Mac files do); a last line without
// an end counts too; a DOS end-of-file mark (Ctrl-Z) after the text is dropped.
class TextLines {
public:
    TextLines(std::string_view bytes, const EncodingChoice& choice);
    // The next line into line; false after the last.
    bool Next(TextLine& line);
    // Encodings of one byte a character only: the next line's bytes, without
    // its line end, and its characters when they are needed (raw from
    // NextRaw of this object). Number() is the line's number.
    bool NextRaw(std::string_view& raw) {
        // Here in the header, as both passes over a file call it for every line.
        if (at_ >= bytes_.size()) return false;
        ++number_;
        const char* const start = bytes_.data() + at_;
        const std::size_t left = bytes_.size() - at_;
        const char end = static_cast<char>(lineEnd_);
        const void* const found = std::memchr(start, end, left);
        std::size_t length = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - start) : left;
        at_ += found != nullptr ? length + 1 : length;
        if (end == '\n' && length > 0 && start[length - 1] == '\r') --length;
        raw = std::string_view(start, length);
        return true;
    }
    void Decode(std::string_view raw, std::u32string& text);
    std::size_t Number() const { return number_; }
    // UTF-8 only: the bytes read as Windows-1252 so far (see EncodingChoice),
    // and the line of the first.
    std::size_t StrayBytes() const { return strayBytes_; }
    std::size_t FirstStrayLine() const { return firstStrayLine_; }

private:
    char32_t NextCharacter();
    std::string_view bytes_;
    EncodingChoice choice_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
    char32_t lineEnd_ = U'\n';
    std::size_t strayBytes_ = 0;
    std::size_t firstStrayLine_ = 0;
};

// UTF-8 text as characters; a bad byte as kBadByte plus the byte.
std::u32string Utf8Characters(std::string_view utf8);

// UTF-8 text in code page 865; false (with the first character that has no
// form there, or the bad byte) when any character cannot be converted.
bool Utf8ToCodePage(std::string_view utf8, std::string& out, std::string& unmappable);

}  // namespace files
