#include "lists/word_list.h"

#include <algorithm>
#include <cstring>

namespace lst {

NodeList WordList;

namespace {
static_assert(sizeof(WordPair) + 8 == kWordNodeSize, "a pair fills the payload of a word node");
}  // namespace

// A fresh program starts from an empty list; nodes an earlier run left go back
// to the heap.
void ResetWordListState() {
    if (WordList.current != nullptr) ClearList(WordList);
    InitList(WordList, kWordNodeSize);
}

std::string WordText(const std::uint8_t (&field)[16]) {
    const std::size_t length = std::min<std::size_t>(field[0], kMaxWordLength);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

void SetWord(std::uint8_t (&field)[16], std::string_view text) {
    const std::size_t length = std::min<std::size_t>(text.size(), kMaxWordLength);
    std::memset(field, 0, sizeof field);
    field[0] = static_cast<std::uint8_t>(length);
    std::memcpy(field + 1, text.data(), length);
}

WordPair* CurrentPair() { return reinterpret_cast<WordPair*>(CurrentPayload(WordList)); }

}  // namespace lst
