/*
 * Queues the given keys for the main menu, then lets the recorder's read hook supply the keys that
 * end the menu loop.
 */
#include "support/menu_pupil.h"

#include "app/main_menu.h"
#include "core/main_screen.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "support/fresh_program.h"

namespace zt {

void RunMenuAsPupil(plat::TestHost& host, ScreenRecorder& recorder, const std::vector<std::string>& keys) {
    recorder.Start();
    std::uint64_t at = host.ElapsedMs();
    for (const std::string& key : keys) host.TypeAt(at += 1000, key);
    host.ExpectWaitsAfterScript();
    recorder.onRead = [&host](std::size_t) {
        if (!host.ScriptDone()) return;
        const core::ScreenLine& line = core::kMessageLine;
        // The question has 18 characters, hence textColumn to textColumn + 17, both included.
        const bool asked = ScreenText(line.textColumn, line.row, line.textColumn + 17) == "Er du sikker(j/n)?";
        plat::PushKey(asked ? 'j' : plat::kEsc);
    };
    app::MainMenuLoop();
    // The hook holds a reference to host, so it is not left behind.
    recorder.onRead = nullptr;
}

}  // namespace zt
