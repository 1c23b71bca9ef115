/*
 * Turns word pairs and header texts into the fixed-size fields of the word files and back, all in
 * memory. Whatever is stored passes through StoreString, so equal words give equal bytes whatever
 * stood behind them before. FieldText applies the same length limit when header texts are read.
 */
#include "files/word_file_format.h"

#include <algorithm>
#include <cstring>

#include "core/settings.h"

namespace files {

namespace {
// Copies a length-prefixed string into a field of N bytes (length byte
// included), cutting the length to the field and zeroing what follows it.
template <std::size_t N>
void StoreString(std::uint8_t (&field)[N], const std::uint8_t* bytes, std::size_t length) {
    // Cut before the copy: a length byte of 200 for a 16-byte field becomes 15, so reading a
    // damaged record stays inside its word.
    length = std::min(length, N - 1);
    std::memset(field, 0, N);
    field[0] = static_cast<std::uint8_t>(length);
    std::memcpy(field + 1, bytes, length);
}

template <std::size_t N>
void StoreText(std::uint8_t (&field)[N], std::string_view text) {
    StoreString(field, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

template <std::size_t N>
std::string FieldText(const std::uint8_t (&field)[N]) {
    const std::size_t length = std::min<std::size_t>(field[0], N - 1);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

void CopyWord(std::uint8_t (&to)[16], const std::uint8_t* from) { StoreString(to, from + 1, from[0]); }
}  // namespace

PairRecord MakePairRecord(const lst::WordPair& pair) {
    lst::WordPair clean{};
    CopyWord(clean.norwegian, pair.norwegian);
    CopyWord(clean.foreign, pair.foreign);
    PairRecord record{};
    // Copies raw bytes, so WordPair must keep norwegian first and foreign at byte 16, where
    // PairFromRecord reads it.
    std::memcpy(record.data(), &clean, record.size());
    return record;
}

lst::WordPair PairFromRecord(const PairRecord& record) {
    lst::WordPair pair{};
    CopyWord(pair.norwegian, record.data());
    CopyWord(pair.foreign, record.data() + 16);
    return pair;
}

WordFileHeader MakeHeader(std::string_view comment, std::string_view language) {
    // Changing a settings limit without its field stops the build here.
    static_assert(sizeof(WordFileHeader::comment) == core::kCommentMax + 1);
    static_assert(sizeof(WordFileHeader::language) == core::kLanguageMax + 1);
    WordFileHeader header{};
    StoreText(header.comment, comment);
    StoreText(header.language, language);
    return header;
}

std::string HeaderComment(const WordFileHeader& header) { return FieldText(header.comment); }
std::string HeaderLanguage(const WordFileHeader& header) { return FieldText(header.language); }

}  // namespace files
