#include "files/text_decoding.h"

#include <cstdint>

#include "platform/cp865.h"

namespace files {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence at s[i], or 0 when it is not one (overlong
// forms, surrogates and values above U+10FFFF included).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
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

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = SequenceLength(s, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}
}  // namespace

TextEncoding FindEncoding(std::string_view bytes) {
    return IsUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::CodePage865;
}

bool Utf8ToCodePage(std::string_view utf8, std::string& out, std::string& unmappable) {
    out.clear();
    unmappable.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = SequenceLength(utf8, i);
        if (length == 0) {
            if (unmappable.empty()) unmappable = utf8.substr(i, 1);
            ++i;
            continue;
        }
        std::size_t at = i;
        const char32_t u = cp865::DecodeUtf8(utf8, at);
        std::uint8_t b = 0;
        if (cp865::FromUnicode(u, b)) {
            out.push_back(static_cast<char>(b));
        } else if (unmappable.empty()) {
            unmappable = utf8.substr(i, length);
        }
        i += length;
    }
    return unmappable.empty();
}

std::vector<TextLine> SplitTextLines(std::string_view bytes) {
    const TextEncoding encoding = FindEncoding(bytes);
    if (encoding == TextEncoding::Utf8 && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view raw = bytes.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        TextLine line;
        line.number = lines.size() + 1;
        if (encoding == TextEncoding::Utf8) {
            Utf8ToCodePage(raw, line.text, line.unmappable);
        } else {
            line.text = std::string(raw);
        }
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

}  // namespace files
