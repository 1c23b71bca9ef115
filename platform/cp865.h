// Code page 865: the character set of every text the program shows or stores.
// Source texts are written in UTF-8 and converted at compile time with the _cp
// literal; a character that has no code-page-865 form fails the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp865 {

// Unicode for each of the 256 code points, as the terminal shows them: control
// codes as their glyphs, 0 and 255 as blanks.
inline constexpr std::array<char32_t, 256> kUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //   0-  7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //   8- 15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //  16- 23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //  24- 31
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  //  32- 39
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  //  40- 47
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  //  48- 55
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  //  56- 63
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  //  64- 71
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  //  72- 79
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  //  80- 87
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  //  88- 95
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  //  96-103
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104-111
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112-119
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120-127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128-135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136-143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144-151
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x20A7, 0x0192,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160-167
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00A4,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224-231
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232-239
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248-255
};

// Code point for a Unicode character; false when it has none. The ASCII range
// maps to itself, so control codes typed or read stay what they are.
constexpr bool FromUnicode(char32_t u, std::uint8_t& out) {
    if (u < 0x80) {
        out = static_cast<std::uint8_t>(u);
        return true;
    }
    for (int i = 128; i < 256; ++i) {
        if (kUnicode[static_cast<std::size_t>(i)] == u) {
            out = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    // Glyph forms of the control codes (arrows 24 and 25, etc.).
    for (int i = 1; i < 32; ++i) {
        if (kUnicode[static_cast<std::size_t>(i)] == u) {
            out = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    if (u == 0x2302) {
        out = 127;
        return true;
    }
    return false;
}

// A letter written as a base letter followed by a combining mark (as decomposed
// text and some input methods send it) and the page's letter for the two.
struct Composition {
    char base;
    char32_t mark;
    char32_t letter;
};

// Every letter of the page that has a decomposed form: one base, one mark.
inline constexpr std::array<Composition, 31> kCompositions = {{
    {'C', 0x0327, 0x00C7}, {'u', 0x0308, 0x00FC}, {'e', 0x0301, 0x00E9}, {'a', 0x0302, 0x00E2},
    {'a', 0x0308, 0x00E4}, {'a', 0x0300, 0x00E0}, {'a', 0x030A, 0x00E5}, {'c', 0x0327, 0x00E7},
    {'e', 0x0302, 0x00EA}, {'e', 0x0308, 0x00EB}, {'e', 0x0300, 0x00E8}, {'i', 0x0308, 0x00EF},
    {'i', 0x0302, 0x00EE}, {'i', 0x0300, 0x00EC}, {'A', 0x0308, 0x00C4}, {'A', 0x030A, 0x00C5},
    {'E', 0x0301, 0x00C9}, {'o', 0x0302, 0x00F4}, {'o', 0x0308, 0x00F6}, {'o', 0x0300, 0x00F2},
    {'u', 0x0302, 0x00FB}, {'u', 0x0300, 0x00F9}, {'y', 0x0308, 0x00FF}, {'O', 0x0308, 0x00D6},
    {'U', 0x0308, 0x00DC}, {'a', 0x0301, 0x00E1}, {'i', 0x0301, 0x00ED}, {'o', 0x0301, 0x00F3},
    {'u', 0x0301, 0x00FA}, {'n', 0x0303, 0x00F1}, {'N', 0x0303, 0x00D1},
}};

// The combining diacritical marks (grave, acute, diaeresis, ring, ...).
constexpr bool IsCombiningMark(char32_t u) { return u >= 0x0300 && u <= 0x036F; }

// Whether some combining mark makes this code-page byte another letter of the page.
constexpr bool TakesMarks(std::uint8_t base) {
    for (const Composition& c : kCompositions) {
        if (static_cast<std::uint8_t>(c.base) == base) return true;
    }
    return false;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD for malformed input.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    auto b = static_cast<std::uint8_t>(s[i++]);
    if (b < 0x80) return b;
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t u = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xFFFD;
        auto c = static_cast<std::uint8_t>(s[i]);
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        u = (u << 6) | (c & 0x3F);
        ++i;
    }
    return u;
}

// The code-page letter for base followed by mark; false when the page has none.
constexpr bool Compose(std::uint8_t base, char32_t mark, std::uint8_t& out) {
    for (const Composition& c : kCompositions) {
        if (static_cast<std::uint8_t>(c.base) == base && c.mark == mark) return FromUnicode(c.letter, out);
    }
    return false;
}

// Runtime conversion of UTF-8 text; characters with no code-page form are dropped.
std::string FromUtf8(std::string_view utf8);
// Runtime conversion of code-page text to UTF-8 (for messages outside the screen).
std::string ToUtf8(std::string_view text);
// Appends the UTF-8 form of one Unicode character.
void AppendUtf8(std::string& out, char32_t u);

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

template <std::size_t N>
struct Text {
    std::array<char, N> bytes{};
    std::size_t length = 0;
    constexpr std::string_view view() const { return {bytes.data(), length}; }
    constexpr operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
};

template <Utf8Literal S>
consteval auto Convert() {
    constexpr std::size_t n = sizeof(S.bytes) - 1;
    Text<(n == 0 ? 1 : n)> out{};
    std::string_view in(S.bytes, n);
    std::size_t i = 0;
    while (i < in.size()) {
        char32_t u = DecodeUtf8(in, i);
        std::uint8_t b = 0;
        if (!FromUnicode(u, b)) throw "character has no code page 865 form";
        out.bytes[out.length++] = static_cast<char>(b);
    }
    return out;
}

// One converted copy per literal, with static storage, so that a view of
// "..."_cp never dangles.
template <Utf8Literal S>
inline constexpr auto kConverted = Convert<S>();

}  // namespace cp865

// "Gå tilbake"_cp: the text as code-page-865 bytes, converted at compile time.
template <cp865::Utf8Literal S>
constexpr const auto& operator""_cp() {
    return cp865::kConverted<S>;
}
