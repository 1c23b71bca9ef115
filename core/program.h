// The program's main sequence on an installed platform backend.
#pragma once

namespace core {

// Start-up, the main menu until leaving is confirmed, shutdown. Returns the exit code.
int RunProgram();

}  // namespace core
