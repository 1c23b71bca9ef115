#include "files/list_export.h"

#include <cstdint>

#include "core/settings.h"
#include "files/word_file_format.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/storage/data_folder.h"

namespace files {

namespace {
// A code-page byte in UTF-8; the three that would end a field or a line are
// written as their glyphs, which the importer maps back to them.
void AppendCodePageByte(std::string& out, std::uint8_t b) {
    if (b == '\t' || b == '\n' || b == '\r') {
        const char32_t u = cp865::kUnicode[b];
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        return;
    }
    out += cp865::ToUtf8(std::string_view(reinterpret_cast<const char*>(&b), 1));
}

void AppendWord(std::string& out, const std::string& word) {
    // The glyphs read back as the bytes themselves, so a word holding one of
    // them is quoted as well, to keep its tab from splitting the line.
    const bool quoted = (!word.empty() && word.front() == '"') || word.find_first_of("\t\n\r") != std::string::npos;
    if (quoted) out.push_back('"');
    for (char c : word) {
        if (quoted && c == '"') out.push_back('"');
        AppendCodePageByte(out, static_cast<std::uint8_t>(c));
    }
    if (quoted) out.push_back('"');
}
}  // namespace

void AppendPairLine(std::string& text, const lst::WordPair& pair) {
    AppendWord(text, lst::WordText(pair.norwegian));
    text.push_back('\t');
    AppendWord(text, lst::WordText(pair.foreign));
    text.push_back('\n');
}

std::string PairsAsText() {
    std::string text;
    lst::FirstNode(lst::WordList);
    if (lst::ListStatus != lst::ListDone) return text;
    for (;;) {
        AppendPairLine(text, *lst::CurrentPair());
        if (lst::AtLastNode(lst::WordList)) return text;
        lst::NextNode(lst::WordList);
    }
}

ExportStatus ExportWordFiles(const std::string& name, std::string& text, std::string& reason) {
    if (!plat::FindReadFile(name + kPairExtension.str())) {
        reason = cp865::ToUtf8(name + " ikkje funne!"_cp.str());
        return ExportStatus::Missing;
    }
    // The same reading as F3; its report says whether the list came whole.
    ReadWordFiles(name);
    if (core::MessageText != name + " henta frå disk!"_cp.str()) {
        reason = cp865::ToUtf8(core::MessageText);
        return ExportStatus::Broken;
    }
    text = PairsAsText();
    return ExportStatus::Read;
}

}  // namespace files
