#include "files/list_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/settings.h"
#include "files/html_text.h"
#include "files/page_text.h"
#include "files/text_list_reader.h"
#include "files/word_file_format.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"

namespace files {

namespace {
// A word as it stands in its field: the length byte, then the characters.
std::string_view WordIn(const std::uint8_t (&field)[16]) {
    return {reinterpret_cast<const char*>(field + 1), std::min<std::size_t>(field[0], lst::kMaxWordLength)};
}

// What a byte asks of the word it stands in.
enum ByteMark : std::uint8_t { kQuoted = 1, kMarkup = 2, kNotAscii = 4 };

constexpr std::array<std::uint8_t, 256> kByteMarks = [] {
    std::array<std::uint8_t, 256> marks{};
    // Every byte outside printable ASCII is written as a glyph of its own.
    for (int b = 0; b < 256; ++b) marks[static_cast<std::size_t>(b)] = b < 0x20 || b >= 0x7F ? kNotAscii : 0;
    marks['\t'] = marks['\n'] = marks['\r'] = kQuoted | kNotAscii;
    marks['<'] = marks['&'] = kMarkup;
    return marks;
}();

std::uint8_t MarksOf(std::string_view word) {
    std::uint8_t marks = 0;
    for (const char c : word) marks |= kByteMarks[static_cast<unsigned char>(c)];
    return marks;
}

// Each byte's glyph as UTF-8, worked out once: a length and up to three bytes
// (code page 865's glyphs all lie below U+10000).
struct GlyphBytes {
    char bytes[3];
    std::uint8_t size;
};

const std::array<GlyphBytes, 256>& GlyphTable() {
    static const std::array<GlyphBytes, 256> table = [] {
        std::array<GlyphBytes, 256> glyphs{};
        for (int b = 0; b < 256; ++b) {
            std::string utf8;
            cp865::AppendUtf8(utf8, GlyphOf(static_cast<unsigned char>(b)));
            glyphs[static_cast<std::size_t>(b)].size = static_cast<std::uint8_t>(utf8.size());
            std::copy(utf8.begin(), utf8.end(), glyphs[static_cast<std::size_t>(b)].bytes);
        }
        return glyphs;
    }();
    return table;
}

// The most a word takes: quotes, and 15 glyphs of three bytes each.
constexpr std::size_t kMaxWordBytes = 2 + 3 * lst::kMaxWordLength;

// Writes the word at out (with room for kMaxWordBytes and two bytes more),
// every byte as the glyph the screen shows, in quotes when it starts with a
// quote or '#', is empty or holds a line end or tab, a quote doubled inside
// them; returns what follows it, and the word's marks.
char* PutWord(char* out, std::string_view word, std::uint8_t& marks) {
    marks = MarksOf(word);
    const bool quoted = word.empty() || word.front() == '"' || word.front() == '#' || (marks & kQuoted) != 0;
    if (!quoted && (marks & kNotAscii) == 0) {
        // Printable ASCII is its own glyph: the word goes as it stands.
        std::memcpy(out, word.data(), word.size());
        return out + word.size();
    }
    const std::array<GlyphBytes, 256>& glyphs = GlyphTable();
    if (!quoted) {
        for (const char c : word) {
            // All three bytes go, whatever the glyph's size: the room is there.
            const GlyphBytes& glyph = glyphs[static_cast<unsigned char>(c)];
            std::memcpy(out, glyph.bytes, sizeof glyph.bytes);
            out += glyph.size;
        }
        return out;
    }
    *out++ = '"';
    for (const char c : word) {
        if (c == '"') {
            *out++ = '"';
            *out++ = '"';
            continue;
        }
        const GlyphBytes& glyph = glyphs[static_cast<unsigned char>(c)];
        std::memcpy(out, glyph.bytes, sizeof glyph.bytes);
        out += glyph.size;
    }
    *out++ = '"';
    return out;
}

std::u32string Glyphs(std::string_view word) {
    std::u32string text;
    for (const char c : word) text.push_back(GlyphOf(static_cast<unsigned char>(c)));
    return text;
}

// The pair's line at the end of text; markup is set once a word reads as HTML.
void AppendLine(std::string& text, const lst::WordPair& pair, bool& markup) {
    // The line is put together on the stack and joins the text in one piece.
    char line[2 * kMaxWordBytes + 4];
    char* end = line;
    bool first = true;
    for (const std::string_view word : {WordIn(pair.norwegian), WordIn(pair.foreign)}) {
        if (!first) *end++ = '\t';
        first = false;
        std::uint8_t marks = 0;
        end = PutWord(end, word, marks);
        if (!markup && (marks & kMarkup) != 0 && HoldsMarkup(Glyphs(word))) markup = true;
    }
    *end++ = '\n';
    text.append(line, static_cast<std::size_t>(end - line));
}
}  // namespace

void AppendPairLine(std::string& text, const lst::WordPair& pair) {
    bool markup = false;
    AppendLine(text, pair, markup);
}

namespace {
// The text put together pair by pair. When the first pair would read as a
// header row, or a word as HTML, the file says what it is, so that nothing
// is guessed when it is read back.
class PairText {
public:
    // Most words are ASCII: room for pairs of two words of 15 and their line at once.
    PairText(std::string& text, std::size_t pairs) : text_(text) {
        text_.clear();
        text_.reserve(kHeaderLines.size() + pairs * 34);
    }

    void Add(const lst::WordPair& pair) {
        if (first_) {
            headerRow_ = ReadsAsHeaderRow(Glyphs(WordIn(pair.norwegian)), Glyphs(WordIn(pair.foreign)));
            first_ = false;
        }
        AppendLine(text_, pair, markup_);
    }

    void Finish() {
        if (headerRow_ || markup_) text_.insert(0, kHeaderLines);
    }

private:
    static constexpr std::string_view kHeaderLines = "#separator:tab\n#html:false\n";
    std::string& text_;
    bool first_ = true;
    bool headerRow_ = false;
    bool markup_ = false;
};
}  // namespace

std::string PairsAsText() {
    std::string text;
    PairText out(text, core::WordCount);
    lst::FirstNode(lst::WordList);
    if (lst::ListStatus != lst::ListDone) return text;
    for (;;) {
        out.Add(*lst::CurrentPair());
        if (lst::AtLastNode(lst::WordList)) break;
        lst::NextNode(lst::WordList);
    }
    out.Finish();
    return text;
}

ExportStatus ExportWordFiles(const std::string& name, std::string& text, std::string& reason) {
    const std::optional<std::string> found = plat::FindReadFile(name + kPairExtension.str());
    if (!found) {
        reason = cp865::ToUtf8(name + " ikkje funne!"_cp.str());
        return ExportStatus::Missing;
    }
    // The same reading as F3; its report says whether the list came whole.
    // Each pair goes into the text as it is read, not through the WordList.
    const std::uintmax_t size = plat::FileSize(*found).value_or(0);
    PairText out(text, static_cast<std::size_t>(std::min<std::uintmax_t>(size / kPairRecordSize, core::kMaxWordCount)));
    ReadWordFiles(name, [&out](const lst::WordPair& pair) { out.Add(pair); });
    if (core::MessageText != name + " henta frå disk!"_cp.str()) {
        reason = cp865::ToUtf8(core::MessageText);
        std::string().swap(text);
        return ExportStatus::Broken;
    }
    out.Finish();
    return ExportStatus::Read;
}

}  // namespace files
