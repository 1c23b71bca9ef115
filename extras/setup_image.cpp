// The setup window's picture, composed at compile time from the settings table:
// the frame and key help as fixed rows, and for each setting its key, a dash
// and its label on its row. A setting that would not fit stops the build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "extras/setup_menu.h"
#include "platform/cp865.h"
#include "screen/image_encoder.h"

namespace extras {
namespace {

// SetupMenu draws the picture at column 28, row 2, and the table holds screen positions too, so
// moving the window means changing this constant, that call and the table together.
constexpr int kLeft = 28;
constexpr int kTop = 2;
constexpr std::size_t kWidth = 52;  // columns 28-79
constexpr int kKeyColumn = 30;
constexpr int kDashColumn = 33;
constexpr int kLabelColumn = 35;
constexpr int kFirstBodyRow = 5;
constexpr int kLastBodyRow = 12;

// Colour letters of the picture: hex digits, that foreground on black.
constexpr char kFrame = '8';
constexpr char kKey = 'e';
constexpr char kDash = '7';
constexpr char kLabel = '3';

// Counts characters, not bytes: a UTF-8 continuation byte has the form 10xxxxxx and is skipped.
// "Aktivt språk:" is 14 bytes but 13 cells, which puts its value at 35 + 13 + 1 = 49.
constexpr std::size_t Cells(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// One row of the picture: its glyphs in UTF-8 and one colour letter per cell.
struct Row {
    // UTF-8 takes at most four bytes a character, so a full row fits whatever its glyphs are.
    std::array<char, 4 * kWidth> glyphs{};
    std::size_t bytes = 0;
    std::array<char, kWidth> colours{};
    std::size_t cells = 0;

    // A leading byte opens a cell and takes a colour letter; continuation bytes only join the
    // glyph before them. Rows are built in constant evaluation, where reaching a throw is a
    // compile error.
    constexpr void Put(std::string_view utf8, char colour) {
        for (char c : utf8) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                if (cells == kWidth) throw "a setup row runs past the frame";
                colours[cells++] = colour;
            }
            glyphs[bytes++] = c;
        }
    }
    // Stops just before the given screen column, so the next glyph lands on it; a row already that
    // long is left alone.
    constexpr void BlanksTo(int column, char colour) {
        while (static_cast<int>(cells) < column - kLeft) Put(" ", colour);
    }
    // A fixed row: its glyphs and a colour letter for each.
    constexpr void Fixed(std::string_view utf8, std::string_view colourRow) {
        std::size_t i = 0;
        while (i < utf8.size()) {
            const std::size_t start = i;
            // Called only to move i past one character, so that Put gets its bytes as a whole. The
            // colour is looked up by cell, which requires a row that is empty at the start.
            cp865::DecodeUtf8(utf8, i);
            if (cells >= colourRow.size()) throw "a fixed row has fewer colours than glyphs";
            Put(utf8.substr(start, i - start), colourRow[cells]);
        }
        if (cells != colourRow.size()) throw "a fixed row has more colours than glyphs";
    }
};

constexpr std::string_view kKeyNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};

// The index relies on the scan codes of F1 to F10 being consecutive.
constexpr std::string_view KeyName(std::uint8_t scan) {
    if (scan < plat::ScanF1 || scan > plat::ScanF10) throw "a setting's key is not an F-key";
    return kKeyNames[scan - plat::ScanF1];
}

// A row without a setting (5 and 12 with the present table) is two bars with blanks between. The
// value's cells stay blank as well, since ShowSetupValues fills them in the open window.
constexpr Row BodyRow(int row) {
    Row r;
    r.Put("│", kFrame);
    for (const SetupSetting& s : kSetupSettings) {
        if (s.row != row) continue;
        // The value starts one blank behind the label and ends inside the frame.
        if (s.column != kLabelColumn + static_cast<int>(Cells(s.label)) + 1) throw "a value must follow its label";
        // Column 79 holds the right bar, so a value may reach 78: width 23 from column 54 ends at
        // 76.
        if (s.column + s.width - 1 > kLeft + static_cast<int>(kWidth) - 2) throw "a value runs past the frame";
        r.BlanksTo(kKeyColumn, kFrame);
        r.Put(KeyName(s.scan), kKey);
        r.BlanksTo(kDashColumn, kFrame);
        r.Put("-", kDash);
        r.BlanksTo(kLabelColumn, kFrame);
        r.Put(s.label, kLabel);
    }
    r.BlanksTo(kLeft + static_cast<int>(kWidth) - 1, kFrame);
    r.Put("│", kFrame);
    return r;
}

constexpr Row FixedRow(std::string_view glyphs, std::string_view colours) {
    Row r;
    r.Fixed(glyphs, colours);
    return r;
}

constexpr std::size_t kRows = 14;  // rows 2-15

constexpr std::array<Row, kRows> Compose() {
    for (const SetupSetting& s : kSetupSettings) {
        // BodyRow is asked only for these rows, so a setting outside them would otherwise be
        // missing from the picture without any error.
        if (s.row < kFirstBodyRow || s.row > kLastBodyRow) throw "a setting's row lies outside the window's body";
        for (const SetupSetting& t : kSetupSettings) {
            if (&s != &t && (s.row == t.row || s.scan == t.scan)) throw "two settings share a row or a key";
        }
    }
    std::array<Row, kRows> rows{};
    rows[0] = FixedRow("┌┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬─────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",
                       "8888888888888888888888888888888888888888888888888888");
    rows[1] = FixedRow("├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤SetUp├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤",
                       "8888888888888888888888bbbbb8888888888888888888888888");
    rows[2] = FixedRow("├┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴─────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",
                       "8888888888888888888888888888888888888888888888888888");
    // Screen row 5 goes to index 3 and row 12 to index 10, between three fixed rows above and
    // three below.
    for (int row = kFirstBodyRow; row <= kLastBodyRow; ++row) rows[static_cast<std::size_t>(row - kTop)] = BodyRow(row);
    rows[11] = FixedRow("├──────────────────────────────────────────────────┤",
                        "8888888888888888888888888888888888888888888888888888");
    // Letters match glyphs by cell, so å has one letter despite its two bytes; a new help text
    // needs both strings changed.
    rows[12] = FixedRow("│ Bruk F-tastar for å skifte opsj. Esc går tilbake │",
                        "8866666eeeeeeee66666666666666666666eee66666666666688");
    rows[13] = FixedRow("└──────────────────────────────────────────────────┘",
                        "8888888888888888888888888888888888888888888888888888");
    return rows;
}

constexpr std::array<Row, kRows> kComposed = Compose();

// The views point into kComposed, which has static storage, and cover only the bytes in use, not
// the whole array.
template <std::size_t... I>
constexpr std::array<std::string_view, kRows> Glyphs(std::index_sequence<I...>) {
    return {std::string_view(kComposed[I].glyphs.data(), kComposed[I].bytes)...};
}
template <std::size_t... I>
constexpr std::array<std::string_view, kRows> Colours(std::index_sequence<I...>) {
    return {std::string_view(kComposed[I].colours.data(), kComposed[I].cells)...};
}

struct SetupPicture {
    static constexpr std::size_t width = kWidth;
    static constexpr std::array<scr::image::Ink, 0> inks{};
    static constexpr std::array<std::string_view, kRows> glyphs = Glyphs(std::make_index_sequence<kRows>());
    static constexpr std::array<std::string_view, kRows> colours = Colours(std::make_index_sequence<kRows>());
};

constexpr auto kSetup = scr::image::Encode<SetupPicture>();

}  // namespace

// A const at namespace scope is otherwise local to its file; extern lets setup_menu.cpp draw it.
extern const scr::ScreenImage SetupImage{kSetup.data(), static_cast<int>(kSetup.size())};

}  // namespace extras
