#include "files/page_text.h"

#include <array>
#include <charconv>
#include <cstdint>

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

// Every glyph of the page lies below U+2700; a table finds its byte at once.
constexpr char32_t kGlyphsEnd = 0x2700;

struct GlyphTable {
    std::array<std::uint8_t, kGlyphsEnd> byteOf{};  // 0: not on the page
    constexpr GlyphTable() {
        for (char32_t u = 0x20; u < 0x7F; ++u) byteOf[u] = static_cast<std::uint8_t>(u);
        for (int b = 1; b < 256; ++b) {
            const char32_t u = cp865::kUnicode[static_cast<std::size_t>(b)];
            if (u >= 0x80 && u < kGlyphsEnd) {
                std::uint8_t out = 0;
                if (cp865::FromUnicode(u, out)) byteOf[u] = out;
            }
        }
    }
};
constexpr GlyphTable kGlyphTable{};
}  // namespace

char32_t GlyphOf(unsigned char byte) { return byte == 0 ? kNulGlyph : cp865::kUnicode[byte]; }

PageWord ToPageWord(std::u32string_view word, bool keepTab) {
    PageWord out;
    // Never more bytes than characters: written in place, cut to length at the end.
    out.text.resize(word.size());
    std::size_t n = 0;
    const auto refuse = [&out](PageProblem problem, char32_t u) {
        if (out.problem == PageProblem::None) out.problem = problem, out.culprit = u;
    };
    for (const char32_t u : word) {
        if (u >= 0x20 && u < 0x7F) {
            out.text[n++] = static_cast<char>(u);
            continue;
        }
        if (u >= kBadByte) {
            refuse(PageProblem::BadByte, u);
            continue;
        }
        if (u == U'\t' && keepTab) {
            out.text[n++] = '\t';
            continue;
        }
        if (IsControl(u)) {
            refuse(PageProblem::Control, u);
            continue;
        }
        if (cp865::IsCombiningMark(u)) {
            std::uint8_t composed = 0;
            if (n > 0 && cp865::Compose(static_cast<std::uint8_t>(out.text[n - 1]), u, composed)) {
                out.text[n - 1] = static_cast<char>(composed);
            } else {
                refuse(PageProblem::Unmappable, u);
            }
            continue;
        }
        if (const char standIn = TypographicStandIn(u); standIn != 0) {
            out.text[n++] = standIn;
            ++out.replaced;
            continue;
        }
        if (u == kNulGlyph) {
            out.text[n++] = '\0';
        } else if (u < kGlyphsEnd && kGlyphTable.byteOf[u] != 0) {
            out.text[n++] = static_cast<char>(kGlyphTable.byteOf[u]);
        } else {
            refuse(PageProblem::Unmappable, u);
        }
    }
    out.text.resize(n);
    return out;
}

bool PlainPageByte(char32_t u, std::uint8_t& byte) {
    // The same order of tests as ToPageWord: a control, an accent to compose,
    // a stand-in or the NUL glyph each has a say of its own there.
    if (u < 0x20 || u >= kGlyphsEnd || IsControl(u) || cp865::IsCombiningMark(u) || TypographicStandIn(u) != 0 ||
        u == kNulGlyph) {
        return false;
    }
    byte = kGlyphTable.byteOf[u];
    return byte != 0;
}

namespace {
// prefix and value in upper-case hexadecimal, at least digits long: printf's
// "%02X" and "%04X" (the page has no printf).
std::string HexCode(const char* prefix, unsigned value, std::size_t digits) {
    char hex[8];
    const char* end = std::to_chars(hex, hex + sizeof hex, value, 16).ptr;
    std::string code(prefix);
    const std::size_t length = static_cast<std::size_t>(end - hex);
    if (length < digits) code.append(digits - length, '0');
    for (const char* c = hex; c < end; ++c) code += *c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c;
    return code;
}
}  // namespace

std::string ShownCharacter(char32_t u) {
    if (u >= kBadByte) return HexCode("0x", static_cast<unsigned>(u - kBadByte), 2);
    if (IsControl(u) || cp865::IsCombiningMark(u) || (u >= 0xD800 && u < 0xE000) || u == 0xFEFF ||
        (u >= 0x200B && u <= 0x200F) || (u >= 0x2028 && u <= 0x202E) || (u >= 0x2060 && u <= 0x206F)) {
        return HexCode("U+", static_cast<unsigned>(u), 4);
    }
    std::string text;
    cp865::AppendUtf8(text, u);
    return text;
}

}  // namespace files
