#include "files/text_encoding.h"

#include <array>
#include <bit>
#include <cctype>
#include <cstring>

#include "platform/cp865.h"

namespace files {

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// 0x80-0x9F, where Windows-1252 differs from Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The part of the file looked at for the NUL pattern of UTF-16.
constexpr std::size_t kUtf16Sample = 4096;

bool IsLetter(char32_t u) {
    return (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7) || u == 0x0160 || u == 0x0161 || u == 0x0152 ||
           u == 0x0153 || u == 0x017D || u == 0x017E || u == 0x0178 || u == 0x0192;
}

// Text in one of the UTF-16 orders shows a NUL in the high byte of nearly
// every ASCII character and almost never in the low one.
bool LooksLikeUtf16(std::string_view bytes, bool littleEndian) {
    const std::size_t n = std::min(bytes.size(), kUtf16Sample) & ~std::size_t{1};
    if (n < 2) return false;
    std::size_t highNuls = 0, lowNuls = 0;
    for (std::size_t i = 0; i < n; i += 2) {
        const char low = littleEndian ? bytes[i] : bytes[i + 1];
        const char high = littleEndian ? bytes[i + 1] : bytes[i];
        if (high == '\0') ++highNuls;
        if (low == '\0') ++lowNuls;
    }
    const std::size_t units = n / 2;
    return highNuls * 2 >= units && lowNuls * 10 <= units;
}
}  // namespace

std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    if (b < 0x80) return 1;
    std::size_t length = 0;
    char32_t min = 0;
    char32_t u = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2, min = 0x80, u = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, min = 0x800, u = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, min = 0x10000, u = b & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<std::uint8_t>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        u = (u << 6) | (c & 0x3F);
    }
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    return length;
}

char32_t Windows1252Character(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return kWindows1252High[byte - 0x80];
    return byte;
}

EncodingChoice ForcedEncoding(TextEncoding encoding, std::string_view bytes) {
    EncodingChoice choice;
    choice.encoding = encoding;
    if (encoding == TextEncoding::Utf8 && bytes.starts_with(kUtf8Mark)) choice.markLength = kUtf8Mark.size();
    if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
        // A mark names the order; without one the NUL pattern does, LE when
        // it shows nothing (what "Unicode text" saves are).
        if (bytes.starts_with(kUtf16LeMark)) {
            choice.encoding = TextEncoding::Utf16Le, choice.markLength = 2;
        } else if (bytes.starts_with(kUtf16BeMark)) {
            choice.encoding = TextEncoding::Utf16Be, choice.markLength = 2;
        } else if (encoding == TextEncoding::Utf16Le && LooksLikeUtf16(bytes, false)) {
            choice.encoding = TextEncoding::Utf16Be;
        }
    }
    return choice;
}

EncodingChoice FindEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeMark)) return ForcedEncoding(TextEncoding::Utf16Le, bytes);
    if (bytes.starts_with(kUtf16BeMark)) return ForcedEncoding(TextEncoding::Utf16Be, bytes);
    if (LooksLikeUtf16(bytes, true)) return ForcedEncoding(TextEncoding::Utf16Le, bytes);
    if (LooksLikeUtf16(bytes, false)) return ForcedEncoding(TextEncoding::Utf16Be, bytes);

    // A UTF-8 mark counts only when the bytes after it are UTF-8 as well.
    const std::size_t mark = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    std::size_t good = 0, bad = 0;
    for (std::size_t i = mark; i < bytes.size();) {
        // Eight ASCII bytes at a time: most of a list is ASCII. Where one is
        // not, the ASCII bytes before it are passed at once.
        std::uint64_t eight = 0;
        if (i + sizeof eight <= bytes.size()) {
            std::memcpy(&eight, bytes.data() + i, sizeof eight);
            const std::uint64_t high = eight & 0x8080808080808080ULL;
            if (high == 0) {
                i += sizeof eight;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                i += static_cast<std::size_t>(std::countr_zero(high)) / 8;
            }
        }
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Two bytes, as the Norwegian letters take: whole once the second
        // is a continuation, never overlong.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() &&
            (static_cast<std::uint8_t>(bytes[i + 1]) & 0xC0) == 0x80) {
            ++good;
            i += 2;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            ++bad;
            ++i;
        } else {
            ++good;
            i += length;
        }
    }
    EncodingChoice choice;
    if (bad == 0 || (good > 0 && bad <= good)) {
        choice.encoding = TextEncoding::Utf8;
        choice.markLength = mark;
        choice.strayBytes = bad > 0;
        return choice;
    }
    // æøåÆØÅé are letters in one of the two and punctuation or box drawing
    // in the other; a tie keeps code page 865, the program's own.
    std::size_t windows = 0, page = 0;
    for (char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80) continue;
        if (IsLetter(Windows1252Character(b))) ++windows;
        if (IsLetter(cp865::kUnicode[b])) ++page;
    }
    choice.encoding = windows > page ? TextEncoding::Windows1252 : TextEncoding::CodePage865;
    return choice;
}

bool ParseEncodingName(std::string_view name, TextEncoding& encoding) {
    std::string lower;
    for (char c : name) {
        if (c != '-' && c != '_') lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    struct Name {
        std::string_view name;
        TextEncoding encoding;
    };
    static constexpr Name kNames[] = {
        {"utf8", TextEncoding::Utf8},         {"utf16", TextEncoding::Utf16Le},
        {"utf16le", TextEncoding::Utf16Le},   {"utf16be", TextEncoding::Utf16Be},
        {"windows1252", TextEncoding::Windows1252}, {"cp1252", TextEncoding::Windows1252},
        {"latin1", TextEncoding::Windows1252}, {"iso88591", TextEncoding::Windows1252},
        {"cp865", TextEncoding::CodePage865},  {"ibm865", TextEncoding::CodePage865},
    };
    for (const Name& n : kNames) {
        if (lower == n.name) {
            encoding = n.encoding;
            return true;
        }
    }
    return false;
}

std::string EncodingName(const EncodingChoice& choice) {
    std::string name;
    switch (choice.encoding) {
        case TextEncoding::Utf8: name = "UTF-8"; break;
        case TextEncoding::Utf16Le: name = "UTF-16 LE"; break;
        case TextEncoding::Utf16Be: name = "UTF-16 BE"; break;
        case TextEncoding::Windows1252: name = "Windows-1252"; break;
        case TextEncoding::CodePage865: name = "kodeside 865"; break;
    }
    if (choice.markLength > 0) name += " med BOM";
    return name;
}

}  // namespace files
