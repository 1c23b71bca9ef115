#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "words/commands.h"
#include "extras/commands.h"
#include "app/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "extras/setup_menu.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/cp_text.h"
#include "support/fresh_program.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

class Setup : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        recorder.Start();
        scr::InitScreen();
    }
    // Each key arrives 10 ms after the one before, so every key read shows the
    // screen first.
    void Keys(const std::vector<std::string>& keys) {
        std::uint64_t at = 10;
        for (const auto& k : keys) {
            host.TypeAt(at, k);
            at += 10;
        }
    }
    static std::string Row(int row) { return zt::ScreenRow(row); }
    static std::string Shown(const zt::Shot& screen, int column, int row, int width) {
        std::string bytes;
        for (int c = column; c < column + width; ++c) bytes.push_back(static_cast<char>(screen.cells[plat::CellOffset(c, row)]));
        return cp865::ToUtf8(bytes);
    }
    static std::string Padded(const std::string& s, std::size_t width) { return zt::PadCells(s, width); }

};

TEST_F(Setup, ShowsTheInitialValuesInGreen) {
    Keys({kEsc});
    extras::SetupMenu();
    EXPECT_EQ(zt::ScreenText(49, 6, 63), Padded("Engelsk", 15));
    EXPECT_EQ(zt::ScreenText(40, 7, 76), Padded("Ingen kommentar", 37));
    EXPECT_EQ(zt::ScreenText(51, 8, 53), "Av!");
    EXPECT_EQ(zt::ScreenText(69, 9, 72), "Ja! ");
    EXPECT_EQ(zt::ScreenText(54, 10, 76), Padded("Norsk - Engelsk", 23));
    EXPECT_EQ(zt::ScreenText(53, 11, 75), Padded("Norsk - Engelsk", 23));
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{{49, 6}, {76, 7}, {51, 8}, {72, 9}, {76, 10}, {53, 11}})
        EXPECT_EQ(zt::AttrAt(c, r), scr::MakeAttr(2, 0)) << c << "," << r;
    EXPECT_TRUE(core::MainScreenDirty);
}

TEST_F(Setup, AShorterLanguageLeavesNoRemainsInAnyRow) {
    Keys({kF1, "T", "y", "s", "\r", kEsc});
    extras::SetupMenu();
    EXPECT_EQ(core::Settings.ForeignLanguage, "Tys");
    EXPECT_EQ(zt::ScreenText(49, 6, 63), Padded("Tys", 15));
    EXPECT_EQ(zt::ScreenText(54, 10, 76), Padded("Norsk - Tys", 23));
    EXPECT_EQ(zt::ScreenText(53, 11, 75), Padded("Norsk - Tys", 23));
}

TEST_F(Setup, EditsTakeTheTextOnEnterAndKeepTheOldOneOnEsc) {
    struct {
        const char* name;
        std::vector<std::string> keys;
        std::string language, comment;
    } const cases[] = {
        {"language taken", {kF1, "F", "r", "a", "n", "s", "k", "\r", kEsc}, "Fransk", "Ingen kommentar"},
        {"language Esc", {kF1, "F", "r", kEsc, kEsc}, "Engelsk", "Ingen kommentar"},
        {"comment taken", {kF2, "G", "o", "d", "\r", kEsc}, "Engelsk", "God"},
        {"comment Esc", {kF2, "G", "o", kEsc, kEsc}, "Engelsk", "Ingen kommentar"},
        {"empty language", {kF1, "x", "\b", "\r", kEsc}, "", "Ingen kommentar"},
        {"15 characters at most", {kF1, "abcdefghijklmnopq", "\r", kEsc}, "abcdefghijklmno", "Ingen kommentar"},
    };
    for (const auto& k : cases) {
        core::Settings.ForeignLanguage = "Engelsk";
        core::Settings.Comment = "Ingen kommentar";
        recorder.Clear();
        Keys(k.keys);
        extras::SetupMenu();
        EXPECT_EQ(core::Settings.ForeignLanguage, k.language) << k.name;
        EXPECT_EQ(core::Settings.Comment, k.comment) << k.name;
        EXPECT_EQ(zt::ScreenText(49, 6, 63), Padded(k.language, 15)) << k.name;
        EXPECT_EQ(zt::ScreenText(40, 7, 76), Padded(k.comment, 37)) << k.name;
        EXPECT_EQ(zt::ScreenText(54, 10, 76), Padded("Norsk - " + k.language, 23)) << k.name;
        ASSERT_TRUE(host.ScriptDone()) << k.name;
    }
}

TEST_F(Setup, SwitchesChangeTheirRowAtOnce) {
    core::Settings.ForeignLanguage.clear();
    // F3 last: with blanking on the key reads show the screen more often.
    Keys({kF5, kF5, kF4, kF6, kF3, kEsc});
    extras::SetupMenu();
    // One screen per key read: before F5, after F5, after the second F5, ...
    ASSERT_GE(recorder.presents.size(), 6u);
    const auto& s = recorder.presents;
    EXPECT_EQ(Shown(s[0], 54, 10, 23), Padded("Norsk - ", 23));
    EXPECT_EQ(Shown(s[1], 54, 10, 23), Padded(" - Norsk", 23));
    EXPECT_EQ(Shown(s[2], 54, 10, 23), Padded("Norsk - ", 23));
    EXPECT_EQ(Shown(s[3], 69, 9, 4), "Nei!");
    EXPECT_EQ(Shown(s[4], 53, 11, 23), Padded(" - Norsk", 23));
    EXPECT_EQ(Shown(s[4], 51, 8, 3), "Av!");
    EXPECT_EQ(Shown(s[5], 51, 8, 3), "P\xc3\xa5!");  // "På!" in UTF-8
    EXPECT_TRUE(core::Settings.DrillOrder);
    EXPECT_TRUE(core::Settings.ScreenBlanking);
    EXPECT_FALSE(core::Settings.DrillBackground);
    EXPECT_FALSE(core::Settings.EntryOrder);
}

TEST_F(Setup, OnlyEscLeavesTheWindow) {
    Keys({"\r", "a", " ", Ext(plat::ScanF7), Ext(plat::ScanF10), Ext(plat::ScanUp), kF4, kEsc});
    extras::SetupMenu();
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_EQ(host.Starved(), 0);
    EXPECT_FALSE(core::Settings.DrillBackground);  // F4 after the ignored keys still acted
    EXPECT_EQ(core::Settings.ForeignLanguage, "Engelsk");
    EXPECT_TRUE(core::Settings.ScreenBlanking == false);
    EXPECT_EQ(zt::ScreenText(69, 9, 72), "Nei!");
}

TEST_F(Setup, WithBlankingOnKeysStillArrive) {
    core::Settings.ScreenBlanking = true;
    Keys({kF3, kF5, kEsc});
    extras::SetupMenu();
    EXPECT_FALSE(core::Settings.ScreenBlanking);
    EXPECT_FALSE(core::Settings.DrillOrder);
    EXPECT_TRUE(host.ScriptDone());
}

TEST_F(Setup, AfterF6RegisteringAsksForTheForeignWordFirst) {
    Keys({kF6, kEsc});
    extras::SetupMenu();
    lst::InitList(lst::WordList, lst::kWordNodeSize);
    host.TypeAt(1000, "house\rhus\r\x1b");
    words::RegisterNewWords();
    lst::FirstNode(lst::WordList);
    ASSERT_EQ(lst::ListStatus, lst::ListDone);
    const lst::WordPair* pair = lst::CurrentPair();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(lst::WordText(pair->foreign), "house");
    EXPECT_EQ(lst::WordText(pair->norwegian), "hus");
    EXPECT_EQ(core::WordCount, 1);
    lst::ClearList(lst::WordList);
}

}  // namespace
