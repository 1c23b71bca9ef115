#include "extras/dos_shell.h"

#include "extras/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/environment.h"
#include "platform/shell.h"
#include "screen/popup_message.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace extras {

namespace {
constexpr std::size_t kPopupRoom = 78;

std::string Variable(const char* name) { return plat::EnvironmentValue(name).value_or(std::string()); }
}  // namespace

std::string StartFailureMessage(const std::string& program, const std::string& why) {
    const std::string head = "Kan ikkje starte "_cp.str();
    // The name comes from the environment in UTF-8.
    const std::string name = cp865::FromUtf8(program);
    std::string text = head + name + ": " + why;
    // The pop-up holds 78 characters: a long path gives way to its last part,
    // so the reason stays in view.
    const std::size_t slash = name.rfind('/');
    if (text.size() > kPopupRoom && slash != std::string::npos) text = head + name.substr(slash + 1) + ": " + why;
    return text;
}

std::string CommandInterpreter() {
    std::string path = Variable("COMSPEC");
    if (path.empty()) path = Variable("SHELL");
    if (path.empty()) path = "/bin/sh";
    return path;
}

void DosShell() {
    if (!plat::CanRunPrograms()) {
        // A browser: nothing to hand the screen to, and nothing else changes.
        scr::ShowPopupMessage("Det finst inga kommandolinje i nettlesaren."_cp);
        return;
    }
    plat::Window(1, 1, 80, scr::GetScreenRows());
    plat::ClrScr();
    scr::NormalCursor();
    // The interpreter starts on this screen, its prompt behind the line.
    scr::WriteHighlightAt(1, 1, 13, 10, 0, "Have a nice DOS!       Skriv {exit} for å komme tilbake til ZEPO!"_cp);
    // The value names a program, run without arguments and never through a
    // shell command line; a bare name is found on PATH. How it ended changes
    // nothing; one that could not start is explained before the way back.
    const std::string program = CommandInterpreter();
    const plat::ProgramRun run = plat::RunProgram(program);
    scr::HideCursor();
    if (!run.started) scr::ShowPopupMessage(StartFailureMessage(program, run.failure));
    core::MainScreenDirty = true;
    core::SetMessage("Velkommen tilbake frå DOS!"_cp);
}

}  // namespace extras
