// The command shell behind F9.
#pragma once

#include <string>

namespace extras {

// The interpreter F9 starts: COMSPEC when set, else SHELL, else /bin/sh.
std::string CommandInterpreter();

// The pop-up text (code page 865) for a program that could not be started
// (its name as the environment gives it, in UTF-8), why given by the platform
// ("finst ikkje"); a path too long for the pop-up is shown by its last part.
std::string StartFailureMessage(const std::string& program, const std::string& why);

}  // namespace extras
