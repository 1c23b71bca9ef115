/*
 * Settles once where read-only data is looked up and then answers lookups against that choice.
 * UseDataFolder stores what ChooseDataFolder picks from the setting and the executable's path, and
 * FindReadFile falls back on the stored folder after the current one. Until it is stored, or after
 * a reset, the fallback is off.
 */
#include "platform/storage/data_folder.h"

#include <unistd.h>

#include <climits>

#include "platform/storage/files.h"

#ifndef ZEPO_INSTALLED_DATA
#define ZEPO_INSTALLED_DATA "/usr/local/share/zepo"
#endif

namespace plat {

namespace {
std::string g_dataFolder;
}  // namespace

std::string ChooseDataFolder(const std::optional<std::string>& chosen, const std::string& executable) {
    if (chosen && !chosen->empty()) return *chosen;
    // PREFIX/bin/zepo reads PREFIX/share/zepo.
    const std::size_t slash = executable.rfind('/');
    if (slash != std::string::npos) {
        const std::string folder = executable.substr(0, slash);
        const std::size_t up = folder.rfind('/');
        // With "/opt/z/bin/zepo", folder is "/opt/z/bin" and the part after its last slash is
        // "bin", so "/opt/z/share/zepo" is tried.
        if (up != std::string::npos && folder.compare(up + 1, std::string::npos, "bin") == 0) {
            const std::string beside = folder.substr(0, up) + "/share/zepo";
            if (IsDirectory(beside)) return beside;
        }
    }
    return ZEPO_INSTALLED_DATA;
}

std::string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminating null and cuts silently, so a result that fills the buffer may
    // be incomplete and counts as unknown.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path) return {};
    return std::string(path, static_cast<std::size_t>(n));
}

void UseDataFolder(const std::optional<std::string>& chosen) { g_dataFolder = ChooseDataFolder(chosen, ExecutablePath()); }

const std::string& DataFolder() { return g_dataFolder; }

void ResetDataFolderState() { g_dataFolder.clear(); }

std::optional<std::string> FindReadFile(std::string_view name) {
    if (std::optional<std::string> here = FindFile(name)) return here;
    // A name that reaches into a folder of its own is not a data file.
    if (name.find('/') != std::string_view::npos) return std::nullopt;
    std::string inData = DataFolder();
    if (inData.empty()) return std::nullopt;
    if (inData.back() != '/') inData += '/';
    inData += name;
    return FindFile(inData);
}

}  // namespace plat
