#include "files/list_export.h"

#include <cstdint>
#include <algorithm>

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
// A word as it stands in its field: the length byte, then the characters.
std::string_view WordIn(const std::uint8_t (&field)[16]) {
    return {reinterpret_cast<const char*>(field + 1), std::min<std::size_t>(field[0], lst::kMaxWordLength)};
}

bool NeedsQuotes(std::string_view word) {
    if (word.empty() || word.front() == '"' || word.front() == '#') return true;
    for (const char c : word) {
        if (c == '\t' || c == '\n' || c == '\r') return true;
    }
    return false;
}

void AppendWord(std::string& out, std::string_view word) {
    const bool quoted = NeedsQuotes(word);
    if (quoted) out.push_back('"');
    // Runs of printable ASCII, each its own glyph, go in whole; every other
    // byte as the glyph the screen shows, and a quote doubled when quoted.
    std::size_t run = 0;
    for (std::size_t i = 0; i <= word.size(); ++i) {
        const unsigned char b = i < word.size() ? static_cast<unsigned char>(word[i]) : static_cast<unsigned char>(0);
        if (i < word.size() && b >= 0x20 && b < 0x7F && !(quoted && b == '"')) continue;
        out.append(word.data() + run, i - run);
        run = i + 1;
        if (i == word.size()) break;
        if (b == '"') {
            out += "\"\"";
        } else {
            cp865::AppendUtf8(out, GlyphOf(b));
        }
    }
    if (quoted) out.push_back('"');
}

std::u32string Glyphs(std::string_view word) {
    std::u32string text;
    for (const char c : word) text.push_back(GlyphOf(static_cast<unsigned char>(c)));
    return text;
}

bool MayHoldMarkup(std::string_view word) {
    for (const char c : word) {
        if (c == '<' || c == '&') return true;
    }
    return false;
}

// Whether the first pair would read as a header row, or a word as HTML: then
// the file says what it is, so that nothing is guessed when it is read back.
bool NeedsHeaderLines() {
    const lst::WordPair& first = *lst::CurrentPair();
    if (ReadsAsHeaderRow(Glyphs(WordIn(first.norwegian)), Glyphs(WordIn(first.foreign)))) return true;
    bool markup = false;
    for (;;) {
        const lst::WordPair& pair = *lst::CurrentPair();
        for (const std::string_view word : {WordIn(pair.norwegian), WordIn(pair.foreign)}) {
            markup = markup || (MayHoldMarkup(word) && HoldsMarkup(Glyphs(word)));
        }
        if (markup || lst::AtLastNode(lst::WordList)) break;
        lst::NextNode(lst::WordList);
    }
    lst::FirstNode(lst::WordList);
    return markup;
}
}  // namespace

void AppendPairLine(std::string& text, const lst::WordPair& pair) {
    AppendWord(text, WordIn(pair.norwegian));
    text.push_back('\t');
    AppendWord(text, WordIn(pair.foreign));
    text.push_back('\n');
}

std::string PairsAsText() {
    std::string text;
    lst::FirstNode(lst::WordList);
    if (lst::ListStatus != lst::ListDone) return text;
    if (NeedsHeaderLines()) text += "#separator:tab\n#html:false\n";
    // Most words are ASCII: room for two words of 15 and their line at once.
    text.reserve(text.size() + static_cast<std::size_t>(core::WordCount) * 34);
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
