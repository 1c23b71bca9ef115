#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/startup.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/cp_text.h"
#include "support/fresh_program.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

// What the pupil sees while the program waits for a key, read the main menu's way.
struct Seen : zt::Shot {
    explicit Seen(const zt::Shot& shot) : zt::Shot(shot) {}

    std::string Message() const { return Line(core::kMessageLine); }
    std::string Help() const { return Line(core::kHelpLine); }
    std::string Line(const core::ScreenLine& line) const { return Text(line.textColumn, line.row, line.lastColumn); }
    // The highlighted menu item, or 0 when the bar is not exactly on one.
    int BarItem() const {
        int found = 0;
        for (int item = 1; item <= core::kMenuItems; ++item) {
            const int row = core::MenuRow(static_cast<core::MenuItem>(item));
            bool bar = true, plain = true;
            for (int c = 30; c <= 54; ++c) {
                bar = bar && Attr(c, row) == scr::MakeAttr(14, 4);
                plain = plain && Attr(c, row) == scr::MakeAttr(9, 0);
            }
            if (bar && found == 0) {
                found = item;
            } else if (!plain) {
                return 0;
            }
        }
        return found;
    }
};

constexpr const char* kTitle = "ZEPO - Gloseprogrammet for DEG!         ";
const char* const kHelp[] = {
    "",
    "Skrive inn gloser",
    "Sjå, endre og slette gloser",
    "Endre opsjoner",
    "Test kunnskapane dine",
    "Skal du bli betre så må det ZEPOast",
    "Hent gloser frå disk",
    "Skrive gloser til disk",
    "Gå tilbake til DOS (C:\\>)",
};

using zt::PadCells;

class MainMenu : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        // The blanker shows the same screen thousands of times.
        recorder.Start(zt::ScreenRecorder::Presents::ChangesOnly);
        recorder.onRead = [this](std::size_t wait) {
            if (onWait) onWait(static_cast<int>(wait));
            if (leaveWhenDone && host.ScriptDone()) {
                // A pupil done with the script presses Esc until the program
                // asks whether to leave, and then J.
                const core::ScreenLine& line = core::kMessageLine;
                const std::string question = "Er du sikker(j/n)? ";
                const int answerColumn = line.textColumn + static_cast<int>(question.size());
                const bool asked = zt::ScreenText(line.textColumn, line.row, answerColumn - 1) == question &&
                                   plat::CursorColumn() == answerColumn && plat::CursorRow() == line.row;
                plat::PushKey(asked ? 'j' : 27);
            }
        };
        scr::InitScreen();
        app::Startup();
    }
    void TearDown() override {
        app::Shutdown();
        FreshProgram::TearDown();
    }

    // Types the keys one by one, five seconds apart, then leaves with Esc and
    // J; runs the loop to its end. seen[i] is the screen after i of the keys.
    void Run(const std::vector<std::string>& keys) {
        std::uint64_t at = host.ElapsedMs();
        for (const std::string& k : keys) host.TypeAt(at += 5000, k);
        host.TypeAt(at += 5000, kEsc);
        host.TypeAt(at += 5000, "j");
        app::MainMenuLoop();
        EXPECT_TRUE(host.ScriptDone());
        EXPECT_EQ(host.Starved(), 0);
        ASSERT_EQ(recorder.reads.size(), keys.size() + 2);
    }
    Seen After(std::size_t keys) const { return Seen(recorder.reads.at(keys)); }
    bool SawBlanked() const {
        for (const zt::Shot& shot : recorder.presents) {
            if (shot.Contains("Trykk ein tast for å gå tilbake")) return true;
        }
        return false;
    }

    void AddWords(int n) {
        for (int i = 0; i < n; ++i) {
            zt::AppendPair("hus", "house");
        }
    }

    bool leaveWhenDone = false;
    std::function<void(int)> onWait;  // called with the index of the wait
};

TEST_F(MainMenu, TheBarWrapsWithUpAndDownAndJumpsWithHomeAndEnd) {
    struct Step {
        std::string key;
        int item;
    };
    const std::vector<Step> steps = {
        {kUp, 8}, {kDown, 1}, {kDown, 2}, {kDown, 3}, {kEnd, 8}, {kDown, 1},
        {kEnd, 8}, {kEnd, 8}, {kUp, 7}, {kHome, 1}, {kHome, 1}, {kUp, 8},
    };
    std::vector<std::string> keys;
    for (const Step& s : steps) keys.push_back(s.key);
    Run(keys);
    EXPECT_EQ(After(0).BarItem(), 1);
    EXPECT_EQ(After(0).Help(), PadCells(kHelp[1], 42));
    EXPECT_FALSE(After(0).cursorVisible);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(After(i + 1).BarItem(), steps[i].item);
        EXPECT_EQ(After(i + 1).Help(), PadCells(kHelp[steps[i].item], 42));
        EXPECT_EQ(After(i + 1).Message(), kTitle);
    }
}

TEST_F(MainMenu, KeysAndItemsRunTheirCommands) {
    std::ofstream("ZEPO.DOC") << "Linje ein i dokumentet\r\n";
    std::string started;
    host.onRunProgram = [&](const std::string& path) {
        started = path;
        return plat::ProgramRun{true, 0, {}};
    };
    struct {
        std::vector<std::string> keys;
        int words;
        const char* shown;  // on a screen the command waits on, or its report
    } const cases[] = {
        {{kEnter}, 0, "Registrering av nye gloser"},
        {{Ext(plat::ScanF5)}, 0, "Registrering av nye gloser"},
        {{kDown, kEnter}, 1, "Editere gloser i minnet"},
        {{kF6}, 1, "Editere gloser i minnet"},
        {{kDown, kDown, kEnter}, 0, "SetUp"},
        {{kDown, kDown, kDown, kEnter}, 1, "Gloseprøve - opsjoner"},
        {{kF8}, 1, "Gloseprøve - opsjoner"},
        {{kEnd, kUp, kUp, kUp, kEnter}, 1, "Trykk Esc for å gå tilbake"},
        {{kF7}, 1, "Trykk Esc for å gå tilbake"},
        {{kEnd, kUp, kUp, kEnter}, 0, "ikkje funne!"},
        {{Ext(plat::ScanF3)}, 0, "ikkje funne!"},
        {{kEnd, kUp, kEnter}, 1, "Skrive gloser til disk"},
        {{kF2}, 1, "Skrive gloser til disk"},
        {{Ext(plat::ScanF1)}, 0, "Linje ein i dokumentet"},
        {{Ext(plat::ScanF9)}, 0, "Velkommen tilbake frå DOS!"},
        {{kF4}, 1, "Vil du virkeleg fjerne glosene(j/n)?"},
        {{kF10}, 0, "ZEPO er eit gloseprogram"},
    };
    leaveWhenDone = true;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shown);
        if (lst::WordList.current != nullptr) lst::ClearList(lst::WordList);
        lst::InitList(lst::WordList, lst::kWordNodeSize);
        core::WordCount = 0;
        AddWords(k.words);
        recorder.Clear();
        std::uint64_t at = host.ElapsedMs();
        for (const std::string& key : k.keys) host.TypeAt(at += 5000, key);
        app::MainMenuLoop();
        bool found = false;
        for (const zt::Shot& s : recorder.reads) found = found || s.Contains(k.shown);
        EXPECT_TRUE(found);
    }
    EXPECT_FALSE(started.empty());  // F9 started the command interpreter
}

TEST_F(MainMenu, OtherKeysChangeNothingAndLeaveTheReportStanding) {
    const std::vector<std::string> ignored = {
        Ext(plat::ScanPageUp), Ext(plat::ScanPageDown), Ext(plat::ScanLeft), Ext(plat::ScanRight),
        Ext(plat::ScanIns),    Ext(plat::ScanDel),      Ext(plat::ScanCtrlHome), "a", "Z", "7", " ",
        "\t",                 "\b",                   "\x91", "j", "n", "P", "H",
    };
    std::vector<std::string> keys = {kF4};  // a report to keep
    keys.insert(keys.end(), ignored.begin(), ignored.end());
    keys.push_back(kDown);
    Run(keys);
    EXPECT_EQ(After(1).Message(), PadCells("Ingen gloser registrert!", 40));
    for (std::size_t i = 2; i <= ignored.size() + 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(After(i).cells, After(1).cells);
    }
    // The next accepted key brings the title back.
    EXPECT_EQ(After(keys.size()).Message(), kTitle);
    EXPECT_EQ(After(keys.size()).BarItem(), 2);
}

TEST_F(MainMenu, CommandsThatNeedWordsRefuseWithoutThem) {
    struct {
        std::vector<std::string> keys;
        const char* report;
    } const cases[] = {
        {{kF4}, "Ingen gloser registrert!"},
        {{kF2}, "Ingen gloser registrert!"},
        {{kEnd, kUp, kEnter}, "Ingen gloser registrert!"},
        {{kF6}, "Du kan ikkje editere ingenting!"},
        {{kDown, kEnter}, "Du kan ikkje editere ingenting!"},
        {{kF8}, "Du må registrere gloser først!"},
        {{kDown, kDown, kDown, kEnter}, "Du må registrere gloser først!"},
        {{kF7}, "Du må registrere gloser fyrst!"},
        {{kEnd, kUp, kUp, kUp, kEnter}, "Du må registrere gloser fyrst!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.report);
        recorder.Clear();
        Run(k.keys);
        const Seen& s = After(k.keys.size());
        EXPECT_EQ(s.Message(), PadCells(k.report, 40));
        EXPECT_EQ(s.Attr(core::kMessageLine.textColumn, core::kMessageLine.row), 5);
        // A report flashes the label: the wait comes 100 ms after the key.
        EXPECT_EQ(s.atMs % 5000, 100u);
        // A refused function key leaves the bar where it was.
        EXPECT_EQ(s.BarItem(), After(k.keys.size() - 1).BarItem());
    }
}

TEST_F(MainMenu, AReportIsWrittenOnlyWhenItsFirstCharacterChanges) {
    // Refusals one after the other: two starting with the same letter, then the
    // same text again. The line keeps what it shows until the first letter
    // changes.
    Run({kF6, kF8, kF4, kF2, kDown});
    EXPECT_EQ(After(1).Message(), PadCells("Du kan ikkje editere ingenting!", 40));
    EXPECT_EQ(After(2).Message(), PadCells("Du kan ikkje editere ingenting!", 40));
    EXPECT_EQ(After(2).atMs % 5000, 0u);  // not written: no flash
    EXPECT_EQ(After(3).Message(), PadCells("Ingen gloser registrert!", 40));
    EXPECT_EQ(After(4).Message(), PadCells("Ingen gloser registrert!", 40));
    EXPECT_EQ(After(4).atMs % 5000, 0u);
    EXPECT_EQ(After(5).Message(), kTitle);
}

TEST_F(MainMenu, EscAsksAndNoReturnsToTheSameItem) {
    Run({kDown, kDown, kEsc, "n", kEnd, kEnter, kEsc, kDown});
    const Seen& asked = After(3);
    EXPECT_EQ(asked.Message(), PadCells("Er du sikker(j/n)?", 40));
    EXPECT_EQ(asked.Help(), PadCells("Trykk 'J' for å avslutte. 'N' går tilbake", 42));
    const core::ScreenLine& help = core::kHelpLine;
    EXPECT_EQ(asked.Attr(help.textColumn + 7, help.row), 14);  // J in the highlight colour
    EXPECT_EQ(asked.Attr(help.textColumn, help.row), 6);
    EXPECT_TRUE(asked.cursorVisible);
    // The answer is typed right behind the question.
    EXPECT_EQ(asked.cursorColumn, core::kMessageLine.textColumn + 19);
    EXPECT_EQ(asked.cursorRow, core::kMessageLine.row);

    const Seen& back = After(4);
    EXPECT_EQ(back.BarItem(), 3);
    EXPECT_EQ(back.Message(), kTitle);
    EXPECT_EQ(back.Help(), PadCells(kHelp[3], 42));
    EXPECT_FALSE(back.cursorVisible);

    // Enter on the last item asks the same; Esc to the question is a no.
    EXPECT_EQ(After(6).Message(), PadCells("Er du sikker(j/n)?", 40));
    EXPECT_EQ(After(7).Message(), kTitle);
    EXPECT_EQ(After(7).BarItem(), 8);
    EXPECT_EQ(After(8).BarItem(), 1);
    // J ended the loop: the question is the last thing on the line.
    EXPECT_EQ(Seen(zt::TakeShot(0)).Message(), PadCells("Er du sikker(j/n)? ", 40));
}

TEST_F(MainMenu, F4AnsweredYesRemovesEveryWord) {
    AddWords(3);
    core::SetLanguage("Tysk");
    core::SetComment("Veke 12");
    core::RefreshStatusPanel();
    const std::size_t heapBefore = plat::HeapBytesInUse();
    Run({kF4, "x", "J", kDown});

    const Seen& asked = After(1);
    EXPECT_EQ(asked.Message(), PadCells("Vil du virkeleg fjerne glosene(j/n)?", 40));
    EXPECT_EQ(asked.Help(), PadCells("Trykk 'J' for å fjerne glosene", 42));
    EXPECT_TRUE(asked.cursorVisible);
    EXPECT_EQ(asked.cursorColumn, 49);
    EXPECT_EQ(After(2).cells, asked.cells);  // x is no answer

    const Seen& done = After(3);
    EXPECT_EQ(done.Message(), PadCells("Glosene fjerna frå RAM!", 40));
    EXPECT_EQ(done.Text(20, 15, 23), "   0");
    EXPECT_EQ(done.Text(14, 17, 30), "Ingen kommentar  ");
    EXPECT_EQ(done.Text(10, 16, 14), "Tysk ");
    EXPECT_FALSE(done.cursorVisible);
    EXPECT_EQ(core::WordCount, 0);
    EXPECT_EQ(lst::WordList.current, nullptr);
    EXPECT_EQ(lst::WordList.nodeSize, 40);
    EXPECT_LT(plat::HeapBytesInUse(), heapBefore);
    EXPECT_EQ(core::Settings.ForeignLanguage, "Tysk");
    EXPECT_EQ(After(4).Message(), kTitle);
}

TEST_F(MainMenu, F4AnsweredNoKeepsTheWords) {
    AddWords(2);
    core::SetComment("Veke 12");
    core::RefreshStatusPanel();
    Run({kF4, "n", kF4, kEsc});
    EXPECT_EQ(After(2).Message(), PadCells("Operasjon avbroten!", 40));
    EXPECT_EQ(After(3).Message(), PadCells("Vil du virkeleg fjerne glosene(j/n)?", 40));
    // The message written before this question began with O as well, so the
    // line keeps the question.
    EXPECT_EQ(After(4).Message(), PadCells("Vil du virkeleg fjerne glosene(j/n)?", 40));
    EXPECT_EQ(After(4).Text(20, 15, 23), "   2");
    EXPECT_EQ(core::WordCount, 2);
    EXPECT_EQ(core::Settings.Comment, "Veke 12");
    FirstNode(lst::WordList);
    EXPECT_EQ(lst::WordText(lst::CurrentPair()->foreign), "house");
}

// DEMOFIL.ZPS / .ZPD with the pairs sol/sun and hav/sea.
void WriteDemoList() {
    auto field = [](const std::string& text, std::size_t size) {
        std::string f(1, static_cast<char>(text.size()));
        f += text;
        f.resize(size, '\0');
        return f;
    };
    std::ofstream("DEMOFIL.ZPS", std::ios::binary) << field("sol", 16) + field("sun", 16) + field("hav", 16) + field("sea", 16);
    std::ofstream("DEMOFIL.ZPD", std::ios::binary) << field("Naturen", 38) + field("Engelsk", 16);
}

// F3 over pairs typed in and not saved asks first; N keeps them, J loads.
TEST_F(MainMenu, F3OverUnsavedWordsAsksFirst) {
    WriteDemoList();
    const std::string kF3 = Ext(plat::ScanF3), kF5 = Ext(plat::ScanF5);
    Run({kF5, "hus\r", "house\r", kEsc, kF3, "x", "N", kF3, "J", kF3});
    const Seen& asked = After(5);
    EXPECT_EQ(asked.Message(), PadCells("Ulagra gloser går tapt! Hente(j/n)?", 40));
    EXPECT_EQ(asked.Help(), PadCells("Trykk 'J' for å henta glosene frå disk", 42));
    EXPECT_TRUE(asked.cursorVisible);
    EXPECT_EQ(After(6).cells, asked.cells);  // x is no answer
    const Seen& kept = After(7);
    EXPECT_EQ(kept.Message(), PadCells("Operasjon avbroten!", 40));
    EXPECT_EQ(kept.Text(20, 15, 23), "   1");
    EXPECT_FALSE(kept.cursorVisible);
    EXPECT_EQ(After(8).Message(), PadCells("Ulagra gloser går tapt! Hente(j/n)?", 40));
    const Seen& loaded = After(9);
    EXPECT_EQ(loaded.Message(), PadCells("DEMOFIL henta frå disk!", 40));
    EXPECT_EQ(loaded.Text(20, 15, 23), "   2");
    // Just loaded: the next F3 loads again at once.
    EXPECT_EQ(After(10).Message(), PadCells("DEMOFIL henta frå disk!", 40));
    EXPECT_EQ(core::WordCount, 2);
}

TEST_F(MainMenu, F3WithNothingUnsavedLoadsAtOnce) {
    WriteDemoList();
    AddWords(3);  // as loaded or saved: nothing new
    core::RefreshStatusPanel();
    Run({Ext(plat::ScanF3)});
    EXPECT_EQ(After(1).Message(), PadCells("DEMOFIL henta frå disk!", 40));
    EXPECT_EQ(core::WordCount, 2);
}

// Menu item 6 asks as F3 does; a list emptied by deleting asks nothing.
TEST_F(MainMenu, ItemSixAsksAsF3Does) {
    WriteDemoList();
    AddWords(1);
    core::UnsavedWords = true;
    Run({kDown, kDown, kDown, kDown, kDown, kEnter, "n"});
    EXPECT_EQ(After(6).Message(), PadCells("Ulagra gloser går tapt! Hente(j/n)?", 40));
    EXPECT_EQ(After(7).Message(), PadCells("Operasjon avbroten!", 40));
    EXPECT_EQ(core::WordCount, 1);
}

TEST_F(MainMenu, AnEmptiedListIsLoadedOverWithoutAQuestion) {
    WriteDemoList();
    AddWords(1);
    Run({Ext(plat::ScanF6), Ext(plat::ScanDel), Ext(plat::ScanF3)});
    EXPECT_TRUE(After(2).Contains("Ingen gloser igjen!"));
    EXPECT_EQ(After(3).Message(), PadCells("DEMOFIL henta frå disk!", 40));
}

TEST_F(MainMenu, AfterADirtyScreenTheMainScreenReturnsWithTheBarInPlace) {
    // The information window stands in for any command that draws over the
    // main screen: the test paints over it while the window waits for its key.
    onWait = [](int wait) {
        if (wait == 3) scr::FillRect(28, 2, 80, 22, scr::MakeAttr(15, 1), 'X');
    };
    Run({kDown, kDown, kF10, "a"});
    const Seen& info = After(3);
    EXPECT_EQ(info.Help(), PadCells("Trykk ein tast...", 42));
    const Seen& back = After(4);
    EXPECT_EQ(back.BarItem(), 3);
    EXPECT_EQ(back.Help(), PadCells(kHelp[3], 42));
    EXPECT_EQ(back.Message(), kTitle);
    EXPECT_EQ(back.Text(21, 14, 24), "1.3e");
    for (int r = 2; r <= 22; ++r) {
        for (int c = 28; c <= 80; ++c) {
            // The bar, the comment and the MessageLine are live fields.
            const bool live = (r == 8 && c >= 30 && c <= 54) || (r == 17 && c <= 50) || (r == 20 && c <= 51);
            if (live) continue;
            ASSERT_EQ(back.Char(c, r), core::MainScreenSave.Cells[plat::CellOffset(c, r)]) << c << "," << r;
            ASSERT_EQ(back.Attr(c, r), core::MainScreenSave.Cells[plat::CellOffset(c, r) + 1]) << c << "," << r;
        }
    }
}

TEST_F(MainMenu, TheKeyThatClosesTheInformationWindowIsNotAMenuKey) {
    // Of Down only its first byte closes the window; the scan code left
    // behind reads as a letter and is ignored.
    Run({kDown, kF10, kDown, kDown});
    EXPECT_EQ(After(3).BarItem(), 2);
    EXPECT_EQ(After(4).BarItem(), 3);
}

TEST_F(MainMenu, WithBlankingOnTheMenuWaitsThroughTheBlanker) {
    core::Settings.ScreenBlanking = true;
    // Two minutes and more without a key blank the screen; the key that wakes
    // it is dropped and the menu is back as it was.
    host.TypeAt(1000, kDown);
    host.TypeAt(200000, "w");
    host.TypeAt(201000, kDown);
    host.TypeAt(202000, kEsc);
    host.TypeAt(203000, "j");
    app::MainMenuLoop();
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_TRUE(SawBlanked());
    EXPECT_EQ(Seen(zt::TakeShot(0)).Message(), PadCells("Er du sikker(j/n)? ", 40));
    EXPECT_EQ(zt::AttrAt(30, 8), scr::MakeAttr(14, 4));  // the bar on item 3
    EXPECT_EQ(zt::AttrAt(30, 7), scr::MakeAttr(9, 0));
}

}  // namespace
