// Symbolic links a save may follow. In a folder others may write, a link
// planted there would send our write to a file of the planter's choosing; so,
// as the kernel's protected_symlinks does in sticky folders, only links that
// belong to the user or to root are followed.
#pragma once

#include <string>

#include "platform/storage/file_status.h"

namespace plat {

// The file path names once every link in its last part is followed: path
// itself when it is no link (or does not exist), the end of the chain
// otherwise, which may not exist yet. ForeignLink when a link on the way
// belongs to another user; ELOOP after too many links.
FileStatus FollowOwnLinks(const std::string& path, std::string& resolved);

}  // namespace plat
