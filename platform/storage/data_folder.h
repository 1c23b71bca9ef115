// The data folder: where the program's read-only files (the documentation, the
// tune, the demo list) live when the current folder does not hold them. Saves
// never go there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// ZEPO_DATA when it is set and not empty, else the folder the build installs
// the data into.
std::string DataFolder();

// The path to read the file name from: the current folder first (any case, as
// FindFile), then the data folder. Only a bare file name is looked for in the
// data folder. Empty when neither holds it.
std::optional<std::string> FindReadFile(std::string_view name);

}  // namespace plat
