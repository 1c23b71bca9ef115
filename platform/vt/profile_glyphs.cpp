#include "platform/vt/terminal_profile.h"

#include <climits>
#include <cwchar>
#include <cwctype>

#include "platform/cp865.h"

namespace plat {

namespace {

// The locale's bytes for u; empty when its character set lacks it.
std::string LocaleBytes(wchar_t u) {
    if (u < 0x80) return (u >= 0x20 && u < 0x7F) ? std::string(1, static_cast<char>(u)) : std::string();
    if (!std::iswprint(static_cast<wint_t>(u))) return {};
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(buf, u, &state);
    if (n == static_cast<std::size_t>(-1)) return {};
    return std::string(buf, n);
}

}  // namespace

void FillGlyphs(TerminalProfile& p, bool utf8) {
    p.utf8 = utf8;
    p.timesSign = p.utf8 ? std::string("\xC3\x97") : LocaleBytes(L'\u00D7');
    if (p.timesSign.empty()) p.timesSign = "x";
    for (int a = 0; a < 256; ++a) p.style[static_cast<std::size_t>(a)] = StyleOf(static_cast<std::uint8_t>(a), p.depth);
    p.lineDrawingUsed = false;
    for (int c = 0; c < 256; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const char32_t u = cp865::kUnicode[i];
        p.blankGlyph[i] = u == 0x20 || u == 0xA0;
        p.lineDrawing[i] = 0;
        p.unsureWidth[i] = false;
        p.glyph[i].clear();
        if (p.blankGlyph[i]) {
            p.glyph[i] = " ";
            continue;
        }
        if (p.utf8) {
            cp865::AppendUtf8(p.glyph[i], u);
            // A control character's wcwidth of -1 counts as unsure too; U+2665 is flagged even
            // where wcwidth says 1.
            p.unsureWidth[i] = u >= 0x80 && ((u >= 0x2600 && u <= 0x27BF) || wcwidth(static_cast<wchar_t>(u)) != 1);
            continue;
        }
        p.glyph[i] = LocaleBytes(static_cast<wchar_t>(u));
        if (!p.glyph[i].empty()) continue;
        const Fallback f = FallbackOf(static_cast<std::uint8_t>(c));
        // The letter is kept only if the terminal maps it. The ASCII form is stored either way, so
        // glyph is usable without line drawing.
        if (f.lineDrawing != 0 && p.acs[static_cast<unsigned char>(f.lineDrawing)] != 0) {
            p.lineDrawing[i] = f.lineDrawing;
            p.lineDrawingUsed = true;
        }
        p.glyph[i] = std::string(1, f.ascii);
    }
}

}  // namespace plat
