// The reader over files made the way teachers' tools make them: an office
// suite's CSV, a spreadsheet's "Unicode text", Windows-1252 and code page 865,
// a flashcard export with its # lines and HTML, extra columns, header rows,
// empty cells, typography, decomposed accents and control characters. Each
// case names the encoding and layout chosen, the pairs exactly and every
// problem with its line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/list_export.h"
#include "files/text_decoding.h"
#include "files/text_list_reader.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "support/fresh_program.h"
#include "support/test_files.h"

namespace {

using files::ListLayout;
using files::TextEncoding;
using zt::Pairs;
using zt::Utf8Pairs;

// The text as a spreadsheet's "Unicode text" save writes it.
std::string Utf16(std::string_view utf8, bool littleEndian, bool mark) {
    std::string out;
    // Writes one 16-bit unit in the chosen byte order, so u must be at most 0xFFFF. The mark
    // 0xFEFF becomes FF FE in little-endian order and FE FF in big-endian order. The bytes are
    // added as a counted string because plain letters give a zero byte, which would end a C
    // string.
    const auto unit = [&](char32_t u) {
        const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
        out += littleEndian ? std::string{low, high} : std::string{high, low};
    };
    if (mark) unit(0xFEFF);
    for (const char32_t u : files::Utf8Characters(utf8)) {
        if (u >= 0x10000) {
            // Characters above 0xFFFF take a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
            // upper bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
            unit(0xD800 + ((u - 0x10000) >> 10));
            unit(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            unit(u);
        }
    }
    return out;
}

// Latin-1 letters as Windows-1252 writes them.
std::string Latin1(std::string_view utf8) {
    std::string out;
    // The cast keeps only the low byte, which is right for U+00A0 to U+00FF, where both encodings
    // agree: å, U+00E5, becomes E5. A character such as the euro sign would come out as a wrong
    // byte, so the text passed in must stay within Latin-1.
    for (const char32_t u : files::Utf8Characters(utf8)) out.push_back(static_cast<char>(u));
    return out;
}


files::ReadOptions Columns(std::size_t norwegian, std::size_t foreign) {
    files::ReadOptions options;
    // Columns count from 1, and the Norwegian one is given first whatever its place in the file:
    // Columns(2, 1) reads "house;hus" as hus and house. The encoding and header row are left for
    // the reader to decide.
    options.norwegianColumn = norwegian;
    options.foreignColumn = foreign;
    return options;
}

files::ReadOptions Header(files::HeaderRow header) {
    files::ReadOptions options;
    // Yes skips the first row even when its words are not known as headings, and No keeps it as a
    // pair even when they are.
    options.header = header;
    return options;
}

files::ReadOptions Encoding(TextEncoding encoding) {
    files::ReadOptions options;
    // Fixing the encoding also changes how bad bytes are treated: a stray byte in a file guessed
    // to be UTF-8 is read as Windows-1252 with a warning, but with UTF-8 requested it is an error
    // and the line gives no pair.
    options.encoding = encoding;
    return options;
}

// One file and all that reading it should give. The defaults describe a plain result, UTF-8 with
// tabs and nothing to report, so a case names only what differs. The members it leaves out are
// still compared, so an unexpected problem or a skipped header row fails the case.
struct Case {
    const char* what;
    std::string bytes;
    files::ReadOptions options{};
    TextEncoding encoding = TextEncoding::Utf8;
    ListLayout layout = ListLayout::Tab;
    // Written in UTF-8 here and compared after the reader's code page 865 words have been
    // converted back.
    Pairs pairs{};
    // Errors and warnings share this list, in the order reported. A line with an error gives no
    // pair; one with a warning, marked "åtvaring", still does.
    std::vector<std::string> problems{};  // "LINE: what"
    bool headerRow = false;
    std::string language{};  // UTF-8, from the header row
    // Column numbers, counted from 1, that were present but not used for either word.
    std::vector<std::size_t> ignored{};
    bool markup = false;
};

TEST(TextListReader, FilesAsTheToolsWriteThem) {
    // Long enough to pass both limits at once: the word is stored with 15 characters, and the
    // message quotes 40 of it before the ellipsis.
    const std::string longWord(100, 'x');
    // Some cases are meant to be read side by side. A third field on every line is an extra column
    // and is ignored, but on one line of two it is an error for that line alone. "Norsk;Engelsk"
    // is skipped as a header and gives a language, while "Norwegian,English" is skipped and gives
    // none. Typographic characters are counted over the whole file and reported once, at the first
    // line that has any: 1 + 2 on the first line and 1 + 1 on the second make the 5 in the
    // message.
    const Case cases[] = {
        {.what = "an office suite's CSV: mark, CR LF, ';', quotes, header row",
         .bytes = "\xEF\xBB\xBFNorsk;Engelsk\r\nbåt;boat\r\n\"god dag\";\"good day\"\r\nsjø;sea\r\n",
         .layout = ListLayout::Semicolon,
         .pairs = {{"båt", "boat"}, {"god dag", "good day"}, {"sjø", "sea"}},
         .headerRow = true,
         .language = "Engelsk"},
        {.what = "a spreadsheet's Unicode text: UTF-16 LE, mark, tab, CR LF",
         .bytes = Utf16("Ord\tOmsetjing\r\nbåt\tboat\r\nærleg\thonest\r\n", true, true),
         .encoding = TextEncoding::Utf16Le,
         .pairs = {{"båt", "boat"}, {"ærleg", "honest"}},
         .headerRow = true},
        {.what = "UTF-16 LE without a mark and without a last line end",
         .bytes = Utf16("hus\thouse", true, false),
         .encoding = TextEncoding::Utf16Le,
         .pairs = {{"hus", "house"}}},
        {.what = "UTF-16 BE with a mark",
         .bytes = Utf16("øy\tisland\n", false, true),
         .encoding = TextEncoding::Utf16Be,
         .pairs = {{"øy", "island"}}},
        {.what = "Windows-1252",
         .bytes = Latin1("båt;boat\r\nsjø;sea\r\nærleg;honest\r\nkafé;café\r\n"),
         .encoding = TextEncoding::Windows1252,
         .layout = ListLayout::Semicolon,
         .pairs = {{"båt", "boat"}, {"sjø", "sea"}, {"ærleg", "honest"}, {"kafé", "café"}}},
        {.what = "code page 865",
         .bytes = cp865::FromUtf8("båt;boat\r\nsjø;sea\r\nÆrleg;honest\r\n"),
         .encoding = TextEncoding::CodePage865,
         .layout = ListLayout::Semicolon,
         .pairs = {{"båt", "boat"}, {"sjø", "sea"}, {"Ærleg", "honest"}}},
        {.what = "a flashcard export: # lines, HTML, a tags column",
         .bytes = "#separator:tab\n#html:true\n#tags column:3\nb&aring;t\t<b>boat</b>\tkap1\n"
                  "caf&eacute;\tcaf&#233;&nbsp;\t\n<div>hus</div>\thouse<br>\tkap2\nA &amp; B\t&lt;x&gt;\t\n",
         .pairs = {{"båt", "boat"}, {"café", "café"}, {"hus", "house"}, {"A & B", "<x>"}},
         .ignored = {3},
         .markup = true},
        {.what = "a flashcard export with a named separator and tags but no #html line",
         .bytes = "#separator:Pipe\n#deck:Veke 3\nhus|<i>house</i>\n",
         .layout = ListLayout::Pipe,
         .pairs = {{"hus", "house"}},
         .markup = true},
        {.what = "a flashcard export whose note type and deck come first",
         .bytes = "#separator:tab\n#html:false\n#notetype column:1\n#deck column:2\nBasic\tVeke 3\thus\thouse\n",
         .pairs = {{"hus", "house"}},
         .ignored = {1, 2}},
        {.what = "an entity on a later line only: the file is read as HTML",
         .bytes = "hus\thouse\nA &amp; B\tx\n",
         .pairs = {{"hus", "house"}, {"A & B", "x"}},
         .markup = true},
        {.what = "a tag on a later line only: the file is read as HTML",
         .bytes = "hus\thouse\nbåt\t<i>boat</i>\n",
         .pairs = {{"hus", "house"}, {"båt", "boat"}},
         .markup = true},
        {.what = "#html:false keeps markup as typed",
         .bytes = "#html:false\na<b\t&amp;\n",
         .pairs = {{"a<b", "&amp;"}}},
        {.what = "a third column on every line is left out",
         .bytes = "hus,house,substantiv\nbåt,boat,substantiv\n",
         .layout = ListLayout::Comma,
         .pairs = {{"hus", "house"}, {"båt", "boat"}},
         .ignored = {3}},
        {.what = "a third word on one line only is an error",
         .bytes = "hus,house,home\nbåt,boat\n",
         .layout = ListLayout::Comma,
         .pairs = {{"båt", "boat"}},
         .problems = {"1: meir enn to ord (set eit ord med skiljeteikn i hermeteikn)"}},
        {.what = "an English header row names no language of the program",
         .bytes = "Norwegian,English\nhus,house\n",
         .layout = ListLayout::Comma,
         .pairs = {{"hus", "house"}},
         .headerRow = true},
        {.what = "empty cells are errors, a row of empty cells is skipped",
         .bytes = "båt,\n,sea\nhus,house\n,\n",
         .layout = ListLayout::Comma,
         .pairs = {{"hus", "house"}},
         .problems = {"1: framandordet er tomt", "2: det norske ordet er tomt"}},
        {.what = "word-processor typography",
         .bytes = "it’s\t“quote”\nA–B\tx—y\n",
         .pairs = {{"it's", "\"quote\""}, {"A-B", "x-y"}},
         .problems = {"1: åtvaring: 5 typografiske teikn (’ ‘ “ ” – —) er tekne som ' \" - (det første på denne linja)"}},
        {.what = "decomposed accents are composed",
         .bytes = "kafe\xCC\x81\tcafe\xCC\x81\nA\xCC\x8Ar\tyear\n",
         .pairs = {{"kafé", "café"}, {"År", "year"}}},
        {.what = "a lone accent is refused and shown by its code",
         .bytes = "\xCC\x81" "a\tb\nok\tfine\n",
         .pairs = {{"ok", "fine"}},
         .problems = {"1: teiknet U+0301 finst ikkje i kodesida 865"}},
        {.what = "a stray Latin-1 byte in UTF-8",
         .bytes = "båt\tboat\nkaf\xE9\tcafe\nsjø\tsea\n",
         .pairs = {{"båt", "boat"}, {"kafé", "cafe"}, {"sjø", "sea"}},
         .problems = {"2: åtvaring: 1 byte i fila er ikkje UTF-8 og er lesen som Windows-1252 (den første på denne linja)"}},
        {.what = "control characters in a word",
         .bytes = "a\x1B[2J\tb\nok\tfine\nc\td\x07\n",
         .pairs = {{"ok", "fine"}},
         .problems = {"1: styreteiknet U+001B kan ikkje stå i eit ord", "3: styreteiknet U+0007 kan ikkje stå i eit ord"}},
        {.what = "the screen's glyphs are the bytes they show",
         .bytes = "←\t♪\n",
         .pairs = {{"\x1B", "\r"}}},  // as the page's bytes
        {.what = "--columns picks two",
         .bytes = "1;hus;house\n2;båt;boat\n",
         .options = Columns(2, 3),
         .layout = ListLayout::Semicolon,
         .pairs = {{"hus", "house"}, {"båt", "boat"}},
         .ignored = {1}},
        {.what = "--columns in the other order",
         .bytes = "house;hus\n",
         .options = Columns(2, 1),
         .layout = ListLayout::Semicolon,
         .pairs = {{"hus", "house"}}},
        {.what = "--no-header",
         .bytes = "Norsk;Engelsk\nhus;house\n",
         .options = Header(files::HeaderRow::No),
         .layout = ListLayout::Semicolon,
         .pairs = {{"Norsk", "Engelsk"}, {"hus", "house"}}},
        {.what = "--header",
         .bytes = "Veke 3;Vocabulary\nhus;house\n",
         .options = Header(files::HeaderRow::Yes),
         .layout = ListLayout::Semicolon,
         .pairs = {{"hus", "house"}},
         .headerRow = true},
        {.what = "--encoding windows-1252 over what looks like code page 865",
         .bytes = "b\x86t;boat\n",
         .options = Encoding(TextEncoding::Windows1252),
         .encoding = TextEncoding::Windows1252,
         .layout = ListLayout::Semicolon,
         .problems = {"1: teiknet «†» finst ikkje i kodesida 865"}},
        {.what = "--encoding utf-8 refuses a bad byte",
         .bytes = "kaf\xE9;x\nhus;house\n",
         .options = Encoding(TextEncoding::Utf8),
         .layout = ListLayout::Semicolon,
         .pairs = {{"hus", "house"}},
         .problems = {"1: byten 0xE9 er ikkje eit teikn i UTF-8"}},
        {.what = "a byte Windows-1252 has no character for",
         .bytes = "a\x81;b\n",
         .options = Encoding(TextEncoding::Windows1252),
         .encoding = TextEncoding::Windows1252,
         .layout = ListLayout::Semicolon,
         .problems = {"1: byten 0x81 er ikkje eit teikn i Windows-1252"}},
        {.what = "a long word is quoted with at most 40 characters",
         .bytes = longWord + "\tx\n",
         .pairs = {{std::string(15, 'x'), "x"}},
         .problems = {"1: åtvaring: «" + std::string(40, 'x') + "…» har meir enn 15 teikn og vert kutta til «" +
                      std::string(15, 'x') + "»"}},
    };
    for (const Case& c : cases) {
        const files::TextList list = files::ReadTextList(c.bytes, c.options);
        EXPECT_EQ(list.encoding.encoding, c.encoding) << c.what;
        EXPECT_EQ(list.layout, c.layout) << c.what;
        EXPECT_EQ(Utf8Pairs(list.pairs), c.pairs) << c.what;
        std::vector<std::string> problems;
        // Joined into one string per problem, so that a single comparison covers line number,
        // text, count and order, and a failure prints readable text.
        for (const files::ListProblem& p : list.problems) problems.push_back(std::to_string(p.line) + ": " + p.what);
        EXPECT_EQ(problems, c.problems) << c.what;
        EXPECT_EQ(list.headerRowSkipped, c.headerRow) << c.what;
        // The language is stored in code page 865 like the words, so it is converted before the
        // comparison. Without a recognised language both sides are empty.
        EXPECT_EQ(cp865::ToUtf8(list.headerLanguage), c.language) << c.what;
        EXPECT_EQ(list.ignoredColumns, c.ignored) << c.what;
        EXPECT_EQ(list.markupRemoved, c.markup) << c.what;
    }
}

}  // namespace

// A line reads the same wherever it stands: as the first line of words (read
// character by character) and after one (where a plain line is taken from
// its bytes), in every one-byte encoding with every byte in a word, and in
// UTF-8 with every two-byte character and the characters that bring a
// warning or an error.
TEST(TextListReader, ALineReadsTheSameAfterTheFirst) {
    // The text is held in the raw bytes of its encoding and without a line end, which is added
    // when the files are put together.
    struct Line {
        TextEncoding encoding;
        std::string text;
    };
    std::vector<Line> lines;
    // Each encoding gets 255 byte values less the two line ends. Both layouts leave out their own
    // separator, which makes 252 lines with a tab and 252 with a semicolon. In UTF-8 the bytes
    // from 0x80 up are broken sequences here, so the error path is compared as well.
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1252, TextEncoding::CodePage865}) {
        for (int b = 1; b < 256; ++b) {
            // A line end or a separator of its own would make it another line.
            if (b == '\n' || b == '\r') continue;
            const char c = static_cast<char>(b);
            if (c != '\t') lines.push_back({encoding, std::string("w") + c + "\tx"});
            // Blanks around the byte and around the second word bring trimming into the
            // comparison. A tab is let through in this form, and such a line is then given the tab
            // prefix further down.
            if (c != ';') lines.push_back({encoding, std::string(" ") + c + " ;  y "});
        }
    }
    // Chosen for the paths that single bytes do not reach: typography, accents composed with the
    // letter before them or standing alone, quotes, empty cells on either side, a lead byte cut
    // off by the separator, and characters of three and four bytes. "sixteen letters!" is one
    // character over the limit of 15 and so brings the warning about cutting.
    for (const char* utf8 : {"båt\tboat", "  hus \t house ", "don’t\tikkje", "e\xCC\x81\tacute", "\xCC\x81\tlone",
                             "\xE2\x90\x80\tnul", "\xC2\x85x\tc1", "sixteen letters!\tlong", "x\t", "\ty", "\"q\"\tz",
                             "\xE2\x82\xACuro\tmoney", "caf\xC3\xA9;  caf\xC3\xA9  ", "half\xC3\tx",
                             "\xF0\x9F\x98\x80\temoji", "ø ; \"q\" "}) {
        lines.push_back({TextEncoding::Utf8, utf8});
    }
    // Every character UTF-8 writes in two bytes, letters, symbols and C1
    // controls, in either word.
    for (char32_t u = 0x80; u < 0x800; ++u) {
        std::string c;
        cp865::AppendUtf8(c, u);
        lines.push_back({TextEncoding::Utf8, "w" + c + "	x"});
        lines.push_back({TextEncoding::Utf8, "y;" + c});
    }
    for (const Line& line : lines) {
        // The line put in front uses the separator of the line under test. With another one, the
        // two files could be read in different layouts and the comparison would say nothing about
        // the line's position.
        const char* first = line.text.find('\t') != std::string::npos ? "a\tb\n" : "a;b\n";
        files::ReadOptions options = Encoding(line.encoding);
        // The line under test stands first in only one of the two files, so a header guess could
        // skip it there and not in the other. The encoding is fixed for a like reason: the added
        // line must not sway a guess.
        options.header = files::HeaderRow::No;
        const files::TextList alone = files::ReadTextList(line.text + "\n", options);
        const files::TextList after = files::ReadTextList(first + line.text + "\n", options);
        const std::string what = line.text + " in encoding " + std::to_string(static_cast<int>(line.encoding));
        // The extra pair is the a and b of the line in front. This has to be an ASSERT, because
        // the loop below indexes after.pairs by k + 1 and would run past the end if a pair were
        // lacking.
        ASSERT_EQ(after.pairs.size(), alone.pairs.size() + 1) << what;
        for (std::size_t k = 0; k < alone.pairs.size(); ++k) {
            // Compares the whole struct byte for byte, which is stricter than comparing the words
            // as text: any bytes outside the visible words must be filled alike by both ways of
            // reading.
            EXPECT_EQ(std::memcmp(&alone.pairs[k], &after.pairs[k + 1], sizeof(lst::WordPair)), 0) << what;
        }
        // The line in front is faultless, so the counts are equal with no allowance for it. A
        // mismatch stops the test before the loop indexes both lists.
        ASSERT_EQ(after.problems.size(), alone.problems.size()) << what;
        for (std::size_t k = 0; k < alone.problems.size(); ++k) {
            EXPECT_EQ(after.problems[k].line, alone.problems[k].line + 1) << what;
            // The flag is compared apart from the text; the table of files above checks only the
            // line and the wording.
            EXPECT_EQ(after.problems[k].error, alone.problems[k].error) << what;
            EXPECT_EQ(after.problems[k].what, alone.problems[k].what) << what;
        }
        // These totals cover the whole file, and the line in front adds nothing to them: it has no
        // typographic characters, is not blank and has just two columns.
        EXPECT_EQ(after.typographyReplaced, alone.typographyReplaced) << what;
        EXPECT_EQ(after.blankLines, alone.blankLines) << what;
        EXPECT_EQ(after.ignoredColumns, alone.ignoredColumns) << what;
    }
}
