/*
 * Passes lookups to the installed host, which must exist first.
 */
#include "platform/environment.h"

#include "platform/host.h"

namespace plat {

std::optional<std::string> EnvironmentValue(const std::string& name) { return CurrentHost().Environment(name); }

}  // namespace plat
