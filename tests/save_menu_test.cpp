#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "files/commands.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/storage/atomic_file.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/cp_text.h"
#include "support/fresh_program.h"
#include "support/test_files.h"
#include "support/key_script.h"
#include "support/other_user.h"

namespace {

using zt::ReadBytes;
using zt::WriteBytes;
using zt::Listing;

using namespace zt::keys;

namespace fs = std::filesystem;

constexpr std::uint8_t kGreen = 2;
constexpr std::uint8_t kGrey = 8;

using zt::Cp;

// Every cell of a run has the attribute.
bool RunHas(int column, int row, int count, std::uint8_t attr) {
    for (int c = column; c < column + count; ++c) {
        if (zt::AttrAt(c, row) != attr) return false;
    }
    return true;
}

class SaveMenu : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
        app::Startup();
        zt::AppendPair("hus", "house");
        zt::AppendPair(Cp("båt"), "boat");
    }
    void TearDown() override {
        app::Shutdown();
        FreshProgram::TearDown();
    }
    // Runs the window on a script; the script must be used up. The answer to
    // the overwrite question comes later, after the question dropped the keys
    // typed ahead.
    void Run(const std::string& keys, const std::string& answer = {}) {
        host.Type(keys);
        if (!answer.empty()) host.TypeAt(host.ElapsedMs() + 5000, answer);
        files::SaveMenu();
        EXPECT_TRUE(host.ScriptDone());
    }
};

TEST_F(SaveMenu, EscShowsTheWindowAndWritesNothing) {
    core::SetMessage("tidlegare melding");
    Run("\x1b");
    EXPECT_TRUE(core::MainScreenDirty);
    EXPECT_EQ(zt::ScreenText(65, 9, 72), "DEMOFIL ");
    EXPECT_EQ(zt::AttrAt(65, 9), 3);
    EXPECT_TRUE(RunHas(40, 6, 35, kGrey));
    EXPECT_TRUE(RunHas(40, 7, 27, kGreen));
    // The runs recoloured are the image's two lines, no more, no less.
    EXPECT_EQ(zt::ScreenText(40, 6, 75), "Lagre glosene som ASCII (Tekst) fil ");
    EXPECT_EQ(zt::ScreenText(40, 7, 67), "Lagre glosene i ZEPO-format ");
    EXPECT_TRUE(Listing(workDir).empty());
    EXPECT_EQ(core::MessageText, "tidlegare melding");
}

TEST_F(SaveMenu, TheLastChosenFormatIsTheOneWritten) {
    struct {
        std::string keys;
        bool textChosen, text, words;
    } const cases[] = {
        {"\r", false, false, true},
        {kF1 + kF2 + kF1 + "\r", true, true, false},
        {kF1 + kF2 + "\r", false, false, true},
        {"x" + kF3 + kDown + " \r", false, false, true},  // other keys change nothing
        {kF1 + "\x1b", true, false, false},
    };
    for (const auto& c : cases) {
        for (const auto& name : Listing(workDir)) fs::remove(workDir / name);
        Run(c.keys);
        EXPECT_EQ(fs::exists("DEMOFIL.txt"), c.text) << c.keys;
        EXPECT_EQ(fs::exists("DEMOFIL.ZPS") && fs::exists("DEMOFIL.ZPD"), c.words) << c.keys;
        EXPECT_TRUE(RunHas(40, 6, 35, c.textChosen ? kGreen : kGrey)) << c.keys;
        EXPECT_TRUE(RunHas(40, 7, 27, c.textChosen ? kGrey : kGreen)) << c.keys;
    }
}

TEST_F(SaveMenu, F4TakesOnlyANameADosDiskWouldHold) {
    const std::string kBackspaces(7, '\b');
    struct {
        std::string typed;  // after F4
        std::string name;   // WordFileName afterwards
        std::string shown;  // columns 65-73
        bool beeped;
    } const cases[] = {
        {"ORD\r", "ORD", "ORD      ", false},
        {"veke_12\r", "veke_12", "veke_12  ", false},
        {"(x)~!#%&\r", "(x)~!#%&", "(x)~!#%& ", false},
        {"$-@^\r", "$-@^", "$-@^     ", false},
        {"ABCDEFGHI\r", "ABCDEFGH", "ABCDEFGH ", true},  // the editor stops at 8
        {"ord\x1b", "DEMOFIL", "DEMOFIL  ", false},
        // Refused names beep and stay in the field; Esc then keeps the old one.
        {"A.B\r\x1b", "DEMOFIL", "DEMOFIL  ", true},
        {"../x\r\x1b", "DEMOFIL", "DEMOFIL  ", true},
        {"a b\r\x1b", "DEMOFIL", "DEMOFIL  ", true},
        {"a*\r\x1b", "DEMOFIL", "DEMOFIL  ", true},
        {Cp("bær") + "\r\x1b", "DEMOFIL", "DEMOFIL  ", true},
        {kEnd + kBackspaces + "\r\x1b", "DEMOFIL", "DEMOFIL  ", true},
        // A refused name can be put right in place.
        {"A.B\r" + kEnd + "\b\b\bAB\r", "AB", "AB       ", true},
    };
    for (const auto& c : cases) {
        core::Settings.WordFileName = "DEMOFIL";
        const std::size_t tones = host.Tones().size();
        Run(kF4 + c.typed + "\x1b");
        EXPECT_EQ(core::Settings.WordFileName, c.name) << c.typed;
        EXPECT_EQ(zt::ScreenText(65, 9, 73), c.shown) << c.typed;
        EXPECT_EQ(zt::AttrAt(65, 9), 3) << c.typed;
        EXPECT_EQ(host.Tones().size() > tones, c.beeped) << c.typed;
    }
    EXPECT_TRUE(Listing(workDir).empty());
}

TEST_F(SaveMenu, ANewNameNamesTheFilesOfThisAndLaterSavesAndLoads) {
    Run(kF4 + "ORD\r" + kF1 + "\r");
    EXPECT_EQ(Listing(workDir), std::set<std::string>{"ORD.txt"});
    EXPECT_EQ(core::MessageText, "Gloser lagra til ASCII fil (ORD.TXT).");
    Run("\r");
    EXPECT_EQ(core::MessageText, "Gloser lagra til ZEPO fil: (ORD).");
    EXPECT_EQ(Listing(workDir), (std::set<std::string>{"ORD.txt", "ORD.ZPS", "ORD.ZPD"}));

    lst::ClearList(lst::WordList);
    lst::InitList(lst::WordList, lst::kWordNodeSize);
    core::WordCount = 0;
    files::LoadWordFiles();
    EXPECT_EQ(core::WordCount, 2);
    EXPECT_EQ(core::MessageText, Cp("ORD henta frå disk!"));
}

TEST_F(SaveMenu, AnExistingFileIsReplacedOnlyAfterJ) {
    using Names = std::set<std::string>;
    const Names kPairOnly{"DEMOFIL.ZPS"}, kBoth{"DEMOFIL.ZPS", "DEMOFIL.ZPD"}, kText{"DEMOFIL.txt"};
    struct {
        std::string keys;
        std::string answer;
        const char* existing;
        bool replaced;
        const char* message;  // UTF-8
        Names after;
    } const cases[] = {
        {"\r", "n", "DEMOFIL.ZPS", false, "Lagring til ZEPO fil avbroten!", kPairOnly},
        {"\r", "N", "DEMOFIL.ZPS", false, "Lagring til ZEPO fil avbroten!", kPairOnly},
        {"\r", "\x1b", "DEMOFIL.ZPS", false, "Lagring til ZEPO fil avbroten!", kPairOnly},
        {"\r", "xj", "DEMOFIL.ZPS", true, "Gloser lagra til ZEPO fil: (DEMOFIL).", kBoth},
        {"\r", "J", "DEMOFIL.ZPS", true, "Gloser lagra til ZEPO fil: (DEMOFIL).", kBoth},
        {kF1 + "\r", "n", "DEMOFIL.txt", false, "Lagring til ASCII fil avbroten!", kText},
        {kF1 + "\r", "j", "DEMOFIL.txt", true, "Gloser lagra til ASCII fil (DEMOFIL.TXT", kText},
        // A list copied from a DOS disk: the file found is the one replaced,
        // and the HeaderFile is written under the same spelling.
        {"\r", "j", "demofil.zps", true, "Gloser lagra til ZEPO fil: (DEMOFIL).", {"demofil.zps", "demofil.zpd"}},
    };
    for (const auto& c : cases) {
        for (const auto& name : Listing(workDir)) fs::remove(workDir / name);
        WriteBytes(c.existing, "gammal fil");
        Run(c.keys, c.answer);
        EXPECT_EQ(cp865::ToUtf8(core::MessageText), c.message) << c.keys;
        EXPECT_EQ(ReadBytes(c.existing) != "gammal fil", c.replaced) << c.keys;
        EXPECT_EQ(Listing(workDir), c.after) << c.keys;
        // The question stays on the MessageLine and the HelpLine.
        EXPECT_EQ(zt::ScreenText(12, 20, 41), "Fil eksisterer! Erstatt(j/n)? ") << c.keys;
        EXPECT_EQ(zt::ScreenText(10, 23, 40), "Trykk 'J' for å skrive over fil") << c.keys;
        EXPECT_EQ(zt::AttrAt(17, 23), 14) << c.keys;
        EXPECT_FALSE(plat::CursorVisible()) << c.keys;
    }
}

TEST_F(SaveMenu, AHeaderFileWithoutItsPairFileIsReplacedWithoutAQuestion) {
    WriteBytes("DEMOFIL.ZPD", "gammal fil");
    Run("\r");
    EXPECT_EQ(core::MessageText, "Gloser lagra til ZEPO fil: (DEMOFIL).");
    EXPECT_EQ(ReadBytes("DEMOFIL.ZPD").size(), 54u);
    EXPECT_NE(zt::ScreenText(12, 20, 26), "Fil eksisterer!");
}

// A write that fails at any step leaves the old files as they were, no
// temporary file behind, and the cancel text.
TEST_F(SaveMenu, AFailedWriteLeavesTheOldFilesWhole) {
    struct {
        plat::AtomicStep step;
        int occurrence;  // which pass through the step fails
    } const cases[] = {
        // The PairFile's passes, then the HeaderFile's (one write each).
        {plat::AtomicStep::Create, 1}, {plat::AtomicStep::Create, 2}, {plat::AtomicStep::Write, 1},
        {plat::AtomicStep::Write, 2},  {plat::AtomicStep::Sync, 1},
        {plat::AtomicStep::Sync, 2},   {plat::AtomicStep::Rename, 1}, {plat::AtomicStep::Rename, 2},
    };
    const std::string oldPairs = std::string("\x03old", 4) + std::string(28, '\0');
    const std::string oldHeader(54, '\x01');
    for (const auto& c : cases) {
        WriteBytes("DEMOFIL.ZPS", oldPairs);
        WriteBytes("DEMOFIL.ZPD", oldHeader);
        plat::FailAtomicStep(c.step, c.occurrence);
        Run("\r", "j");
        const std::string what = std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.occurrence);
        EXPECT_EQ(core::MessageText, "Lagring til ZEPO fil avbroten!") << what;
        EXPECT_EQ(ReadBytes("DEMOFIL.ZPS"), oldPairs) << what;
        EXPECT_EQ(ReadBytes("DEMOFIL.ZPD"), oldHeader) << what;
        EXPECT_EQ(Listing(workDir), (std::set<std::string>{"DEMOFIL.ZPS", "DEMOFIL.ZPD"})) << what;
    }
    // The program carries on: the next save goes through.
    Run("\r", "j");
    EXPECT_EQ(core::MessageText, "Gloser lagra til ZEPO fil: (DEMOFIL).");
    EXPECT_EQ(ReadBytes("DEMOFIL.ZPS").size(), 64u);
}

// Failures the file system itself gives, also when the tests run as root: a
// directory where a file should go.
TEST_F(SaveMenu, ANameTheFileSystemRefusesLeavesNothingBehind) {
    const std::string oldPairs = std::string("\x03old", 4) + std::string(28, '\0');
    WriteBytes("DEMOFIL.ZPS", oldPairs);
    fs::create_directory("DEMOFIL.ZPD");
    Run("\r", "j");
    EXPECT_EQ(core::MessageText, "Lagring til ZEPO fil avbroten!");
    EXPECT_EQ(ReadBytes("DEMOFIL.ZPS"), oldPairs);
    EXPECT_TRUE(fs::is_directory("DEMOFIL.ZPD"));
    EXPECT_TRUE(fs::is_empty("DEMOFIL.ZPD"));
    EXPECT_EQ(Listing(workDir), (std::set<std::string>{"DEMOFIL.ZPS", "DEMOFIL.ZPD"}));

    fs::create_directory("DEMOFIL.txt");
    Run(kF1 + "\r");
    EXPECT_EQ(core::MessageText, "Lagring til ASCII fil avbroten!");
    EXPECT_TRUE(fs::is_empty("DEMOFIL.txt"));
    EXPECT_EQ(Listing(workDir).size(), 3u);
}

// A shared folder the pupil may not add files to, with lists the pupil may
// write: the save goes into the files themselves, from the pupil's state
// folder. A list not there yet cannot be made, and the cancel text stays.
TEST_F(SaveMenu, AReadOnlyDirectorySavesIntoWritableFilesInPlace) {
    WriteBytes("DEMOFIL.ZPS", "gammal");
    WriteBytes("DEMOFIL.ZPD", "gammal hovud");
    ::chmod("DEMOFIL.ZPS", 0666);
    ::chmod("DEMOFIL.ZPD", 0666);
    fs::permissions(workDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    zt::OtherUsersFolder home;
    {
        zt::OtherUser user;
        if (::geteuid() == 0) GTEST_SKIP() << "cannot leave root's rights";
        // Without a state folder for the new contents there is no way back.
        Run("\r", "j");
        EXPECT_EQ(core::MessageText, "Mappa tek ikkje nye filer, ikkje lagra!");
        EXPECT_EQ(ReadBytes("DEMOFIL.ZPS"), "gammal");
        host.SetEnvironment("XDG_STATE_HOME", home.Path().string());
        Run("\r", "j");
        EXPECT_EQ(core::MessageText, "Gloser lagra til ZEPO fil: (DEMOFIL).");
        core::Settings.WordFileName = "NY";
        Run("\r");
        EXPECT_EQ(core::MessageText, "Lagring til ZEPO fil avbroten!");
    }
    fs::permissions(workDir, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes("DEMOFIL.ZPS").size(), 64u);
    EXPECT_EQ(ReadBytes("DEMOFIL.ZPD").size(), 54u);
    EXPECT_EQ(Listing(workDir), (std::set<std::string>{"DEMOFIL.ZPS", "DEMOFIL.ZPD"}));
}

}  // namespace
