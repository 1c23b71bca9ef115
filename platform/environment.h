// The program's environment, through the installed host: the terminal reads
// the process's own, the test backend only what a test has set.
#pragma once

#include <optional>
#include <string>

namespace plat {

// The value of an environment variable; empty when it is not set.
std::optional<std::string> EnvironmentValue(const std::string& name);

}  // namespace plat
