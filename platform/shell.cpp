#include "platform/shell.h"

#include "platform/host.h"

namespace plat {

int RunProgram(const std::string& path) { return CurrentHost().RunProgram(path); }

}  // namespace plat
