#include "files/text_list_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "core/settings.h"
#include "files/html_text.h"
#include "files/list_survey.h"
#include "files/page_text.h"
#include "files/pair_line_parser.h"
#include "files/text_decoding.h"
#include "platform/cp865.h"

namespace files {

namespace {
constexpr std::size_t kQuotedMax = 40;

std::string LineProblemText(PageProblem problem, char32_t culprit, const EncodingChoice& encoding) {
    switch (problem) {
        case PageProblem::Control: return "styreteiknet " + ShownCharacter(culprit) + " kan ikkje stå i eit ord";
        case PageProblem::Unmappable: {
            const std::string shown = ShownCharacter(culprit);
            const bool code = shown.starts_with("U+");
            return "teiknet " + (code ? shown : "«" + shown + "»") + " finst ikkje i kodesida 865";
        }
        case PageProblem::BadByte:
            return "byten " + ShownCharacter(culprit) + " er ikkje eit teikn i " + EncodingName({encoding.encoding, 0, false});
        case PageProblem::None: break;
    }
    return {};
}

// Cuts a word to its field, with a warning that names it.
void TakeWord(std::uint8_t (&field)[16], std::string_view word, std::size_t line, TextList& list) {
    if (word.size() > static_cast<std::size_t>(lst::kMaxWordLength)) {
        const std::string_view cut = word.substr(0, lst::kMaxWordLength);
        list.problems.push_back({line, false,
                                 "åtvaring: " + QuotedForMessage(word) + " har meir enn 15 teikn og vert kutta til " +
                                     QuotedForMessage(cut)});
    }
    lst::SetWord(field, word);
}

// The pair's two columns, 0-based: the options', else the first two that
// are not a flashcard export's other columns.
std::pair<std::size_t, std::size_t> PairColumns(const ReadOptions& options, const FileHeader& header) {
    if (options.norwegianColumn > 0) return {options.norwegianColumn - 1, options.foreignColumn - 1};
    std::vector<std::size_t> free;
    for (std::size_t c = 1; free.size() < 2; ++c) {
        if (std::find(header.otherColumns.begin(), header.otherColumns.end(), c) == header.otherColumns.end()) {
            free.push_back(c - 1);
        }
    }
    return {free[0], free[1]};
}

std::u32string FirstLetterUp(std::u32string word) {
    if (!word.empty() && ((word[0] >= U'a' && word[0] <= U'z') || (word[0] >= 0xE0 && word[0] <= 0xFE && word[0] != 0xF7))) {
        word[0] -= 0x20;
    }
    return word;
}

std::u32string Trimmed(std::u32string_view text) {
    while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
    return std::u32string(text);
}
}  // namespace

bool TextList::HasErrors() const {
    for (const ListProblem& problem : problems) {
        if (problem.error) return true;
    }
    return false;
}

std::string QuotedForMessage(std::u32string_view text) {
    std::string out = "«";
    std::size_t shown = 0;
    for (const char32_t u : text) {
        if (shown++ == kQuotedMax) {
            out += "…";
            break;
        }
        out += ShownCharacter(u);
    }
    return out + "»";
}

std::string QuotedForMessage(std::string_view codePageText) {
    std::u32string text;
    for (const char c : codePageText) text.push_back(GlyphOf(static_cast<unsigned char>(c)));
    return QuotedForMessage(text);
}

bool ReadsAsHeaderRow(std::u32string_view norwegian, std::u32string_view foreign) {
    return IsColumnName(norwegian) && IsColumnName(foreign);
}

namespace {
// What the survey and the options decide for the pass that takes the pairs.
struct Reading {
    std::size_t norwegianColumn = 0, foreignColumn = 0;  // 0-based
    std::size_t lastPairColumn = 0;
    bool html = false;
    // Columns past the pair's are left out, not errors.
    bool otherColumnsExpected = false;
};

// The header row: skipped when asked or when both its words name languages
// or columns; a Norwegian language name in the foreign column is the list's.
void DecideHeaderRow(const Survey& survey, const ReadOptions& options, const Reading& reading, TextList& list) {
    bool skip = options.header == HeaderRow::Yes;
    if (options.header == HeaderRow::Guess && list.layout != ListLayout::ExportColumns &&
        list.layout != ListLayout::OneWord && survey.firstFields.size() > reading.lastPairColumn) {
        skip = !survey.hashLines && ReadsAsHeaderRow(Trimmed(survey.firstFields[reading.norwegianColumn].text),
                                                     Trimmed(survey.firstFields[reading.foreignColumn].text));
    }
    if (!skip || survey.firstDataLine == 0) return;
    list.headerRowSkipped = true;
    if (survey.firstFields.size() <= reading.foreignColumn) return;
    const std::u32string language = Trimmed(survey.firstFields[reading.foreignColumn].text);
    if (!IsNorwegianLanguageName(language)) return;
    const PageWord word = ToPageWord(FirstLetterUp(language), false);
    if (word.problem == PageProblem::None && word.text.size() <= static_cast<std::size_t>(core::kLanguageMax)) {
        list.headerLanguage = word.text;
    }
}

Reading Decide(const Survey& survey, const ReadOptions& options, TextList& list) {
    Reading reading;
    std::tie(reading.norwegianColumn, reading.foreignColumn) = PairColumns(options, survey.header);
    reading.lastPairColumn = std::max(reading.norwegianColumn, reading.foreignColumn);
    reading.html = survey.header.html.value_or(survey.markup);
    DecideHeaderRow(survey, options, reading, list);
    // Columns past the pair's are left out when the file says it has them,
    // when the teacher picked the two, or when every line of words has as
    // many (a header row may have fewer).
    std::size_t fieldCount = 0;
    if (!survey.restDiffer) {
        if (survey.restCount == 0) {
            fieldCount = list.headerRowSkipped ? 0 : survey.firstCount;
        } else if (list.headerRowSkipped || survey.firstCount == survey.restCount) {
            fieldCount = survey.restCount;
        }
    }
    reading.otherColumnsExpected = options.norwegianColumn > 0 || survey.header.columns > 2 ||
                                   !survey.header.otherColumns.empty() || fieldCount > 2;
    return reading;
}

// The second pass: each line of words made into a pair, or into the error
// that says why not.
class PairReader {
public:
    PairReader(const Survey& survey, const Reading& reading, TextList& list)
        : survey_(survey), reading_(reading), list_(list) {
        DecidePlainLines();
    }

    void Take(const TextLine& line) {
        if (IsBlankLine(line.text)) {
            ++list_.blankLines;
            return;
        }
        if (survey_.firstDataLine == 0 || line.number < survey_.firstDataLine) {
            ++list_.headerLines;
            return;
        }
        if (line.number == survey_.firstDataLine && list_.headerRowSkipped) return;
        if (!SplitLine(line.text, list_.layout, fields_)) return Error(line.number, "hermeteiknet vert aldri lukka");
        if (list_.layout == ListLayout::OneWord) return Error(line.number, "berre eitt ord, men ei glose er to");
        std::size_t used = fields_.size();
        while (used > 0 && fields_[used - 1].text.empty() && !fields_[used - 1].quoted) --used;
        if (used == 0) {
            ++list_.blankLines;  // a row of empty cells
            return;
        }
        if (fields_.size() == 1 && reading_.lastPairColumn == 1 && reading_.norwegianColumn == 0) {
            return Error(line.number, "berre eitt ord, men ei glose er to");
        }
        if (!OtherFieldsAllowed(used)) {
            return Error(line.number, "meir enn to ord (set eit ord med skiljeteikn i hermeteikn)");
        }
        PageWord words[2];
        const std::size_t columns[2] = {reading_.norwegianColumn, reading_.foreignColumn};
        for (int side = 0; side < 2; ++side) {
            if (!TakeField(columns[side], side == 0, line.number, words[side])) return;
        }
        if (list_.pairs.size() == core::kMaxWordCount) {
            // Once is enough: every line after it is one too many as well.
            if (!full_) Error(line.number, "meir enn 65535 gloser, det er fleire enn ei liste kan ha");
            full_ = true;
            return;
        }
        for (const PageWord& word : words) {
            if (word.replaced > 0 && firstTypographyLine_ == 0) firstTypographyLine_ = line.number;
            list_.typographyReplaced += word.replaced;
        }
        lst::WordPair pair{};
        TakeWord(pair.norwegian, words[0].text, line.number, list_);
        TakeWord(pair.foreign, words[1].text, line.number, list_);
        list_.pairs.push_back(pair);
    }

    // The common line, two plain words and one separator in a file of one
    // byte a character or UTF-8, taken straight from its bytes; false, with
    // nothing taken, for any line the full reading must look at. It gives
    // what Take gives for such a line.
    bool TakePlain(std::string_view raw, std::size_t number) {
        if (!plainLines_ || number <= survey_.firstDataLine || list_.pairs.size() == core::kMaxWordCount) {
            return false;
        }
        const std::size_t cut = raw.find(separator_);
        if (cut == std::string_view::npos) return false;
        // A second separator or a quote is no plain byte: such a line fails
        // in PlainWord. Each word's bytes go to the scratch room in place of
        // its own, never more than it has.
        if (scratch_.size() < raw.size()) scratch_.resize(raw.size());
        char* const room = scratch_.data();
        std::size_t lengths[2] = {0, 0};
        if (!PlainWord(raw.substr(0, cut), room, lengths[0]) ||
            !PlainWord(raw.substr(cut + 1), room + cut + 1, lengths[1])) {
            return false;
        }
        lst::WordPair& pair = list_.pairs.emplace_back();
        TakeWord(pair.norwegian, std::string_view(room, lengths[0]), number, list_);
        TakeWord(pair.foreign, std::string_view(room + cut + 1, lengths[1]), number, list_);
        return true;
    }

    // The warnings that count over the whole file, every problem in line order.
    void Finish(const TextLines& lines) {
        if (lines.StrayBytes() > 0) {
            list_.problems.push_back({lines.FirstStrayLine(), false,
                                      "åtvaring: " + std::to_string(lines.StrayBytes()) +
                                          " byte i fila er ikkje UTF-8 og er " +
                                          (lines.StrayBytes() == 1 ? "lesen" : "lesne") +
                                          " som Windows-1252 (den første på denne linja)"});
        }
        if (list_.typographyReplaced > 0) {
            list_.problems.push_back({firstTypographyLine_, false,
                                      "åtvaring: " + std::to_string(list_.typographyReplaced) +
                                          (list_.typographyReplaced == 1 ? " typografisk teikn (’ ‘ “ ” – —) er teke"
                                                                         : " typografiske teikn (’ ‘ “ ” – —) er tekne") +
                                          " som ' \" - (det første på denne linja)"});
        }
        std::stable_sort(list_.problems.begin(), list_.problems.end(),
                         [](const ListProblem& a, const ListProblem& b) { return a.line < b.line; });
        list_.ignoredColumns.assign(ignored_.begin(), ignored_.end());
    }

private:
    void Error(std::size_t line, std::string what) { list_.problems.push_back({line, true, std::move(what)}); }

    // The fields besides the pair's: left out (and named once) where the file
    // has such columns, an error where a line has a third word of its own.
    bool OtherFieldsAllowed(std::size_t used) {
        const std::vector<std::size_t>& other = survey_.header.otherColumns;
        bool allowed = true;
        for (std::size_t k = 0; k < used; ++k) {
            if (k == reading_.norwegianColumn || k == reading_.foreignColumn || fields_[k].text.empty()) continue;
            if (reading_.otherColumnsExpected || std::find(other.begin(), other.end(), k + 1) != other.end()) {
                ignored_.insert(k + 1);
            } else if (k > reading_.lastPairColumn) {
                allowed = false;
            }
        }
        return allowed;
    }

    // The layouts whose lines TakePlain may take, and their separator.
    void DecidePlainLines() {
        // TakePlain trims blanks around each word, which a line split at blanks cannot.
        if (list_.layout == ListLayout::Space || SeparatorByte(list_.layout) == 0) return;
        separator_ = SeparatorByte(list_.layout);
        trims_ = list_.layout != ListLayout::Tab;
        // Each byte's plain code-page byte, 0 where it has none (UTF-8's
        // sequences are looked at one by one). The separator and the quote
        // are none: a line with a second separator or a quote is not plain.
        const TextEncoding encoding = list_.encoding.encoding;
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            const char32_t u = b < 0x80 ? byte
                               : encoding == TextEncoding::CodePage865 ? cp865::kUnicode[byte]
                               : encoding == TextEncoding::Windows1252 ? Windows1252Character(byte)
                                                                       : 0;
            std::uint8_t page = 0;
            plainBytes_[byte] = PlainPageByte(u, page) ? page : 0;
        }
        plainBytes_[static_cast<std::uint8_t>(separator_)] = 0;
        plainBytes_['"'] = 0;
        // UTF-8's two-byte characters, by their eleven bits: every letter of
        // the page below U+0800 has such a sequence.
        if (encoding == TextEncoding::Utf8) {
            for (char32_t u = 0x80; u < plainTwo_.size(); ++u) {
                std::uint8_t page = 0;
                plainTwo_[u] = PlainPageByte(u, page) ? page : 0;
            }
        }
        plainLines_ = !reading_.html && survey_.firstDataLine > 0 && reading_.norwegianColumn == 0 &&
                      reading_.foreignColumn == 1 && encoding != TextEncoding::Utf16Le &&
                      encoding != TextEncoding::Utf16Be;
    }

    // A field as its code-page word at word (room for the field's bytes),
    // its length in n, when every character is one plain byte and the word
    // is not empty; false for anything else.
    bool PlainWord(std::string_view field, char* word, std::size_t& n) const {
        if (trims_) {
            while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
            while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
        }
        if (field.empty()) return false;
        // All in locals: a store through word may alias anything the object holds.
        const auto* p = reinterpret_cast<const std::uint8_t*>(field.data());
        const auto* const end = p + field.size();
        const std::uint8_t* const plain = plainBytes_.data();
        char* out = word;
        while (p != end) {
            const std::uint8_t page = plain[*p];
            if (page != 0) {
                *out++ = static_cast<char>(page);
                ++p;
                continue;
            }
            const std::size_t length = PlainSequence(p, end, *out);
            if (length == 0) return false;
            ++out;
            p += length;
        }
        n = static_cast<std::size_t>(out - word);
        return true;
    }

    // A character of more than one byte at p (UTF-8 only), as its plain
    // code-page byte: the bytes it takes, 0 when it has no plain byte.
    std::size_t PlainSequence(const std::uint8_t* p, const std::uint8_t* end, char& page) const {
        if (list_.encoding.encoding != TextEncoding::Utf8 || *p < 0x80) return 0;
        if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            // Such a sequence is always whole and never overlong.
            page = static_cast<char>(plainTwo_[((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu)]);
            return page != 0 ? 2 : 0;
        }
        const std::string_view rest(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
        const std::size_t length = Utf8SequenceLength(rest, 0);
        if (length == 0) return 0;  // a stray byte has its warning
        std::size_t at = 0;
        std::uint8_t byte = 0;
        if (!PlainPageByte(cp865::DecodeUtf8(rest, at), byte)) return 0;
        page = static_cast<char>(byte);
        return length;
    }

    // One of the pair's words in code page 865; false after its error.
    bool TakeField(std::size_t column, bool norwegian, std::size_t line, PageWord& word) {
        static const Field kMissing;
        const Field& field = column < fields_.size() ? fields_[column] : kMissing;
        std::u32string plain;
        std::u32string_view text = field.text;
        if (reading_.html) {
            plain = PlainFromHtml(text);
            if (plain != text) list_.markupRemoved = true;
            text = plain;
        }
        if (text.empty() && !field.quoted) {
            Error(line, norwegian ? "det norske ordet er tomt" : "framandordet er tomt");
            return false;
        }
        word = ToPageWord(text, field.quoted && !reading_.html);
        if (word.problem == PageProblem::None) return true;
        Error(line, LineProblemText(word.problem, word.culprit, list_.encoding));
        return false;
    }

    const Survey& survey_;
    const Reading& reading_;
    TextList& list_;
    std::vector<Field> fields_;
    std::set<std::size_t> ignored_;
    std::size_t firstTypographyLine_ = 0;
    bool full_ = false;
    bool plainLines_ = false;
    bool trims_ = false;
    char separator_ = 0;
    std::string scratch_;
    std::array<std::uint8_t, 256> plainBytes_{};
    std::array<std::uint8_t, 0x800> plainTwo_{};
};
}  // namespace

TextList ReadTextList(std::string_view bytes, const ReadOptions& options) {
    return ReadTextList(bytes, options, options.encoding ? ForcedEncoding(*options.encoding, bytes) : FindEncoding(bytes));
}

TextList ReadTextList(std::string_view bytes, const ReadOptions& options, const EncodingChoice& encoding) {
    TextList list;
    list.encoding = encoding;
    const Survey survey = SurveyLines(bytes, list.encoding);
    list.layout = survey.layout;
    const Reading reading = Decide(survey, options, list);
    // Room for every pair at once: the vector never copies itself as it grows.
    list.pairs.reserve(std::min<std::size_t>(survey.lines, core::kMaxWordCount));
    PairReader reader(survey, reading, list);
    TextLines lines(bytes, list.encoding);
    TextLine line;
    if (list.encoding.encoding == TextEncoding::Utf16Le || list.encoding.encoding == TextEncoding::Utf16Be) {
        while (lines.Next(line)) reader.Take(line);
    } else {
        // Line by line as Next gives them, the plain ones without decoding.
        std::string_view raw;
        while (lines.NextRaw(raw)) {
            if (reader.TakePlain(raw, lines.Number())) continue;
            line.number = lines.Number();
            lines.Decode(raw, line.text);
            reader.Take(line);
        }
    }
    reader.Finish(lines);
    return list;
}

}  // namespace files
