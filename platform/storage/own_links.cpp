/*
 * Walks a chain of symbolic links one hop at a time, checking each link's owner before reading
 * where it leads.
 */
#include "platform/storage/own_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/storage/path_text.h"

namespace plat {

FileStatus FollowOwnLinks(const std::string& path, std::string& resolved) {
    constexpr int kMostLinks = 40;  // as the kernel's own limit
    std::string at = path;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = at;
            return {};
        }
        if (st.st_uid != ::geteuid() && st.st_uid != 0) return FileStatus::Because(FileFault::ForeignLink);
        // One byte more than the reported length: a result that fills the buffer may have been cut
        // off, and is refused below.
        std::vector<char> to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n < 0) return FileStatus::Failed(errno);
        if (static_cast<std::size_t>(n) >= to.size()) return FileStatus::Failed(ENAMETOOLONG);
        const std::string next(to.data(), static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "/a/l" to "b" gives "/a/b". An
        // absolute one replaces the path.
        at = path::Join(path::Parent(at), next);
    }
    return FileStatus::Failed(ELOOP);
}

}  // namespace plat
