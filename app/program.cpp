#include "app/program.h"

#include <string>

#include "files/commands.h"
#include "app/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "app/startup.h"
#include "app/state_resets.h"
#include "extras/doc_viewer.h"
#include "screen/primitives.h"

namespace app {

int RunProgram(std::string_view startList) {
    ResetProgramState();
    scr::InitScreen();
    // The platform heap answers an impossible request with null; every caller
    // handles that, so there is no allocation policy to install here.
    extras::MarkNoDoc();
    Startup();
    if (!startList.empty()) {
        core::Settings.WordFileName = std::string(startList);
        files::LoadWordFiles();
    }
    MainMenuLoop();
    Shutdown();
    return 0;
}

}  // namespace app
