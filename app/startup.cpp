#include "app/startup.h"

#include "core/main_screen.h"
#include "core/settings.h"
#include "extras/doc_viewer.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "screen/image_catalogue.h"
#include "screen/images.h"
#include "screen/primitives.h"

namespace app {

void Startup() {
    // Read once: the documentation below and every later F1, F3 and tune look there.
    plat::UseDataFolder(plat::EnvironmentValue("ZEPO_DATA"));
    plat::Randomize();
    scr::EnableScrolling();
    // Ctrl-Break is never serviced: the terminal backend reads Ctrl-C as a key.
    core::ResetMessage();
    core::WordCount = 0;
    lst::InitList(lst::WordList, lst::kWordNodeSize);
    // A save cut off by a crash is finished before the user can load or save.
    files::RecoverWordFiles(core::Settings.WordFileName);
    plat::RecoverStagedCommits();
    extras::PreloadDoc("ZEPO.DOC");
    extras::SetDocLayout(5, true);
    extras::SetDocColours(2, 8, 6, 11, 14);
    plat::TextBackground(0);
    plat::ClrScr();
    scr::HideCursor();
    scr::DrawImage(scr::MainScreenImage, 1, 2);
    scr::SaveRegion(core::MainScreenSave, 1, 1, 80, 25);
    core::RefreshStatusPanel();
}

void Shutdown() {
    lst::ClearList(lst::WordList);
    scr::FreeRegion(core::MainScreenSave);
    plat::TextColor(13);
    scr::NormalCursor();
    plat::GotoXY(1, 25);
    plat::ClrEol();
    plat::GotoXY(1, 24);
}

}  // namespace app
