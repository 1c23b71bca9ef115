// The program's main sequence on an installed platform backend.
#pragma once

#include <string_view>

namespace app {

// Start-up, the main menu until leaving is confirmed, shutdown. Returns the exit
// code. A start list (a valid base name) becomes WordFileName and is loaded
// after start-up exactly as F3 loads it.
int RunProgram(std::string_view startList = {});

}  // namespace app
