/*
 * Holds the one installed host, which it never deletes; asking for it before installation ends the
 * program.
 */
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
Host* g_host = nullptr;
}

Host& CurrentHost() {
    if (g_host == nullptr) {
        std::fputs("zepo: no platform backend installed\n", stderr);
        std::abort();
    }
    return *g_host;
}

void InstallHost(Host* host) { g_host = host; }

bool HostInstalled() { return g_host != nullptr; }

std::optional<std::string> Host::Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // A variable set to nothing still gives an empty string, not nullopt.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace plat
