/*
 * Runs the settings window on scripted keys and checks what it leaves on the screen and in
 * core::Settings. A test queues its keys first and then calls SetupMenu, which returns once it
 * reads Esc, so a script has to be complete before the call and end with that key. The cells stay
 * as they were when the window closes, so final values are read from the live screen, while the
 * states in between come from the screens the recorder kept. A scan code leads to the entry in
 * kSetupSettings whose column, row and width say where the value stands.
 */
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
#include "support/screen_expect.h"
#include "screen/image_catalogue.h"

namespace {

using namespace zt::keys;

class Setup : public zt::FreshProgram {
protected:
    void SetUp() override {
        // The host and the recorder are inherited, so the base is set up before either is used.
        FreshProgram::SetUp();
        recorder.Start();
        scr::InitScreen();
    }
    // Each key arrives 10 ms after the one before, so every key read shows the
    // screen first.
    void Keys(const std::vector<std::string>& keys) {
        // The times start again at 10 on each call: three keys arrive at 10, 20 and 30. A string
        // of several characters is one entry and shares one time.
        std::uint64_t at = 10;
        for (const auto& k : keys) {
            host.TypeAt(at, k);
            at += 10;
        }
    }
    static std::string Row(int row) { return zt::ScreenRow(row); }
    // Reads a recorded screen, not the live one, and takes the characters without their colours.
    // The width counts cells, so the UTF-8 result can be longer in bytes: the three cells of "På!"
    // give four bytes.
    static std::string Shown(const zt::Shot& screen, int column, int row, int width) {
        std::string bytes;
        for (int c = column; c < column + width; ++c) bytes.push_back(static_cast<char>(screen.cells[plat::CellOffset(c, row)]));
        return cp865::ToUtf8(bytes);
    }
    static std::string Padded(const std::string& s, std::size_t width) { return zt::PadCells(s, width); }

};

// The window's picture as it has always been drawn, cell for cell; the frame
// and the key help stand in dark grey, the keys in yellow, the labels in cyan.
const zt::ScreenExpect kSetupPicture{
    .left = 28,
    .top = 2,
    .rows = {
        "┌┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬─────┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┬┐",
        "├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤SetUp├┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┤",
        "├┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴─────┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┴┤",
        "│                                                  │",
        "│ F1 - Aktivt språk:                               │",
        "│ F2 - Kom:                                        │",
        "│ F3 - Skjermsløkking:                             │",
        "│ F4 - Vil du ha bakgrunn under zepoing:           │",
        "│ F5 - Zepo. rekkefølgje:                          │",
        "│ F6 - Reg. rekkefølgje:                           │",
        "│                                                  │",
        "├──────────────────────────────────────────────────┤",
        "│ Bruk F-tastar for å skifte opsj. Esc går tilbake │",
        "└──────────────────────────────────────────────────┘",
    },
    .marks = {
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888bbbbb8888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "88ee878333333333333388888888888888888888888888888888",
        "88ee878333388888888888888888888888888888888888888888",
        "88ee878333333333333333888888888888888888888888888888",
        "88ee878333333333333333333333333333333333888888888888",
        "88ee878333333333333333333888888888888888888888888888",
        "88ee878333333333333333338888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8888888888888888888888888888888888888888888888888888",
        "8866666eeeeeeee66666666666666666666eee66666666666688",
        "8888888888888888888888888888888888888888888888888888",
    },
    .legend = zt::HexOnBlack(),
};

TEST_F(Setup, ThePictureIsDrawnCellForCellAsBefore) {
    // The image goes to the same corner the picture names, column 28 and row 2. SetupMenu is not
    // run, so the value fields are still blank.
    scr::DrawImage(extras::SetupImage, 28, 2);
    EXPECT_TRUE(zt::ScreenShows(kSetupPicture));
}

// The setting behind an F-key.
const extras::SetupSetting& SettingOf(std::uint8_t scan) {
    // Searches by scan code, so the tests do not depend on the order of the table.
    for (const extras::SetupSetting& s : extras::kSetupSettings) {
        if (s.scan == scan) return s;
    }
    // A function that returns a value cannot use a fatal ASSERT. The failure is noted and the
    // first entry returned, so the caller still has a valid reference. The cast prints the code as
    // a number, not as a character.
    ADD_FAILURE() << "no setting behind scan code " << int(scan);
    return extras::kSetupSettings[0];
}

// The value of a setting as shown, its whole field.
std::string ValueShown(std::uint8_t scan) {
    const extras::SetupSetting& s = SettingOf(scan);
    // ScreenText takes the last column itself, hence the -1: a field at column 49 with width 15
    // ends at 63.
    return zt::ScreenText(s.column, s.row, s.column + s.width - 1);
}

TEST_F(Setup, ShowsTheInitialValuesInGreen) {
    // Esc alone opens and closes the window, which leaves the untouched values on the screen.
    Keys({kEsc});
    extras::SetupMenu();
    const struct {
        std::uint8_t scan;
        std::string shown;
    } initial[] = {
        {plat::ScanF1, "Engelsk"}, {plat::ScanF2, "Ingen kommentar"}, {plat::ScanF3, "Av!"},
        {plat::ScanF4, "Ja! "},    {plat::ScanF5, "Norsk - Engelsk"}, {plat::ScanF6, "Norsk - Engelsk"},
    };
    // A setting added to the table without an expected value here stops the test.
    ASSERT_EQ(std::size(initial), std::size(extras::kSetupSettings));
    for (const auto& k : initial) {
        const extras::SetupSetting& s = SettingOf(k.scan);
        // The expected text is padded to the full field, so stray characters behind a short value
        // fail too.
        EXPECT_EQ(ValueShown(k.scan), Padded(k.shown, static_cast<std::size_t>(s.width))) << s.label;
        // The blanks behind the text must be green on black as well, so the whole width is
        // checked.
        for (int c = s.column; c < s.column + s.width; ++c) EXPECT_EQ(zt::AttrAt(c, s.row), scr::MakeAttr(2, 0)) << s.label << " column " << c;
    }
    // The places themselves, as the pupil has always found them.
    EXPECT_EQ(zt::ScreenText(49, 6, 63), Padded("Engelsk", 15));
    // Columns 53 to 75 are 23 cells: "Norsk - " takes 8 and the longest language name 15.
    EXPECT_EQ(zt::ScreenText(53, 11, 75), Padded("Norsk - Engelsk", 23));
    // Holds even though no setting was changed.
    EXPECT_TRUE(core::MainScreenDirty);
}

TEST_F(Setup, AShorterLanguageLeavesNoRemainsInAnyRow) {
    // The first typed letter replaces the old name, so the result is "Tys" and not "EngelskTys".
    // Enter ends the edit and Esc then closes the window.
    Keys({kF1, "T", "y", "s", "\r", kEsc});
    extras::SetupMenu();
    EXPECT_EQ(core::Settings.ForeignLanguage, "Tys");
    EXPECT_EQ(zt::ScreenText(49, 6, 63), Padded("Tys", 15));
    // The rows of F5 and F6 show the language name too, so an edit under F1 has to redraw them.
    // Without blanking, "Tys" over "Engelsk" would leave "elsk" behind.
    EXPECT_EQ(zt::ScreenText(54, 10, 76), Padded("Norsk - Tys", 23));
    EXPECT_EQ(zt::ScreenText(53, 11, 75), Padded("Norsk - Tys", 23));
}

TEST_F(Setup, EditsTakeTheTextOnEnterAndKeepTheOldOneOnEsc) {
    // In the Esc cases the first Esc drops the edit and the second closes the window. In the empty
    // case "x" replaces the old name and the backspace removes it, so Enter stores nothing. In the
    // length case 17 letters are typed and the last two, "p" and "q", are dropped.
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
        // The cases share one fixture, so each must put back the values the one before it changed.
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
        // Fatal, because keys left over from this case would be read by the next one.
        ASSERT_TRUE(host.ScriptDone()) << k.name;
    }
}

TEST_F(Setup, SwitchesChangeTheirRowAtOnce) {
    // With no language name the order of the two sides still shows: "Norsk - " against " - Norsk".
    core::Settings.ForeignLanguage.clear();
    // F3 last: with blanking on the key reads show the screen more often.
    Keys({kF5, kF5, kF4, kF6, kF3, kEsc});
    extras::SetupMenu();
    // One screen per key read: before F5, after F5, after the second F5, ...
    ASSERT_GE(recorder.presents.size(), 6u);
    // Index n is the screen after n keys, so s[0] is untouched and s[5] follows F3. The size check
    // above keeps these indexes in range.
    const auto& s = recorder.presents;
    EXPECT_EQ(Shown(s[0], 54, 10, 23), Padded("Norsk - ", 23));
    EXPECT_EQ(Shown(s[1], 54, 10, 23), Padded(" - Norsk", 23));
    // A second F5 undoes the first, which is why DrillOrder is still true at the end.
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
    // The F-keys the table gives no setting, besides keys no window of settings uses.
    std::vector<std::string> keys = {"\r", "a", " ", Ext(plat::ScanUp)};
    // With F1 to F6 in the table, F7 to F10 are added to the four keys above.
    for (int n = 1; n <= 10; ++n) {
        const std::uint8_t scan = plat::FunctionKey(n);
        bool used = false;
        for (const extras::SetupSetting& s : extras::kSetupSettings) used = used || s.scan == scan;
        if (!used) keys.push_back(Ext(scan));
    }
    // Without an unused F-key the loop would have added nothing to test.
    ASSERT_GT(keys.size(), 4u) << "every F-key has a setting";
    keys.push_back(kF4);
    keys.push_back(kEsc);
    Keys(keys);
    extras::SetupMenu();
    // Had an ignored key closed the window, F4 and Esc would still be waiting in the script.
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_EQ(host.Starved(), 0);
    EXPECT_FALSE(core::Settings.DrillBackground);  // F4 after the ignored keys still acted
    EXPECT_EQ(core::Settings.ForeignLanguage, "Engelsk");
    EXPECT_TRUE(core::Settings.ScreenBlanking == false);
    EXPECT_EQ(ValueShown(plat::ScanF4), "Nei!");
}

TEST_F(Setup, WithBlankingOnKeysStillArrive) {
    // Set before the window opens, so the first key is already read with blanking on. F3 turns it
    // off and F5 must still get through.
    core::Settings.ScreenBlanking = true;
    Keys({kF3, kF5, kEsc});
    extras::SetupMenu();
    EXPECT_FALSE(core::Settings.ScreenBlanking);
    EXPECT_FALSE(core::Settings.DrillOrder);
    EXPECT_TRUE(host.ScriptDone());
}

TEST_F(Setup, AfterF6RegisteringAsksForTheForeignWordFirst) {
    // F6 turns EntryOrder off, and the setting outlives the window.
    Keys({kF6, kEsc});
    extras::SetupMenu();
    // The list must be ready before RegisterNewWords adds to it.
    lst::InitList(lst::WordList, lst::kWordNodeSize);
    // The foreign word is typed first, then the Norwegian one, and Esc ends the registering. Time
    // 1000 lies well after the window's keys at 10 and 20.
    host.TypeAt(1000, "house\rhus\r\x1b");
    words::RegisterNewWords();
    lst::FirstNode(lst::WordList);
    // The current pair is read only after FirstNode has found a node.
    ASSERT_EQ(lst::ListStatus, lst::ListDone);
    const lst::WordPair* pair = lst::CurrentPair();
    ASSERT_NE(pair, nullptr);
    // The order of asking must not swap the fields: "house" still lands in foreign and "hus" in
    // norwegian.
    EXPECT_EQ(lst::WordText(pair->foreign), "house");
    EXPECT_EQ(lst::WordText(pair->norwegian), "hus");
    EXPECT_EQ(core::WordCount, 1);
    lst::ClearList(lst::WordList);
}

}  // namespace
