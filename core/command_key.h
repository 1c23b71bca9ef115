// The key read of the main menu and the command loops: through the idle
// blanker while screen blanking is on, else upper-cased.
#pragma once

#include <cstdint>

#include "screen/keys.h"

namespace core {

// The extended code of the last key ReadCommandKey read. The main loop looks
// at it after a command has run, when the command's own keys were the last.
extern std::uint8_t LastExtCode;

// Blocks for one key: ReadKeyIdle while screen blanking is on, else
// ReadKeyUpper. Keeps its extended code in LastExtCode.
scr::KeyCode ReadCommandKey();

// Back to the initial state (called from app::ResetProgramState).
void ResetCommandKeyState();

}  // namespace core
