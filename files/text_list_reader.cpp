#include "files/text_list_reader.h"

#include <algorithm>
#include <set>

#include "core/settings.h"
#include "files/html_text.h"
#include "files/page_text.h"
#include "files/pair_line_parser.h"
#include "files/text_decoding.h"
#include "platform/cp865.h"

namespace files {

namespace {
constexpr std::size_t kQuotedMax = 40;

// What the first pass over the file finds before any pair is taken.
struct Survey {
    FileHeader header;
    std::size_t firstDataLine = 0;  // 0: none
    std::vector<Field> firstFields;
    ListLayout layout = ListLayout::OneWord;
    std::size_t firstCount = 0;  // fields on the first line of words
    std::size_t restCount = 0;   // fields on every later one; 0: there are none
    bool restDiffer = false;     // later lines differ in their count
    bool markup = false;
    bool hashLines = false;  // the file says what it is: no header row to guess
};

// The separator of a layout that splits at one ASCII character; 0 for the others.
char SeparatorByte(ListLayout layout) {
    switch (layout) {
        case ListLayout::Tab: return '\t';
        case ListLayout::Semicolon: return ';';
        case ListLayout::Comma: return ',';
        case ListLayout::Pipe: return '|';
        case ListLayout::Colon: return ':';
        case ListLayout::Space: return ' ';
        case ListLayout::ExportColumns:
        case ListLayout::OneWord: return 0;
    }
    return 0;
}

class Surveyor {
public:
    void Take(std::size_t number, const std::u32string& text) {
        if (IsBlankLine(text)) return;
        if (survey_.firstDataLine == 0) {
            if (ReadHeaderLine(text, survey_.header)) {
                survey_.hashLines = true;
                return;
            }
            survey_.firstDataLine = number;
            survey_.layout = survey_.header.layout.value_or(ChooseLayout(text));
        }
        if (!SplitLine(text, survey_.layout, fields_)) return;
        if (number == survey_.firstDataLine) {
            survey_.firstFields = fields_;
            survey_.firstCount = fields_.size();
        } else {
            Count(fields_.size());
        }
        if (!survey_.markup && !survey_.header.html) {
            for (const Field& f : fields_) {
                if (f.text.find_first_of(U"<&") != std::u32string::npos) survey_.markup = survey_.markup || HoldsMarkup(f.text);
            }
        }
    }

    // A line of one byte a character that can be counted without decoding
    // it: no quote, no markup, not the first line of words. False when the
    // line needs Take.
    bool TakeQuickly(std::string_view raw) {
        const char separator = SeparatorByte(survey_.layout);
        if (survey_.firstDataLine == 0 || separator == 0) return false;
        std::size_t separators = 0;
        bool blank = true;
        for (const char c : raw) {
            if (c == '"' || c == '<' || c == '&') return false;
            separators += c == separator;
            blank = blank && c == ' ';
        }
        if (!blank) Count(separators + 1);
        return true;
    }

    Survey Done() {
        survey_.restDiffer = !sameCount_;
        return std::move(survey_);
    }

private:
    void Count(std::size_t count) {
        if (!later_) {
            survey_.restCount = count;
            later_ = true;
        } else if (count != survey_.restCount) {
            sameCount_ = false;
        }
    }
    Survey survey_;
    std::vector<Field> fields_;
    bool sameCount_ = true;
    bool later_ = false;
};

Survey SurveyLines(std::string_view bytes, const EncodingChoice& encoding) {
    Surveyor surveyor;
    TextLines lines(bytes, encoding);
    TextLine line;
    if (encoding.encoding == TextEncoding::Utf16Le || encoding.encoding == TextEncoding::Utf16Be) {
        while (lines.Next(line)) surveyor.Take(line.number, line.text);
        return surveyor.Done();
    }
    std::string_view raw;
    while (lines.NextRaw(raw)) {
        if (surveyor.TakeQuickly(raw)) continue;
        lines.Decode(raw, line.text);
        surveyor.Take(lines.Number(), line.text);
    }
    return surveyor.Done();
}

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
void TakeWord(std::uint8_t (&field)[16], const std::string& word, std::size_t line, TextList& list) {
    if (word.size() > static_cast<std::size_t>(lst::kMaxWordLength)) {
        const std::string cut = word.substr(0, lst::kMaxWordLength);
        list.problems.push_back({line, false,
                                 "åtvaring: " + QuotedForMessage(std::string_view(word)) +
                                     " har meir enn 15 teikn og vert kutta til " + QuotedForMessage(std::string_view(cut))});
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

TextList ReadTextList(std::string_view bytes, const ReadOptions& options) {
    TextList list;
    list.encoding = options.encoding ? ForcedEncoding(*options.encoding, bytes) : FindEncoding(bytes);
    const Survey survey = SurveyLines(bytes, list.encoding);
    list.layout = survey.layout;
    const auto [norwegianColumn, foreignColumn] = PairColumns(options, survey.header);
    const std::size_t lastPairColumn = std::max(norwegianColumn, foreignColumn);
    const bool html = survey.header.html.value_or(survey.markup);
    bool skipHeaderRow = options.header == HeaderRow::Yes;
    if (options.header == HeaderRow::Guess && list.layout != ListLayout::ExportColumns &&
        list.layout != ListLayout::OneWord && survey.firstFields.size() > lastPairColumn) {
        skipHeaderRow = !survey.hashLines && ReadsAsHeaderRow(Trimmed(survey.firstFields[norwegianColumn].text),
                                         Trimmed(survey.firstFields[foreignColumn].text));
    }
    if (skipHeaderRow && survey.firstDataLine > 0) {
        list.headerRowSkipped = true;
        if (survey.firstFields.size() > foreignColumn) {
            const std::u32string language = Trimmed(survey.firstFields[foreignColumn].text);
            if (IsNorwegianLanguageName(language)) {
                const PageWord word = ToPageWord(FirstLetterUp(language), false);
                if (word.problem == PageProblem::None && word.text.size() <= static_cast<std::size_t>(core::kLanguageMax)) {
                    list.headerLanguage = word.text;
                }
            }
        }
    }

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
    const bool otherColumnsExpected = options.norwegianColumn > 0 || survey.header.columns > 2 ||
                                      !survey.header.otherColumns.empty() || fieldCount > 2;

    TextLines lines(bytes, list.encoding);
    TextLine line;
    std::vector<Field> fields;
    std::set<std::size_t> ignored;
    std::size_t firstTypographyLine = 0;
    bool full = false;
    const auto error = [&list](std::size_t number, std::string what) {
        list.problems.push_back({number, true, std::move(what)});
    };
    while (lines.Next(line)) {
        if (IsBlankLine(line.text)) {
            ++list.blankLines;
            continue;
        }
        if (survey.firstDataLine == 0 || line.number < survey.firstDataLine) {
            ++list.headerLines;
            continue;
        }
        if (line.number == survey.firstDataLine && list.headerRowSkipped) continue;
        if (!SplitLine(line.text, list.layout, fields)) {
            error(line.number, "hermeteiknet vert aldri lukka");
            continue;
        }
        if (list.layout == ListLayout::OneWord) {
            error(line.number, "berre eitt ord, men ei glose er to");
            continue;
        }
        std::size_t used = fields.size();
        while (used > 0 && fields[used - 1].text.empty() && !fields[used - 1].quoted) --used;
        if (used == 0) {
            ++list.blankLines;  // a row of empty cells
            continue;
        }
        if (fields.size() == 1 && lastPairColumn == 1 && norwegianColumn == 0) {
            error(line.number, "berre eitt ord, men ei glose er to");
            continue;
        }
        bool tooMany = false;
        for (std::size_t k = 0; k < used; ++k) {
            if (k == norwegianColumn || k == foreignColumn || fields[k].text.empty()) continue;
            const bool other = std::find(survey.header.otherColumns.begin(), survey.header.otherColumns.end(), k + 1) !=
                               survey.header.otherColumns.end();
            if (other || otherColumnsExpected) {
                ignored.insert(k + 1);
            } else if (k > lastPairColumn) {
                tooMany = true;
            }
        }
        if (tooMany) {
            error(line.number, "meir enn to ord (set eit ord med skiljeteikn i hermeteikn)");
            continue;
        }
        PageWord words[2];
        bool refused = false;
        const std::size_t columns[2] = {norwegianColumn, foreignColumn};
        for (int side = 0; side < 2 && !refused; ++side) {
            const std::size_t column = columns[side];
            Field empty;
            const Field& field = column < fields.size() ? fields[column] : empty;
            std::u32string plain;
            std::u32string_view text = field.text;
            if (html) {
                plain = PlainFromHtml(text);
                if (plain != text) list.markupRemoved = true;
                text = plain;
            }
            if (text.empty() && !field.quoted) {
                error(line.number, side == 0 ? "det norske ordet er tomt" : "framandordet er tomt");
                refused = true;
                break;
            }
            words[side] = ToPageWord(text, field.quoted && !html);
            if (words[side].problem != PageProblem::None) {
                error(line.number, LineProblemText(words[side].problem, words[side].culprit, list.encoding));
                refused = true;
            }
        }
        if (refused) continue;
        if (list.pairs.size() == core::kMaxWordCount) {
            // Once is enough: every line after it is one too many as well.
            if (!full) error(line.number, "meir enn 65535 gloser, det er fleire enn ei liste kan ha");
            full = true;
            continue;
        }
        for (const PageWord& word : words) {
            if (word.replaced > 0 && firstTypographyLine == 0) firstTypographyLine = line.number;
            list.typographyReplaced += word.replaced;
        }
        lst::WordPair pair{};
        TakeWord(pair.norwegian, words[0].text, line.number, list);
        TakeWord(pair.foreign, words[1].text, line.number, list);
        list.pairs.push_back(pair);
    }
    if (lines.StrayBytes() > 0) {
        list.problems.push_back({lines.FirstStrayLine(), false,
                                 "åtvaring: " + std::to_string(lines.StrayBytes()) + " byte i fila er ikkje UTF-8 og er " +
                                     (lines.StrayBytes() == 1 ? "lesen" : "lesne") +
                                     " som Windows-1252 (den første på denne linja)"});
    }
    if (list.typographyReplaced > 0) {
        list.problems.push_back({firstTypographyLine, false,
                                 "åtvaring: " + std::to_string(list.typographyReplaced) +
                                     (list.typographyReplaced == 1 ? " typografisk teikn (’ ‘ “ ” – —) er teke"
                                                                   : " typografiske teikn (’ ‘ “ ” – —) er tekne") +
                                     " som ' \" - (det første på denne linja)"});
    }
    std::stable_sort(list.problems.begin(), list.problems.end(),
                     [](const ListProblem& a, const ListProblem& b) { return a.line < b.line; });
    list.ignoredColumns.assign(ignored.begin(), ignored.end());
    return list;
}

}  // namespace files
