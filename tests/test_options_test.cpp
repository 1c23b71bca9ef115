/*
 * Runs the options window that comes before a vocabulary test, with scripted keys on a simulated
 * host, and checks the screen, the message line and the options. Tests of the whole window queue
 * their keys first and then call RunTestOptions, which reads them until the window closes. The
 * others call MakeTestOptions and CycleTestOption directly. Both ways depend on shared program
 * state: the word list and its count, the language name and the remembered missed pairs.
 */
#include <gtest/gtest.h>

#include <string>

#include "practice/commands.h"
#include "app/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "practice/missed_pairs.h"
#include "practice/test_options.h"
#include "screen/keys.h"
#include "support/fresh_program.h"

namespace {

class TestOptionsWindow : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        lst::AppendNode(lst::WordList);
        // The new node is reached through CurrentPair, so the append has to come first. WordCount
        // is then set by hand to match the single pair.
        lst::SetWord(lst::CurrentPair()->norwegian, "hus");
        lst::SetWord(lst::CurrentPair()->foreign, "house");
        core::WordCount = 1;
    }
    // Columns 54 to 70 are 17 cells, wider than the longest value in the table below, so the
    // expected strings carry trailing blanks and a leftover from a longer text would show.
    static std::string Values(int row) { return zt::ScreenText(54, row, 70); }
    static std::string Message() { return cp865::ToUtf8(core::MessageText); }
    // F-keys by digit (1-9), Esc as E; other characters typed as they are.
    void Keys(std::string_view names) {
        for (char k : names) {
            if (k >= '1' && k <= '9') {
                // '1' gives ScanF1 itself and '4' gives ScanF1 + 3, which relies on the scan codes
                // of F1 to F9 being consecutive.
                host.TypeExtended(static_cast<std::uint8_t>(plat::ScanF1 + (k - '1')));
            } else if (k == 'E') {
                host.Type("\x1b");
            } else {
                host.Type(std::string(1, k));
            }
        }
    }
};

TEST_F(TestOptionsWindow, CyclingLeavesNoStrayCharacters) {
    // Each row is traced from the defaults: "33E" moves the order from 1 to 2 and back to 1, since
    // no pairs are missed and the limit is 2, while "123E" moves every option once.
    struct {
        const char* keys;
        const char* scale;
        const char* direction;
        const char* order;
    } const cases[] = {
        {"E", "Ungdomsskule     ", "Norsk -> Engelsk ", "Kronologisk      "},
        {"1E", "Vidaregåande     ", "Norsk -> Engelsk ", "Kronologisk      "},
        {"11E", "Ungdomsskule     ", "Norsk -> Engelsk ", "Kronologisk      "},
        {"2E", "Ungdomsskule     ", "Engelsk -> Norsk ", "Kronologisk      "},
        {"3E", "Ungdomsskule     ", "Norsk -> Engelsk ", "Tilfeldig        "},
        {"33E", "Ungdomsskule     ", "Norsk -> Engelsk ", "Kronologisk      "},
        {"123E", "Vidaregåande     ", "Engelsk -> Norsk ", "Tilfeldig        "},
        // Letters, digits, cursor keys and F5-F10 do nothing.
        {"ax 56789E", "Ungdomsskule     ", "Norsk -> Engelsk ", "Kronologisk      "},
    };
    for (const auto& k : cases) {
        Keys(k.keys);
        // Cleared before the run, so that a true value afterwards can only have been set by the
        // window.
        core::MainScreenDirty = false;
        practice::RunTestOptions();
        // Each visit starts from the defaults, whatever the last one chose.
        EXPECT_EQ(Values(6), k.scale) << k.keys;
        EXPECT_EQ(Values(7), k.direction) << k.keys;
        EXPECT_EQ(Values(8), k.order) << k.keys;
        EXPECT_EQ(zt::AttrAt(54, 6), 9);
        EXPECT_EQ(zt::AttrAt(54, 8), 9);
        EXPECT_EQ(Message(), "Gloseprøve avbroten") << k.keys;
        EXPECT_TRUE(core::MainScreenDirty);
        // A key left in the script would be read by the next case and shift its result.
        EXPECT_TRUE(host.ScriptDone()) << k.keys;
    }
    EXPECT_EQ(host.Starved(), 0);
}

TEST_F(TestOptionsWindow, TextsWithTheirTrailingBlanks) {
    EXPECT_EQ(practice::GradeScaleText(1), "Ungdomsskule"_cp.str());
    EXPECT_EQ(practice::GradeScaleText(2), "Vidaregåande"_cp.str());
    // Padded to the 12 characters of the other two scales, so that any of them overwrites another
    // completely. The order texts are padded to 11 in the same way. The direction needs no
    // padding, as both its texts hold the same two names.
    EXPECT_EQ(practice::GradeScaleText(3), "Høgskule    "_cp.str());
    EXPECT_EQ(practice::QuestionOrderText(1), "Kronologisk");
    EXPECT_EQ(practice::QuestionOrderText(2), "Tilfeldig  ");
    EXPECT_EQ(practice::QuestionOrderText(3), "Berre feil ");
    core::SetLanguage("Tysk");
    EXPECT_EQ(practice::TestDirectionText(1), "Norsk -> Tysk");
    EXPECT_EQ(practice::TestDirectionText(2), "Tysk -> Norsk");
}

TEST_F(TestOptionsWindow, TheLanguageIsReadEachTimeTheValueIsWritten) {
    core::SetLanguage("Nynorsk-Islandsk");  // cut to 15
    // Two presses of F2 bring the direction back to its first value, so the text compared has been
    // rewritten by cycling.
    Keys("22E");
    practice::RunTestOptions();
    EXPECT_EQ(zt::ScreenText(54, 7, 77), "Norsk -> Nynorsk-Islands");
    core::SetLanguage("Fransk");
    practice::TestOptions options = practice::MakeTestOptions(1);
    // No window is running here: CycleTestOption writes the new value to the screen itself, with
    // the language set just before.
    practice::CycleTestOption(options, practice::OptionTestDirection);
    EXPECT_EQ(zt::ScreenText(54, 7, 68), "Fransk -> Norsk");
    practice::CycleTestOption(options, practice::OptionTestDirection);
    EXPECT_EQ(zt::ScreenText(54, 7, 68), "Norsk -> Fransk");
}

TEST_F(TestOptionsWindow, CyclingWrapsAtTheLimits) {
    practice::TestOptions options = practice::MakeTestOptions(3);
    // One flag more than there are pairs, because positions count from 1 and index 0 stands for no
    // pair.
    EXPECT_EQ(options.AskedFlags, std::vector<std::uint8_t>(4, 0));
    for (std::uint8_t which = 1; which <= 3; ++which) {
        practice::CycleTestOption(options, which);
        practice::CycleTestOption(options, which);
    }
    EXPECT_EQ(options.GradeScale, 1);
    EXPECT_EQ(options.TestDirection, 1);
    EXPECT_EQ(options.QuestionOrder, 1);
    practice::CycleTestOption(options, 1);
    EXPECT_EQ(options.GradeScale, 2);
    EXPECT_FALSE(options.ending);
}

TEST_F(TestOptionsWindow, TheOrderGoesRoundThreeValuesWhilePairsAreMissed) {
    EXPECT_EQ(practice::TestOptionLimit(practice::OptionQuestionOrder), 2);
    // One remembered pair is enough to open the third order, "Berre feil"; the limits of the other
    // two options stay at 2.
    practice::RememberMissedPairs({lst::WordList.first});
    EXPECT_EQ(practice::TestOptionLimit(practice::OptionQuestionOrder), 3);
    EXPECT_EQ(practice::TestOptionLimit(practice::OptionGradeScale), 2);
    EXPECT_EQ(practice::TestOptionLimit(practice::OptionTestDirection), 2);
    practice::TestOptions options = practice::MakeTestOptions(1);
    const std::uint8_t want[] = {2, 3, 1, 2};
    for (std::uint8_t order : want) {
        practice::CycleTestOption(options, practice::OptionQuestionOrder);
        EXPECT_EQ(options.QuestionOrder, order);
        // The order texts are 11 characters, so 6 blanks fill the 17 columns that Values reads.
        EXPECT_EQ(Values(8), cp865::ToUtf8(practice::QuestionOrderText(order)) + "      ");
    }
    practice::RememberMissedPairs({});
    EXPECT_FALSE(practice::HaveMissedPairs());
    EXPECT_EQ(practice::TestOptionLimit(practice::OptionQuestionOrder), 2);
}

TEST_F(TestOptionsWindow, EnterAndF4StartTheTestAndTheWindowCloses) {
    for (const char* start : {"\r", "4"}) {
        // F1 moves to the second scale, where a full score is the figure 6; the first scale grades
        // with letters.
        Keys("1");
        Keys(start);
        // Times are counted from the present clock because the second round starts where the first
        // one ended. The last key comes 900 ms after the answer, since keys typed during the pause
        // after a right answer are dropped.
        host.TypeAt(host.ElapsedMs() + 100, "house\r");
        host.TypeAt(host.ElapsedMs() + 1000, " ");  // after the end message
        practice::RunTestOptions();
        // The test ran on the chosen scale and replaced the message; the
        // options were not shown again.
        EXPECT_EQ(Message(), "Karakteren du fekk vart: 6") << start;
        EXPECT_EQ(zt::ScreenText(36, 17, 38), "  1");
        EXPECT_TRUE(host.ScriptDone());
        EXPECT_EQ(host.Starved(), 0);
    }
}

TEST_F(TestOptionsWindow, ABrokenOffTestLeavesTheGradeMessage) {
    // F4 starts the test, Esc breaks it off at the first question and the blank answers the wait
    // at the end. Esc in the options window itself would have left "Gloseprøve avbroten" instead.
    Keys("4E ");
    practice::RunTestOptions();
    EXPECT_EQ(Message(), "Karakteren du fekk vart: LG");
    EXPECT_TRUE(core::MainScreenDirty);
}

}  // namespace
