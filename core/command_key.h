// The key read of the main menu and the command loops, the test run's pauses
// and the documentation viewer: through the idle blanker while screen
// blanking is on (where the place blanks at all), upper-cased.
#pragma once

#include <cstdint>

#include "screen/keys.h"

namespace core {

// The extended code of the last key ReadCommandKey read. The main loop looks
// at it after a command has run, when the command's own keys were the last.
extern std::uint8_t LastExtCode;

// Where the key is read.
enum class KeyPlace : std::uint8_t {
    // The menu and the command loops: ReadKeyIdle while screen blanking is on,
    // else ReadKeyUpper; the extended code is kept in LastExtCode.
    Command,
    // A "Trykk ein tast" pause of the test run: the blanker after 60 s while
    // screen blanking is on, keys typed ahead kept; LastExtCode left alone.
    TestPause,
    // The documentation viewer: never blanked; LastExtCode left alone.
    Viewer,
};

// Blocks for one whole key (an extended key's scan code with it), read as
// the place asks.
scr::KeyCode ReadCommandKey(KeyPlace place = KeyPlace::Command);

// Back to the initial state (called from app::ResetProgramState).
void ResetCommandKeyState();

}  // namespace core
