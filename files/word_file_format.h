// The two word files as bytes on disk. The PairFile (".ZPS") is a row of
// 32-byte records, one WordPair each; the HeaderFile (".ZPD") is one 54-byte
// record with the comment and the language name. Strings are a length byte and
// their characters in a field of fixed size; zero bytes fill the field behind
// the string when we write, and whatever stands there is ignored when we read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lists/word_list.h"
#include "platform/cp865.h"

namespace files {

inline constexpr std::size_t kPairRecordSize = 32;
inline constexpr std::size_t kHeaderRecordSize = 54;

inline constexpr auto kPairExtension = ".ZPS"_cp;
inline constexpr auto kHeaderExtension = ".ZPD"_cp;
inline constexpr auto kTextExtension = ".txt"_cp;

using PairRecord = std::array<std::uint8_t, kPairRecordSize>;

// The header record: comment (length 0..37, then 37 bytes) and language name
// (length 0..15, then 15 bytes).
struct WordFileHeader {
    std::uint8_t comment[38];
    std::uint8_t language[16];
};
static_assert(sizeof(WordFileHeader) == kHeaderRecordSize);

// The record for a pair as the file holds it: each length cut to 15, zero
// bytes behind each word.
PairRecord MakePairRecord(const lst::WordPair& pair);
// The pair a record read from disk stands for: a length byte above 15 is cut to
// 15, never taken over, and the bytes behind each word are zeroed.
lst::WordPair PairFromRecord(const PairRecord& record);

// The header for a comment and a language name (each cut to its field).
WordFileHeader MakeHeader(std::string_view comment, std::string_view language);
// The texts a header read from disk holds; a length byte above the field's
// size stands for the whole field.
std::string HeaderComment(const WordFileHeader& header);
std::string HeaderLanguage(const WordFileHeader& header);

}  // namespace files
