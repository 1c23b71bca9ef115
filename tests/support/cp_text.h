// Texts as tests write them: UTF-8 literals as the program's code-page bytes,
// and text padded to the width of a field on the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp865.h"

namespace zt {

// The code-page-865 bytes of a UTF-8 literal.
inline std::string Cp(std::string_view utf8) { return cp865::FromUtf8(utf8); }

// utf8 followed by blanks up to cells screen cells, one cell a character;
// longer text is cut to cells characters.
inline std::string PadCells(std::string_view utf8, std::size_t cells) {
    std::string out;
    std::size_t count = 0;
    for (const char c : utf8) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && count++ == cells) break;
        out.push_back(c);
    }
    if (count < cells) out.append(cells - count, ' ');
    return out;
}

}  // namespace zt
