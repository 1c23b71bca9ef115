#include "platform/storage/data_folder.h"

#include <cstdlib>

#include "platform/storage/files.h"

#ifndef ZEPO_INSTALLED_DATA
#define ZEPO_INSTALLED_DATA "/usr/local/share/zepo"
#endif

namespace plat {

std::string DataFolder() {
    const char* chosen = std::getenv("ZEPO_DATA");
    if (chosen != nullptr && *chosen != '\0') return chosen;
    return ZEPO_INSTALLED_DATA;
}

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
