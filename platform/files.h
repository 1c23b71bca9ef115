// Files in the current directory. Lists come from DOS disks, where names are
// matched without regard to case, so a name is found in any case when no exact
// match exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The path of an existing regular file by that name (directories excluded;
// names with wildcards never match), trying the exact name first and then a
// case-insensitive match in its directory. Empty when there is none.
std::optional<std::string> FindFile(std::string_view name);

}  // namespace plat
