/*
 * Drives the command for entering word pairs with scripted keys and checks the stored list, the
 * word count, the closing message and the screen. Run types the keys, lets the command go until
 * Esc and expects the script to be used up. Meanwhile the recorder's hook notes each longer wait
 * in pauses, and through onPause a test can change the conditions in the middle of the command.
 * List, count, settings and heap budget are global, so the fixture starts the program up and shuts
 * it down around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "words/commands.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/word_limit.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/heap.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// What row 11 of the window showed whenever the program waited for a while.
struct Pause {
    unsigned ms;
    std::string row11;  // columns 30-78, UTF-8
    std::uint8_t attr;  // of column 30
};

// Pairs in list order, in UTF-8.
Pairs ListedPairs() {
    Pairs out;
    lst::NodeList& list = lst::WordList;
    if (list.first == nullptr) return out;
    // Follows the next links itself and does not move the list's own position, so looking at the
    // list leaves it as the command left it.
    for (lst::Node* n = list.first; n != nullptr; n = n->next) {
        const auto* pair = reinterpret_cast<const lst::WordPair*>(n->Payload());
        out.emplace_back(cp865::ToUtf8(lst::WordText(pair->norwegian)), cp865::ToUtf8(lst::WordText(pair->foreign)));
    }
    return out;
}

// Counts the nodes themselves, so that the result can be held against WordCount: a refused pair
// must raise neither.
std::size_t NodeCount() {
    std::size_t n = 0;
    for (lst::Node* node = lst::WordList.first; node != nullptr; node = node->next) ++n;
    return n;
}

class RegisterWords : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        recorder.Start();
        recorder.onWait = [this](const zt::Wait& wait) {
            if (wait.ms < 100) return;  // the error tone waits 1 ms at a time
            // Read from the screen as it was during the wait, since the message may be wiped
            // before the command returns. The trailing blanks are cut so that texts of different
            // lengths compare directly.
            std::string text = wait.screen.Text(30, 11, 78);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            pauses.push_back({wait.ms, text, wait.screen.Attr(30, 11)});
            // Called after the entry is stored, so a callback can read the present pause from
            // pauses.back().
            if (onPause) onPause();  // lets a test act at that moment
        };
        scr::InitScreen();
        app::Startup();
    }
    void TearDown() override {
        // The budget is put back first, so that Shutdown does not run under the small one a test
        // may have set.
        plat::SetHeapBudget(plat::kDefaultHeapBudget);
        app::Shutdown();
        FreshProgram::TearDown();
    }
    // Tests that need keys at a certain time queue them on the host beforehand and then pass an
    // empty string. Each script has to bring its own Esc, which is what ends the command.
    void Run(const std::string& keys) {
        host.Type(keys);
        words::RegisterNewWords();
        EXPECT_TRUE(host.ScriptDone());
        EXPECT_EQ(host.Starved(), 0);
    }
    std::string Message() const { return cp865::ToUtf8(core::MessageText); }

    std::vector<Pause> pauses;
    std::function<void()> onPause;
};

// The keys follow the order of the prompts, so with norwegianFirst false the foreign word is typed
// first; want still has the Norwegian word first.
struct RegisterCase {
    const char* what;
    bool norwegianFirst;
    std::string keys;
    Pairs want;
    const char* message;
};

TEST_F(RegisterWords, Journeys) {
    // Enter in the upper prompt leads to the lower one, and Enter there stores the pair if neither
    // word is empty. In the case of a missing word, hus and two Enters give the warning; the upper
    // prompt returns with hus in it, the third Enter accepts it, and house completes the pair.
    const std::vector<RegisterCase> cases = {
        {"Esc at once", true, "\x1b", {}, "Ingen nye gloser registrert!"},
        {"one pair", true, "hus\rhouse\r\x1b", {{"hus", "house"}}, "1 ny glose registrert!"},
        {"two pairs", true, "hus\rhouse\rbil\rcar\r\x1b", {{"hus", "house"}, {"bil", "car"}}, "2 nye gloser registrert!"},
        {"foreign first", false, "house\rhus\r\x1b", {{"hus", "house"}}, "1 ny glose registrert!"},
        {"Esc with both words typed", true, "hus\rhouse\x1b", {}, "Ingen nye gloser registrert!"},
        {"Esc in the upper prompt drops the pair", true, "hus\rhouse" + kUp + "\x1b", {}, "Ingen nye gloser registrert!"},
        {"a missing word keeps the other and starts over", true, "hus\r\r\rhouse\r\x1b", {{"hus", "house"}},
         "1 ny glose registrert!"},
        {"an empty upper word is found only at the lower prompt", true, "\rhouse\rhus\r\r\x1b", {{"hus", "house"}},
         "1 ny glose registrert!"},
        {"blanks only count as empty", true, "hus\r   \r\rhouse\r\x1b", {{"hus", "house"}}, "1 ny glose registrert!"},
        {"Up in the upper prompt edits it again", true, "hus" + kUp + kEnd + "e\rhouse\r\x1b", {{"huse", "house"}},
         "1 ny glose registrert!"},
        {"Down, Up and Down in the lower prompt", true,
         "hus" + kDown + "house" + kDown + kEnd + "s" + kUp + kEnd + "e\r\r\x1b", {{"huse", "houses"}},
         "1 ny glose registrert!"},
        {"words are trimmed", true, "  ein bil \r car\r\x1b", {{"ein bil", "car"}}, "1 ny glose registrert!"},
        {"code page letters", true, "bl\x86\rblue\r\x1b", {{"blå", "blue"}}, "1 ny glose registrert!"},
    };
    for (const RegisterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one running program, so what the last one left in the list, the count
        // and the settings has to be cleared by hand.
        lst::ClearList(lst::WordList);
        core::WordCount = 0;
        core::Settings.EntryOrder = c.norwegianFirst;
        // Cleared here so that the check after Run proves that the command set it, even when Esc
        // came at once.
        core::MainScreenDirty = false;
        Run(c.keys);
        EXPECT_EQ(ListedPairs(), c.want);
        EXPECT_EQ(core::WordCount, c.want.size());
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(core::MainScreenDirty);
        EXPECT_FALSE(plat::CursorVisible());
    }
}

TEST_F(RegisterWords, TwelvePairsAreAppendedBehindALoadedList) {
    zt::AppendPair("eple", "apple");
    zt::AppendPair("pære"_cp.view(), "pear");
    lst::FirstNode(lst::WordList);  // the command must not append behind the cursor
    std::string keys;
    Pairs want = {{"eple", "apple"}, {"p\xc3\xa6re", "pear"}};
    for (int i = 1; i <= 12; ++i) {
        keys += "n" + std::to_string(i) + "\rf" + std::to_string(i) + "\r";
        want.emplace_back("n" + std::to_string(i), "f" + std::to_string(i));
    }
    Run(keys + "\x1b");
    EXPECT_EQ(ListedPairs(), want);
    EXPECT_EQ(core::WordCount, 14);
    // The message counts the twelve pairs of this call, while WordCount includes the two that were
    // there before.
    EXPECT_EQ(Message(), "12 nye gloser registrert!");
    EXPECT_EQ(zt::ScreenText(20, 15, 23), "  14");  // ShowWordCount after the last pair
}

TEST_F(RegisterWords, PromptsAndFields) {
    core::SetLanguage("Engelsk");
    Run("hus\rhouse" + kUp + "\x1b");
    // Esc in the upper prompt of the first pair: both prompts are still there.
    EXPECT_EQ(zt::ScreenText(30, 7, 62), "Skriv inn glosa på Norsk:        ");
    EXPECT_EQ(zt::AttrAt(30, 7), 3);
    EXPECT_EQ(zt::ScreenText(30, 9, 57), "Skriv inn glosa på Engelsk: ");
    // The field's 16 cells are columns 63 to 78, directly after the 33 columns of the prompt area.
    EXPECT_EQ(zt::ScreenText(63, 7, 78), "hus             ");
    EXPECT_EQ(zt::AttrAt(63, 7), 2);
    EXPECT_EQ(zt::ScreenText(63, 9, 68), "house ");
    EXPECT_EQ(zt::AttrAt(63, 9), 2);
}

TEST_F(RegisterWords, FieldCoversTheEndOfALongPrompt) {
    core::Settings.EntryOrder = false;
    // The name has 15 letters and signs and follows 19 characters of prompt, so from column 30 the
    // text reaches column 63. The x falls under the first cell of the field, which is why the
    // prompt ends in Engelsk below. With EntryOrder false the foreign prompt is the upper one.
    core::SetLanguage("Fransk-Engelskx");
    Run("\x1b");
    EXPECT_EQ(zt::ScreenText(30, 7, 62), "Skriv inn glosa på Fransk-Engelsk");
    EXPECT_EQ(zt::ScreenText(63, 7, 78), std::string(16, ' '));  // the field's 16 cells
    EXPECT_EQ(zt::AttrAt(63, 7), 2);
    EXPECT_EQ(zt::ScreenText(30, 9, 62), std::string(33, ' '));  // the lower prompt was never shown
}

TEST_F(RegisterWords, MessagesAndTheirPauses) {
    // Typed by hand: the Esc comes well after the stored pair's pause.
    host.Type("hus\r\rhus\rhouse\r");
    // The two pauses take 1400 ms together. An Esc queued with the other keys would be waiting
    // input when the pair is stored, and the second pause would be skipped.
    host.TypeAt(5000, kEsc);
    Run("");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].ms, 1000u);
    EXPECT_EQ(pauses[0].row11, "Du må skrive inn ei glose begge plassar!");
    EXPECT_EQ(pauses[0].attr, 2);
    EXPECT_EQ(pauses[1].ms, 400u);
    EXPECT_EQ(pauses[1].row11, "Glose registrert!");
    EXPECT_EQ(pauses[1].attr, 5);
    // The warning is wiped after its second and the next pair starts on a clean area.
    EXPECT_EQ(zt::ScreenText(29, 11, 78), std::string(50, ' '));
    EXPECT_EQ(zt::ScreenText(30, 9, 78), std::string(49, ' '));
    EXPECT_EQ(zt::ScreenText(20, 15, 23), "   1");
}

// A paste of many pairs goes on without the pause after each stored pair; the
// pause comes once, after the last pair, when the pasted input has run dry.
TEST_F(RegisterWords, APasteOfPairsSkipsThePausesWhileInputWaits) {
    std::string paste;
    Pairs want;
    for (int i = 0; i < 200; ++i) {
        const std::string n = "ord" + std::to_string(i);
        const std::string f = "word" + std::to_string(i);
        paste += n + "\r" + f + "\r";
        want.emplace_back(n, f);
    }
    host.Type(paste);
    // Sent long after the paste: in the same string it would still be waiting behind the last
    // pair, and that pause would be skipped too.
    host.TypeAt(60000, kEsc);
    Run("");
    EXPECT_EQ(ListedPairs(), want);
    EXPECT_EQ(Message(), "200 nye gloser registrert!");
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0].ms, 400u);
    EXPECT_EQ(pauses[0].row11, "Glose registrert!");
}

TEST_F(RegisterWords, NoNodeLeftRefusesThePairAndTheCommandGoesOn) {
    zt::AppendPair("eple", "apple");
    // Room for the reserve and a little more: the next node is refused.
    plat::SetHeapBudget(plat::HeapBytesInUse() + 10000);
    bool raised = false;
    onPause = [&] {
        // With position 0, rfind only tests whether the text begins with the warning. The wait
        // falls between the refusal and the next prompt, so memory given back here is there for
        // the second attempt.
        if (!raised && pauses.back().row11.rfind("Ikkje meir minne", 0) == 0) {
            plat::SetHeapBudget(plat::kDefaultHeapBudget);  // memory is back for the retry
            raised = true;
        }
    };
    // The first two Enters end in the refusal; the other two accept the words still standing in
    // the prompts and so try the same pair again.
    host.Type("hus\rhouse\r\r\r");
    host.TypeAt(10000, kEsc);  // by hand, after the stored pair's pause
    Run("");
    ASSERT_TRUE(raised);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].row11, "Ikkje meir minne: glosa vart ikkje lagra!");
    EXPECT_EQ(pauses[1].row11, "Glose registrert!");
    // The refused pair was kept in the prompts and stored by the retry.
    EXPECT_EQ(ListedPairs(), (Pairs{{"eple", "apple"}, {"hus", "house"}}));
    // One count is kept by the program and the other taken from the nodes, so a refused pair that
    // had been counted would show.
    EXPECT_EQ(core::WordCount, NodeCount());
    EXPECT_EQ(Message(), "1 ny glose registrert!");
}

TEST_F(RegisterWords, ExhaustedHeapStoresNothing) {
    plat::SetHeapBudget(plat::HeapBytesInUse() + 10000);
    // The budget stays low this time, so the second pair is refused like the first, and Esc still
    // ends the command normally.
    Run("hus\rhouse\rbil\rcar\r\x1b");
    EXPECT_EQ(core::WordCount, 0);
    EXPECT_EQ(NodeCount(), 0u);
    EXPECT_EQ(zt::ScreenText(30, 11, 70), "Ikkje meir minne: glosa vart ikkje lagra!");
    EXPECT_EQ(Message(), "Ingen nye gloser registrert!");
}

TEST_F(RegisterWords, FullListRefusesThePair) {
    // Fills the list with real nodes up to the limit, so that both the count and the nodes can be
    // checked after one more pair is tried.
    for (int i = 0; i < core::kMaxWordCount; ++i) zt::AppendPair("a", "b");
    ASSERT_EQ(core::WordCount, 65535);
    Run("hus\rhouse\r\x1b");
    EXPECT_EQ(core::WordCount, 65535);
    EXPECT_EQ(NodeCount(), 65535u);
    // Esc is already queued here and the pause still takes place: waiting input cuts the pause
    // after a stored pair, not the one after this refusal.
    ASSERT_FALSE(pauses.empty());
    EXPECT_EQ(pauses[0].row11, cp865::ToUtf8(core::kWordListFullText.str()));
    EXPECT_EQ(pauses[0].attr, 12);
    EXPECT_EQ(Message(), "Ingen nye gloser registrert!");
}

}  // namespace
