#include "files/non_text_file.h"

#include <algorithm>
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
}  // namespace

std::string NonTextKind(std::string_view bytes, const EncodingChoice& encoding) {
    for (const Signature& s : kSignatures) {
        if (bytes.starts_with(s.start)) return s.kind;
    }
    if (encoding.encoding == TextEncoding::Utf16Le || encoding.encoding == TextEncoding::Utf16Be) return {};
    // A NUL, or many control codes, never come from a text editor.
    const std::string_view sample = bytes.substr(0, kSample);
    std::size_t controls = 0;
    for (const char c : sample) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b == 0) return "ei binærfil";
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x1A) ++controls;
    }
    if (controls > 8 && controls * 20 > sample.size()) return "ei binærfil";
    return {};
}

}  // namespace files
