#include "files/list_export.h"

#include <cstdint>
#include <cstring>

#include "core/settings.h"
#include "files/html_text.h"
#include "files/page_text.h"
#include "files/text_list_reader.h"
#include "files/word_file_format.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/storage/data_folder.h"

namespace files {

namespace {
bool NeedsQuotes(std::string_view word) {
    return word.empty() || word.front() == '"' || word.front() == '#' || word.find_first_of("\t\n\r") != std::string_view::npos;
}

void AppendWord(std::string& out, std::string_view word) {
    const bool quoted = NeedsQuotes(word);
    if (quoted) out.push_back('"');
    for (const char c : word) {
        if (quoted && c == '"') out.push_back('"');
        cp865::AppendUtf8(out, GlyphOf(static_cast<unsigned char>(c)));
    }
    if (quoted) out.push_back('"');
}

std::u32string Glyphs(std::string_view word) {
    std::u32string text;
    for (const char c : word) text.push_back(GlyphOf(static_cast<unsigned char>(c)));
    return text;
}
// Whether the first pair would read as a header row, or a word as HTML: then
// the file says what it is, so that nothing is guessed when it is read back.
bool NeedsHeaderLines() {
    const lst::WordPair& first = *lst::CurrentPair();
    if (ReadsAsHeaderRow(Glyphs(lst::WordText(first.norwegian)), Glyphs(lst::WordText(first.foreign)))) return true;
    bool markup = false;
    lst::FirstNode(lst::WordList);
    for (;;) {
        const lst::WordPair& pair = *lst::CurrentPair();
        markup = (std::memchr(pair.norwegian, '<', 16) != nullptr || std::memchr(pair.norwegian, '&', 16) != nullptr ||
                  std::memchr(pair.foreign, '<', 16) != nullptr || std::memchr(pair.foreign, '&', 16) != nullptr) &&
                 (HoldsMarkup(Glyphs(lst::WordText(pair.norwegian))) || HoldsMarkup(Glyphs(lst::WordText(pair.foreign))));
        if (markup || lst::AtLastNode(lst::WordList)) break;
        lst::NextNode(lst::WordList);
    }
    lst::FirstNode(lst::WordList);
    return markup;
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
    if (NeedsHeaderLines()) text += "#separator:tab\n#html:false\n";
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
