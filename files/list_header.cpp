/*
 * Takes the settings out of a list's "#name:value" lines, and tells whether a word is a column
 * heading or a language's name. ReadHeaderLine cuts a line at its first colon, compares the
 * lower-cased name with the ones it knows and writes the value into the caller's FileHeader, which
 * gathers settings over repeated calls. The three word tests at the end share Names, which folds
 * the word and looks it up in the fixed tables.
 */
#include "files/list_header.h"

#include <string>

namespace files {

namespace {
// Languages pupils meet, in Nynorsk, Bokmål and English spelling.
constexpr std::u32string_view kLanguages[] = {
    U"norsk",     U"nynorsk",    U"bokmål",    U"engelsk",    U"tysk",       U"fransk",     U"spansk",
    U"italiensk", U"portugisisk", U"nederlandsk", U"svensk",   U"dansk",      U"islandsk",   U"færøysk",
    U"finsk",     U"samisk",     U"nordsamisk", U"sørsamisk", U"lulesamisk", U"kvensk",     U"russisk",
    U"ukrainsk",  U"polsk",      U"tsjekkisk", U"ungarsk",    U"litauisk",   U"latvisk",    U"estisk",
    U"latin",     U"gresk",      U"tyrkisk",   U"arabisk",    U"persisk",    U"kurdisk",    U"somali",
    U"somalisk",  U"tigrinja",   U"urdu",      U"hindi",      U"kinesisk",   U"japansk",    U"koreansk",
    U"thai",      U"vietnamesisk", U"bokmaal", U"norsk bokmål", U"norsk nynorsk", U"esperanto", U"hebraisk",
    U"swahili",
};
// Apart from kLanguages because IsNorwegianLanguageName must not accept these spellings. As in the
// other tables, entries must be lower case without outer blanks, since Names folds only the word
// it looks for.
constexpr std::u32string_view kEnglishLanguages[] = {
    U"norwegian", U"english",  U"german",     U"french",     U"spanish",
    U"italian",   U"portuguese", U"dutch",     U"swedish",    U"danish",     U"icelandic",  U"faroese",
    U"finnish",   U"sami",       U"russian",   U"ukrainian",  U"polish",     U"czech",      U"hungarian",
    U"lithuanian", U"latvian",   U"estonian",  U"greek",      U"turkish",    U"arabic",     U"persian",
    U"kurdish",   U"tigrinya",   U"chinese",   U"japanese",   U"korean",     U"vietnamese", U"hebrew", U"swahili",
};

// Column headings that name no language.
constexpr std::u32string_view kColumnWords[] = {
    U"ord",   U"glose", U"gloser", U"omsetjing", U"omsetting", U"oversetting", U"oversettelse",
    U"word",  U"words", U"term",   U"definition", U"translation", U"meaning", U"tyding",
};

std::u32string Folded(std::u32string_view word) {
    std::u32string out;
    for (char32_t u : word) {
        // Æ, Ø and Å lie between U+00C0 and U+00DE, where the small letter is also 0x20 higher: Ø,
        // U+00D8, becomes ø, U+00F8. U+00D7 is the multiplication sign, which would turn into the
        // division sign.
        if ((u >= U'A' && u <= U'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) u += 0x20;
        out.push_back(u);
    }
    while (!out.empty() && out.back() == U' ') out.pop_back();
    while (!out.empty() && out.front() == U' ') out.erase(0, 1);
    return out;
}

// Whether the word, in any case and without blanks around it, is in the list.
template <std::size_t N>
bool Names(std::u32string_view word, const std::u32string_view (&list)[N]) {
    const std::u32string folded = Folded(word);
    for (const std::u32string_view name : list) {
        if (folded == name) return true;
    }
    return false;
}

// ASCII letters only and no trimming, unlike Folded: a separator value that is itself a blank must
// come through whole.
std::u32string Lower(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& u : out) {
        if (u >= U'A' && u <= U'Z') u += 0x20;
    }
    return out;
}

std::optional<ListLayout> SeparatorNamed(std::u32string_view value) {
    const std::u32string v = Lower(value);
    if (v == U"tab" || v == U"\t") return ListLayout::Tab;
    if (v == U"comma" || v == U",") return ListLayout::Comma;
    if (v == U"semicolon" || v == U";") return ListLayout::Semicolon;
    if (v == U"pipe" || v == U"|") return ListLayout::Pipe;
    if (v == U"colon" || v == U":") return ListLayout::Colon;
    if (v == U"space" || v == U" ") return ListLayout::Space;
    return std::nullopt;
}

// 0 stands for no number: empty text, a character that is no digit and too many digits all give
// it. As n is tested before each further digit, 10009 is the highest result; 10010 is refused at
// its last digit, because n is then 1001.
std::size_t ColumnNumber(std::u32string_view value) {
    std::size_t n = 0;
    for (const char32_t d : value) {
        if (d < U'0' || d > U'9' || n > 1000) return 0;
        n = n * 10 + (d - U'0');
    }
    return n;
}
}  // namespace

bool ReadHeaderLine(std::u32string_view line, FileHeader& header) {
    if (line.empty() || line.front() != U'#') return false;
    const std::size_t colon = line.find(U':');
    // Without a colon the line sets nothing, but it still counts as a header line, so the caller
    // does not take it for words.
    if (colon == std::u32string_view::npos) return true;
    // The '#' at index 0 puts the colon at 1 or later, so colon - 1 cannot wrap. In
    // "#separator:tab" the colon is at 10, and the 9 characters from index 1 are "separator".
    const std::u32string name = Lower(line.substr(1, colon - 1));
    std::u32string_view value = line.substr(colon + 1);
    // The separator may itself be a blank or a tab, so only the others are trimmed.
    if (name == U"separator") {
        // Tried untrimmed first, since Folded would leave nothing of a single blank. " pipe" fails
        // here and is found once trimmed. When both fail, the layout set so far stays.
        if (const auto layout = SeparatorNamed(value)) {
            header.layout = layout;
        } else if (const auto trimmed = SeparatorNamed(Folded(value))) {
            header.layout = trimmed;
        }
    } else if (name == U"html") {
        const std::u32string v = Folded(value);
        // Any other value leaves html as it was, so "not said" stays apart from a plain false.
        if (v == U"true") header.html = true;
        if (v == U"false") header.html = false;
    } else if (name == U"columns") {
        // One column more than there are separators: "Ord,Glose,Tags" gives 3. An empty value
        // gives 0, the same as no "#columns" line.
        std::size_t count = value.empty() ? 0 : 1;
        for (const char32_t u : value) {
            if (u == U'\t' || u == U',' || u == U';' || u == U'|') ++count;
        }
        header.columns = count;
    } else if (name.size() > 7 && name.ends_with(U" column")) {
        // "#tags column:3", "#deck column:1", "#notetype column:2", "#guid column:1".
        if (const std::size_t n = ColumnNumber(Folded(value)); n > 0) header.otherColumns.push_back(n);
    }
    return true;
}

bool IsNorwegianLanguageName(std::u32string_view word) { return Names(word, kLanguages); }

bool IsLanguageName(std::u32string_view word) { return Names(word, kLanguages) || Names(word, kEnglishLanguages); }

// The widest of the three tests: "Engelsk", "English" and "Ord" all pass here, the first two pass
// IsLanguageName, and only "Engelsk" passes IsNorwegianLanguageName.
bool IsColumnName(std::u32string_view word) { return IsLanguageName(word) || Names(word, kColumnWords); }

}  // namespace files
