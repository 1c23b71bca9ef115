// Text lists into word pairs: encodings, line ends, layouts, quoting, every
// problem with its line, and the round trip through --export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "files/list_export.h"
#include "files/list_import.h"
#include "files/pair_line_parser.h"
#include "files/text_decoding.h"
#include "files/text_list_reader.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "support/cp_text.h"
#include "support/fresh_program.h"
#include "support/test_files.h"

namespace {

using zt::ReadBytes;
using zt::ListedPairs;
using zt::Pairs;
using zt::Utf8Pairs;
using zt::WriteBytes;

namespace fs = std::filesystem;

using zt::Cp;

// ASCII and Latin-1 text as UTF-16 LE without a mark.
std::string Utf16LeText(std::string_view utf8) {
    std::string out;
    for (const char32_t u : files::Utf8Characters(utf8)) {
        // Low byte first: å, U+00E5, gives E5 00. Each character gets one unit of 16 bits, so text
        // beyond U+FFFF would come out wrong.
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}


// Brings decoded text back to UTF-8, so that it can be compared with plain literals and printed
// when a check fails.
std::string Utf8Of(std::u32string_view text) {
    std::string out;
    for (const char32_t u : text) cp865::AppendUtf8(out, u);
    return out;
}

TEST(TextDecoding, EncodingsAndLineEnds) {
    using files::TextEncoding;
    // The same letters tell the two single-byte code pages apart: å and ø are 86 and 9B in code
    // page 865, but E5 and F8 in Windows-1252. Rows with zero bytes give their length, because a
    // literal without one would end at the first zero. In the row beyond the first plane, the
    // units D83D and DE00 are a surrogate pair and must come out as one character, U+1F600.
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
        std::vector<std::string> lines;  // expected, UTF-8
    } const cases[] = {
        {"UTF-8, LF", "hus\tbåt\nsjø\n", TextEncoding::Utf8, {"hus\tbåt", "sjø"}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "ål\n", TextEncoding::Utf8, {"ål"}},
        {"CR LF, last line without an end", "a\r\nb\r\n\r\nc", TextEncoding::Utf8, {"a", "b", "", "c"}},
        {"a lone CR stays in the line", "a\rb\n", TextEncoding::Utf8, {"a\rb"}},
        {"CR alone ends the lines of a file without LF", "a\rb\r", TextEncoding::Utf8, {"a", "b"}},
        {"code page 865: not valid UTF-8", "s\x6A\x9B\r\nb\x86t\r\n", TextEncoding::CodePage865, {"sjø", "båt"}},
        {"Windows-1252", "b\xE5t;sj\xF8\r\n\xE6rleg;kaf\xE9\r\n", TextEncoding::Windows1252, {"båt;sjø", "ærleg;kafé"}},
        {"a mark in code page 865 stays as it is", "\xEF\xBB\xBF\x9B\n", TextEncoding::CodePage865, {"∩╗┐ø"}},
        {"the DOS end-of-file mark goes", "b\x86t\r\n\x1A", TextEncoding::CodePage865, {"båt"}},
        {"UTF-16 LE with a mark", std::string("\xFF\xFEh\0u\0s\0\r\0\n\0\xE5\0", 14), TextEncoding::Utf16Le, {"hus", "å"}},
        {"UTF-16 BE without a mark", std::string("\0h\0u\0s\0\t\0\xE5", 10), TextEncoding::Utf16Be, {"hus\tå"}},
        {"UTF-16 beyond the first plane", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), TextEncoding::Utf16Le, {"😀"}},
        {"empty file", "", TextEncoding::Utf8, {}},
    };
    for (const Case& c : cases) {
        // The encoding is chosen once from all the bytes, and the line reader then follows that
        // choice.
        const files::EncodingChoice choice = files::FindEncoding(c.bytes);
        EXPECT_EQ(choice.encoding, c.encoding) << c.what;
        files::TextLines lines(c.bytes, choice);
        files::TextLine line;
        std::vector<std::string> got;
        while (lines.Next(line)) {
            EXPECT_EQ(line.number, got.size() + 1) << c.what;
            got.push_back(Utf8Of(line.text));
        }
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

TEST(TextDecoding, TheEncodingNamedOrFound) {
    using files::TextEncoding;
    TextEncoding e{};
    // Neither the case nor the separator in a name matters.
    for (const char* name : {"utf-8", "UTF8", "utf_8"}) {
        ASSERT_TRUE(files::ParseEncodingName(name, e)) << name;
        EXPECT_EQ(e, TextEncoding::Utf8);
    }
    ASSERT_TRUE(files::ParseEncodingName("Windows-1252", e));
    EXPECT_EQ(e, TextEncoding::Windows1252);
    ASSERT_TRUE(files::ParseEncodingName("latin1", e));
    // Latin-1 is read as Windows-1252, which has the same letters from A0 up and fills 80 to 9F
    // with printable signs.
    EXPECT_EQ(e, TextEncoding::Windows1252);
    ASSERT_TRUE(files::ParseEncodingName("cp865", e));
    EXPECT_EQ(e, TextEncoding::CodePage865);
    // The plain name gives little-endian as a first answer; ForcedEncoding below may still turn it
    // round after a look at the bytes.
    ASSERT_TRUE(files::ParseEncodingName("utf-16", e));
    EXPECT_EQ(e, TextEncoding::Utf16Le);
    EXPECT_FALSE(files::ParseEncodingName("ebcdic", e));
    // Named UTF-16 without a mark: the NUL pattern still tells the order.
    EXPECT_EQ(files::ForcedEncoding(TextEncoding::Utf16Le, std::string("\0a\0b", 4)).encoding, TextEncoding::Utf16Be);
    EXPECT_EQ(files::ForcedEncoding(TextEncoding::Utf16Le, "ab").encoding, TextEncoding::Utf16Le);
    // One stray Latin-1 byte among UTF-8 letters: still UTF-8.
    const files::EncodingChoice stray = files::FindEncoding("båt\nkaf\xE9\nsjø\n");
    EXPECT_EQ(stray.encoding, TextEncoding::Utf8);
    // The byte E9 before a line end is no UTF-8, so it is flagged, while the valid letters around
    // it decide the encoding.
    EXPECT_TRUE(stray.strayBytes);
    EXPECT_EQ(files::EncodingName(files::FindEncoding("\xEF\xBB\xBFx")), "UTF-8 med BOM");
}

TEST(PairLines, LayoutIsChosenFromTheFirstLine) {
    using files::ListLayout;
    struct Case {
        std::u32string line;
        ListLayout layout;
    } const cases[] = {
        {U"hus\thouse", ListLayout::Tab},
        {U"hus;house, home\tx", ListLayout::Tab},
        {U"hus                 house", ListLayout::ExportColumns},
        {U"femtenteiknlang     fifteen, chars", ListLayout::ExportColumns},
        {U"                    house", ListLayout::ExportColumns},
        {U"hus;house, home", ListLayout::Semicolon},
        {U"hus,house", ListLayout::Comma},
        {U"god morgen  good morning", ListLayout::OneWord},  // blanks are no separator
        {U"hus", ListLayout::OneWord},
    };
    // The order of the tests matters when a line has several separators: a tab wins over a
    // semicolon, the columns and the semicolon win over a comma. The columns count only when the
    // second word starts behind 20 places, as with the 15 letters and 5 blanks of
    // "femtenteiknlang". In "god morgen  good morning" it starts behind 12, so the line is one
    // word.
    for (const Case& c : cases) EXPECT_EQ(files::ChooseLayout(c.line), c.layout) << Utf8Of(c.line);
}

TEST(PairLines, FieldsQuotesAndColumns) {
    using files::ListLayout;
    // Blanks around a word stay with tabs and in quotes, but are trimmed with the other
    // separators. Inside quotes the separator is plain text and a doubled quote stands for one, so
    // """q""" is the word "q" with its quotes. Fields cut from the export's columns count as
    // quoted, and the blanks that fill up a column are gone.
    struct Case {
        ListLayout layout;
        std::u32string line;
        std::vector<std::string> fields;  // UTF-8; a leading '"' marks a quoted field
        bool closed;
    } const cases[] = {
        {ListLayout::Tab, U"hus\thouse", {"hus", "house"}, true},
        {ListLayout::Tab, U" hus \t house ", {" hus ", " house "}, true},  // every byte counts
        {ListLayout::Tab, U"\t", {"", ""}, true},
        {ListLayout::Tab, U"\"a\tb\"\t\"\"\"q\"\"\"", {"\"a\tb", "\"\"q\""}, true},
        {ListLayout::Tab, U"hus\thouse\t\t", {"hus", "house", "", ""}, true},
        {ListLayout::Tab, U"hus", {"hus"}, true},
        {ListLayout::Tab, U"a\tb\tc", {"a", "b", "c"}, true},
        {ListLayout::Tab, U"a\t\"\"", {"a", "\""}, true},  // an empty word, quoted
        {ListLayout::Semicolon, U" hus ; house ", {"hus", "house"}, true},
        {ListLayout::Semicolon, U"\"a;b\";\"c \"\"d\"\"\"", {"\"a;b", "\"c \"d\""}, true},
        {ListLayout::Semicolon, U"\" a \";x", {"\" a ", "x"}, true},  // quoted blanks stay
        {ListLayout::Semicolon, U"hus,house", {"hus,house"}, true},
        {ListLayout::Semicolon, U"\"hus;house", {}, false},
        {ListLayout::Comma, U"hus,\"house, home\"", {"hus", "\"house, home"}, true},
        {ListLayout::Pipe, U"hus | house", {"hus", "house"}, true},
        {ListLayout::ExportColumns, U"hus                 house", {"\"hus", "\"house"}, true},
        {ListLayout::ExportColumns, U"god dag             good day", {"\"god dag", "\"good day"}, true},
        {ListLayout::ExportColumns, U"hus                 ", {"\"hus", "\""}, true},
        {ListLayout::ExportColumns, U"hus", {"\"hus"}, true},
    };
    for (const Case& c : cases) {
        std::vector<files::Field> fields;
        EXPECT_EQ(files::SplitLine(c.line, c.layout, fields), c.closed) << Utf8Of(c.line);
        // An open quote has no fields worth comparing, so only the return value is checked for
        // such a row.
        if (!c.closed) continue;
        std::vector<std::string> got;
        // The mark in front keeps a quoted field apart from a plain one with the same text: an
        // empty quoted word becomes a lone quote, an empty plain one an empty string.
        for (const files::Field& f : fields) got.push_back((f.quoted ? "\"" : "") + Utf8Of(f.text));
        EXPECT_EQ(got, c.fields) << Utf8Of(c.line);
    }
}

TEST(TextList, TheFileDecidesOnceAndBlankLinesAreSkipped) {
    // The first non-empty line chooses ';': a later line with a comma only is one word.
    const files::TextList list = files::ReadTextList("\n  \nhus;house\nbåt;boat\r\nsjø,sea\n");
    // The lines before and after a bad one are still read, so the pairs and the problem stand side
    // by side.
    EXPECT_EQ(Utf8Pairs(list.pairs), (Pairs{{"hus", "house"}, {"båt", "boat"}}));
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_EQ(list.problems[0].line, 5u);
    EXPECT_TRUE(list.problems[0].error);

    // ZEPO's own text export (code page 865, CR LF) reads back as its list.
    const files::TextList exported =
        files::ReadTextList(Cp("hus                 house\r\nbåt                 boat\r\nfemtenteiknlang     x\r\n"));
    // The 15-letter word leaves five blanks before column 20, so the second word is found by its
    // place and not by a separator.
    EXPECT_EQ(Utf8Pairs(exported.pairs), (Pairs{{"hus", "house"}, {"båt", "boat"}, {"femtenteiknlang", "x"}}));
    EXPECT_TRUE(exported.problems.empty());
}

// Runs an import in the test's own work directory and keeps its report lines and its success line
// for the checks.
class Import : public zt::FreshProgram {
protected:
    // An empty name lets the import make one from the file name, and an empty language lets it
    // find or assume one.
    files::ImportStatus Run(const std::string& file, const std::string& bytes, const std::string& name = {},
                            bool force = false, const std::string& language = {}) {
        WriteBytes(file, bytes);
        // Emptied first, so that a test with several imports sees only the lines of the latest
        // one.
        report.clear();
        summary.clear();
        files::ImportRequest request;
        request.file = file;
        request.name = name;
        request.force = force;
        request.language = language;
        return files::ImportTextList(request, report, summary);
    }
    std::vector<std::string> report;
    std::string summary;
};

TEST_F(Import, EveryProblemIsReportedWithItsLineAndNothingIsWritten) {
    const std::string bytes =
        "hus;house\n"
        "ein altfor lang norsk frase;x\n"  // warning
        "berre\n"                           // one word
        "жук;bug\n"                         // no code-page form
        "a;b;c\n"                           // three words
        "\"open;x\n";                       // quote never closed
    EXPECT_EQ(Run("ord.csv", bytes), files::ImportStatus::Refused);
    // The warning stands in its place among the errors, in line order. The cut word "ein altfor
    // lang" is exactly 15 characters: 3, a blank, 6, a blank and 4.
    const std::vector<std::string> want = {
        "ord.csv:2: åtvaring: «ein altfor lang norsk frase» har meir enn 15 teikn og vert kutta til «ein altfor lang»",
        "ord.csv:3: berre eitt ord, men ei glose er to",
        "ord.csv:4: teiknet «ж» finst ikkje i kodesida 865",
        "ord.csv:5: meir enn to ord (set eit ord med skiljeteikn i hermeteikn)",
        "ord.csv:6: hermeteiknet vert aldri lukka",
    };
    EXPECT_EQ(report, want);
    EXPECT_FALSE(fs::exists("ord.ZPS"));
    EXPECT_FALSE(fs::exists("ord.ZPD"));
}

TEST_F(Import, WarningsAloneStillWriteTheList) {
    EXPECT_EQ(Run("Uke 3 - Engelsk.txt", "hus\thouse\nein altfor lang norsk frase\tx\n"),
              files::ImportStatus::Written);
    ASSERT_EQ(report.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this compares a prefix.
    EXPECT_EQ(report[0].rfind("Uke 3 - Engelsk.txt:2: åtvaring:", 0), 0u) << report[0];
    // The name from the file's allowed characters, the comment its whole name.
    files::ReadWordFiles("Uke3-Eng");
    // Without its blanks the file name is "Uke3-Engelsk", and the first eight characters of that
    // are the list's name. The long word is stored in its cut form.
    EXPECT_EQ(ListedPairs(), (Pairs{{"hus", "house"}, {"ein altfor lang", "x"}}));
    EXPECT_EQ(core::Settings.Comment, "Uke 3 - Engelsk");
    EXPECT_EQ(core::Settings.ForeignLanguage, "Engelsk");
}

TEST_F(Import, NameCommentAndLanguage) {
    // The directory, the ending and the blank are dropped.
    EXPECT_EQ(files::ListNameFor("dir/my words.csv"), "mywords");
    // Letters outside ASCII are left out and not replaced, so a name can come out shorter, or
    // empty as in the next check.
    EXPECT_EQ(files::ListNameFor("ståkar.txt"), "stkar");
    EXPECT_EQ(files::ListNameFor("æøå.txt"), "");
    // The whole name has 43 characters; the comment keeps the first 37.
    EXPECT_EQ(files::CommentFor("a/Ord for 7. klasse, veke 12 til 14, om havet.txt"),
              "Ord for 7. klasse, veke 12 til 14, om");
    // The comment is kept in code page 865, so the expected text has to be converted too.
    EXPECT_EQ(files::CommentFor("Gloser på tysk.csv"), Cp("Gloser på tysk"));

    // No character of this name can be used and none was given in its place, so the import stops
    // although its pair is good.
    EXPECT_EQ(Run("æøå.txt", "a\tb\n"), files::ImportStatus::Refused);
    EXPECT_EQ(report.size(), 1u);
    EXPECT_EQ(Run("liste.txt", "a\tb\n", "TYSK", false, Cp("Tysk")), files::ImportStatus::Written);
    files::ReadWordFiles("TYSK");
    EXPECT_EQ(core::Settings.ForeignLanguage, "Tysk");
    // A given name replaces only the list's name. The comment still comes from the file name.
    EXPECT_EQ(core::Settings.Comment, "liste");
}

TEST_F(Import, AnExistingListIsReplacedOnlyWithForce) {
    ASSERT_EQ(Run("a.txt", "hus\thouse\n", "LISTE"), files::ImportStatus::Written);
    const std::string before = ReadBytes("LISTE.ZPS");
    // Found in another case too, as the loader would find it.
    fs::rename("LISTE.ZPS", "liste.zps");
    // The request says LISTE and the disk has liste.zps; a search for the exact spelling would
    // miss it and write a second list.
    EXPECT_EQ(Run("b.txt", "båt\tboat\n", "LISTE"), files::ImportStatus::Refused);
    // The message gives the name as it is spelled on the disk.
    EXPECT_EQ(report, (std::vector<std::string>{"liste.zps: finst frå før; --force byter ho ut"}));
    EXPECT_EQ(ReadBytes("liste.zps"), before);
    EXPECT_EQ(Run("b.txt", "båt\tboat\n", "LISTE", true), files::ImportStatus::Written);
    EXPECT_NE(ReadBytes("liste.zps"), before);
    // The forced import writes into the file that was found, so no second spelling of the same
    // list appears beside it.
    EXPECT_FALSE(fs::exists("LISTE.ZPS"));

    // This import is called without Run, which would have emptied the report.
    report.clear();
    files::ImportRequest missing;
    missing.file = "nowhere.txt";
    EXPECT_EQ(files::ImportTextList(missing, report, summary), files::ImportStatus::Refused);
    ASSERT_EQ(report.size(), 1u);
    // Only the start is fixed here; the rest of the line is the reason for the failure.
    EXPECT_EQ(report[0].rfind("nowhere.txt: kan ikkje lesast: ", 0), 0u) << report[0];
}

TEST_F(Import, MoreThan65535PairsIsAnErrorOnTheFirstLineTooMany) {
    std::string bytes;
    for (int i = 0; i < 65537; ++i) bytes += "o" + std::to_string(i) + "\tw\n";
    EXPECT_EQ(Run("big.txt", bytes), files::ImportStatus::Refused);
    EXPECT_EQ(report, (std::vector<std::string>{"big.txt:65536: meir enn 65535 gloser, det er fleire enn ei liste kan ha"}));
    EXPECT_FALSE(fs::exists("big.ZPS"));
}

// Every byte a word can hold comes back from --export's text unchanged.
TEST_F(Import, ExportReadsBackByteForByte) {
    // Each row but the first holds something that could break a plain tab-separated line: letters
    // beyond ASCII, quotes, a tab or line end inside a word, control bytes, blanks at the edges,
    // empty words or another layout's separators.
    const Pairs pairs = {
        {"hus", "house"},
        {Cp("båt"), Cp("øy")},
        {"\"sitat\"", "a \"b\""},
        {std::string("t\tab\nl\rf"), std::string("\x00\x7F\xFF\x01", 4)},
        {"  blanks  ", ""},
        {"", ""},
        {"a;b,c", "\xE1\x9B"},
    };
    for (const auto& [n, f] : pairs) zt::AppendPair(n, f);
    const std::string text = files::PairsAsText();
    // Ordinary words go out without quotes, and nothing stands before the first pair.
    EXPECT_EQ(text.substr(0, 10), "hus\thouse\n");
    // One word holds a \r, but the text may not: control bytes are written as glyphs, and lines
    // end with \n alone.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const files::TextList back = files::ReadTextList(text);
    // Each problem becomes a failure of its own, which tells more than the unequal lists below
    // would.
    for (const files::ListProblem& p : back.problems) ADD_FAILURE() << p.line << ": " << p.what;
    Pairs got;
    for (const lst::WordPair& p : back.pairs) got.emplace_back(lst::WordText(p.norwegian), lst::WordText(p.foreign));
    EXPECT_EQ(got, pairs);
}

TEST_F(Import, ARoundTripThroughTheFilesIsByteIdentical) {
    // 65535 pairs are the most a list can hold. The foreign words repeat after every 97, so
    // repeated words have to survive the trip too.
    for (int i = 0; i < 65535; ++i) zt::AppendPair("ord" + std::to_string(i), Cp("ørn") + std::to_string(i % 97));
    // The later import takes its comment from the file name store.txt. The comment has to be the
    // same here, or the two ZPD files would differ.
    core::SetComment("store");
    ASSERT_TRUE(files::StoreWordFiles("STOR"));
    std::string text;
    std::string reason;
    ASSERT_EQ(files::ExportWordFiles("STOR", text, reason), files::ExportStatus::Read) << reason;
    fs::create_directory("back");
    // In a directory of its own the import finds no STOR.ZPS, which it would otherwise refuse to
    // replace.
    fs::current_path("back");
    EXPECT_EQ(Run("store.txt", text, "STOR"), files::ImportStatus::Written);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(ReadBytes("STOR.ZPS"), ReadBytes("../STOR.ZPS"));
    EXPECT_EQ(ReadBytes("STOR.ZPD"), ReadBytes("../STOR.ZPD"));
    // Back to the work directory, so that the files written below are found by name.
    fs::current_path(workDir);

    EXPECT_EQ(files::ExportWordFiles("NONE", text, reason), files::ExportStatus::Missing);
    EXPECT_EQ(reason, "NONE ikkje funne!");
    // A pair takes 32 bytes, so 33 leave one byte over. The ZPD has its right size of 54, so that
    // the pairs alone are at fault.
    WriteBytes("HALF.ZPS", std::string(33, 'x'));
    WriteBytes("HALF.ZPD", std::string(54, '\0'));
    EXPECT_EQ(files::ExportWordFiles("HALF", text, reason), files::ExportStatus::Broken);
    EXPECT_EQ(reason, "Feil filformat på HALF!");
}

// --export takes each record from the file itself, not from the WordList: it
// reads every PairFile as F3 does, and gives the text F3's list would give.
TEST_F(Import, TheExportReadsEachRecordAsTheLoaderDoes) {
    // 54 bytes: a length byte and 37 places for the comment, then a length byte and 15 places for
    // the language.
    const std::string header = std::string("\x01" "x") + std::string(36, '\0') + "\x07" "Engelsk" + std::string(8, '\0');
    const auto record = [](std::string norwegian, std::string foreign) {
        // The parameters are copies and are padded here to 16 bytes, a length byte and 15 places:
        // "\x03" "hus" gets twelve zeros behind it.
        norwegian.resize(16, '\0');
        foreign.resize(16, '\0');
        return norwegian + foreign;
    };
    // Length bytes stand in literals of their own because a hex escape runs on through every hex
    // digit: "\x04boat" would take the b into the number. The table holds no expected text, since
    // that comes from the loader. The last row is 65536 records, 2 MB of zeros.
    const struct {
        const char* what;
        std::string pairs;
        bool whole;
    } cases[] = {
        {"plain pairs", record("\x03" "hus", "\x05" "house") + record("\x03" "b\x86t", "\x04" "boat"), true},
        {"a length above 15 and bytes behind a word",
         record("\xC8" "abcdefghijklmno", "\x02" "abXYZ") + record(std::string("\x00" "zz", 3), "\x10" "ABCDEFGHIJKLMNO"),
         true},
        {"a header row first", record("\x05" "Norsk", "\x07" "Engelsk") + record("\x01" "a", "\x01" "b"), true},
        {"a record cut short", record("\x01" "a", "\x01" "b") + "\x01" "c", false},
        {"one record more than a list can hold", std::string(65536 * 32, '\0'), false},
    };
    for (const auto& c : cases) {
        WriteBytes("LISTE.ZPS", c.pairs);
        WriteBytes("LISTE.ZPD", header);
        files::ReadWordFiles("LISTE");
        // An empty string stands for a list that the loader refused. Its message is in code page
        // 865, so the expected one is converted before the comparison.
        const std::string loaded = core::MessageText == "LISTE henta frå disk!"_cp.str() ? files::PairsAsText() : "";
        // The export gives its reason in UTF-8, so the loader's message has to be brought to the
        // same form.
        const std::string message = cp865::ToUtf8(core::MessageText);
        // The loaded list is emptied before the export runs, so the text below cannot come from
        // it. The count is a variable of its own and is set back separately.
        lst::ClearList(lst::WordList);
        lst::InitList(lst::WordList, lst::kWordNodeSize);
        core::WordCount = 0;
        // Old content shows that a failed export empties the text and does not just leave it
        // alone.
        std::string text = "old";
        std::string reason;
        const files::ExportStatus status = files::ExportWordFiles("LISTE", text, reason);
        EXPECT_EQ(status, c.whole ? files::ExportStatus::Read : files::ExportStatus::Broken) << c.what;
        // A whole file must give the same text by both ways, and a broken one the same message.
        EXPECT_EQ(c.whole ? text : reason, c.whole ? loaded : message) << c.what;
        EXPECT_EQ(text.empty(), !c.whole) << c.what;
    }
}

TEST_F(Import, FilesThatAreNoTextListAreRefusedInOneLine) {
    const std::string hint = ", ikkje ei tekstliste; lagre arket som CSV eller tekst";
    // Builds enough harmless lines to thin out the control codes in the row for lang.txt.
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    // The three rows with control codes show both limits. Nine in 16 bytes are too many. Eight in
    // 15 are a large share but not more than eight, so the line is reported and not the file. Nine
    // in 216 bytes are more than eight but less than one in twenty, which would be 10.8.
    struct Case {
        std::string file, bytes, report;
    } const cases[] = {
        {"veke.xlsx", std::string("PK\x03\x04\x14\0\x06\0", 8) + std::string(200, '\x01'),
         "veke.xlsx: er eit zip-arkiv (slik er .xlsx, .ods, .docx og .odt)" + hint},
        {"veke.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(100, '\0'),
         "veke.xls: er ei fil frå eit kontorprogram (.xls eller .doc)" + hint},
        {"veke.rtf", "{\\rtf1\\ansi hus\\tab house}", "veke.rtf: er ei RTF-fil frå ein ordbehandlar" + hint},
        {"zepo.bin", std::string("hus\thouse\n\0\x1B\x01", 13), "zepo.bin: er ei binærfil" + hint},
        // More than eight control codes, and more than one byte in twenty.
        {"styr.bin", std::string(9, '\x01') + "\thouse\n", "styr.bin: er ei binærfil" + hint},
        {"styr.txt", std::string(8, '\x01') + "\thouse\n", "styr.txt:1: styreteiknet U+0001 kan ikkje stå i eit ord"},
        {"lang.txt", std::string(9, '\x01') + "\thouse\n" + repeated("hus\thouse\n", 20),
         "lang.txt:1: styreteiknet U+0001 kan ikkje stå i eit ord"},
        {"tom.txt", "", "ingen gloser i tom.txt"},
        {"berre.txt", "\n\nNorsk;Engelsk\n\n", "ingen gloser i berre.txt"},
        {"#\x1B[2J.txt", "", "ingen gloser i #U+001B[2J.txt"},
    };
    for (const Case& c : cases) {
        // The name is given, so that a file name with no usable characters is not what stops the
        // import.
        EXPECT_EQ(Run(c.file, c.bytes, "LISTE"), files::ImportStatus::Refused) << c.file;
        // The whole report is compared: exactly one line, with the control byte in the last file
        // name written out as U+001B.
        EXPECT_EQ(report, (std::vector<std::string>{c.report}));
        EXPECT_FALSE(fs::exists("LISTE.ZPS")) << c.file;
    }
}

TEST_F(Import, TheReadStopsAtItsBound) {
    // Sparse files: the bound is read whole, a byte more is refused unread.
    const auto sparse = [](const char* file, std::uintmax_t size) {
        // resize_file needs a file that exists. The bytes it adds read as zeros.
        WriteBytes(file, "");
        fs::resize_file(file, size);
    };
    files::ImportRequest request;
    request.file = "stor.txt";
    request.name = "STOR";
    // One byte over the bound is refused for its size alone.
    sparse("stor.txt", files::kMaxImportBytes + 1);
    EXPECT_EQ(files::ImportTextList(request, report, summary), files::ImportStatus::Refused);
    EXPECT_EQ(report, (std::vector<std::string>{"stor.txt: er større enn 64 MB; ei gloseliste er aldri så stor"}));
    // Both imports use the same report, so the first one's line has to go before the second.
    report.clear();
    sparse("stor.txt", files::kMaxImportBytes);
    EXPECT_EQ(files::ImportTextList(request, report, summary), files::ImportStatus::Refused);
    // The other message shows that the file was read this time: at the bound the size passes, and
    // the zeros make it binary.
    EXPECT_EQ(report, (std::vector<std::string>{"stor.txt: er ei binærfil, ikkje ei tekstliste; lagre arket som CSV eller tekst"}));
}

TEST_F(Import, TheSuccessLineSaysWhatWasReadAndLeftOut) {
    // One file with everything the success line can mention: a byte-order mark, a header row, an
    // empty line, a third column and a curly apostrophe.
    EXPECT_EQ(Run("Veke 3.csv", "\xEF\xBB\xBFNorsk;Tysk\r\n\r\nhus;Haus;n\r\nbåt;Boot;n\r\nit’s;es ist;x\r\n"),
              files::ImportStatus::Written);
    // The header row is not counted among the three pairs, but its second word gives the language.
    // The name Veke3 is "Veke 3" without its blank.
    EXPECT_EQ(summary, "Veke 3.csv: 3 gloser skrivne til Veke3.ZPS og Veke3.ZPD (UTF-8 med BOM, semikolon mellom orda; "
                       "hoppa over: overskriftsrada, 1 tom linje, kolonne 3; 1 typografisk teikn bytte ut; "
                       "språket «Tysk» frå overskrifta; namnet Veke3 er laga av «Veke 3»)");
    files::ReadWordFiles("Veke3");
    EXPECT_EQ(core::Settings.ForeignLanguage, "Tysk");
    // Code page 865 has no curly apostrophe, so the word is stored with the straight one.
    EXPECT_EQ(ListedPairs(), (Pairs{{"hus", "Haus"}, {Cp("båt"), "Boot"}, {"it's", "es ist"}}));

    // The first two lines are settings and not words. With html:true, the code &aring; becomes å
    // and the b tags go, so one pair is left.
    EXPECT_EQ(Run("kort.txt", Utf16LeText("#separator:tab\n#html:true\nb&aring;t\t<b>boat</b>\n")),
              files::ImportStatus::Written);
    EXPECT_EQ(summary, "kort.txt: 1 glose skriven til kort.ZPS og kort.ZPD (UTF-16 LE, tabulator mellom orda; "
                       "hoppa over: 2 #-linjer; HTML-kodar fjerna)");
    // Tysk was still set from the list read above. This file names no language, so the import has
    // to set Engelsk itself.
    EXPECT_EQ(core::Settings.ForeignLanguage, "Engelsk");
}

TEST_F(Import, ATakenNameFromTheFileOffersAFreeOne) {
    // The name is cut to eight characters, "gloser_v", so every gloser_veke file ends up with the
    // same one.
    ASSERT_EQ(Run("gloser_veke1.txt", "hus\thouse\n"), files::ImportStatus::Written);
    EXPECT_NE(summary.find("namnet gloser_v er laga av «gloser_veke1»"), std::string::npos) << summary;
    const std::string week1 = ReadBytes("gloser_v.ZPS");
    EXPECT_EQ(Run("gloser_veke2.txt", "båt\tboat\n"), files::ImportStatus::Refused);
    // The 2 in gloser_veke2 takes the place of the last letter: "gloser_2" keeps within eight
    // characters and still tells the week.
    EXPECT_EQ(report, (std::vector<std::string>{"gloser_v.ZPS: finst frå før (namnet gloser_v er laga av filnamnet); vel "
                                                "eit anna namn, til dømes: zepo --import gloser_veke2.txt gloser_2"}));
    EXPECT_EQ(ReadBytes("gloser_v.ZPS"), week1);
    // Without a number of its own the name takes the next free digit.
    EXPECT_EQ(files::FreeListName("gloser_v", "gloser_veke.txt"), "gloser_2");
    // An empty file is enough to make the name taken.
    WriteBytes("gloser_2.ZPS", "");
    EXPECT_EQ(files::FreeListName("gloser_v", "gloser_veke.txt"), "gloser_3");
    // A short name has room for the file's whole number, and nothing has to be cut away.
    EXPECT_EQ(files::FreeListName("ab", "ab12.txt"), "ab12");
}

// No byte of a word reaches the terminal as a control code, and the text
// still reads back as the same bytes, header-like and HTML-like words too.
TEST_F(Import, TheExportWritesGlyphsAndSaysWhatTheFileIs) {
    // Each pair could be taken for something else: a header row, commands to a terminal, HTML, or
    // a line of settings.
    const Pairs pairs = {
        {"Norsk", "Engelsk"},
        {"\x1B[2J", std::string("\x07\x0E\x1B]0;x\x07", 8)},
        {"<b>hus</b>", "a &amp; b"},
        {"#1", ""},
    };
    for (const auto& [n, f] : pairs) zt::AppendPair(n, f);
    const std::string text = files::PairsAsText();
    // The two lines take 15 and 12 characters, so the last two of the 29 begin the first pair.
    // They keep Norsk and Engelsk from being read as a header row.
    EXPECT_EQ(text.substr(0, 29), "#separator:tab\n#html:false\nNo");
    // Every control byte has its code page 865 glyph: 1B is written as ←, 07 as • and 0E as ♫.
    EXPECT_NE(text.find("←[2J\t•♫←]0;x•\n"), std::string::npos) << text;
    // Without quotes a line that begins with # would be read as a setting.
    EXPECT_NE(text.find("\"#1\"\t\"\"\n"), std::string::npos) << text;
    // The cast is needed where char is signed: the bytes of a UTF-8 glyph would be negative there
    // and fail the comparison.
    for (const char c : text) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') << int(c);
    const files::TextList back = files::ReadTextList(text);
    for (const files::ListProblem& p : back.problems) ADD_FAILURE() << p.line << ": " << p.what;
    Pairs got;
    for (const lst::WordPair& p : back.pairs) got.emplace_back(lst::WordText(p.norwegian), lst::WordText(p.foreign));
    // The glyphs have to become control bytes again on the way back, as the words are compared in
    // their stored form.
    EXPECT_EQ(got, pairs);
}

// The two # lines go first exactly when a word would otherwise be misread:
// a header row in the first pair, or HTML in any pair, the last one too.
TEST_F(Import, TheExportSaysWhatTheFileIsOnlyWhenAWordWouldBeMisread) {
    const struct {
        const char* what;
        Pairs pairs;
        // Tells whether the two lines are expected. Only the first pair can be taken for a header
        // row, so the same words further down need none.
        bool headerLines;
    } cases[] = {
        {"plain words", {{"hus", "house"}, {"bil", "car"}}, false},
        {"HTML in the last pair", {{"hus", "house"}, {"bil", "car"}, {"a", "<i>b</i>"}}, true},
        {"an entity in a later pair", {{"hus", "house"}, {"x &amp; y", "z"}, {"bil", "car"}}, true},
        {"a header row first", {{"Norsk", "Engelsk"}, {"hus", "house"}}, true},
        {"a header row later is a pair", {{"hus", "house"}, {"Norsk", "Engelsk"}}, false},
    };
    for (const auto& c : cases) {
        // The rows share one list, so the pairs and the count of the row before have to go first.
        lst::ClearList(lst::WordList);
        lst::InitList(lst::WordList, lst::kWordNodeSize);
        core::WordCount = 0;
        for (const auto& [n, f] : c.pairs) zt::AppendPair(n, f);
        const std::string text = files::PairsAsText();
        EXPECT_EQ(text.starts_with("#separator:tab\n#html:false\n"), c.headerLines) << c.what;
        const files::TextList back = files::ReadTextList(text);
        Pairs got;
        for (const lst::WordPair& p : back.pairs) got.emplace_back(lst::WordText(p.norwegian), lst::WordText(p.foreign));
        // The pairs must come back alike in every row, which shows that the two lines are not
        // missed where they are left out.
        EXPECT_EQ(got, c.pairs) << c.what;
    }
}

}  // namespace
