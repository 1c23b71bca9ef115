// The key read of the menu and the command loops gives the key whole and
// leaves its extended code where the main loop looks after a command.
#include <gtest/gtest.h>

#include "core/command_key.h"
#include "core/settings.h"
#include "platform/keyboard.h"
#include "support/fresh_program.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

using CommandKey = zt::FreshProgram;

TEST_F(CommandKey, GivesTheKeyUpperCasedAndKeepsItsExtendedCode) {
    struct {
        std::string typed;
        std::uint8_t ch, ext;
    } const cases[] = {
        {"a", 'A', 0},
        {"\x9b", 0x9b, 0},  // ø stays as it is
        {kF1, 0, plat::ScanF1},
        {kDown, 0, plat::ScanDown},
        {kEsc, plat::kEsc, 0},
    };
    for (const auto& k : cases) {
        core::LastExtCode = 99;
        host.Type(k.typed);
        const scr::KeyCode key = core::ReadCommandKey();
        EXPECT_EQ(key.ch, k.ch) << k.typed;
        EXPECT_EQ(key.ext, k.ext) << k.typed;
        EXPECT_EQ(core::LastExtCode, k.ext) << k.typed;
    }
}

TEST_F(CommandKey, WithBlankingOnDropsKeysTypedAheadAndWaitsThroughTheBlanker) {
    core::Settings.ScreenBlanking = true;
    plat::PushKey('x');          // typed ahead: dropped
    host.TypeAt(130000, "w");    // wakes the blanked screen, dropped
    host.TypeAt(131000, kUp);    // the key read
    const scr::KeyCode key = core::ReadCommandKey();
    EXPECT_EQ(key.ch, 0);
    EXPECT_EQ(key.ext, plat::ScanUp);
    EXPECT_EQ(core::LastExtCode, plat::ScanUp);
    EXPECT_TRUE(host.ScriptDone());
}

// A pause of the test run blanks after 60 s, not 120, keeps what was typed
// ahead, and leaves the menu's extended code alone; the viewer never blanks.
TEST_F(CommandKey, TheTestRunsPausesAndTheViewerReadAsTheirPlacesAsk) {
    core::Settings.ScreenBlanking = true;
    core::LastExtCode = plat::ScanF8;
    plat::PushKey('x');  // typed ahead: read
    EXPECT_EQ(core::ReadCommandKey(core::KeyPlace::TestPause).ch, 'X');
    host.TypeAt(70000, "w");   // wakes the screen blanked after 60 s, dropped
    host.TypeAt(71000, kDown);  // the key read, whole
    const scr::KeyCode paused = core::ReadCommandKey(core::KeyPlace::TestPause);
    EXPECT_EQ(paused.ch, 0);
    EXPECT_EQ(paused.ext, plat::ScanDown);
    EXPECT_EQ(plat::QueuedKeys(), 0);
    EXPECT_EQ(core::LastExtCode, plat::ScanF8);

    host.TypeAt(300000, "v");  // long after any blanker's timeout: read as it is
    EXPECT_EQ(core::ReadCommandKey(core::KeyPlace::Viewer).ch, 'V');
    host.Type(kUp);
    EXPECT_EQ(core::ReadCommandKey(core::KeyPlace::Viewer).ext, plat::ScanUp);
    EXPECT_EQ(core::LastExtCode, plat::ScanF8);
    EXPECT_TRUE(host.ScriptDone());
}

}  // namespace
