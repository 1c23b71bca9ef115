// The program's one list of word pairs, in 40-byte nodes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lists/node_list.h"

namespace lst {

inline constexpr std::uint16_t kWordNodeSize = 40;
inline constexpr int kMaxWordLength = 15;

// The payload of a WordList node, stored in the word files byte for byte:
// each word a length byte (0-15) and 15 character bytes, code page 865.
struct WordPair {
    std::uint8_t norwegian[16];
    std::uint8_t foreign[16];
};
static_assert(sizeof(WordPair) == 32);

extern NodeList WordList;

// A word as text; a length byte above 15 is cut to 15.
std::string WordText(const std::uint8_t (&field)[16]);
// Stores text (cut to 15 characters) with zero bytes behind it.
void SetWord(std::uint8_t (&field)[16], std::string_view text);
// The pair at the cursor of WordList; null when the list is empty.
WordPair* CurrentPair();

// Back to the initial state (called from app::ResetProgramState).
void ResetWordListState();

}  // namespace lst
