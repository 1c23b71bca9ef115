#include "practice/fold_answer.h"

#include <algorithm>
#include <array>

namespace practice {

// 0xFE is the small square the code page shows for a diaeresis typed apart.
const AnswerFold AnswerFoldTable[kAnswerFoldCount] = {
    {0x81, 0x9A, 0},    // ü -> Ü
    {0x82, 0x90, 0},    // é -> É
    {0x83, '^', 'A'},   // â
    {0x84, 0x8E, 0},    // ä -> Ä
    {0x85, '`', 'A'},   // à
    {0x86, 0x8F, 0},    // å -> Å
    {0x88, '^', 'E'},   // ê
    {0x89, 0xFE, 'E'},  // ë
    {0x8A, '`', 'E'},   // è
    {0x8B, 0xFE, 'I'},  // ï
    {0x8C, '^', 'I'},   // î
    {0x8D, '\'', 'I'},  // ì
    {0x91, 0x92, 0},    // æ -> Æ
    {0x93, '^', 'O'},   // ô
    {0x94, 0x99, 0},    // ö -> Ö
    {0x95, '`', 'O'},   // ò
    {0x96, '^', 'U'},   // û
    {0x97, '\'', 'U'},  // ù
    {0x98, 0xFE, 'Y'},  // ÿ
    {0x9B, 0x9D, 0},    // ø -> Ø
    {0xA0, '\'', 'A'},  // á
    {0xA1, '\'', 'I'},  // í
    {0xA2, '\'', 'O'},  // ó
    {0xA3, '\'', 'U'},  // ú
    {0xA4, 0xA5, 0},    // ñ -> Ñ
};

namespace {

constexpr std::size_t kMaxText = 255;

// Index into AnswerFoldTable by byte; -1 where the byte is not a source.
std::array<int, 256> BuildLookup() {
    std::array<int, 256> lookup{};
    lookup.fill(-1);
    for (int i = 0; i < kAnswerFoldCount; ++i) lookup[AnswerFoldTable[i].source] = i;
    return lookup;
}

}  // namespace

std::string FoldAnswer(std::string_view text) {
    static const std::array<int, 256> lookup = BuildLookup();
    text = text.substr(0, std::min(text.size(), kMaxText));
    std::string folded;
    folded.reserve(text.size() * 2);
    for (char c : text) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b >= 'a' && b <= 'z') {
            folded.push_back(static_cast<char>(b - 32));
        } else if (const int i = lookup[b]; i >= 0) {
            folded.push_back(static_cast<char>(AnswerFoldTable[i].first));
            if (AnswerFoldTable[i].second != 0) folded.push_back(static_cast<char>(AnswerFoldTable[i].second));
        } else {
            folded.push_back(c);
        }
    }
    return folded;
}

}  // namespace practice
