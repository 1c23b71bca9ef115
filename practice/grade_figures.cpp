#include "practice/grade_figures.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace practice {

namespace {

// Each figure is drawn as rows of cells: B is a stroke, s its shadow, . a
// blank on black. Cells right of a row's last letter are left as they are.
constexpr std::uint8_t kStroke = 177;      // ▒
constexpr std::uint8_t kShadow = 221;      // ▌
constexpr std::uint8_t kStrokeAttr = 13 + 16 * 4;
constexpr std::uint8_t kShadowAttr = 8;
constexpr std::uint8_t kBlankAttr = 0;

constexpr int kMaxRows = 5;
constexpr int kMaxStream = 128;

struct FigureArt {
    char ch;
    std::array<std::string_view, kMaxRows> rows;
};

// clang-format off
constexpr FigureArt kArt[] = {
    {'0', {".BBBs",  "Bs..Bs", "Bs..Bs", "Bs..Bs", ".BBBs"}},
    {'1', {"...Bs",  "..BBs",  "...Bs",  "...Bs",  "...Bs"}},
    {'2', {".BBBs",  "....Bs", ".BBBs",  "Bs",     ".BBBs"}},
    {'3', {"BBBs",   "...Bs",  ".BBs",   "...Bs",  "BBBs"}},
    {'4', {"Bs.Bs",  "Bs.Bs",  "BBBBs",  "...Bs",  "...Bs"}},
    {'5', {".BBBs",  "Bs",     ".BBBs",  "....Bs", ".BBBs"}},
    {'6', {".BBBs",  "Bs",     "BBBBs",  "Bs..Bs", ".BBBs"}},
    {'L', {"Bs",     "Bs",     "Bs",     "Bs",     "BBBBBs"}},
    {'N', {"Bs..Bs", "BBs.Bs", "BsBsBs", "Bs.BBs", "Bs..Bs"}},
    {'M', {"Bs..Bs", "BBsBBs", "BsBsBs", "Bs..Bs", "Bs..Bs"}},
    {'G', {".BBBs",  "Bs",     "BsBBs",  "Bs..Bs", ".BBBs"}},
    {'S', {".BBBs",  "Bs",     ".BBBs",  "....Bs", ".BBBs"}},
    {'+', {".Bs",    "BBBs",   ".Bs",    "",       ""}},
    {'-', {"",       "BBBs",   "",       "",       ""}},
};
// clang-format on
constexpr int kFigureCount = static_cast<int>(std::size(kArt));

struct Stream {
    std::array<std::uint8_t, kMaxStream> bytes{};
    int length = 0;
    constexpr void Put(std::uint8_t b) { bytes[static_cast<std::size_t>(length++)] = b; }
};

constexpr std::uint8_t CellChar(char letter) {
    return letter == 'B' ? kStroke : letter == 's' ? kShadow : ' ';
}
constexpr std::uint8_t CellAttr(char letter) {
    return letter == 'B' ? kStrokeAttr : letter == 's' ? kShadowAttr : kBlankAttr;
}

// Runs of one cell become a count code; colour codes appear only where the
// attribute changes. Every row after the first starts with a new line; empty
// rows at the bottom are not encoded.
constexpr Stream Encode(const FigureArt& art) {
    Stream out;
    std::uint8_t attr = 0;
    int rows = kMaxRows;
    while (rows > 0 && art.rows[static_cast<std::size_t>(rows - 1)].empty()) --rows;
    for (int r = 0; r < rows; ++r) {
        if (r > 0) out.Put(24);
        const std::string_view row = art.rows[static_cast<std::size_t>(r)];
        std::size_t i = 0;
        while (i < row.size()) {
            const char letter = row[i];
            std::size_t run = 1;
            while (i + run < row.size() && row[i + run] == letter) ++run;
            const std::uint8_t want = CellAttr(letter);
            if (want != attr) {
                // A foreground code keeps the background; a background code keeps the foreground.
                if (want / 16 != attr / 16) out.Put(static_cast<std::uint8_t>(16 + want / 16));
                if (want % 16 != attr % 16 || want / 16 == attr / 16) out.Put(static_cast<std::uint8_t>(want % 16));
                attr = want;
            }
            const std::uint8_t ch = CellChar(letter);
            if (run == 1) {
                out.Put(ch);
            } else if (ch == ' ') {
                out.Put(25);
                out.Put(static_cast<std::uint8_t>(run - 1));
            } else if (run == 2) {
                out.Put(ch);
                out.Put(ch);
            } else {
                out.Put(26);
                out.Put(static_cast<std::uint8_t>(run - 1));
                out.Put(ch);
            }
            i += run;
        }
    }
    return out;
}

constexpr std::array<Stream, kFigureCount> EncodeAll() {
    std::array<Stream, kFigureCount> all{};
    for (int i = 0; i < kFigureCount; ++i) all[static_cast<std::size_t>(i)] = Encode(kArt[i]);
    return all;
}

constexpr std::array<Stream, kFigureCount> kStreams = EncodeAll();

}  // namespace

const scr::ScreenImage* GradeFigureImage(char ch) {
    static const auto images = [] {
        std::array<scr::ScreenImage, kFigureCount> made{};
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = {kStreams[i].bytes.data(), kStreams[i].length};
        return made;
    }();
    for (int i = 0; i < kFigureCount; ++i) {
        if (kArt[i].ch == ch) return &images[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

}  // namespace practice
