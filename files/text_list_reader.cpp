#include "files/text_list_reader.h"

#include "core/settings.h"
#include "files/pair_line_parser.h"
#include "files/text_decoding.h"
#include "platform/cp865.h"

namespace files {

namespace {
std::string Quoted(std::string_view codePageText) { return "«" + cp865::ToUtf8(codePageText) + "»"; }

std::string LineProblemText(LineProblem problem) {
    switch (problem) {
        case LineProblem::OneWord: return "berre eitt ord, men ei glose er to";
        case LineProblem::MoreWords: return "meir enn to ord (set eit ord med skiljeteikn i hermeteikn)";
        case LineProblem::OpenQuote: return "hermeteiknet vert aldri lukka";
        case LineProblem::None: break;
    }
    return {};
}

// Cuts a word to its field, with a warning that names it.
void TakeWord(std::uint8_t (&field)[16], const std::string& word, std::size_t line, TextList& list) {
    if (word.size() > static_cast<std::size_t>(lst::kMaxWordLength)) {
        const std::string cut = word.substr(0, lst::kMaxWordLength);
        list.problems.push_back({line, false,
                                 "åtvaring: " + Quoted(word) + " har meir enn 15 teikn og vert kutta til " +
                                     Quoted(cut)});
    }
    lst::SetWord(field, word);
}
}  // namespace

bool TextList::HasErrors() const {
    for (const ListProblem& problem : problems) {
        if (problem.error) return true;
    }
    return false;
}

TextList ReadTextList(std::string_view bytes) {
    TextList list;
    bool chosen = false;
    ListLayout layout = ListLayout::Tab;
    bool full = false;
    for (const TextLine& line : SplitTextLines(bytes)) {
        if (IsBlankLine(line.text) && line.unmappable.empty()) continue;
        if (!line.unmappable.empty()) {
            list.problems.push_back(
                {line.number, true, "teiknet «" + line.unmappable + "» finst ikkje i kodesida 865"});
            continue;
        }
        if (!chosen) {
            layout = ChooseLayout(line.text);
            chosen = true;
        }
        const ParsedLine parsed = ParsePairLine(line.text, layout);
        if (parsed.problem != LineProblem::None) {
            list.problems.push_back({line.number, true, LineProblemText(parsed.problem)});
            continue;
        }
        if (list.pairs.size() == core::kMaxWordCount) {
            // Once is enough: every line after it is one too many as well.
            if (!full) list.problems.push_back({line.number, true, "meir enn 65535 gloser, det er fleire enn ei liste kan ha"});
            full = true;
            continue;
        }
        lst::WordPair pair{};
        TakeWord(pair.norwegian, parsed.norwegian, line.number, list);
        TakeWord(pair.foreign, parsed.foreign, line.number, list);
        list.pairs.push_back(pair);
    }
    return list;
}

}  // namespace files
