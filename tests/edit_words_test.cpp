/*
 * Drives the word editing window with scripted keys and compares the word list, the visible rows
 * and the coloured bar with what is expected. Fill builds numbered pairs, and Run queues the keys
 * and stays in the window until they close it. Listed then copies the list, while ExpectView and
 * Bar read the screen that the window leaves behind. List and screen are checked apart because a
 * wrong view could otherwise hide an edit of the wrong pair. The longest lists hold 65535 pairs,
 * to reach positions that do not fit in 8 bits or in a signed 16-bit number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "words/commands.h"
#include "app/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

std::string Times(int n, const std::string& key) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
}

// Bar finds the bar by this colour alone, so no other cell in the two column areas may use it.
constexpr scr::TextAttr kBar = scr::MakeAttr(14, 4);

struct Word {
    std::string norwegian, foreign;
    bool operator==(const Word&) const = default;
};

// Copies the texts, so a result stays valid after later edits and deletions. It follows the links
// and does not use WordCount, which lets the tests check the counter against the real length. The
// texts are in the program's code page; the tests here compare ASCII words, which are the same in
// both encodings.
std::vector<Word> Listed() {
    std::vector<Word> out;
    for (lst::Node* n = lst::WordList.first; n != nullptr; n = n->next) {
        const auto* pair = reinterpret_cast<const lst::WordPair*>(n->Payload());
        out.push_back({lst::WordText(pair->norwegian), lst::WordText(pair->foreign)});
    }
    return out;
}

// Takes blanks from the end only. The blank in front of a word stays, and ExpectView relies on it
// to check that the word starts one column inside its area.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class EditWords : public zt::StartedProgram {
protected:
    // Pairs n1/f1 .. nN/fN, in a list that has just been emptied.
    static void Fill(int count) {
        // Resets the counter but removes no nodes, so a test that fills more than once must call
        // ClearList first.
        core::WordCount = 0;
        for (int i = 1; i <= count; ++i) {
            zt::AppendPair("n" + std::to_string(i), "f" + std::to_string(i));
        }
    }

    // The keys must close the window themselves, with Esc or by deleting the only pair. A second
    // Run in the same test opens the window anew on the list as the first one left it, with the
    // bar on the first pair's Norwegian word.
    void Run(const std::string& keys) {
        host.Type(keys);
        core::MainScreenDirty = false;
        words::EditWordsInMemory();
        EXPECT_TRUE(core::MainScreenDirty);
        EXPECT_TRUE(host.ScriptDone());
        EXPECT_EQ(host.Starved(), 0);
    }

    // Where the bar stands: (row 1-8, column 1-2); checks it covers its 17 cells
    // and nothing else in the two column areas.
    static std::pair<int, int> Bar() {
        std::pair<int, int> found{0, 0};
        int cells = 0;
        for (int row = 7; row <= 14; ++row) {
            for (int c = 30; c <= 67; ++c) {
                // Columns 47-50 lie between the two areas and are not examined.
                if (c > 46 && c < 51) continue;
                if (zt::AttrAt(c, row) == kBar) {
                    ++cells;
                    // Rows count from the top of the view: a bar on screen row 9 in columns 51-67
                    // gives (3, 2). With no bar at all the result stays (0, 0).
                    found = {row - 6, c < 50 ? 1 : 2};
                }
            }
        }
        EXPECT_EQ(cells, 17);
        if (found.first != 0) {
            const int left = found.second == 1 ? 30 : 51;
            // With the total known to be 17, finding the bar colour in all 17 cells of one area's
            // row rules out a stray cell elsewhere in the areas.
            for (int c = left; c < left + 17; ++c) EXPECT_EQ(zt::AttrAt(c, found.first + 6), kBar) << c;
        }
        return found;
    }

    // The rows show list positions top, top + 1, ... and nothing below the last.
    static void ExpectView(int top) {
        const std::vector<Word> list = Listed();
        for (int row = 7; row <= 14; ++row) {
            // Positions count from 1, hence the - 1 when indexing. With top 12 and 19 pairs, row 7
            // shows position 12 and row 14 shows position 19, the last.
            const std::size_t position = static_cast<std::size_t>(top + row - 7);
            const std::string norwegian = Trimmed(zt::ScreenText(30, row, 46));
            const std::string foreign = Trimmed(zt::ScreenText(51, row, 67));
            if (position <= list.size()) {
                // Needs non-empty words in the view: a row with an empty word would be trimmed to
                // nothing and not match the single blank expected here.
                EXPECT_EQ(norwegian, " " + list[position - 1].norwegian) << "row " << row;
                EXPECT_EQ(foreign, " " + list[position - 1].foreign) << "row " << row;
            } else {
                EXPECT_EQ(norwegian, "") << "row " << row;
                EXPECT_EQ(foreign, "") << "row " << row;
            }
        }
    }
};

// One script and the state it must lead to. The keys leave out the closing Esc, which the loop
// adds.
struct MoveCase {
    const char* what;
    int count;
    std::string keys;
    int wantTop;  // list position shown on row 7
    int wantBarRow;
    int wantColumn;
    const char* gone;  // the Norwegian word of the deleted pair, if any
};

TEST_F(EditWords, MovingScrollingAndDeleting) {
    // A view of eight rows over 20 pairs can start no later than position 13. In "Del on the last
    // pair of a full view", 7 Downs bring the bar to row 8 and 12 more scroll to top 13; deleting
    // n20 leaves 19 pairs, so the view slides back to top 12 and the bar stays on row 8, now on
    // n19. Three Page Downs go from top 1 to 9, then to 13 instead of 17, and the third moves only
    // the bar, to row 8.
    const std::vector<MoveCase> cases = {
        {"starts on the first Norwegian word", 20, "", 1, 1, 1, nullptr},
        {"eight pairs fill the view; Down on the last does nothing", 8, Times(8, kDown), 1, 8, 1, nullptr},
        {"fewer than eight pairs", 3, Times(5, kDown), 1, 3, 1, nullptr},
        {"Down on row 8 scrolls by one", 9, Times(8, kDown), 2, 8, 1, nullptr},
        {"Up on row 1 scrolls back", 9, Times(8, kDown) + Times(8, kUp), 1, 1, 1, nullptr},
        {"Up on the first pair does nothing", 9, kUp, 1, 1, 1, nullptr},
        {"Left on the first Norwegian word", 9, kLeft, 1, 1, 2, nullptr},
        {"Right then Left stays on the pair", 9, kDown + kRight + kLeft, 1, 2, 1, nullptr},
        {"Right on a foreign word goes to the next pair", 9, kRight + kRight, 1, 2, 1, nullptr},
        {"Left on a Norwegian word goes to the previous pair", 9, kDown + kLeft, 1, 1, 2, nullptr},
        {"Right on the last foreign word stays on the pair", 3, Times(2, kDown) + kRight + kRight, 1, 3, 1, nullptr},
        {"Right on row 8 scrolls", 9, Times(7, kDown) + kRight + kRight, 2, 8, 1, nullptr},
        {"Left on row 1 scrolls back", 9, Times(8, kDown) + Times(7, kUp) + kLeft, 1, 1, 2, nullptr},
        {"other keys are ignored", 20, kPageDown + kEnd + kHome + "x\t", 1, 1, 1, nullptr},
        {"Del in the middle of a full view", 20, Times(2, kDown) + kDel, 1, 3, 1, "n3"},
        {"Del on the last pair of a full view", 20, Times(19, kDown) + kDel, 12, 8, 1, "n20"},
        {"Del in the foreign column deletes the pair", 20, kRight + kDel, 1, 1, 2, "n1"},
        {"Del on the last of a short list", 3, Times(2, kDown) + kDel, 1, 2, 1, "n3"},
        {"Del when exactly eight pairs", 8, Times(7, kDown) + kDel, 1, 7, 1, "n8"},
        {"Del at the top of a view ending with the last pair", 9, Times(8, kDown) + Times(7, kUp) + kDel, 1, 1, 1,
         "n2"},
        {"moving after a delete", 20, Times(2, kDown) + kDel + Times(6, kDown), 2, 8, 1, "n3"},
        {"keys without a use here are ignored", 20, Ext(plat::ScanIns) + Ext(plat::ScanF1) + "x\t", 1, 1, 1, nullptr},
        // Paging: the view moves by eight pairs, the bar keeps its row and column.
        {"Page Down moves the view by eight", 20, Times(2, kDown) + kPageDown, 9, 3, 1, nullptr},
        {"Page Down stops at the last full view", 20, kPageDown + kPageDown, 13, 1, 1, nullptr},
        {"Page Down at the end goes to the last pair", 20, Times(3, kPageDown), 13, 8, 1, nullptr},
        {"Page Down in the foreign column", 20, kRight + kPageDown, 9, 1, 2, nullptr},
        {"Page Down in a short list goes to its last pair", 5, kPageDown, 1, 5, 1, nullptr},
        {"Page Up moves back by eight", 20, kEnd + kPageUp, 5, 8, 1, nullptr},
        {"Page Up stops at the first pair's view", 20, kEnd + kPageUp + kPageUp, 1, 8, 1, nullptr},
        {"Page Up at the top goes to the first pair", 20, Times(3, kDown) + kPageUp, 1, 1, 1, nullptr},
        {"End shows the last pair with the bar on it", 20, kEnd, 13, 8, 1, nullptr},
        {"End keeps the column", 20, kRight + kEnd, 13, 8, 2, nullptr},
        {"End in a short list", 3, kEnd, 1, 3, 1, nullptr},
        {"Home from the end keeps the column", 20, kEnd + kRight + kHome, 1, 1, 2, nullptr},
        {"Home inside the first view", 20, Times(4, kDown) + kHome, 1, 1, 1, nullptr},
        {"Up after End scrolls as before", 20, kEnd + Times(8, kUp), 12, 1, 1, nullptr},
        {"Del after End", 20, kEnd + kDel, 12, 8, 1, "n20"},
        {"Del after Page Down", 20, Times(2, kDown) + kPageDown + kDel, 9, 3, 1, "n11"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own list, since the one before may have deleted a pair or had
        // another length.
        lst::ClearList(lst::WordList);
        Fill(c.count);
        Run(c.keys + kEsc);
        const int left = c.count - (c.gone != nullptr ? 1 : 0);
        EXPECT_EQ(core::WordCount, left);
        ASSERT_EQ(Listed().size(), static_cast<std::size_t>(left));
        if (c.gone != nullptr) {
            const auto list = Listed();
            // Compares whole words, so a deleted n2 is not confused with n20.
            EXPECT_TRUE(std::none_of(list.begin(), list.end(), [&](const Word& w) { return w.norwegian == c.gone; }));
        }
        ExpectView(c.wantTop);
        EXPECT_EQ(Bar(), std::make_pair(c.wantBarRow, c.wantColumn));
    }
}

TEST_F(EditWords, WindowTextsAndColours) {
    Fill(2);
    Run(kEsc);
    EXPECT_EQ(zt::ScreenText(57, 5, 63), "Engelsk");
    EXPECT_EQ(zt::AttrAt(57, 5), 2);
    // Row 8 holds the second pair, which the bar does not cover, so its cells show the plain
    // colour of the words.
    EXPECT_EQ(zt::ScreenText(31, 8, 32), "n2");
    EXPECT_EQ(zt::AttrAt(31, 8), 3);
    EXPECT_EQ(zt::ScreenText(52, 8, 53), "f2");
    EXPECT_EQ(zt::AttrAt(52, 8), 3);
    EXPECT_EQ(Bar(), std::make_pair(1, 1));
}

// A move of the bar inside the view touches only the rows it leaves and
// enters, so the terminal compares those alone; the first key after the
// window opens recolours both areas whole.
TEST_F(EditWords, ABarMoveTouchesOnlyTheBarsRows) {
    Fill(20);
    std::vector<plat::RowMask> touched;
    // The hook collects the rows changed since the previous present and skips presents that
    // changed nothing, so the list holds one mask for each real change.
    host.onPresent = [&] {
        if (const plat::RowMask rows = plat::TakeTouchedRows(); rows != 0) touched.push_back(rows);
    };
    // A key a second, so that the window presents before each one.
    std::uint64_t at = 1000;
    for (const std::string& key : {kDown, kDown, kRight, kUp, kEsc}) host.TypeAt(at += 1000, key);
    words::EditWordsInMemory();
    // The hook refers to a local vector and must not outlive this test.
    host.onPresent = nullptr;
    auto rows = [](std::initializer_list<int> screenRows) {
        plat::RowMask m = 0;
        // Bit 0 stands for screen row 1, so rows 8 and 9 give 128 + 256 = 384.
        for (int r : screenRows) m |= plat::RowMask{1} << (r - 1);
        return m;
    };
    ASSERT_GE(touched.size(), 3u);
    const std::vector<plat::RowMask> last(touched.end() - 3, touched.end());
    // The second Down goes from screen row 8 to 9, Right stays on row 9, and Up goes back to row
    // 8. The masks before these three are left out because the opening and the first key touch
    // more, and Esc must add none after them.
    EXPECT_EQ(last, (std::vector<plat::RowMask>{rows({8, 9}), rows({9}), rows({8, 9})}));
    EXPECT_EQ(Bar(), std::make_pair(2, 2));
}

// Enter opens the cell under the bar, and a letter typed first replaces the old word: "hytte" is
// stored, not "n2hytte". Pressing End first keeps the old text, so two backspaces are needed to
// empty n2. In the Esc case the first Esc ends only the edit, and the one added by the loop closes
// the window.
TEST_F(EditWords, EditingCells) {
    struct {
        const char* what;
        std::string keys;
        std::vector<Word> want;
        std::string row8Norwegian;  // columns 31-45 afterwards
        std::string row8Foreign;    // columns 52-66
    } const cases[] = {
        {"Norwegian word", kDown + "\rhytte\r", {{"n1", "f1"}, {"hytte", "f2"}}, "hytte", "f2"},
        {"foreign word", kDown + kRight + "\rcabin\r", {{"n1", "f1"}, {"n2", "cabin"}}, "n2", "cabin"},
        {"an empty word keeps the pair", kDown + "\r" + kEnd + "\b\b\r", {{"n1", "f1"}, {"", "f2"}}, "", "f2"},
        {"Esc keeps the word and wipes what was typed", kDown + "\rabcdefgh\x1b", {{"n1", "f1"}, {"n2", "f2"}}, "n2",
         "f2"},
        {"blanks are trimmed on screen too", kDown + "\r  to\r", {{"n1", "f1"}, {"to", "f2"}}, "to", "f2"},
        {"two edits in a row", kDown + "\rx\r" + kRight + "\ry\r", {{"n1", "f1"}, {"x", "y"}}, "x", "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lst::ClearList(lst::WordList);
        Fill(2);
        Run(c.keys + kEsc);
        EXPECT_EQ(Listed(), c.want);
        EXPECT_EQ(core::WordCount, 2);
        EXPECT_EQ(zt::ScreenText(31, 8, 45), c.row8Norwegian + std::string(15 - c.row8Norwegian.size(), ' '));
        EXPECT_EQ(zt::ScreenText(52, 8, 66), c.row8Foreign + std::string(15 - c.row8Foreign.size(), ' '));
        // Only the row is the same for all cases; the column depends on whether the script moved
        // to the foreign word.
        EXPECT_EQ(Bar().first, 2);
    }
}

TEST_F(EditWords, DeletingTheOnlyPairClosesTheWindow) {
    Fill(1);
    Run(kDel);  // no Esc: the window closes by itself
    EXPECT_EQ(core::WordCount, 0);
    EXPECT_EQ(lst::WordList.first, nullptr);
    EXPECT_EQ(cp865::ToUtf8(core::MessageText), "Ingen gloser igjen!");
}

// Beyond 255 and 65 535 / 2 pairs the view must still find the right pair.
TEST_F(EditWords, TheLastPairOfTheLongestListCanBeEditedAndDeleted) {
    Fill(65535);
    // The window starts on pair 1, so 65534 Downs reach pair 65535. It stands on row 8, which
    // makes the top 65535 - 7 = 65528.
    Run(Times(65534, kDown) + kRight + "\rsiste\r" + kEsc);
    std::vector<Word> list = Listed();
    ASSERT_EQ(list.size(), 65535u);
    EXPECT_EQ(list[65534], (Word{"n65535", "siste"}));
    EXPECT_EQ(list[65534 - 256], (Word{"n65279", "f65279"}));
    // 65534 % 256 is 254, the index an 8-bit position would give. That pair and the one 256 places
    // before the last must be unchanged.
    EXPECT_EQ(list[65534 % 256], (Word{"n255", "f255"}));
    ExpectView(65528);
    EXPECT_EQ(Bar(), std::make_pair(8, 2));

    // Up leaves the bar on pair 65534, which Del removes, so the pair with siste moves to index
    // 65533. With 65534 pairs left the last full view starts at 65527, and row 7 then shows pair
    // 65533.
    Run(Times(65534, kDown) + kUp + kDel + kEsc);
    list = Listed();
    ASSERT_EQ(list.size(), 65534u);
    EXPECT_EQ(core::WordCount, 65534);
    EXPECT_EQ(list[65532], (Word{"n65533", "f65533"}));
    EXPECT_EQ(list[65533], (Word{"n65535", "siste"}));
    ExpectView(65527);
    EXPECT_EQ(Bar(), std::make_pair(7, 1));  // the view moved back; the bar kept its row
}

// The far end of the longest list is a few keys away, and editing there
// changes the right pair.
TEST_F(EditWords, PagingReachesEveryPartOfTheLongestList) {
    Fill(65535);
    Run(kEnd + kRight + "\rsiste\r" + kEsc);
    std::vector<Word> list = Listed();
    EXPECT_EQ(list[65534], (Word{"n65535", "siste"}));
    ExpectView(65528);
    EXPECT_EQ(Bar(), std::make_pair(8, 2));

    // The tops go 65528, 65520, 65512, 65504. After Up the bar is on row 7, position 65510, which
    // is index 65509.
    Run(kEnd + Times(3, kPageUp) + kUp + "\rz\r" + kEsc);  // pairs 65504-65511 shown, bar on 65511, then up
    list = Listed();
    EXPECT_EQ(list[65509].norwegian, "z");
    ExpectView(65504);
    EXPECT_EQ(Bar(), std::make_pair(7, 1));

    // Home returns to top 1, two Page Downs give 9 and 17, and Down puts the bar on position 18,
    // which is index 17.
    Run(kEnd + kHome + Times(2, kPageDown) + kDown + "\ra\r" + kEsc);
    list = Listed();
    EXPECT_EQ(list[17].norwegian, "a");
    ExpectView(17);
    EXPECT_EQ(Bar(), std::make_pair(2, 1));
}

TEST_F(EditWords, PairsBeyond255AreReachedOneByOne) {
    Fill(300);
    // 299 Downs end at top 293 with the bar on row 8. Of the 291 Ups, 7 bring the bar to row 1 and
    // 284 scroll the view to top 9, so the second edit hits pair 9. Index 299 cut to 8 bits would
    // be 43, so n44 must be unchanged.
    Run(Times(299, kDown) + "\rtrehundre\r" + Times(291, kUp) + "\rni\r" + kEsc);
    const std::vector<Word> list = Listed();
    EXPECT_EQ(list[299].norwegian, "trehundre");
    EXPECT_EQ(list[8].norwegian, "ni");
    EXPECT_EQ(list[299 - 256].norwegian, "n44");
    ExpectView(9);
}

}  // namespace
