#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "words/commands.h"
#include "practice/commands.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"
#include "practice/missed_pairs.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

std::string TextOf(const zt::Shot& screen, int from, int row, int to) {
    std::string bytes;
    for (int c = from; c <= to; ++c) bytes.push_back(static_cast<char>(screen.cells[plat::CellOffset(c, row)]));
    return cp865::ToUtf8(bytes);
}

std::string Trim(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

const std::string kUsualHelp = "Trykk F-Tast for å skifte/velge. Esc går tilbake";
const std::string kMissedHelp = "Berre feil: spør berre dei du svara feil på sist";

using Words = std::vector<std::string>;

// A started program with the five pairs hus, katt, hund, bil, tre; keys are
// typed a second apart, well after the pause that follows a right answer.
class MissedPairsScenario : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        recorder.Start();
        scr::InitScreen();
        app::Startup();
        FillFive();
    }
    void TearDown() override {
        app::Shutdown();
        FreshProgram::TearDown();
    }
    static void FillFive() {
        zt::AppendPairs({{"hus", "house"}, {"katt", "cat"}, {"hund", "dog"}, {"bil", "car"}, {"tre", "tree"}});
    }
    void Step(const std::string& bytes) {
        clock_ = std::max(clock_, host.ElapsedMs()) + 1000;
        host.TypeAt(clock_, bytes);
    }
    void Answer(const std::string& utf8) { Step(cp865::FromUtf8(utf8) + "\r"); }
    void Wrong() {
        Answer("feil");
        Step(" ");  // the key after the right answer is shown
    }
    // One visit to the options window with the keys stepped so far, over a
    // blank screen as the main menu would restore its own.
    void Visit() {
        plat::ClrScr();
        recorder.Clear();
        practice::RunTestOptions();
        EXPECT_TRUE(host.ScriptDone());
    }
    // A test in list order with katt and bil answered wrong.
    void MissKattAndBil() {
        Step("\r");
        Answer("house");
        Wrong();
        Answer("dog");
        Wrong();
        Answer("tree");
        Step(" ");
        Visit();
    }
    // The options window as Esc leaves it, after these keys.
    std::string OrderAfter(const std::string& keys) {
        Step(keys + kEsc);
        Visit();
        EXPECT_EQ(Message(), "Gloseprøve avbroten");
        return zt::ScreenText(54, 8, 66);
    }
    static Words Remembered() {
        Words words;
        for (lst::Node* node : practice::MissedPairs()) {
            words.push_back(lst::WordText(reinterpret_cast<lst::WordPair*>(node->Payload())->norwegian));
        }
        return words;
    }
    // The questions put on the test screen, in order.
    Words Questions() const {
        Words asked;
        for (const auto& screen : recorder.presents) {
            if (TextOf(screen, 10, 17, 29) != "Antal gloser besvart") continue;
            const std::string q = Trim(TextOf(screen, 50, 11, 64));
            if (!q.empty() && (asked.empty() || asked.back() != q)) asked.push_back(q);
        }
        return asked;
    }
    static std::vector<std::string> Statistics() {
        return {zt::ScreenText(36, 17, 38), zt::ScreenText(36, 18, 38), zt::ScreenText(36, 19, 38),
                zt::ScreenText(36, 21, 40)};
    }
    static std::string Message() { return cp865::ToUtf8(core::MessageText); }

    std::uint64_t clock_ = 0;
};

TEST_F(MissedPairsScenario, TheMistakesAreAskedAgainUntilAllAreRight) {
    {
        std::ofstream out("trall.MUS", std::ios::binary);
        const char note[] = {6, 100, 0};
        out.write(note, 3);
    }
    // Nothing missed yet: F3 toggles two values.
    EXPECT_EQ(OrderAfter(kF3 + kF3), "Kronologisk  ");
    MissKattAndBil();
    EXPECT_EQ(Remembered(), (Words{"katt", "bil"}));

    // Now F3 goes round three values, with a help row for the third; every
    // visit starts from the first.
    EXPECT_EQ(OrderAfter(""), "Kronologisk  ");
    EXPECT_EQ(OrderAfter(kF3), "Tilfeldig    ");
    EXPECT_EQ(zt::ScreenText(30, 14, 77), kUsualHelp);
    EXPECT_EQ(OrderAfter(kF3 + kF3), "Berre feil   ");
    EXPECT_EQ(zt::ScreenText(29, 14, 78), " " + kMissedHelp + " ");
    EXPECT_EQ(zt::AttrAt(30, 14), 14);  // "Berre feil" in the highlight colour
    EXPECT_EQ(zt::AttrAt(42, 14), 6);
    EXPECT_EQ(OrderAfter(kF3 + kF3 + kF3), "Kronologisk  ");
    EXPECT_EQ(zt::ScreenText(30, 14, 77), kUsualHelp);
    EXPECT_EQ(zt::AttrAt(36, 14), 14);  // "F-Tast" as the window's picture has it
    EXPECT_EQ(zt::AttrAt(30, 14), 6);
    EXPECT_EQ(Remembered(), (Words{"katt", "bil"}));  // leaving the window forgets nothing

    // The test of the two: counts over the two, the grade, the comment, the tune.
    Step(kF3 + kF3 + "\r");
    Answer("cat");
    Answer("car");
    Step(" ");
    Visit();
    EXPECT_EQ(Questions(), (Words{"katt", "bil"}));
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  2", "  2", "100", "  0  "}));
    int afterFirst = 0;
    for (const auto& screen : recorder.presents) {
        if (TextOf(screen, 10, 17, 29) != "Antal gloser besvart" || TextOf(screen, 36, 17, 38) != "  1") continue;
        EXPECT_EQ(TextOf(screen, 36, 21, 38), "  1");
        ++afterFirst;
    }
    EXPECT_GT(afterFirst, 0);
    const std::string end = Trim(zt::ScreenRow(24));
    EXPECT_TRUE(end == "MAGNIFICENT...  Trykk ein tast..." || end == "PERFIC...  Trykk ein tast...") << end;
    EXPECT_EQ(Message(), "Karakteren du fekk vart: S");
    int starts = 0;
    for (const auto& t : recorder.Tones()) starts += t.hz == 440 ? 1 : 0;
    EXPECT_EQ(starts, 1);

    // All right: the memory is empty and F3 toggles two values again.
    EXPECT_EQ(Remembered(), Words{});
    EXPECT_EQ(OrderAfter(kF3 + kF3), "Kronologisk  ");
}

TEST_F(MissedPairsScenario, EscLeavesTheCurrentAndTheUnaskedPairs) {
    Step("\r");
    Answer("house");
    Wrong();
    Step(kEsc);  // at hund
    Step(" ");
    Visit();
    EXPECT_EQ(Remembered(), (Words{"katt", "hund", "bil", "tre"}));

    // The test of the missed pairs follows the same rule: its own wrong
    // answers, the pair Esc left and those not reached.
    Step(kF3 + kF3 + "\r");
    Answer("cat");
    Step(kEsc);
    Step(" ");
    Visit();
    EXPECT_EQ(Questions(), (Words{"katt", "hund"}));
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  2", "  1", " 50", "  2  "}));
    EXPECT_EQ(Trim(zt::ScreenRow(24)), "Trykk ein tast...");
    EXPECT_EQ(Remembered(), (Words{"hund", "bil", "tre"}));

    // Esc at the first question of a test in random order leaves every pair.
    Step(kF3 + "\r");
    Step(kEsc);
    Step(" ");
    Visit();
    EXPECT_EQ(Remembered(), (Words{"hus", "katt", "hund", "bil", "tre"}));
}

TEST_F(MissedPairsScenario, ADeletedPairDropsOutAndAnEditedPairStays) {
    MissKattAndBil();
    // In the edit window: katt becomes kattunge, bil is deleted.
    Step(kDown);
    Step("\r");
    Step("kattunge\r");
    Step(kDown);
    Step(kDown);
    Step(kDel);
    Step(kEsc);
    words::EditWordsInMemory();
    EXPECT_TRUE(host.ScriptDone());
    ASSERT_EQ(core::WordCount, 4);
    EXPECT_EQ(Remembered(), Words{"kattunge"});
    // A pair registered now may take the memory the deleted one had; it is
    // not a missed pair.
    zt::AppendPair("ny", "new");
    EXPECT_EQ(Remembered(), Words{"kattunge"});
    EXPECT_EQ(practice::MissedPairCount(), 1u);

    // Asked in the other direction: the foreign word is shown.
    Step(Ext(plat::ScanF2) + kF3 + kF3 + "\r");
    Answer("kattunge");
    Step(" ");
    Visit();
    EXPECT_EQ(Questions(), Words{"cat"});
    EXPECT_EQ(Message(), "Karakteren du fekk vart: S");
    EXPECT_EQ(Remembered(), Words{});
}

std::string FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(MissedPairsScenario, SavingKeepsNothingOfItAndLoadOrRemoveAllForgetIt) {
    ASSERT_TRUE(files::StoreWordFiles("UTAN"));
    MissKattAndBil();
    ASSERT_TRUE(files::StoreWordFiles("ETTER"));
    EXPECT_EQ(FileBytes("ETTER.ZPS"), FileBytes("UTAN.ZPS"));
    EXPECT_EQ(FileBytes("ETTER.ZPD"), FileBytes("UTAN.ZPD"));
    EXPECT_EQ(FileBytes("UTAN.ZPS").size(), 5u * 32u);

    files::ReadWordFiles("ETTER");
    ASSERT_EQ(core::WordCount, 5);
    EXPECT_EQ(Remembered(), Words{});
    EXPECT_EQ(OrderAfter(kF3 + kF3), "Kronologisk  ");

    MissKattAndBil();
    ASSERT_EQ(Remembered(), (Words{"katt", "bil"}));
    Step("j");
    app::RemoveAllWords();
    ASSERT_EQ(core::WordCount, 0);
    EXPECT_EQ(Remembered(), Words{});
    FillFive();
    EXPECT_EQ(OrderAfter(kF3 + kF3), "Kronologisk  ");
    EXPECT_EQ(OrderAfter(kF3), "Tilfeldig    ");
}

}  // namespace
