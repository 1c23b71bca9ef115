/*
 * Converts text between UTF-8 and code page 865 at run time, one character at a time.
 */
#include "platform/cp865.h"

namespace cp865 {

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t u = DecodeUtf8(utf8, i);
        std::uint8_t b = 0;
        // Malformed input decodes to U+FFFD, which has no code-page form, so it is dropped as
        // well.
        if (FromUnicode(u, b)) out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto b = static_cast<std::uint8_t>(c);
        // Bytes below 0x80 bypass the table, so a line feed stays a line feed instead of becoming
        // its glyph.
        AppendUtf8(out, b < 0x80 ? b : kUnicode[b]);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        // U+00E5 takes this branch and becomes C3 A5.
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (u >> 18)));
        out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

}  // namespace cp865
