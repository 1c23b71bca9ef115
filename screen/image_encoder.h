// Screen pictures are authored as rows of glyphs (UTF-8, converted to code page
// 865) with a parallel layer of colour letters, one letter per cell, and are
// encoded at compile time into the run-length stream that DrawImage decodes:
//   0-15 foreground (blink off), 16-23 background, 24 new line, 25 n: n + 1
//   blanks, 26 n c: n + 1 copies of c, 27 toggle blink, 28-255 one character.
// A mistake in a picture (a row of the wrong width, an unknown colour letter, a
// glyph the code page lacks) stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/cp865.h"

namespace scr::image {

inline constexpr std::uint8_t kNewLine = 24;
inline constexpr std::uint8_t kBlanks = 25;
inline constexpr std::uint8_t kRun = 26;
inline constexpr std::uint8_t kBlink = 27;
inline constexpr std::uint8_t kFirstPlainCharacter = 28;

// A colour letter of a picture's colour layer. The hex digits 0-9 and a-f stand
// for that foreground on black and need no entry.
struct Ink {
    char letter;
    std::uint8_t foreground;
    std::uint8_t background;
    bool blink = false;
};

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 0;
    std::uint8_t background = 0;
    bool blink = false;

    constexpr bool operator==(const Cell&) const = default;
};

namespace detail {

inline constexpr std::size_t kMaxRowCells = 256;

constexpr int HexValue(char letter) {
    if (letter >= '0' && letter <= '9') return letter - '0';
    if (letter >= 'a' && letter <= 'f') return letter - 'a' + 10;
    return -1;
}

consteval Ink FindInk(char letter, std::span<const Ink> inks) {
    for (const Ink& ink : inks) {
        if (ink.letter == letter) return ink;
    }
    const int hex = HexValue(letter);
    if (hex < 0) throw "colour letter without an ink";
    return Ink{letter, static_cast<std::uint8_t>(hex), 0, false};
}

// Bytes go to out when it is given; the length is counted either way, so the
// same pass sizes the stream and fills it.
struct Sink {
    std::uint8_t* out = nullptr;
    std::size_t length = 0;
    constexpr void Put(std::uint8_t b) {
        if (out != nullptr) out[length] = b;
        ++length;
    }
};

// Cells of one row of the picture; returns their number.
consteval std::size_t DecodeRow(std::string_view glyphs, std::string_view colours,
                                std::span<const Ink> inks, std::array<Cell, kMaxRowCells>& cells) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < glyphs.size()) {
        const char32_t u = cp865::DecodeUtf8(glyphs, i);
        std::uint8_t ch = 0;
        if (!cp865::FromUnicode(u, ch)) throw "glyph without a code page 865 form";
        if (n >= kMaxRowCells) throw "row too long";
        if (n >= colours.size()) throw "colour row shorter than its glyph row";
        const Ink ink = FindInk(colours[n], inks);
        if (ink.foreground > 15 || ink.background > 7) throw "ink out of range";
        cells[n] = Cell{ch, ink.foreground, ink.background, ink.blink};
        ++n;
    }
    if (n != colours.size()) throw "colour row longer than its glyph row";
    return n;
}

// Emits the colour codes that turn the current attribute into the cell's.
constexpr void SetColour(Sink& sink, Cell& current, const Cell& want) {
    // A foreground code also clears blink, so it doubles as the way to switch blink off.
    if (want.foreground != current.foreground || (current.blink && !want.blink)) {
        sink.Put(want.foreground);
        current.foreground = want.foreground;
        current.blink = false;
    }
    if (want.background != current.background) {
        sink.Put(static_cast<std::uint8_t>(16 + want.background));
        current.background = want.background;
    }
    if (want.blink != current.blink) {
        sink.Put(kBlink);
        current.blink = want.blink;
    }
}

constexpr void PutRun(Sink& sink, std::uint8_t ch, std::size_t count) {
    if (ch == ' ' && count >= 2) {
        sink.Put(kBlanks);
        sink.Put(static_cast<std::uint8_t>(count - 1));
    } else if (ch < kFirstPlainCharacter || count >= 4) {
        // Characters below 28 would read as codes: they only go in as a run.
        sink.Put(kRun);
        sink.Put(static_cast<std::uint8_t>(count - 1));
        sink.Put(ch);
    } else {
        for (std::size_t k = 0; k < count; ++k) sink.Put(ch);
    }
}

}  // namespace detail

// Encodes the rows into out (or only counts when out is null); returns the
// stream's length. Every row is `width` cells wide or empty; an empty row
// writes nothing and only moves on to the next line, so a picture covers only
// its own rectangle. No new line follows the last row.
consteval std::size_t EncodeRows(std::span<const std::string_view> glyphs,
                                 std::span<const std::string_view> colours, std::span<const Ink> inks,
                                 std::size_t width, std::uint8_t* out) {
    if (glyphs.size() != colours.size()) throw "glyph and colour layers differ in rows";
    detail::Sink sink{out, 0};
    Cell current{};  // the decoder starts from black on black, blink off
    for (std::size_t r = 0; r < glyphs.size(); ++r) {
        if (r > 0) sink.Put(kNewLine);
        std::array<Cell, detail::kMaxRowCells> cells{};
        const std::size_t n = detail::DecodeRow(glyphs[r], colours[r], inks, cells);
        if (n != 0 && n != width) throw "row of the wrong width";
        std::size_t at = 0;
        while (at < n) {
            std::size_t end = at + 1;
            while (end < n && cells[end] == cells[at] && end - at < 256) ++end;
            detail::SetColour(sink, current, cells[at]);
            detail::PutRun(sink, cells[at].character, end - at);
            at = end;
        }
    }
    return sink.length;
}

// A picture is a type with static constexpr members `glyphs` and `colours`
// (arrays of std::string_view, one per row), `inks` (std::array<Ink, N>) and
// `width` (cells per row). Encode<Picture>() is its stream.
template <class Picture>
consteval std::size_t EncodedLength() {
    return EncodeRows(Picture::glyphs, Picture::colours, Picture::inks, Picture::width, nullptr);
}

template <class Picture>
consteval std::array<std::uint8_t, EncodedLength<Picture>()> Encode() {
    std::array<std::uint8_t, EncodedLength<Picture>()> bytes{};
    EncodeRows(Picture::glyphs, Picture::colours, Picture::inks, Picture::width, bytes.data());
    return bytes;
}

}  // namespace scr::image
