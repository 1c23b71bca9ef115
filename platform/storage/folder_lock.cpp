#include "platform/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>

namespace plat {

namespace {
constexpr int kDefaultWaitMs = 5000;
constexpr int kPollMs = 10;

int g_waitMs = kDefaultWaitMs;

struct Holding {
    int fd = -1;
    int count = 0;
};
// The folders this process holds, by device and inode; each entry belongs to
// the live FolderLock objects it counts.
std::map<std::pair<dev_t, ino_t>, Holding> g_holdings;

void Pause(int ms) {
    const timespec pause{0, static_cast<long>(ms) * 1000000L};
    ::nanosleep(&pause, nullptr);
}
}  // namespace

void SetFolderLockWait(int milliseconds) { g_waitMs = milliseconds < 0 ? 0 : milliseconds; }
void ResetFolderLockState() { g_waitMs = kDefaultWaitMs; }

FolderLock::FolderLock(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    const auto key = std::make_pair(st.st_dev, st.st_ino);
    if (auto it = g_holdings.find(key); it != g_holdings.end()) {
        ::close(fd);
        ++it->second.count;
    } else {
        for (int waited = 0;; waited += kPollMs) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
            if (errno != EWOULDBLOCK && errno != EINTR) {
                // No locks on this file system: go on as a lone ZEPO would.
                ::close(fd);
                return;
            }
            if (waited >= g_waitMs) {
                ::close(fd);
                busy_ = true;
                return;
            }
            Pause(kPollMs);
        }
        g_holdings[key] = Holding{fd, 1};
    }
    holds_ = true;
    device_ = st.st_dev;
    inode_ = st.st_ino;
}

FolderLock::FolderLock(FolderLock&& other) noexcept { *this = std::move(other); }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        holds_ = std::exchange(other.holds_, false);
        busy_ = std::exchange(other.busy_, false);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

void FolderLock::Release() {
    busy_ = false;
    if (!holds_) return;
    holds_ = false;
    const auto it = g_holdings.find({device_, inode_});
    if (it == g_holdings.end()) return;
    if (--it->second.count > 0) return;
    // Closing the last descriptor of the open file gives the flock back.
    ::close(it->second.fd);
    g_holdings.erase(it);
}

}  // namespace plat
