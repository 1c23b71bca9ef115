#include "files/page_text.h"

#include <cstdint>
#include <cstdio>

#include "files/text_decoding.h"
#include "platform/cp865.h"

namespace files {

namespace {
constexpr char32_t kNulGlyph = 0x2400;

// What a word processor or a quiz site writes for the plain ASCII marks.
char TypographicStandIn(char32_t u) {
    switch (u) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: return '\'';
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: return '"';
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: return '-';
        default: return 0;
    }
}

bool IsControl(char32_t u) { return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0); }
}  // namespace

char32_t GlyphOf(unsigned char byte) { return byte == 0 ? kNulGlyph : cp865::kUnicode[byte]; }

PageWord ToPageWord(std::u32string_view word, bool keepTab) {
    PageWord out;
    out.text.reserve(word.size());
    const auto refuse = [&out](PageProblem problem, char32_t u) {
        if (out.problem == PageProblem::None) out.problem = problem, out.culprit = u;
    };
    for (const char32_t u : word) {
        if (u >= kBadByte) {
            refuse(PageProblem::BadByte, u);
            continue;
        }
        if (u == U'\t' && keepTab) {
            out.text.push_back('\t');
            continue;
        }
        if (IsControl(u)) {
            refuse(PageProblem::Control, u);
            continue;
        }
        if (cp865::IsCombiningMark(u)) {
            std::uint8_t composed = 0;
            if (!out.text.empty() && cp865::Compose(static_cast<std::uint8_t>(out.text.back()), u, composed)) {
                out.text.back() = static_cast<char>(composed);
            } else {
                refuse(PageProblem::Unmappable, u);
            }
            continue;
        }
        if (const char standIn = TypographicStandIn(u); standIn != 0) {
            out.text.push_back(standIn);
            ++out.replaced;
            continue;
        }
        std::uint8_t b = 0;
        if (u == kNulGlyph) {
            out.text.push_back('\0');
        } else if (cp865::FromUnicode(u, b)) {
            out.text.push_back(static_cast<char>(b));
        } else {
            refuse(PageProblem::Unmappable, u);
        }
    }
    return out;
}

std::string ShownCharacter(char32_t u) {
    char code[16];
    if (u >= kBadByte) {
        std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(u - kBadByte));
        return code;
    }
    if (IsControl(u) || cp865::IsCombiningMark(u) || (u >= 0xD800 && u < 0xE000) || u == 0xFEFF ||
        (u >= 0x200B && u <= 0x200F) || (u >= 0x2028 && u <= 0x202E) || (u >= 0x2060 && u <= 0x206F)) {
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
        return code;
    }
    std::string text;
    cp865::AppendUtf8(text, u);
    return text;
}

}  // namespace files
