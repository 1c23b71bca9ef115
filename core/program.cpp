#include "core/program.h"

#include <string>

#include "core/commands.h"
#include "core/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/state_resets.h"
#include "extras/doc_viewer.h"
#include "screen/primitives.h"

namespace core {

int RunProgram(std::string_view startList) {
    ResetProgramState();
    scr::InitScreen();
    // The platform heap answers an impossible request with null; every caller
    // handles that, so there is no allocation policy to install here.
    extras::MarkNoDoc();
    Startup();
    if (!startList.empty()) {
        Settings.WordFileName = std::string(startList);
        files::LoadWordFiles();
    }
    MainMenuLoop();
    Shutdown();
    return 0;
}

}  // namespace core
