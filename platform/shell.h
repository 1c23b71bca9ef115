// Running the command interpreter with the terminal handed over.
#pragma once

#include <string>

#include "platform/host.h"

namespace plat {

// Runs the program named with no arguments (a name without a slash is looked
// for on PATH), waits for it and takes the screen back.
ProgramRun RunProgram(const std::string& program);

// Why a program could not be started, for the user: a short text in code
// page 865 for the error number the start failed with.
std::string StartFailureText(int error);

// Whether programs can be run here at all (a browser has no shell).
bool CanRunPrograms();

}  // namespace plat
