/*
 * Runs the drill on a scripted keyboard and reads the result back from the screen's cells. A test
 * appends word pairs, queues its keys and then calls RunDrill, so the script has to end with Esc
 * before the drill starts. Words are checked on row 14: the left one ends in column 35 and the
 * right one begins in column 45. The last test skips the key loop and draws pairs directly with
 * ShowDrillPair.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "practice/commands.h"
#include "app/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "practice/drill.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

class Drill : public zt::FreshProgram {
protected:
    // Keys by name: U Up, D Down, E Esc; any other letter is typed as it is.
    void Keys(std::string_view names) {
        for (char k : names) {
            if (k == 'U') {
                host.TypeExtended(plat::ScanUp);
            } else if (k == 'D') {
                host.TypeExtended(plat::ScanDown);
            } else if (k == 'E') {
                host.Type("\x1b");
            } else {
                host.Type(std::string(1, k));
            }
        }
    }
    static std::string Left() { return zt::ScreenText(20, 14, 35); }
    static std::string Right() { return zt::ScreenText(45, 14, 60); }
    // Pad and RightAligned count bytes and subtract without a sign, so they take only ASCII words
    // no longer than the field: RightAligned("hus") gives 13 blanks and then the word, 16 in all.
    static std::string Pad(std::string s, std::size_t n) { return s + std::string(n - s.size(), ' '); }
    static std::string RightAligned(const std::string& s) { return std::string(16 - s.size(), ' ') + s; }
};

TEST_F(Drill, PagesWithoutWrappingAround) {
    struct {
        const char* keys;
        const char* norwegian;  // the pair on the screen at the end
        const char* foreign;
    } const cases[] = {
        {"E", "hus", "house"},
        {"DE", "katt", "cat"},
        {"DDE", "hund", "dog"},
        {"DDDDDE", "hund", "dog"},   // Down on the last pair changes nothing
        {"DDDUE", "katt", "cat"},    // and Up from there shows the pair before the last
        {"UUUE", "hus", "house"},    // Up on the first pair changes nothing
        {"UDE", "katt", "cat"},
        {"aZ\r0 DE", "katt", "cat"},  // letters, digits and Enter do nothing
    };
    // The pairs are added once for all cases, so each run must begin at the first pair again. The
    // last case shows this: the case before it leaves the cursor on katt, and a Down from there
    // would show hund instead of katt.
    zt::AppendPairs({{"hus", "house"}, {"katt", "cat"}, {"hund", "dog"}});
    for (const auto& k : cases) {
        Keys(k.keys);
        // Cleared before each run, so that finding it true afterwards proves this run set it.
        core::MainScreenDirty = false;
        practice::RunDrill();
        EXPECT_EQ(Left(), RightAligned(k.norwegian)) << k.keys;
        EXPECT_EQ(Right(), Pad(k.foreign, 16)) << k.keys;
        EXPECT_TRUE(core::MainScreenDirty);
        EXPECT_TRUE(host.ScriptDone()) << k.keys;
        // The list cursor stays on the pair last shown.
        EXPECT_EQ(cp865::ToUtf8(lst::WordText(lst::CurrentPair()->norwegian)), k.norwegian);
    }
    EXPECT_EQ(host.Starved(), 0);
}

TEST_F(Drill, PageKeysAndOtherExtendedKeysDoNothing) {
    zt::AppendPairs({{"hus", "house"}, {"katt", "cat"}});
    for (std::uint8_t scan : {plat::ScanPageDown, plat::ScanPageUp, plat::ScanEnd, plat::ScanF1, plat::ScanRight}) {
        host.TypeExtended(scan);
    }
    Keys("E");
    practice::RunDrill();
    EXPECT_EQ(Left(), RightAligned("hus"));
}

TEST_F(Drill, OnePairStaysOnUpAndDown) {
    zt::AppendPairs({{"sol", "sun"}});
    Keys("UDDUE");
    practice::RunDrill();
    EXPECT_EQ(Left(), RightAligned("sol"));
    EXPECT_EQ(Right(), Pad("sun", 16));
}

TEST_F(Drill, ForeignFirstSwapsTheWordsNotTheHeadings) {
    core::Settings.DrillOrder = false;
    core::SetLanguage("Fransk");
    zt::AppendPairs({{"hus", "maison"}, {"katt", "chat"}});
    Keys("DE");
    practice::RunDrill();
    EXPECT_EQ(Left(), RightAligned("chat"));
    EXPECT_EQ(Right(), Pad("katt", 16));
    EXPECT_EQ(zt::ScreenText(45, 12, 50), "Fransk");
    // The heading keeps colour 3 while the words have colour 2. The cells checked are the last
    // letter of the left word and the first letter of the right one, which are filled whatever the
    // length of the words.
    EXPECT_EQ(zt::AttrAt(45, 12), 3);
    EXPECT_EQ(zt::AttrAt(35, 14), 2);
    EXPECT_EQ(zt::AttrAt(45, 14), 2);
}

TEST_F(Drill, WithoutBackgroundOnlyTheWordRowIsOnTheScreen) {
    core::Settings.DrillBackground = false;
    zt::AppendPairs({{"hus", "house"}, {"katt", "cat"}});
    scr::FillRect(1, 1, 80, 25, scr::MakeAttr(14, 1), 'x');  // what the main screen left
    Keys("DE");
    practice::RunDrill();
    for (int row = 1; row <= 25; ++row) {
        if (row == 14) continue;
        EXPECT_EQ(zt::ScreenRow(row), std::string(80, ' ')) << row;
    }
    // 31 blanks, katt in columns 32-35, 9 blanks, cat in columns 45-47 and 33 blanks make up the
    // 80 columns.
    EXPECT_EQ(zt::ScreenRow(14), std::string(31, ' ') + "katt" + std::string(9, ' ') + "cat" + std::string(33, ' '));
}

TEST_F(Drill, LongAndShortWordsOnTheWordRow) {
    plat::TextColor(2);
    practice::ShowDrillPair(cp865::FromUtf8("abcdefghijklmnoXYZ"), cp865::FromUtf8("blåbærsyltetøyet!"));
    EXPECT_EQ(zt::ScreenText(20, 14, 35), " abcdefghijklmno");  // 15 characters fill 21-35
    EXPECT_EQ(zt::ScreenText(45, 14, 60), "blåbærsyltetøye ");
    // Drawn over the long pair without clearing in between, so leftover letters would show if the
    // row were not blanked first. The word ku takes columns 34-35, which is why column 34 has the
    // text colour and column 20 the blanking colour.
    practice::ShowDrillPair("ku", "cow");
    EXPECT_EQ(zt::ScreenText(20, 14, 35), std::string(14, ' ') + "ku");
    EXPECT_EQ(zt::ScreenText(45, 14, 60), "cow" + std::string(13, ' '));
    EXPECT_EQ(zt::AttrAt(20, 14), 15);  // blanked in white on black
    EXPECT_EQ(zt::AttrAt(34, 14), 2);
    EXPECT_EQ(zt::ScreenText(36, 14, 44), std::string(9, ' '));
}

}  // namespace
