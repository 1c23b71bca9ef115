// The user's own folder for what a save cannot keep beside the list: where a
// list's folder takes no new file, the new contents and the intent file wait
// here until they are in place.
#pragma once

#include <optional>
#include <string>

namespace plat {

// $XDG_STATE_HOME/zepo when XDG_STATE_HOME is an absolute path, else
// $HOME/.local/state/zepo. With create it is made (mode 0700) when missing.
// Empty when there is no such folder that is ours, no link, and writable.
std::optional<std::string> StateFolder(bool create);

// The command-line modes run without a backend: the entry point passes the two
// variables on. With a backend installed they come from its environment.
void UseStateFolderEnvironment(std::optional<std::string> stateHome, std::optional<std::string> home);

// Back to the initial state (called from app::ResetProgramState).
void ResetStateFolderState();

}  // namespace plat
