// A word read from a text file made into code page 865, the way the screen
// shows it: every glyph the screen draws maps back to its byte, decomposed
// accents are composed, word-processor quotes and dashes become plain ones,
// and anything else is refused with the character at fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

enum class PageProblem {
    None,
    Control,     // a control character (ESC, BEL, NUL, ...) in a word
    Unmappable,  // a character code page 865 lacks (a lone accent too)
    BadByte,     // a byte the file's encoding gives no character for
};

struct PageWord {
    std::string text;  // code page 865
    PageProblem problem = PageProblem::None;
    char32_t culprit = 0;       // the first character at fault
    std::size_t replaced = 0;   // typographic characters taken as ' " -
};

// The word's characters in code page 865. keepTab: a tab stays a tab, as it
// does inside a quoted field.
PageWord ToPageWord(std::u32string_view word, bool keepTab);

// The byte a character stands for on its own, as ToPageWord gives it, when it
// needs no neighbour and brings no warning or problem; false for any other.
bool PlainPageByte(char32_t u, std::uint8_t& byte);

// The glyph the screen shows for a code-page byte, as the export writes it:
// the control codes as their symbols, 0 as U+2400 so that it stays apart from
// the blank.
char32_t GlyphOf(unsigned char byte);

// A character for a message: itself in UTF-8 when it is safe to print, else
// "U+001B" (control characters, lone accents, bad bytes as "0xE9").
std::string ShownCharacter(char32_t u);

}  // namespace files
