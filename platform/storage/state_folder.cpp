/*
 * Finds the state folder from two variables, makes it on request and checks it before handing out
 * its path. The variables come from the installed host, or else from the two values stored by
 * UseStateFolderEnvironment.
 */
#include "platform/storage/state_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/environment.h"
#include "platform/host.h"
#include "platform/storage/path_text.h"

namespace plat {

namespace {
// What the entry point passed on for the command-line modes.
std::optional<std::string> g_stateHome;
std::optional<std::string> g_home;

std::optional<std::string> Variable(const char* name) {
    if (HostInstalled()) return EnvironmentValue(name);
    // Any name but "HOME" gets the state home, so a third variable would need a case of its own.
    return std::string_view(name) == "HOME" ? g_home : g_stateHome;
}

bool Absolute(const std::optional<std::string>& path) { return path && !path->empty() && path->front() == '/'; }

// Makes path and the folders above it, each ours alone when new.
bool MakeFolders(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string parent = path::Parent(folder);
    // The recursion ends at a folder that exists, at an empty parent (a relative name) or at the
    // root, which is its own parent.
    if (!parent.empty() && parent != folder && !MakeFolders(parent)) return false;
    // Another process may make the folder between the lstat and the mkdir, so EEXIST counts as
    // made; StateFolder looks at what is there afterwards.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}
}  // namespace

void UseStateFolderEnvironment(std::optional<std::string> stateHome, std::optional<std::string> home) {
    g_stateHome = std::move(stateHome);
    g_home = std::move(home);
}

void ResetStateFolderState() {
    g_stateHome.reset();
    g_home.reset();
}

std::optional<std::string> StateFolder(bool create) {
    std::string base;
    if (const auto state = Variable("XDG_STATE_HOME"); Absolute(state)) {
        base = *state;
    } else if (const auto home = Variable("HOME"); Absolute(home)) {
        base = path::Join(path::Join(*home, ".local"), "state");
    } else {
        return std::nullopt;
    }
    const std::string folder = path::Join(base, "zepo");
    if (create && !MakeFolders(folder)) return std::nullopt;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
    // AT_EACCESS asks for the effective user, the same one the owner was compared with; a new file
    // in a folder needs both write and search permission.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return std::nullopt;
    return folder;
}

}  // namespace plat
