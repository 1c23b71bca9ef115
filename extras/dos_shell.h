// The command shell behind F9.
#pragma once

#include <string>

namespace extras {

// The interpreter F9 starts: COMSPEC when set, else SHELL, else /bin/sh.
std::string CommandInterpreter();

}  // namespace extras
