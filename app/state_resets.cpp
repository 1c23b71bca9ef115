#include "app/state_resets.h"

#include "core/command_key.h"
#include "app/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "extras/doc_viewer.h"
#include "lists/node_list.h"
#include "lists/word_list.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/storage/state_folder.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "sound/tunes.h"

namespace app {

namespace {
using ResetFunction = void (*)();

// Every module with program-wide state, lowest layer first: a reset may use the
// layers below it (the word list gives its nodes back to the heap). A module
// whose reset is missing here fails the test StateResets.EveryModuleResetIsListed.
constexpr ResetFunction kModuleResets[] = {
    // platform/
    plat::ResetHeapState,
    plat::ResetTextBufferState,
    plat::ResetConsoleState,
    plat::ResetKeyboardState,
    plat::ResetClockState,
    plat::ResetAtomicFileState,
    plat::ResetDataFolderState,
    plat::ResetFolderLockState,
    plat::ResetStateFolderState,
    // screen/ lists/ sound/
    scr::ResetScreenState,
    scr::ResetKeysState,
    scr::ResetLineEditorState,
    lst::ResetNodeListState,
    lst::ResetWordListState,
    snd::ResetTunesState,
    // core/ and the commands
    core::ResetSettingsState,
    core::ResetUnsavedWordsState,
    core::ResetCommandKeyState,
    ResetMainMenuState,
    core::ResetMainScreenState,
    extras::ResetDocViewerState,
};
}  // namespace

void ResetProgramState() {
    for (ResetFunction reset : kModuleResets) reset();
}

}  // namespace app
