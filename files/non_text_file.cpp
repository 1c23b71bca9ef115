#include "files/non_text_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace files {

namespace {
struct Signature {
    std::string_view start;
    const char* kind;
};

constexpr Signature kSignatures[] = {
    {"PK\x03\x04", "eit zip-arkiv (slik er .xlsx, .ods, .docx og .odt)"},
    {"PK\x05\x06", "eit zip-arkiv (slik er .xlsx, .ods, .docx og .odt)"},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "ei fil frå eit kontorprogram (.xls eller .doc)"},
    {"{\\rtf", "ei RTF-fil frå ein ordbehandlar"},
    {"%PDF-", "ei PDF-fil"},
    {"\x7F" "ELF", "eit program"},
    {"\x1F\x8B", "ei gzip-pakka fil"},
    {"\x89PNG", "eit bilete"},
    {"\xFF\xD8\xFF", "eit bilete"},
    {"GIF8", "eit bilete"},
};

// How much of the file is looked at for bytes no text holds.
constexpr std::size_t kSample = 8192;

// What a byte adds to the sample's tally: a control code that no text
// editor writes one, a NUL one in the upper half; one add for each byte.
constexpr std::uint64_t kNul = std::uint64_t{1} << 32;
constexpr std::array<std::uint64_t, 256> kTally = [] {
    std::array<std::uint64_t, 256> tally{};
    for (int b = 1; b < 0x20; ++b) tally[static_cast<std::size_t>(b)] = 1;
    tally['\t'] = tally['\n'] = tally['\r'] = tally[0x1A] = 0;
    tally[0] = kNul;
    return tally;
}();
}  // namespace

std::string NonTextKind(std::string_view bytes, const EncodingChoice& encoding) {
    for (const Signature& s : kSignatures) {
        if (bytes.starts_with(s.start)) return s.kind;
    }
    if (encoding.encoding == TextEncoding::Utf16Le || encoding.encoding == TextEncoding::Utf16Be) return {};
    // A NUL, or many control codes, never come from a text editor.
    const std::string_view sample = bytes.substr(0, kSample);
    std::uint64_t tally = 0;
    for (const char c : sample) tally += kTally[static_cast<std::uint8_t>(c)];
    if (tally >= kNul) return "ei binærfil";
    const auto controls = static_cast<std::size_t>(tally);
    if (controls > 8 && controls * 20 > sample.size()) return "ei binærfil";
    return {};
}

}  // namespace files
