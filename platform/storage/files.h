// Files in the current directory. Lists come from DOS disks, where names are
// matched without regard to case, so a name is found in any case when no exact
// match exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The path of an existing regular file by that name (directories excluded;
// names with wildcards never match), trying the exact name first and then a
// case-insensitive match in its directory. Empty when there is none.
std::optional<std::string> FindFile(std::string_view name);
// Whether two names are the same but for the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// Whether FindFile finds it.
bool FileExists(std::string_view name);

// The size of the file at path; empty when it cannot be told.
std::optional<std::uintmax_t> FileSize(const std::string& path);
bool IsDirectory(const std::string& path);
// The last part of path without its extension ("lists/tysk.txt": "tysk").
std::string FileStem(const std::string& path);

}  // namespace plat
