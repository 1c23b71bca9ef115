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
constexpr std::uint8_t kItems = 8;
constexpr std::uint8_t kLeaveItem = 8;
// An item number with no help text: blanks the HelpLine while a command runs.
constexpr std::uint8_t kNoHelp = 9;

// The bar: 25 cells from column 30 of the item's row (item + 5).
constexpr int kBarColumn = 30;
constexpr int kBarWidth = 25;
constexpr scr::TextAttr kBarAttr = scr::MakeAttr(14, 4);
constexpr scr::TextAttr kItemAttr = scr::MakeAttr(9, 0);

constexpr auto kNoWordsText = "Ingen gloser registrert!"_cp;
constexpr auto kCancelledText = "Operasjon avbroten!"_cp;

// Loop state; it lives in the module so that RunMenuItem and MoveMenuBar,
// called from the loop, reach it.
std::uint8_t g_item = 1;
bool g_quit = false;
// The first character of MessageText as it was when the MessageLine was last
// brought up to date: a report is written when its first character differs.
std::uint8_t g_remembered = 0;

std::uint8_t FirstCharOf(const std::string& text) {
    return text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
}

bool IsMenuKey(std::uint8_t ch, std::uint8_t ext) {
    if (ch == plat::kEnter || ch == plat::kEsc) return true;
    if (ch != 0) return false;
    return (ext >= plat::ScanF1 && ext <= plat::ScanF10) || ext == plat::ScanHome || ext == plat::ScanUp ||
           ext == plat::ScanEnd || ext == plat::ScanDown;
}

bool IsBarKey(std::uint8_t ext) {
    return ext == plat::ScanHome || ext == plat::ScanUp || ext == plat::ScanEnd || ext == plat::ScanDown;
}

scr::KeyCode ReadMenuKey() {
    scr::KeyCode key;
    do {
        key = core::ReadCommandKey();
    } while (!IsMenuKey(key.ch, key.ext));
    return key;
}

// Runs the key just read; the function keys leave the bar where it is.
void ActOnKey(scr::KeyCode key) {
    if (key.ch == plat::kEnter) {
        RunMenuItem(g_item);
        return;
    }
    if (key.ch == plat::kEsc) {
        g_quit = true;
        return;
    }
    switch (key.ext) {
        case plat::ScanHome: g_item = 1; break;
        case plat::ScanEnd: g_item = kItems; break;
        case plat::ScanUp: g_item = g_item == 1 ? kItems : static_cast<std::uint8_t>(g_item - 1); break;
        case plat::ScanDown: g_item = g_item == kItems ? 1 : static_cast<std::uint8_t>(g_item + 1); break;
        case plat::ScanF1:
            extras::ViewDoc("ZEPO.DOC"_cp, {});
            core::MainScreenDirty = true;
            break;
        case plat::ScanF2: RunMenuItem(7); break;
        case plat::ScanF3: RunMenuItem(6); break;
        case plat::ScanF4:
            if (core::WordCount > 0) {
                RemoveAllWords();
            } else {
                core::SetMessage(kNoWordsText);
            }
            break;
        case plat::ScanF5: RunMenuItem(1); break;
        case plat::ScanF6: RunMenuItem(2); break;
        case plat::ScanF7: RunMenuItem(5); break;
        case plat::ScanF8: RunMenuItem(4); break;
        case plat::ScanF9: extras::DosShell(); break;
        case plat::ScanF10: ShowInfo(); break;
        default: break;
    }
}

// Whether the user, asked, really wants to leave.
bool ConfirmLeaving() {
    core::ShowHelp(0, "Trykk '{J}' for å avslutte. '{N}' går tilbake"_cp);
    scr::NormalCursor();
    core::ShowMessage("Er du sikker(j/n)? "_cp);
    plat::GotoXY(31, 20);
    const bool yes = scr::AskYesNo();
    // The question stands on the MessageLine: the next pass must write over it.
    g_remembered = static_cast<std::uint8_t>(g_remembered + 1);
    scr::HideCursor();
    return yes;
}
}  // namespace

void ResetMainMenuState() {
    g_item = 1;
    g_quit = false;
    g_remembered = 0;
}

void MoveMenuBar(std::uint8_t previous) {
    scr::SetAttrRun(kBarColumn, previous + 5, kBarWidth, kItemAttr);
    scr::SetAttrRun(kBarColumn, g_item + 5, kBarWidth, kBarAttr);
}

void MainMenuLoop() {
    g_quit = false;
    g_item = 1;
    g_remembered = FirstCharOf(core::MessageText);
    MoveMenuBar(1);
    do {
        const std::uint8_t previous = g_item;
        if (core::MainScreenDirty) {
            scr::RestoreRegion(core::MainScreenSave);
            core::RefreshStatusPanel();
            MoveMenuBar(g_item);
            g_remembered = FirstCharOf(core::MessageText);
            core::MainScreenDirty = false;
        }
        core::ShowHelp(g_item, {});
        // A report whose first character is that of the one before leaves the
        // line as it is.
        if (FirstCharOf(core::MessageText) != g_remembered) core::ShowMessage({});
        g_remembered = FirstCharOf(core::MessageText);
        core::ResetMessage();

        ActOnKey(ReadMenuKey());

        // A command that read keys leaves its own last code here.
        if (IsBarKey(core::LastExtCode)) MoveMenuBar(previous);
        if (g_quit) g_quit = ConfirmLeaving();
    } while (!g_quit);
}

void RunMenuItem(std::uint8_t item) {
    core::ShowHelp(kNoHelp, {});
    switch (item) {
        case 1: words::RegisterNewWords(); break;
        case 2:
            if (core::WordCount > 0) {
                words::EditWordsInMemory();
            } else {
                core::SetMessage("Du kan ikkje editere ingenting!"_cp);
            }
            break;
        case 3: extras::SetupMenu(); break;
        case 4:
            if (core::WordCount > 0) {
                practice::RunTestOptions();
            } else {
                core::SetMessage("Du må registrere gloser først!"_cp);
            }
            break;
        case 5:
            if (core::WordCount > 0) {
                practice::RunDrill();
            } else {
                core::SetMessage("Du må registrere gloser fyrst!"_cp);
            }
            break;
        case 6: LoadWordFilesAsking(); break;
        case 7:
            if (core::WordCount > 0) {
                files::SaveMenu();
            } else {
                core::SetMessage(kNoWordsText);
            }
            break;
        case kLeaveItem: g_quit = true; break;
        default: break;
    }
}

void LoadWordFilesAsking() {
    if (core::UnsavedWords && core::WordCount > 0) {
        scr::NormalCursor();
        core::ShowHelp(0, "Trykk '{J}' for å henta glosene frå disk"_cp);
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

void RemoveAllWords() {
    scr::NormalCursor();
    core::ShowHelp(0, "Trykk '{J}' for å fjerne glosene"_cp);
    core::ShowMessage("Vil du virkeleg fjerne glosene(j/n)? "_cp);
    if (scr::AskYesNo()) {
        core::SetMessage("Glosene fjerna frå RAM!"_cp);
        core::Settings.Comment = core::InitialComment();
        lst::ClearList(lst::WordList);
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
    core::ShowHelp(0, "Trykk ein tast..."_cp);
    scr::DrawImage(scr::InfoImage, 28, 2);
    scr::WaitKey();
    core::MainScreenDirty = true;
}

}  // namespace app
