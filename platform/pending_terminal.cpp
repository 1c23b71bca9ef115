// Placeholder until the terminal backend is built; removed with it.
#include "platform/terminal_host.h"

namespace plat {
bool OpenTerminal(std::string& error) {
    error = "the terminal backend is not built yet";
    return false;
}
void CloseTerminal() {}
}  // namespace plat
