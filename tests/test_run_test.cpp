#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/clock.h"
#include "platform/cp865.h"
#include "practice/random_order.h"
#include "practice/test_options.h"
#include "practice/test_run.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

std::string TextOf(const zt::Shot& screen, int from, int row, int to) {
    std::string bytes;
    for (int c = from; c <= to; ++c) bytes.push_back(static_cast<char>(screen.cells[plat::CellOffset(c, row)]));
    return cp865::ToUtf8(bytes);
}
std::uint8_t AttrOf(const zt::Shot& screen, int column, int row) {
    return screen.cells[plat::CellOffset(column, row) + 1];
}

// A test on the headless backend: pairs in the list, a script of answers, and
// a look at the screen and the message afterwards.
class TestRunScenario : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
    }
    // The questions in the order they were put (row 11 from column 50).
    std::vector<std::string> Questions() const {
        std::vector<std::string> asked;
        for (const auto& screen : recorder.presents) {
            std::string q = TextOf(screen, 50, 11, 64);
            while (!q.empty() && q.back() == ' ') q.pop_back();
            if (!q.empty() && (asked.empty() || asked.back() != q)) asked.push_back(q);
        }
        return asked;
    }
    // Each step comes a second after the last, well after the pause that
    // follows a right answer.
    void Answer(const std::string& utf8) { Step(cp865::FromUtf8(utf8) + "\r"); }
    void Step(const std::string& bytes) {
        clock_ += 1000;
        host.TypeAt(clock_, bytes);
    }
    void Run(std::uint8_t scale = 1, std::uint8_t direction = 1, std::uint8_t order = 1) {
        options_ = practice::MakeTestOptions(core::WordCount);
        options_.GradeScale = scale;
        options_.TestDirection = direction;
        options_.QuestionOrder = order;
        practice::RunTest(options_);
    }
    std::string Message() const { return cp865::ToUtf8(core::MessageText); }
    // The four statistics: answered, right, percent, left.
    std::vector<std::string> Statistics() const {
        return {zt::ScreenText(36, 17, 38), zt::ScreenText(36, 18, 38), zt::ScreenText(36, 19, 38),
                zt::ScreenText(36, 21, 38)};
    }
    std::string Row24() const {
        std::string row = zt::ScreenRow(24);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }
    static std::string Trim(std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    practice::TestOptions options_;
    std::uint64_t clock_ = 0;
};

TEST_F(TestRunScenario, OnePairAnsweredRight) {
    {
        std::ofstream out("trall.MUS", std::ios::binary);
        const char note[] = {6, 100, 0};
        out.write(note, 3);
    }
    zt::AppendPairs({{"hus", "house"}});
    Answer("house");
    Step(" ");  // the key after the end message
    Run();
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  1", "  1", "100", "  0"}));
    const std::string end = Trim(Row24());
    EXPECT_TRUE(end == "MAGNIFICENT...  Trykk ein tast..." || end == "PERFIC...  Trykk ein tast...") << end;
    EXPECT_EQ(zt::AttrAt(40, 24), 11);
    EXPECT_EQ(Message(), "Karakteren du fekk vart: S");
    // The melody, once: one tone of 440 Hz for its 100 ms.
    int starts = 0;
    for (const auto& t : recorder.Tones()) starts += t.hz == 440 ? 1 : 0;
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(host.ScriptDone());
}

TEST_F(TestRunScenario, EscAtTheFirstQuestionCountsAsWrong) {
    struct {
        std::uint8_t scale;
        const char* message;
        int strokeColumn;  // the first stroke of the grade figure on row 17
    } const cases[] = {{1, "Karakteren du fekk vart: LG", 52}, {2, "Karakteren du fekk vart: 0", 53}};
    zt::AppendPairs({{"hus", "house"}, {"katt", "cat"}, {"hund", "dog"}});
    for (const auto& k : cases) {
        clock_ = host.ElapsedMs();
        Step("\x1b");
        Step(" ");
        Run(k.scale);
        EXPECT_EQ(Statistics(), (std::vector<std::string>{"  1", "  0", "  0", "  2"}));
        EXPECT_EQ(Trim(Row24()), "Trykk ein tast...");
        EXPECT_EQ(Message(), k.message);
        // The grade figures were drawn once more after Esc.
        EXPECT_EQ(zt::CharAt(k.strokeColumn, 17), 177);
        EXPECT_EQ(zt::CharAt(k.strokeColumn - 1, 17), ' ');
        EXPECT_TRUE(recorder.Tones().empty());
    }
}

TEST_F(TestRunScenario, EscAtTheLastQuestionEndsWithTheComment) {
    zt::AppendPairs({{"hus", "house"}, {"katt", "cat"}});
    Answer("house");
    Step("\x1b");
    Step(" ");
    Run();
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  2", "  1", " 50", "  0"}));
    const std::string end = Trim(Row24());
    EXPECT_TRUE(end == "jaja...  Trykk ein tast..." || end == "Litt for dårleg eller(?)...  Trykk ein tast...") << end;
    EXPECT_EQ(Message(), "Karakteren du fekk vart: G");
}

TEST_F(TestRunScenario, ListOrderAndAnswersFoldedAsTyped) {
    // Every answer is right only if the pairs come in list order from the first.
    zt::AppendPairs({{"hus", "house"}, {"blåbær", "blueberry"}, {"ja", "Oui"}, {"kaffi", "café"},
              {"lys", "lumière"}, {"god dag", "bonjour"}, {"tru", "croître"}, {"mann", "Mr Smith"}});
    for (const char* typed : {"HOUSE", "BlueBerry", "OUI", "CAFÉ", "lumi`ere", "  bonjour", "cro^itre", "mr smith"}) {
        Answer(typed);
    }
    Step(" ");
    recorder.Start();
    Run(2);
    EXPECT_EQ(Questions(), (std::vector<std::string>{"hus", "blåbær", "ja", "kaffi", "lys", "god dag", "tru", "mann"}));
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  8", "  8", "100", "  0"}));
    EXPECT_EQ(Message(), "Karakteren du fekk vart: 6");
    EXPECT_TRUE(host.ScriptDone());
}

TEST_F(TestRunScenario, AWrongAnswerShowsTheStoredWordAndWaitsForAKey) {
    zt::AppendPairs({{"hus", "House"}, {"katt", "cat"}});
    // Enter on an empty field is wrong; the correction waits for a key (here
    // F1, whose scan code must not reach the next answer).
    Answer("");
    host.TypeAt(clock_ + 500, std::string("\0;", 2));
    Answer("cat");
    Step(" ");
    Run();
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  2", "  1", " 50", "  0"}));
    EXPECT_EQ(Message(), "Karakteren du fekk vart: G");
    // The correction row was blanked after the key.
    EXPECT_EQ(zt::ScreenText(22, 15, 71), std::string(50, ' '));
}

TEST_F(TestRunScenario, TheCorrectionAsItStands) {
    zt::AppendPairs({{"hus", "Hús"}, {"katt", "cat"}});
    recorder.Start();
    Answer("hus");  // ú is not u
    Step(" ");
    Answer("cat");
    Step(" ");
    Run();
    const zt::Shot* shown = nullptr;
    for (const auto& screen : recorder.presents) {
        if (TextOf(screen, 22, 15, 34) == "Rett svar er ") shown = &screen;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TextOf(*shown, 22, 15, 52), "Rett svar er ---------->    Hús");
    EXPECT_EQ(AttrOf(*shown, 22, 15), 12);
    EXPECT_EQ(AttrOf(*shown, 35, 15), 7);
    EXPECT_EQ(AttrOf(*shown, 50, 15), 2);
    EXPECT_EQ(TextOf(*shown, 32, 24, 48), "Trykk ein tast...");  // centred between 1 and 79
    EXPECT_EQ(AttrOf(*shown, 32, 24), 11);
    // A right answer shows its note on row 24 while it pauses.
    bool praised = false;
    for (const auto& screen : recorder.presents) {
        if (TextOf(screen, 35, 24, 44) != "Rett svar!") continue;
        praised = true;
        EXPECT_EQ(AttrOf(screen, 35, 24), 2);
    }
    EXPECT_TRUE(praised);
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  2", "  1", " 50", "  0"}));
    // The next question is written in the word colour again.
    EXPECT_EQ(zt::AttrAt(50, 11), 2);
}

TEST_F(TestRunScenario, WithScreenBlankingTheWaitsBlankAfterAMinute) {
    core::Settings.ScreenBlanking = true;
    zt::AppendPairs({{"hus", "house"}});
    recorder.Start();
    host.TypeAt(1000, "hytte\r");
    host.TypeAt(90000, " ");  // ends the blanking of the correction's wait
    host.TypeAt(91000, " ");  // the key the correction waits for
    host.TypeAt(92000, " ");  // the key after the end message
    Run();
    bool blanked = false;
    for (const auto& screen : recorder.presents) {
        for (int row = 1; row <= 25 && !blanked; ++row) {
            blanked = TextOf(screen, 1, row, 80).find("Trykk ein tast for å gå tilbake") != std::string::npos;
        }
    }
    EXPECT_TRUE(blanked);
    // The test screen came back whole and the run ended normally.
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  1", "  0", "  0", "  0"}));
    EXPECT_EQ(Message(), "Karakteren du fekk vart: LG");
    EXPECT_TRUE(host.ScriptDone());
}

TEST_F(TestRunScenario, RightAnswerPausesAndDropsKeysTypedMeanwhile) {
    zt::AppendPairs({{"hus", "house"}, {"katt", "cat"}});
    host.TypeAt(100, "house\r");
    host.TypeAt(300, "xyz");  // during the pause: dropped
    host.TypeAt(2000, "cat\r");
    host.TypeAt(3000, " ");
    Run();
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  2", "  2", "100", "  0"}));
    EXPECT_GE(host.ElapsedMs(), 3000u);
}

TEST_F(TestRunScenario, SecondDirectionShowsTheForeignWord) {
    core::SetLanguage("Tysk");
    zt::AppendPairs({{"hus", "Haus"}, {"katt", "Katze"}});
    Answer("HUS");
    Answer("katze");  // the Norwegian word is expected: wrong
    Step(" ");
    Step(" ");
    Run(1, 2);
    EXPECT_EQ(zt::ScreenText(20, 11, 24), "Tysk ");
    EXPECT_EQ(zt::AttrAt(20, 11), 9);
    EXPECT_EQ(zt::ScreenText(30, 13, 35), "Norsk ");
    EXPECT_EQ(zt::AttrAt(30, 13), 9);
    EXPECT_EQ(zt::ScreenText(50, 11, 54), "Katze");  // the last question
    EXPECT_EQ(zt::AttrAt(50, 11), 2);
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  2", "  1", " 50", "  0"}));
}

TEST_F(TestRunScenario, FirstDirectionLabels) {
    zt::AppendPairs({{"hus", "house"}});
    Answer("house");
    Step(" ");
    Run();
    EXPECT_EQ(zt::ScreenText(20, 11, 25), "Norsk ");
    EXPECT_EQ(zt::ScreenText(30, 13, 37), "Engelsk ");
    EXPECT_EQ(zt::ScreenText(50, 11, 52), "hus");
}

TEST_F(TestRunScenario, GradeAndCommentForSeveralScores) {
    struct {
        int pairs, right;
        std::uint8_t scale;
        const char* grade;
        std::vector<std::string> comments;
    } const cases[] = {
        {3, 2, 1, "M-", {"Over 60% er jo litt", "Du greier betre enn dette"}},
        {3, 1, 1, "NG", {"neinei", "Det kjem ein dag i måro?"}},
        {4, 3, 2, "4+", {"Godkjent(?)", "Nu går alt så meget bedre"}},
        {5, 0, 2, "0", {"Er du blitt lobotemert", "(Hjerne)celler 1/4 pris"}},
        {10, 9, 1, "M+", {"Bra, men bra nok(?)", "Bra!"}},
    };
    for (const auto& k : cases) {
        lst::ClearList(lst::WordList);
        core::WordCount = 0;
        clock_ = host.ElapsedMs();
        std::vector<std::pair<std::string, std::string>> pairs;
        for (int i = 0; i < k.pairs; ++i) pairs.push_back({"n" + std::to_string(i), "f" + std::to_string(i)});
        zt::AppendPairs(pairs);
        for (int i = 0; i < k.pairs; ++i) {
            if (i < k.right) {
                Answer("f" + std::to_string(i));
            } else {
                Answer("feil");
                Step(" ");
            }
        }
        Step(" ");
        Run(k.scale);
        EXPECT_EQ(Message(), std::string("Karakteren du fekk vart: ") + k.grade) << k.pairs << "/" << k.right;
        const std::string end = Trim(Row24());
        bool known = false;
        for (const auto& c : k.comments) known = known || end == c + "...  Trykk ein tast...";
        EXPECT_TRUE(known) << end;
        EXPECT_TRUE(host.ScriptDone());
    }
}

TEST_F(TestRunScenario, ThePairsLeftLoseADigitWithoutAStaleOne) {
    // 1 002 pairs: after two right answers 1 000 are left, after Esc 999; the
    // shorter count must not keep the last digit of the longer one.
    for (int i = 0; i < 1002; ++i) zt::AppendPair("n", "x");
    Answer("x");
    Answer("x");
    Step("\x1b");
    Step(" ");
    recorder.Start();
    Run();
    int seen = 0;
    for (const auto& screen : recorder.presents) {
        if (TextOf(screen, 36, 17, 38) != "  2") continue;
        EXPECT_EQ(TextOf(screen, 36, 21, 40), "1000 ");
        ++seen;
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(zt::ScreenText(36, 21, 40), "999  ");
    EXPECT_EQ(Statistics(), (std::vector<std::string>{"  3", "  2", " 67", "999"}));
    EXPECT_EQ(zt::AttrAt(40, 21), 2);
    EXPECT_TRUE(host.ScriptDone());
}

TEST_F(TestRunScenario, RandomOrderAsksEveryPairOnce) {
    // Every answer is the same, so the run ends after WordCount questions
    // whatever the order; the flags show which positions were asked.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < 40; ++i) pairs.push_back({"n" + std::to_string(i), "x"});
    zt::AppendPairs(pairs);
    for (int i = 0; i < 40; ++i) Answer("x");
    Step(" ");
    recorder.Start();
    Run(1, 1, 2);
    EXPECT_EQ(Statistics(), (std::vector<std::string>{" 40", " 40", "100", "  0"}));
    const std::vector<std::string> asked = Questions();
    ASSERT_EQ(asked.size(), 40u);
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 40u);
    std::vector<std::string> inListOrder;
    for (int i = 0; i < 40; ++i) inListOrder.push_back("n" + std::to_string(i));
    EXPECT_NE(asked, inListOrder);
    ASSERT_EQ(options_.AskedFlags.size(), 41u);
    for (int k = 1; k <= 40; ++k) EXPECT_EQ(options_.AskedFlags[k], 1) << k;
    EXPECT_TRUE(host.ScriptDone());
}

TEST(RandomOrder, DrawsEveryPositionOnceAndSkipsFlaggedOnes) {
    plat::SeedRandom(11);
    std::vector<std::uint8_t> flags(11, 0);
    flags[3] = 1;
    flags[7] = 1;
    practice::RandomOrder order(flags);
    std::vector<int> seen(11, 0);
    for (int i = 0; i < 8; ++i) {
        const std::uint16_t k = order.Next();
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 10);
        ++seen[k];
    }
    EXPECT_EQ(order.Next(), 0);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(seen[k], (k == 3 || k == 7) ? 0 : 1) << k;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(flags[k], 1) << k;
}

TEST(RandomOrder, EachPositionIsEquallyLikelyFirst) {
    plat::SeedRandom(3);
    std::vector<int> first(5, 0);
    for (int i = 0; i < 4000; ++i) {
        std::vector<std::uint8_t> flags(5, 0);
        practice::RandomOrder order(flags);
        ++first[order.Next()];
    }
    EXPECT_EQ(first[0], 0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_GT(first[k], 850) << k;
        EXPECT_LT(first[k], 1150) << k;
    }
}

TEST_F(TestRunScenario, TheLongestListInRandomOrderNeverStalls) {
    // 65535 pairs, far beyond 5000: every question, the last ones included, is
    // found at once, and every position is asked.
    constexpr int kPairs = 65535;
    for (int i = 0; i < kPairs; ++i) {
        zt::AppendPair("n", "x");
    }
    for (int i = 0; i < kPairs; ++i) host.TypeAt(1000ull * (i + 1), "x\r");
    host.TypeAt(1000ull * (kPairs + 1), " ");
    Run(1, 1, 2);
    EXPECT_EQ(zt::ScreenText(36, 17, 40), "65535");
    EXPECT_EQ(zt::ScreenText(36, 18, 40), "65535");
    EXPECT_EQ(zt::ScreenText(36, 19, 38), "100");
    std::size_t asked = 0;
    for (std::size_t k = 1; k < options_.AskedFlags.size(); ++k) asked += options_.AskedFlags[k];
    EXPECT_EQ(asked, static_cast<std::size_t>(kPairs));
    EXPECT_EQ(Message(), "Karakteren du fekk vart: S");
}

}  // namespace
