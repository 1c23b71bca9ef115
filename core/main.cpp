// zepo: runs in the current folder on the terminal it was started from.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/program.h"
#include "platform/terminal_host.h"

int main() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("zepo: treng ein terminal (standard inn og ut må vere ein terminal)\n", stderr);
        return 2;
    }
    std::string error;
    if (!plat::OpenTerminal(error)) {
        std::fprintf(stderr, "zepo: %s\n", error.c_str());
        return 2;
    }
    int status = core::RunProgram();
    plat::CloseTerminal();
    return status;
}
