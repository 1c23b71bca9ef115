// Running the command interpreter with the terminal handed over.
#pragma once

#include <string>

namespace plat {

// Runs the program at path with no arguments, waits for it and takes the screen
// back. Returns its exit status, or -1 when it could not be started.
int RunProgram(const std::string& path);

}  // namespace plat
