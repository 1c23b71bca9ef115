/*
 * Runs the save, export and load commands on small word lists and compares the bytes on disk, the
 * list in memory, the settings, the message and the screen. A test either fills the list and
 * settings and saves them, or lays files down itself from Field and WriteBytes and loads them; the
 * commands take no arguments and work on the shared list, word count and settings. A pair file is
 * a row of 32-byte records, two 16-byte fields each, and a header file is a 38-byte comment field
 * followed by a 16-byte language field. A load that finds no pair file keeps the old list, while
 * the other failures tested here leave it empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/heap.h"
#include "screen/primitives.h"
#include "support/cp_text.h"
#include "support/fresh_program.h"
#include "support/test_files.h"
#include "support/other_user.h"

namespace {

using zt::ReadBytes;
using zt::WriteBytes;
using zt::Listing;
using zt::ListedPairs;
using zt::Pairs;

namespace fs = std::filesystem;

using zt::Cp;

// A field as the tables lay it out, written out in full: length byte, text,
// zero bytes up to the field's size.
std::string Field(std::string_view text, std::size_t size, int lengthByte = -1) {
    // Field("hus", 16) gives the byte 3, the three letters and 12 zero bytes. The text may be at
    // most size - 1 long, or the replace below would make the field grow past its size. A
    // lengthByte of 0 or more is written as it is, so a row can hold a length that does not match
    // its text.
    std::string field(size, '\0');
    field[0] = static_cast<char>(lengthByte < 0 ? static_cast<int>(text.size()) : lengthByte);
    field.replace(1, text.size(), text);
    return field;
}

class WordFiles : public zt::StartedProgram {};

TEST_F(WordFiles, SavedFilesMatchTheRecordLayoutByteForByte) {
    zt::AppendPair(Cp("sjø"), "sea");
    // Fifteen characters fill a 16-byte field to its end with no zero byte after them, and the
    // empty word beside it is the other extreme.
    zt::AppendPair("abcdefghijklmno", "");
    // Bytes behind a word in memory mean nothing and must not reach the file.
    std::memset(lst::CurrentPair()->foreign + 1, 0xEE, 15);
    core::SetComment(Cp("Veke 3, båtar"));
    core::SetLanguage("Engelsk");

    files::SaveWordFiles();

    // The lengths given to std::string matter for texts with zero bytes or counted prefixes.
    // "\x0f" stands as a literal of its own because a hex escape takes in every hex digit after
    // it, and the word that follows begins with a to f.
    const std::string pairs = ReadBytes("DEMOFIL.ZPS");
    const std::string expectedPairs =
        std::string("\x03sj\x9b", 4) + std::string(12, '\0') + std::string("\x03sea", 4) + std::string(12, '\0') +
        std::string("\x0f" "abcdefghijklmno", 16) + std::string(16, '\0');
    EXPECT_EQ(pairs, expectedPairs);
    const std::string header = ReadBytes("DEMOFIL.ZPD");
    const std::string expectedHeader = std::string("\x0dVeke 3, b\x86tar", 14) + std::string(24, '\0') +
                                       std::string("\x07" "Engelsk", 8) + std::string(8, '\0');
    // The comment takes 1 + 13 + 24 = 38 bytes and the language 1 + 7 + 8 = 16, together 54.
    ASSERT_EQ(header.size(), 54u);
    EXPECT_EQ(header, expectedHeader);
    EXPECT_EQ(core::MessageText, "Gloser lagra til ZEPO fil: (DEMOFIL).");
    EXPECT_EQ(core::WordCount, 2);
    // The directory must hold the two files and nothing else, so a helper file left behind by the
    // save would fail here.
    EXPECT_EQ(Listing(workDir), (std::set<std::string>{"DEMOFIL.ZPS", "DEMOFIL.ZPD"}));
}

TEST_F(WordFiles, TextExportIsOneCrLfLinePerPair) {
    zt::AppendPair("abcdefghijklmno", "x");
    zt::AppendPair("", "tom");
    zt::AppendPair(Cp("båt"), "");

    files::ExportAsciiText();

    // The first word is padded to 20 columns: 15 letters take 5 spaces, an empty word 20. The
    // padding stays even when the second word is empty, so the last line ends in 17 spaces before
    // its line break.
    const std::string expected = "abcdefghijklmno     x\r\n" + std::string(20, ' ') + "tom\r\n" +
                                 std::string("b\x86t", 3) + std::string(17, ' ') + "\r\n";
    // The file on disk ends in small "txt", though the message below spells the name in capitals.
    EXPECT_EQ(ReadBytes("DEMOFIL.txt"), expected);
    EXPECT_EQ(Listing(workDir), std::set<std::string>{"DEMOFIL.txt"});
    // 41 characters cut to the 39 the MessageLine text holds.
    EXPECT_EQ(core::MessageText, "Gloser lagra til ASCII fil (DEMOFIL.TXT");
}

TEST_F(WordFiles, SaveThenLoadGivesBackPairsCommentAndLanguage) {
    // The pairs cover letters outside ASCII, an empty first word and a word of 15 characters, the
    // most a field can hold.
    const Pairs pairs = {{Cp("hjå"), "by"}, {Cp("ærleg"), "honest"}, {"", Cp("Øl?")}, {"femtensteikn123", "x"}};
    for (const auto& [n, f] : pairs) zt::AppendPair(n, f);
    core::SetComment(Cp("Kapittel 7: tysk på åtte dagar"));
    core::SetLanguage("Tysk");
    files::SaveWordFiles();
    // The comment is copied as the settings hold it, so the check after the load compares with
    // what was there to save and not with the literal above.
    const std::string comment = core::Settings.Comment;

    // The list, the count and both settings are set to other values, so that what the checks find
    // afterwards can only have come from the files. The count is a variable apart from the list
    // and is reset by hand.
    lst::ClearList(lst::WordList);
    lst::InitList(lst::WordList, lst::kWordNodeSize);
    core::WordCount = 0;
    core::SetComment(core::InitialComment());
    core::SetLanguage("Engelsk");

    files::LoadWordFiles();
    EXPECT_EQ(ListedPairs(), pairs);
    EXPECT_EQ(core::WordCount, pairs.size());
    EXPECT_EQ(core::Settings.Comment, comment);
    EXPECT_EQ(core::Settings.ForeignLanguage, "Tysk");
    // After a load the current pair is the last one read, not the first.
    EXPECT_EQ(lst::WordList.current, lst::WordList.last);
    EXPECT_EQ(core::MessageText, Cp("DEMOFIL henta frå disk!"));
    // ScreenText takes the first column, the row and the last column, both ends included: columns
    // 12 to 34 are the 23 cells of the message.
    EXPECT_EQ(zt::ScreenText(12, 20, 34), "DEMOFIL henta frå disk!");
    EXPECT_EQ(zt::ScreenText(20, 15, 23), "   4");
    EXPECT_EQ(zt::ScreenText(10, 16, 13), "Tysk");
}

// One row of the load table: what lies on disk and what the load must give.
struct LoadCase {
    const char* what;
    // An empty optional means the file is not written at all; an empty string means a file of zero
    // bytes, which loads as a list without pairs.
    std::optional<std::string> pairFile;    // DEMOFIL.ZPS (or pairName)
    std::optional<std::string> headerFile;  // DEMOFIL.ZPD (or headerName)
    const char* message;                    // UTF-8
    Pairs pairs;                            // the list afterwards
    // When false, the comment and language set before the load must still be there, and the two
    // texts at the end of the row are not looked at.
    bool settingsTaken;
    std::string pairName = "DEMOFIL.ZPS";
    std::string headerName = "DEMOFIL.ZPD";
    std::string comment = "kommentar";
    std::string language = "Tysk";
};

// These constants must stand above kLoadCases, which is built from them: objects at namespace
// scope in one file are initialised in the order they are written. Each record is 32 bytes.
const std::string kRecordA = Field("hus", 16) + Field("house", 16);
const std::string kRecordB = Field(std::string("b\x86t", 3), 16) + Field("boat", 16);
const std::string kHeader = Field("kommentar", 38) + Field("Tysk", 16);
const Pairs kOld = {{"gammal", "old"}};
const Pairs kAB = {{"hus", "house"}, {std::string("b\x86t", 3), "boat"}};

// The sizes sit on the edges: 65 bytes are two records and one byte over, and a 53-byte header is
// one short of 54, while bytes beyond the 54 are ignored. A missing or short header fails the load
// even though the pairs are good. Length bytes too large for their field are cut to what it can
// hold: 0xFF and 16 both give 15 characters in a 16-byte field, and 200 gives 37 in the comment
// field.
const LoadCase kLoadCases[] = {
    {"no PairFile", std::nullopt, kHeader, "DEMOFIL ikkje funne!", kOld, false},
    {"two records", kRecordA + kRecordB, kHeader, "DEMOFIL henta frå disk!", kAB, true},
    {"65 bytes", kRecordA + kRecordB + "x", kHeader, "Feil filformat på DEMOFIL!", {}, false},
    {"no HeaderFile", kRecordA, std::nullopt, "Feil filformat på DEMOFIL!", {}, false},
    {"53-byte header", kRecordA, kHeader.substr(0, 53), "Feil filformat på DEMOFIL!", {}, false},
    {"60-byte header", kRecordA, kHeader + "extra!", "DEMOFIL henta frå disk!", {{"hus", "house"}}, true},
    {"empty PairFile", std::string(), kHeader, "DEMOFIL henta frå disk!", {}, true},
    {"names in small letters", kRecordA, kHeader, "DEMOFIL henta frå disk!", {{"hus", "house"}}, true,
     "demofil.zps", "demofil.zpd"},
    {"length bytes above their fields",
     Field("abcdefghijklmno", 16, 0xFF) + Field("ABCDEFGHIJKLMNO", 16, 16),
     Field(std::string(37, 'k'), 38, 200) + Field("ABCDEFGHIJKLMNO", 16, 16), "DEMOFIL henta frå disk!",
     {{"abcdefghijklmno", "ABCDEFGHIJKLMNO"}}, true, "DEMOFIL.ZPS", "DEMOFIL.ZPD", std::string(37, 'k'),
     "ABCDEFGHIJKLMNO"},
};

class LoadTable : public zt::StartedProgram, public ::testing::WithParamInterface<LoadCase> {
protected:
};

TEST_P(LoadTable, LoadGivesTheRowsOutcome) {
    const LoadCase& c = GetParam();
    // The old pair, comment and language differ from those in the files, so a value that was kept
    // can be told from one that was loaded.
    zt::AppendPair("gammal", "old");
    core::SetComment(Cp("før"));
    core::SetLanguage("Fransk");
    if (c.pairFile) WriteBytes(c.pairName, *c.pairFile);
    if (c.headerFile) WriteBytes(c.headerName, *c.headerFile);

    files::LoadWordFiles();

    // The message is held in the program's code page and the table is in UTF-8, so it is converted
    // before they are compared.
    EXPECT_EQ(cp865::ToUtf8(core::MessageText), c.message);
    EXPECT_EQ(ListedPairs(), c.pairs);
    EXPECT_EQ(core::WordCount, c.pairs.size());
    EXPECT_EQ(core::Settings.Comment, c.settingsTaken ? c.comment : Cp("før"));
    EXPECT_EQ(core::Settings.ForeignLanguage, c.settingsTaken ? c.language : "Fransk");
    // The StatusPanel and the MessageLine are redrawn.
    EXPECT_EQ(std::atoi(zt::ScreenText(20, 15, 24).c_str()), static_cast<int>(c.pairs.size()));
    // The width is counted after conversion to the code page, where a letter is one byte and one
    // cell. In UTF-8 "å" takes two bytes, and the range would come out one column too wide.
    const int shown = static_cast<int>(Cp(c.message).size());
    EXPECT_EQ(zt::ScreenText(12, 20, 11 + shown), c.message);
}

INSTANTIATE_TEST_SUITE_P(Rows, LoadTable, ::testing::ValuesIn(kLoadCases),
                         [](const auto& row) {
                             // GoogleTest allows letters, digits and underscores in such names, so
                             // the other characters are dropped: "53-byte header" becomes
                             // "53byteheader". Two rows must still differ once that is done. The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             std::string name;
                             for (const char* p = row.param.what; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

TEST_F(WordFiles, RunningOutOfNodesFailsTheLoadAndFreesWhatWasTaken) {
    std::string records;
    for (int i = 0; i < 10; ++i) records += kRecordA;
    WriteBytes("DEMOFIL.ZPS", records);
    WriteBytes("DEMOFIL.ZPD", kHeader);
    // Taken while the list is still empty, this figure serves twice: as the base of the budget
    // and, at the end, as the level the heap must be back at.
    const std::size_t inUse = plat::HeapBytesInUse();
    // Room for a few nodes above the reserve, not for ten.
    plat::SetHeapBudget(inUse + 10000 + 4 * 48);

    files::LoadWordFiles();

    EXPECT_EQ(core::MessageText, Cp("Ikkje nok minne til å henta DEMOFIL!"));
    EXPECT_EQ(core::WordCount, 0);
    EXPECT_EQ(lst::WordList.first, nullptr);
    // Equal use before and after shows that the nodes made before memory ran out were given back.
    EXPECT_EQ(plat::HeapBytesInUse(), inUse);
    EXPECT_EQ(core::Settings.Comment, core::InitialComment());
}

TEST_F(WordFiles, APairFileBeyondTheCountsRangeFailsTheLoad) {
    // Records of zero bytes are valid pairs of two empty words, so the file needs no real content.
    // 65535 is the largest number 16 bits can hold; one more record would bring such a count round
    // to 0.
    const std::string full(65535 * kRecordA.size(), '\0');
    WriteBytes("DEMOFIL.ZPD", kHeader);

    WriteBytes("DEMOFIL.ZPS", full);
    files::LoadWordFiles();
    EXPECT_EQ(core::WordCount, 65535);
    EXPECT_EQ(core::MessageText, Cp("DEMOFIL henta frå disk!"));

    // The full list from the load before is still in memory here, so the checks below also show
    // that the failed load drops it.
    WriteBytes("DEMOFIL.ZPS", full + kRecordA);
    files::LoadWordFiles();
    EXPECT_EQ(core::MessageText, "For mange gloser i DEMOFIL!");
    EXPECT_EQ(core::WordCount, 0);
    EXPECT_EQ(lst::WordList.first, nullptr);
}

// Long lists are read in large pieces: every record comes in once and in
// order, whatever the length, and a record cut by the end still fails the
// load where it falls after whole pieces.
TEST_F(WordFiles, LongListsLoadEveryRecordInOrderAndACutLastRecordFails) {
    WriteBytes("DEMOFIL.ZPD", kHeader);
    // The counts lie just below, on and just above 2048 records (65536 bytes), on twice that, and
    // at 6001, which is no multiple of it.
    for (const int count : {2047, 2048, 2049, 4096, 6001}) {
        SCOPED_TRACE(count);
        std::string records;
        Pairs expected;
        for (int i = 0; i < count; ++i) {
            // The first word counts up and the second down: with 2047 records the list starts with
            // o0/w2047 and ends with o2046/w1. A record lost, read twice or out of place thus
            // shows up in the comparison.
            const std::string n = "o" + std::to_string(i);
            const std::string f = "w" + std::to_string(count - i);
            records += Field(n, 16) + Field(f, 16);
            expected.emplace_back(n, f);
        }
        WriteBytes("DEMOFIL.ZPS", records);
        files::LoadWordFiles();
        EXPECT_EQ(core::MessageText, Cp("DEMOFIL henta frå disk!"));
        EXPECT_EQ(core::WordCount, count);
        EXPECT_EQ(ListedPairs(), expected);

        // One byte and 31 bytes are the shortest and the longest piece of an unfinished 32-byte
        // record.
        for (const std::size_t cut : {std::size_t{1}, kRecordA.size() - 1}) {
            WriteBytes("DEMOFIL.ZPS", records + kRecordA.substr(0, cut));
            files::LoadWordFiles();
            EXPECT_EQ(core::MessageText, Cp("Feil filformat på DEMOFIL!"));
            EXPECT_EQ(core::WordCount, 0);
            EXPECT_EQ(lst::WordList.first, nullptr);
        }
    }
}

// Two lists whose names differ only in case are never mixed: the HeaderFile
// is the one spelled as the PairFile found, another case only when that
// spelling has none.
TEST_F(WordFiles, TheHeaderFileFollowsTheSpellingOfThePairFileFound) {
    const std::string kHeaderB = Field("liste B", 38) + Field("Fransk", 16);
    struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* name;
        std::string comment;  // the load's comment, or empty for a failed load
    } const cases[] = {
        {"small pair with small header beside a big header", {{"demofil.zps", kRecordA}, {"demofil.zpd", kHeaderB},
         {"DEMOFIL.ZPD", kHeader}}, "DEMOFIL", "liste B"},
        {"exact pair name with its own header", {{"demofil.zps", kRecordA}, {"demofil.zpd", kHeaderB},
         {"DEMOFIL.ZPS", kRecordB}, {"DEMOFIL.ZPD", kHeader}}, "DEMOFIL", "kommentar"},
        {"header only in another case", {{"demofil.zps", kRecordA}, {"DEMOFIL.ZPD", kHeader}}, "DEMOFIL",
         "kommentar"},
    };
    // The rows need a file system that tells upper from lower case, since names that differ only
    // in case must be separate files.
    for (const auto& c : cases) {
        // Files left by the row before would be found by this load, so the directory is emptied
        // first.
        for (const auto& name : Listing(workDir)) fs::remove(workDir / name);
        for (const auto& [name, bytes] : c.files) WriteBytes(name, bytes);
        core::Settings.WordFileName = c.name;
        files::LoadWordFiles();
        EXPECT_EQ(core::Settings.Comment, c.comment) << c.what;
        // The pairs are those of the same spelling as the header.
        const std::string pairsOf = c.files.size() == 4 && c.comment == "kommentar" ? std::string("b\x86t", 3) : "hus";
        // The size is asserted first because indexing an empty list below would be undefined. The
        // expected word is "båt" for the one row with four files, where the capital pair file
        // exists, and "hus" for the others.
        ASSERT_EQ(ListedPairs().size(), 1u) << c.what;
        EXPECT_EQ(ListedPairs()[0].first, pairsOf) << c.what;
    }
    // A name in a third spelling finds one of the two lists, whole.
    for (const auto& [name, bytes] : cases[1].files) WriteBytes(name, bytes);
    core::Settings.WordFileName = "Demofil";
    files::LoadWordFiles();
    // Which list is found is left open. The test reads it off the pair and then demands the
    // matching comment: "hus" goes with "liste B", the other pair with "kommentar".
    const bool small = ListedPairs().at(0).first == "hus";
    EXPECT_EQ(core::Settings.Comment, small ? "liste B" : "kommentar");
}

// A list that is there but may not be read says so; the format message stays
// for files that are not word files.
TEST_F(WordFiles, AListWeMayNotReadSaysSoAndNotThatItsFormatIsWrong) {
    // The other user must be able to get into the directory; otherwise the load would be stopped
    // there and not by the mode of the files.
    fs::permissions(workDir, fs::perms::all);
    struct {
        const char* what;
        bool pairsLocked;
        bool headerLocked;
    } const cases[] = {{"PairFile", true, false}, {"HeaderFile", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        // Mode 0200, set below, takes away reading but leaves the owner's right to write, so the
        // next round can write the same files again.
        WriteBytes("DEMOFIL.ZPS", kRecordA);
        WriteBytes("DEMOFIL.ZPD", kHeader);
        ::chmod("DEMOFIL.ZPS", c.pairsLocked ? 0200 : 0644);
        ::chmod("DEMOFIL.ZPD", c.headerLocked ? 0200 : 0644);
        zt::AppendPair("gammal", "old");
        {
            // The load runs inside this block, while the other user object exists. Root may read a
            // file whatever its mode, so the test is skipped if the process still has root's
            // rights.
            zt::OtherUser user;
            if (::geteuid() == 0) GTEST_SKIP() << "cannot leave root's rights";
            files::LoadWordFiles();
        }
        EXPECT_EQ(core::MessageText, "Kan ikkje lesa DEMOFIL!") << c.what;
        EXPECT_EQ(zt::ScreenText(12, 20, 34), "Kan ikkje lesa DEMOFIL!") << c.what;
        EXPECT_EQ(core::WordCount, 0) << c.what;
        EXPECT_NE(core::Settings.Comment, "kommentar") << c.what;
    }
    ::chmod("DEMOFIL.ZPS", 0644);
    ::chmod("DEMOFIL.ZPD", 0644);
    // With reading allowed again, a 33-byte file brings the format message back, which shows that
    // the two causes are kept apart.
    WriteBytes("DEMOFIL.ZPS", kRecordA + "x");
    files::LoadWordFiles();
    EXPECT_EQ(core::MessageText, Cp("Feil filformat på DEMOFIL!"));
}

// The demo list shipped in data/: our own pairs, written by our own saver.
// ZEPO_WRITE_DEMO=1 writes the files anew from this table.
const Pairs kDemoPairs = {
    {"hus", "house"},      {"båt", "boat"},         {"sjø", "sea"},           {"øy", "island"},
    {"ål", "eel"},         {"fjell", "mountain"},   {"skog", "forest"},       {"blåbær", "blueberry"},
    {"jordbær", "strawberry"}, {"brød", "bread"},   {"smør", "butter"},       {"ost", "cheese"},
    {"mjølk", "milk"},     {"eple", "apple"},       {"søster", "sister"},     {"bror", "brother"},
    {"far", "father"},     {"mor", "mother"},       {"venn", "friend"},       {"skule", "school"},
    {"lærar", "teacher"},  {"bok", "book"},         {"blyant", "pencil"},     {"år", "year"},
    {"vår", "spring"},     {"sommar", "summer"},    {"haust", "autumn"},      {"vinter", "winter"},
    {"snø", "snow"},       {"isbjørn", "polar bear"}, {"måne", "moon"},       {"sol", "sun"},
};
// The number in the text is the number of pairs in the table above and has to be changed along
// with it.
constexpr const char* kDemoComment = "Døme: 32 gloser for 7. klasse";

// The path is built from this source file's own path as the compiler was given it: up out of
// tests/, then into data/. A relative path would be looked up from the directory the test runs in.
fs::path DataDir() { return fs::path(__FILE__).parent_path().parent_path() / "data"; }

TEST_F(WordFiles, TheDemoListIsWhatOurSaverWritesFromItsTable) {
    for (const auto& [n, f] : kDemoPairs) zt::AppendPair(Cp(n), Cp(f));
    core::SetComment(Cp(kDemoComment));
    core::SetLanguage("Engelsk");
    files::SaveWordFiles();
    // An assert and not an expect, so that a failed save ends the test before the copying below
    // can replace the shipped files.
    ASSERT_EQ(core::MessageText, "Gloser lagra til ZEPO fil: (DEMOFIL).");
    // With the variable set, the files are replaced before they are compared, so such a run writes
    // the list and tells nothing about the old files.
    if (std::getenv("ZEPO_WRITE_DEMO") != nullptr) {
        fs::copy_file("DEMOFIL.ZPS", DataDir() / "DEMOFIL.ZPS", fs::copy_options::overwrite_existing);
        fs::copy_file("DEMOFIL.ZPD", DataDir() / "DEMOFIL.ZPD", fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(ReadBytes(DataDir() / "DEMOFIL.ZPS"), ReadBytes("DEMOFIL.ZPS"));
    EXPECT_EQ(ReadBytes(DataDir() / "DEMOFIL.ZPD"), ReadBytes("DEMOFIL.ZPD"));
    // 32 pairs of 32 bytes make 1024.
    EXPECT_EQ(ReadBytes(DataDir() / "DEMOFIL.ZPS").size(), kDemoPairs.size() * 32);
}

}  // namespace
