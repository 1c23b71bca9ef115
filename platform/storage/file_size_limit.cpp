/*
 * Sets a process-wide signal disposition, which lasts until another sigaction call replaces it.
 */
#include "platform/storage/file_size_limit.h"

#include <signal.h>

namespace plat {

void IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace plat
