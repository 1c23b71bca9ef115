// Which character encoding a text file is in: chosen once for the whole file
// from its bytes, or named on the command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Windows1252, CodePage865 };

struct EncodingChoice {
    TextEncoding encoding = TextEncoding::Utf8;
    std::size_t markLength = 0;  // bytes of the byte-order mark in front
    // UTF-8 with a few bytes that are not: those are read as Windows-1252
    // (a stray Latin-1 letter typed into a UTF-8 file), with a warning.
    bool strayBytes = false;
};

// A UTF-16 byte-order mark decides; else UTF-16 when the NUL bytes fall on
// every other byte; else UTF-8 (a mark in front allowed) when the file is
// UTF-8, or mostly: no more bad bytes than good sequences beyond ASCII; else Windows-1252 or code page 865, whichever
// reads more of the file's high bytes as letters.
EncodingChoice FindEncoding(std::string_view bytes);

// The encoding named, only the mark looked for in the bytes.
EncodingChoice ForcedEncoding(TextEncoding encoding, std::string_view bytes);

// "utf-8", "utf-16", "windows-1252", "cp865" and their common spellings, in
// any case; false for any other name.
bool ParseEncodingName(std::string_view name, TextEncoding& encoding);

// How the success line names it ("UTF-16 LE med BOM", "kodeside 865"), UTF-8.
std::string EncodingName(const EncodingChoice& choice);

// The character a Windows-1252 byte stands for; 0 for the five bytes that
// stand for none.
char32_t Windows1252Character(std::uint8_t byte);

// The length of a valid UTF-8 sequence at s[i], or 0 when it is not one
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);

}  // namespace files
