// The data folder: where the program's read-only files (the documentation, the
// tune, the demo list) live when the current folder does not hold them. Saves
// never go there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The data folder for a run: chosen (ZEPO_DATA) when it is set and not empty;
// else share/zepo beside the bin/ folder that holds the program at executable,
// when that folder exists, so an install under any prefix finds its own data;
// else the folder the build installs the data into.
std::string ChooseDataFolder(const std::optional<std::string>& chosen, const std::string& executable);
// The running program's own path (from /proc/self/exe); empty when unknown.
std::string ExecutablePath();

// The data folder from now on, as the program's start chose it (with the
// environment's ZEPO_DATA). Until then there is none.
void UseDataFolder(const std::optional<std::string>& chosen);
const std::string& DataFolder();

// The path to read the file name from: the current folder first (any case, as
// FindFile), then the data folder. Only a bare file name is looked for in the
// data folder. Empty when neither holds it.
std::optional<std::string> FindReadFile(std::string_view name);

// Back to the initial state, no data folder (called from app::ResetProgramState).
void ResetDataFolderState();

}  // namespace plat
