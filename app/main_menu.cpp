/*
 * Runs the main menu: a loop that reads one key, runs its action from kMenuKeys and keeps the bar,
 * the help line and the message line in step. Actions talk to the loop through shared state:
 * g_item is where the bar stands, g_quit asks to leave, and core::MainScreenDirty asks for a
 * repaint. Commands started by Enter or most function keys go through RunMenuItem, which turns
 * away those that need words when there are none. A command leaves its report with SetMessage, and
 * the loop deals with it on the next pass.
 */
#include "app/main_menu.h"

#include <string>

#include "core/command_key.h"
#include "words/commands.h"
#include "practice/commands.h"
#include "files/commands.h"
#include "extras/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "screen/image_catalogue.h"
#include "screen/images.h"
#include "screen/keys.h"
#include "screen/primitives.h"

namespace app {

namespace {
using core::MenuItem;

// The bar: 25 cells from column 30 of the item's row.
constexpr int kBarColumn = 30;
constexpr int kBarWidth = 25;
constexpr scr::TextAttr kBarAttr = scr::MakeAttr(14, 4);
constexpr scr::TextAttr kItemAttr = scr::MakeAttr(9, 0);

constexpr auto kNoWordsText = "Ingen gloser registrert!"_cp;
constexpr auto kCancelledText = "Operasjon avbroten!"_cp;
constexpr auto kLeaveQuestion = "Er du sikker(j/n)? "_cp;

// Loop state; it lives in the module so that RunMenuItem, MoveMenuBar and the
// key actions, called from the loop, reach it.
MenuItem g_item = MenuItem::Register;
bool g_quit = false;
// The first character of MessageText as it was when the MessageLine was last
// brought up to date: a report is written when its first character differs.
std::uint8_t g_remembered = 0;

// An empty text counts as 0, so it differs from a text that starts with any other code.
std::uint8_t FirstCharOf(const std::string& text) {
    return text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
}

// ItemAbove and ItemBelow step by adding or subtracting one, so the MenuItem values from Register
// to Leave must follow each other without gaps, in the order of the menu.
constexpr MenuItem kFirstItem = MenuItem::Register;
constexpr MenuItem kLastItem = MenuItem::Leave;

// Wraps round: Up on the first item goes to the last, and ItemBelow does the reverse.
MenuItem ItemAbove(MenuItem item) {
    return item == kFirstItem ? kLastItem : static_cast<MenuItem>(static_cast<std::uint8_t>(item) - 1);
}
MenuItem ItemBelow(MenuItem item) {
    return item == kLastItem ? kFirstItem : static_cast<MenuItem>(static_cast<std::uint8_t>(item) + 1);
}

// These are the keys whose entries in kMenuKeys change g_item. A new key that moves the bar must
// be added here too, or the loop will not redraw the bar after it.
bool IsBarKey(std::uint8_t ext) {
    return ext == plat::ScanHome || ext == plat::ScanUp || ext == plat::ScanEnd || ext == plat::ScanDown;
}

void ViewDocumentation() {
    extras::ViewDoc("ZEPO.DOC"_cp, {});
    core::MainScreenDirty = true;
}

// The empty check stands here because RemoveAllWords does not make it and would ask about a list
// with nothing in it.
void RemoveAllWordsIfAny() {
    if (core::WordCount > 0) {
        RemoveAllWords();
    } else {
        core::SetMessage(kNoWordsText);
    }
}

// The keys of the menu; the function keys leave the bar where it is.
constexpr core::KeyAction kMenuKeys[] = {
    {core::CharKey(plat::kEnter), [] { RunMenuItem(g_item); }},
    {core::CharKey(plat::kEsc), [] { g_quit = true; }},
    {core::ExtKey(plat::ScanHome), [] { g_item = kFirstItem; }},
    {core::ExtKey(plat::ScanEnd), [] { g_item = kLastItem; }},
    {core::ExtKey(plat::ScanUp), [] { g_item = ItemAbove(g_item); }},
    {core::ExtKey(plat::ScanDown), [] { g_item = ItemBelow(g_item); }},
    {core::ExtKey(plat::ScanF1), ViewDocumentation},
    {core::ExtKey(plat::ScanF2), [] { RunMenuItem(MenuItem::Save); }},
    {core::ExtKey(plat::ScanF3), [] { RunMenuItem(MenuItem::Load); }},
    {core::ExtKey(plat::ScanF4), RemoveAllWordsIfAny},
    {core::ExtKey(plat::ScanF5), [] { RunMenuItem(MenuItem::Register); }},
    {core::ExtKey(plat::ScanF6), [] { RunMenuItem(MenuItem::Edit); }},
    {core::ExtKey(plat::ScanF7), [] { RunMenuItem(MenuItem::Drill); }},
    {core::ExtKey(plat::ScanF8), [] { RunMenuItem(MenuItem::Test); }},
    {core::ExtKey(plat::ScanF9), extras::DosShell},
    {core::ExtKey(plat::ScanF10), ShowInfo},
};

// Whether the user, asked, really wants to leave.
bool ConfirmLeaving() {
    core::ShowHelp(core::kHelpGivenText, "Trykk '{J}' for å avslutte. '{N}' går tilbake"_cp);
    scr::NormalCursor();
    core::ShowMessage(kLeaveQuestion);
    // Puts the cursor right behind the question. The length is 19 with the trailing space, so it
    // lands 19 columns after the start of the text, where the answer is expected.
    plat::GotoXY(core::kMessageLine.textColumn + static_cast<int>(kLeaveQuestion.length), core::kMessageLine.row);
    const bool yes = scr::AskYesNo();
    // The question stands on the MessageLine: the next pass must write over it.
    g_remembered = static_cast<std::uint8_t>(g_remembered + 1);
    scr::HideCursor();
    return yes;
}
}  // namespace

std::span<const core::KeyAction> MainMenuKeys() { return kMenuKeys; }

void ResetMainMenuState() {
    g_item = kFirstItem;
    g_quit = false;
    g_remembered = 0;
}

// The old row is painted first and the bar second. When previous equals g_item the bar therefore
// stays, and the loop relies on that to draw it afresh after a repaint.
void MoveMenuBar(MenuItem previous) {
    scr::SetAttrRun(kBarColumn, core::MenuRow(previous), kBarWidth, kItemAttr);
    scr::SetAttrRun(kBarColumn, core::MenuRow(g_item), kBarWidth, kBarAttr);
}

void MainMenuLoop() {
    g_quit = false;
    g_item = kFirstItem;
    g_remembered = FirstCharOf(core::MessageText);
    MoveMenuBar(kFirstItem);
    do {
        // Taken before the key is read, since the action may change g_item and the old row must
        // then lose its bar.
        const MenuItem previous = g_item;
        if (core::MainScreenDirty) {
            scr::RestoreRegion(core::MainScreenSave);
            core::RefreshStatusPanel();
            MoveMenuBar(g_item);
            // The restored picture counts as up to date, so the test below finds no difference in
            // this pass.
            g_remembered = FirstCharOf(core::MessageText);
            core::MainScreenDirty = false;
        }
        core::ShowHelp(g_item);
        // A report whose first character is that of the one before leaves the
        // line as it is.
        if (FirstCharOf(core::MessageText) != g_remembered) core::ShowMessage({});
        // Remembered before ResetMessage. If the reset changes the first character and the next
        // command reports nothing, the following pass sees the difference and brings the line up
        // to date.
        g_remembered = FirstCharOf(core::MessageText);
        core::ResetMessage();

        // act is called without a null check, so each entry in kMenuKeys must have an action.
        core::ReadKeyAction(kMenuKeys).act();

        // A command that read keys leaves its own last code here.
        if (IsBarKey(core::LastExtCode)) MoveMenuBar(previous);
        // Esc and the Leave item only set g_quit; the question is asked here, and a no clears the
        // flag so that the loop goes on.
        if (g_quit) g_quit = ConfirmLeaving();
    } while (!g_quit);
}

// Reached from Enter with the bar's item and from function keys with a fixed one, so it works from
// its argument and leaves g_item alone. Edit, Test, Drill and Save need at least one word and
// otherwise only set a message.
void RunMenuItem(MenuItem item) {
    core::ShowHelp(core::kHelpBlank, {});
    switch (item) {
        case MenuItem::Register: words::RegisterNewWords(); break;
        case MenuItem::Edit:
            if (core::WordCount > 0) {
                words::EditWordsInMemory();
            } else {
                core::SetMessage("Du kan ikkje editere ingenting!"_cp);
            }
            break;
        case MenuItem::Setup: extras::SetupMenu(); break;
        case MenuItem::Test:
            if (core::WordCount > 0) {
                practice::RunTestOptions();
            } else {
                core::SetMessage("Du må registrere gloser først!"_cp);
            }
            break;
        case MenuItem::Drill:
            if (core::WordCount > 0) {
                practice::RunDrill();
            } else {
                core::SetMessage("Du må registrere gloser fyrst!"_cp);
            }
            break;
        case MenuItem::Load: LoadWordFilesAsking(); break;
        case MenuItem::Save:
            if (core::WordCount > 0) {
                files::SaveMenu();
            } else {
                core::SetMessage(kNoWordsText);
            }
            break;
        case MenuItem::Leave: g_quit = true; break;
    }
}

// Asks only when both conditions hold: an empty list loads at once even if UnsavedWords is set. A
// no returns before the files are touched and leaves the words in memory.
void LoadWordFilesAsking() {
    if (core::UnsavedWords && core::WordCount > 0) {
        scr::NormalCursor();
        core::ShowHelp(core::kHelpGivenText, "Trykk '{J}' for å henta glosene frå disk"_cp);
        core::ShowMessage("Ulagra gloser går tapt! Hente(j/n)? "_cp);
        const bool yes = scr::AskYesNo();
        scr::HideCursor();
        if (!yes) {
            core::SetMessage(kCancelledText);
            return;
        }
    }
    files::LoadWordFiles();
}

// Asks first, and a no changes nothing but the message. The callers decide whether there are words
// to remove.
void RemoveAllWords() {
    scr::NormalCursor();
    core::ShowHelp(core::kHelpGivenText, "Trykk '{J}' for å fjerne glosene"_cp);
    core::ShowMessage("Vil du virkeleg fjerne glosene(j/n)? "_cp);
    if (scr::AskYesNo()) {
        core::SetMessage("Glosene fjerna frå RAM!"_cp);
        core::Settings.Comment = core::InitialComment();
        lst::ClearList(lst::WordList);
        // Set up again as in Startup, after ClearList has let the old nodes go, so that new words
        // can be added. WordCount and UnsavedWords must follow, or the menu would offer commands
        // on an empty list.
        lst::InitList(lst::WordList, lst::kWordNodeSize);
        core::WordCount = 0;
        core::UnsavedWords = false;
        core::RefreshStatusPanel();
    } else {
        core::SetMessage(kCancelledText);
    }
    scr::HideCursor();
}

void ShowInfo() {
    core::ShowHelp(core::kHelpGivenText, "Trykk ein tast..."_cp);
    scr::DrawImage(scr::InfoImage, 28, 2);
    scr::WaitKey();
    // The image covers part of the main screen; the flag makes the loop restore it on the next
    // pass.
    core::MainScreenDirty = true;
}

}  // namespace app
