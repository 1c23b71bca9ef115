/*
 * Turns a file's bytes into numbered lines of Unicode characters, and short UTF-8 texts into
 * characters or code page 865. TextLines holds only a view, so the bytes must outlive it. Its
 * position, line count and stray-byte count are shared by all its reading methods. In encodings
 * other than UTF-16, Next finds a line with NextRaw and hands it to Decode; UTF-16 is read unit by
 * unit through NextCharacter. Bytes that give no character travel on as kBadByte plus the byte
 * instead of stopping the reading.
 */
#include "files/text_decoding.h"

#include <algorithm>
#include <cstdint>

#include "platform/cp865.h"

namespace files {

namespace {
// Above every Unicode value and every kBadByte sum, so the end cannot be mistaken for a character.
constexpr char32_t kNone = 0xFFFFFFFF;
constexpr char kDosEndOfFile = 0x1A;

bool IsUtf16(TextEncoding encoding) { return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be; }

// UTF-16 is compared in whole units from the mark on: the byte 0x0A inside U+010A is no line feed.
bool HasUnit(std::string_view bytes, const EncodingChoice& choice, char unit) {
    if (!IsUtf16(choice.encoding)) return bytes.find(unit) != std::string_view::npos;
    const std::size_t low = choice.encoding == TextEncoding::Utf16Le ? 0 : 1;
    for (std::size_t i = choice.markLength; i + 1 < bytes.size(); i += 2) {
        if (bytes[i + low] == unit && bytes[i + 1 - low] == '\0') return true;
    }
    return false;
}
}  // namespace

TextLines::TextLines(std::string_view bytes, const EncodingChoice& choice) : bytes_(bytes), choice_(choice) {
    at_ = choice.markLength;
    if (!IsUtf16(choice.encoding) && choice.encoding != TextEncoding::Utf8) {
        while (!bytes_.empty() && bytes_.back() == kDosEndOfFile) bytes_.remove_suffix(1);
    }
    // One LF anywhere keeps LF as the line end for the whole file, and a lone CR then stays in its
    // line's text.
    if (!HasUnit(bytes_, choice_, '\n') && HasUnit(bytes_, choice_, '\r')) lineEnd_ = U'\r';
}

char32_t TextLines::NextCharacter() {
    if (at_ >= bytes_.size()) return kNone;
    const auto byte = [this](std::size_t i) { return static_cast<std::uint8_t>(bytes_[i]); };
    switch (choice_.encoding) {
        case TextEncoding::Utf8: {
            const std::size_t length = Utf8SequenceLength(bytes_, at_);
            if (length == 0) {
                const std::uint8_t b = byte(at_++);
                if (!choice_.strayBytes) return kBadByte + b;
                // NextRaw has already counted this line, so number_ is right only if Decode runs
                // before the next NextRaw. Decoding a line twice would count its stray bytes
                // twice.
                if (strayBytes_++ == 0) firstStrayLine_ = number_;
                const char32_t u = Windows1252Character(b);
                return u == 0 ? kBadByte + b : u;
            }
            std::size_t i = at_;
            at_ += length;
            return cp865::DecodeUtf8(bytes_, i);
        }
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be: {
            const bool little = choice_.encoding == TextEncoding::Utf16Le;
            const auto unit = [&](std::size_t i) -> char32_t {
                return little ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1);
            };
            if (at_ + 1 >= bytes_.size()) return kBadByte + byte(at_++);  // half a character at the end
            const char32_t u = unit(at_);
            at_ += 2;
            // A surrogate pair makes one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600. Without a low half next, only the first unit is consumed.
            if (u >= 0xD800 && u < 0xDC00 && at_ + 1 < bytes_.size()) {
                const char32_t low = unit(at_);
                if (low >= 0xDC00 && low < 0xE000) {
                    at_ += 2;
                    return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                }
            }
            return u;  // a lone surrogate stays one, and is refused later
        }
        case TextEncoding::Windows1252: {
            const std::uint8_t b = byte(at_++);
            const char32_t u = Windows1252Character(b);
            return u == 0 ? kBadByte + b : u;
        }
        case TextEncoding::CodePage865: {
            const std::uint8_t b = byte(at_++);
            // Below 0x80 a byte is ASCII or a control code, never a glyph.
            return b < 0x80 ? b : cp865::kUnicode[b];
        }
    }
    return kNone;
}

bool TextLines::Next(TextLine& line) {
    if (at_ >= bytes_.size()) return false;
    line.text.clear();
    line.number = ++number_;
    if (!IsUtf16(choice_.encoding)) {
        std::string_view raw;
        // NextRaw counts the line itself, so the count made above is taken back.
        --number_;
        NextRaw(raw);
        Decode(raw, line.text);
        return true;
    }
    for (;;) {
        const char32_t u = NextCharacter();
        if (u == kNone) break;
        if (u == lineEnd_) {
            if (lineEnd_ == U'\n' && !line.text.empty() && line.text.back() == U'\r') line.text.pop_back();
            break;
        }
        line.text.push_back(u);
    }
    return true;
}

// raw must be a view into bytes_, as its position is worked out from the two pointers.
void TextLines::Decode(std::string_view raw, std::u32string& text) {
    // One byte a character up to the line end: ASCII is copied as it
    // stands, and only the rest goes through the decoder.
    // Never more characters than bytes: written in place, cut at the end.
    text.resize(raw.size());
    char32_t* out = text.data();
    std::size_t n = 0;
    // at_ already stands past this line after NextRaw; it is borrowed for the decoding and put
    // back.
    const std::size_t saved = at_;
    at_ = static_cast<std::size_t>(raw.data() - bytes_.data());
    const std::size_t stop = at_ + raw.size();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes_.data());
    while (at_ < stop) {
        if (in[at_] < 0x80) {
            out[n++] = in[at_++];
        } else {
            // No sequence runs past stop: a line end is below 0x80, so it never passes as a
            // continuation byte.
            out[n++] = NextCharacter();
        }
    }
    // "få" is three bytes in UTF-8 but two characters, so the third place is cut off.
    text.resize(n);
    at_ = saved;
}

std::u32string Utf8Characters(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, i);
        if (length == 0) {
            out.push_back(kBadByte + static_cast<std::uint8_t>(utf8[i++]));
            continue;
        }
        std::size_t at = i;
        out.push_back(cp865::DecodeUtf8(utf8, at));
        i += length;
    }
    return out;
}

// Goes on after a failure, so out holds whatever could be converted even when the result is false.
// Both strings are cleared first, so utf8 must not view either of them.
bool Utf8ToCodePage(std::string_view utf8, std::string& out, std::string& unmappable) {
    out.clear();
    unmappable.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, i);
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
            // The whole sequence is kept, so the caller gets valid UTF-8 to show.
            unmappable = utf8.substr(i, length);
        }
        i += length;
    }
    return unmappable.empty();
}

}  // namespace files
