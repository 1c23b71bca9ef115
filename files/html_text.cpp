/*
 * Recognises HTML tags and entities in a text and turns such a text into plain characters. The
 * test for markup and the conversion share the same two recognisers, so a text that tests positive
 * is one in which the conversion finds something to remove or decode. Both scan from left to
 * right, and a '<' or '&' that starts nothing recognised counts as ordinary text. The only shared
 * data are constant tables, so calls may come in any order.
 */
#include "files/html_text.h"

#include <array>
#include <cstddef>

namespace files {

namespace {
bool IsAsciiLetter(char32_t u) { return (u >= U'a' && u <= U'z') || (u >= U'A' && u <= U'Z'); }
bool IsDigit(char32_t u) { return u >= U'0' && u <= U'9'; }
bool IsBlank(char32_t u) { return u == U' ' || u == U'\t' || u == 0xA0; }

// The end of a tag starting at text[i] ('<'), or npos when it is no tag.
std::size_t TagEnd(std::u32string_view text, std::size_t i) {
    std::size_t k = i + 1;
    if (k < text.size() && text[k] == U'/') ++k;
    // A letter must follow the '<' or "</", which keeps "1 < 2" as text.
    if (k >= text.size() || !IsAsciiLetter(text[k])) return std::u32string_view::npos;
    while (k < text.size() && (IsAsciiLetter(text[k]) || IsDigit(text[k]))) ++k;
    if (k >= text.size()) return std::u32string_view::npos;
    if (text[k] != U'>' && text[k] != U' ' && text[k] != U'/') return std::u32string_view::npos;
    // The result is the index of the '>' itself: 2 for "<b>" at 0. Without a '>' find returns
    // npos, which already means no tag.
    const std::size_t end = text.find(U'>', k);
    return end;
}

// Tags that end a line or a block: what a reader sees as a break between words.
bool BreaksWords(std::u32string_view tag) {
    std::u32string name;
    // The tag comes without its brackets and is not empty, since TagEnd has found a letter in it;
    // front() depends on that. Opening and closing forms count alike.
    for (std::size_t k = tag.front() == U'/' ? 1 : 0; k < tag.size() && IsAsciiLetter(tag[k]); ++k) {
        // Setting bit 0x20 lowers an ASCII letter, so "BR/" gives "br"; the loop lets no other
        // character through.
        name.push_back(tag[k] | 0x20);
    }
    return name == U"br" || name == U"div" || name == U"p" || name == U"li" || name == U"tr" || name == U"td";
}

// The name stands without '&' and ';' and is compared with case, as "Eacute" and "eacute" differ.
struct Entity {
    std::u32string_view name;
    char32_t character;
};

constexpr std::array<Entity, 17> kEntities = {{
    {U"amp", U'&'},     {U"lt", U'<'},       {U"gt", U'>'},       {U"quot", U'"'},     {U"apos", U'\''},
    {U"nbsp", 0xA0},    {U"ndash", 0x2013},  {U"mdash", 0x2014},  {U"lsquo", 0x2018},  {U"rsquo", 0x2019},
    {U"ldquo", 0x201C}, {U"rdquo", 0x201D},  {U"hellip", 0x2026}, {U"laquo", 0xAB},    {U"raquo", 0xBB},
    {U"deg", 0xB0},     {U"middot", 0xB7},
}};

// The Latin-1 letters U+00C0-U+00FF by their entity names, in order.
constexpr std::array<std::u32string_view, 32> kLatinUpper = {
    U"Agrave", U"Aacute", U"Acirc",  U"Atilde", U"Auml",   U"Aring",  U"AElig",  U"Ccedil",
    U"Egrave", U"Eacute", U"Ecirc",  U"Euml",   U"Igrave", U"Iacute", U"Icirc",  U"Iuml",
    U"ETH",    U"Ntilde", U"Ograve", U"Oacute", U"Ocirc",  U"Otilde", U"Ouml",   U"times",
    U"Oslash", U"Ugrave", U"Uacute", U"Ucirc",  U"Uuml",   U"Yacute", U"THORN",  U"szlig",
};
// The position gives the code, here from U+00E0: "eacute" at index 9 is U+00E9. "divide", like
// "times" above, is no letter but must keep its slot, or the names after it would shift.
constexpr std::array<std::u32string_view, 32> kLatinLower = {
    U"agrave", U"aacute", U"acirc",  U"atilde", U"auml",   U"aring",  U"aelig",  U"ccedil",
    U"egrave", U"eacute", U"ecirc",  U"euml",   U"igrave", U"iacute", U"icirc",  U"iuml",
    U"eth",    U"ntilde", U"ograve", U"oacute", U"ocirc",  U"otilde", U"ouml",   U"divide",
    U"oslash", U"ugrave", U"uacute", U"ucirc",  U"uuml",   U"yacute", U"thorn",  U"yuml",
};

// The character of the entity at text[i] ('&') and its length; 0 when none.
char32_t DecodeEntity(std::u32string_view text, std::size_t i, std::size_t& length) {
    const std::size_t end = text.find(U';', i);
    // The name may have nine characters at most, so a loose '&' is not paired with a distant ';'.
    // This also bounds the numbers below: seven hex or eight decimal digits fit in 32 bits.
    if (end == std::u32string_view::npos || end - i > 10 || end == i + 1) return 0;
    const std::u32string_view name = text.substr(i + 1, end - i - 1);
    // Set before the name is known to be valid, so a caller may use it only when the result is not
    // 0.
    length = end - i + 1;
    if (name.front() == U'#') {
        const bool hex = name.size() > 1 && (name[1] == U'x' || name[1] == U'X');
        char32_t value = 0;
        const std::u32string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        for (const char32_t d : digits) {
            // Stays -1 for a character that is no digit in the base, which rejects the whole
            // entity. "&#xE9;" runs 14, then 14 * 16 + 9 = 233, the same as "&#233;".
            int v = -1;
            if (IsDigit(d)) v = static_cast<int>(d - U'0');
            if (hex && d >= U'a' && d <= U'f') v = static_cast<int>(d - U'a' + 10);
            if (hex && d >= U'A' && d <= U'F') v = static_cast<int>(d - U'A' + 10);
            if (v < 0) return 0;
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(v);
        }
        // Zero is refused because 0 already means no entity; U+10FFFF is the last Unicode code
        // point.
        return value > 0 && value <= 0x10FFFF ? value : 0;
    }
    for (const Entity& e : kEntities) {
        if (e.name == name) return e.character;
    }
    for (std::size_t k = 0; k < kLatinUpper.size(); ++k) {
        if (kLatinUpper[k] == name) return static_cast<char32_t>(0xC0 + k);
        if (kLatinLower[k] == name) return static_cast<char32_t>(0xE0 + k);
    }
    return 0;
}
}  // namespace

bool HoldsMarkup(std::u32string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t length = 0;
        if (text[i] == U'<' && TagEnd(text, i) != std::u32string_view::npos) return true;
        if (text[i] == U'&' && DecodeEntity(text, i, length) != 0) return true;
    }
    return false;
}

// For example, "<b>chien</b><br>le&nbsp;chat" becomes "chien le chat": the b tags vanish, while br
// and &nbsp; each leave a blank.
std::u32string PlainFromHtml(std::u32string_view html) {
    std::u32string out;
    // Adds nothing at the start or after a blank, so neighbouring breaks such as "</div><div>"
    // give a single blank.
    const auto addBlank = [&out] {
        if (!out.empty() && out.back() != U' ') out.push_back(U' ');
    };
    // The loop header does not advance i: each path moves it past what it has consumed, a tag, an
    // entity or one character.
    for (std::size_t i = 0; i < html.size();) {
        const char32_t u = html[i];
        if (u == U'<') {
            const std::size_t end = TagEnd(html, i);
            if (end != std::u32string_view::npos) {
                if (BreaksWords(html.substr(i + 1, end - i - 1))) addBlank();
                i = end + 1;
                continue;
            }
        }
        if (u == U'&') {
            std::size_t length = 0;
            const char32_t c = DecodeEntity(html, i, length);
            if (c != 0) {
                // A non-breaking blank is a blank to a pupil typing the word.
                if (c == 0xA0) {
                    addBlank();
                } else {
                    out.push_back(c);
                }
                // Decoded characters are not scanned again, so "&amp;lt;" gives the text "&lt;"
                // and not "<".
                i += length;
                continue;
            }
        }
        if (IsBlank(u) || u == U'\r' || u == U'\n') {
            addBlank();
        } else {
            out.push_back(u);
        }
        ++i;
    }
    while (!out.empty() && out.back() == U' ') out.pop_back();
    return out;
}

}  // namespace files
