#include "extras/dos_shell.h"

#include <cstdlib>

#include "core/commands.h"
#include "core/main_menu.h"
#include "core/settings.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/shell.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace extras {

namespace {
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}
}  // namespace

std::string CommandInterpreter() {
    std::string path = Variable("COMSPEC");
    if (path.empty()) path = Variable("SHELL");
    if (path.empty()) path = "/bin/sh";
    return path;
}

void DosShell() {
    plat::Window(1, 1, 80, scr::GetScreenRows());
    plat::ClrScr();
    scr::NormalCursor();
    // The interpreter starts on this screen, its prompt behind the line.
    scr::WriteHighlightAt(1, 1, 13, 10, 0, "Have a nice DOS!       Skriv {EXIT} for å komme tilbake til ZEPO!"_cp);
    // The value names a program, run without arguments and never through a
    // shell command line. Whether it ran, and how it ended, changes nothing.
    plat::RunProgram(CommandInterpreter());
    scr::HideCursor();
    core::MainScreenDirty = true;
    core::SetMessage("Velkommen tilbake frå DOS!"_cp);
}

}  // namespace extras
