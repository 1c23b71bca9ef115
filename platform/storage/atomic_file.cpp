#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/storage/atomic_file_steps.h"

namespace plat {

namespace {
AtomicStep g_failStep = AtomicStep::None;
int g_failCountdown = 0;
bool g_failKills = false;

mode_t CreateMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WritableByUs(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// Gives the new inode the old file's owner, group and mode; false when the
// file system or our rights do not allow it.
bool TakeOver(int fd, const struct stat& old) {
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return false;
    if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    // After the owner: a change of owner clears the set-id bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}
}  // namespace

void ResetAtomicFileState() {
    g_failStep = AtomicStep::None;
    g_failCountdown = 0;
    g_failKills = false;
}

namespace atomic {

bool Injected(AtomicStep step) {
    if (g_failStep != step) return false;
    if (--g_failCountdown > 0) return false;
    const bool kill = g_failKills;
    ResetAtomicFileState();
    if (kill) ::raise(SIGKILL);
    return true;
}

std::string DirectoryOf(const std::string& target) {
    const std::filesystem::path p(target);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

std::string LeafOf(const std::string& target) { return std::filesystem::path(target).filename().string(); }

void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool ReserveSpace(int fd, std::size_t size) {
    if (Injected(AtomicStep::Reserve)) return false;
    if (size == 0) return true;
    const auto length = static_cast<off_t>(size);
#ifndef __EMSCRIPTEN__
    // Emscripten declares fallocate but has none to link.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
#endif
    // Without a reservation that keeps the length, the file grows to the new
    // length now; the bytes written next fill it and the cut follows.
    return ::posix_fallocate(fd, 0, length) == 0;
}

bool OverwriteWith(int fd, std::string_view bytes) {
    constexpr std::size_t kBlock = 64 * 1024;
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (Injected(AtomicStep::Overwrite)) return false;
        const std::size_t size = std::min(kBlock, bytes.size() - done);
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    if (bytes.empty() && Injected(AtomicStep::Overwrite)) return false;
    return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

bool ReadWhole(int fd, std::string& bytes) {
    bytes.clear();
    char block[64 * 1024];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(block, static_cast<std::size_t>(n));
        at += n;
    }
}

bool ReadWhole(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ReadWhole(fd, bytes);
    ::close(fd);
    return ok;
}

}  // namespace atomic

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Reset() {
    memory_.clear();
    oldBytes_.clear();
    oldKnown_ = false;
    size_ = 0;
    way_ = Way::Rename;
    failed_ = false;
    sealed_ = false;
}

bool AtomicFile::Open(std::string_view target) {
    Abandon();
    Reset();
    target_ = std::string(target);
    if (target_.empty() || atomic::Injected(AtomicStep::Create)) return false;

    struct stat old {};
    const bool replaces = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const std::filesystem::path p(target_);
    const std::string leaf = p.filename().string();
    std::string pattern = (p.has_parent_path() ? (p.parent_path() / ("." + leaf)).string() : "." + leaf) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        // A folder that takes no new file can still hold a file we may write.
        if (!replaces || (errno != EACCES && errno != EPERM) || !WritableByUs(target_)) return false;
        way_ = Way::MemoryInPlace;
        open_ = true;
        return true;
    }
    temporary_ = name.data();
    if (replaces) {
        // Where the new inode cannot look like the old one, or others share
        // the old one, the old inode gets the new bytes. A file we may not
        // write is replaced by the rename, as the folder allows.
        if ((!TakeOver(fd, old) || old.st_nlink > 1) && WritableByUs(target_)) way_ = Way::CopyInPlace;
    } else if (::fchmod(fd, CreateMode()) != 0) {
        // Only the permissions are off; keep going with those mkstemp gave.
    }
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    open_ = true;
    return true;
}

bool AtomicFile::Write(const void* bytes, std::size_t size) {
    if (!open_ || failed_ || sealed_) return false;
    if (size == 0) return true;
    bool ok = !atomic::Injected(AtomicStep::Write);
    if (ok && way_ == Way::MemoryInPlace) {
        memory_.append(static_cast<const char*>(bytes), size);
    } else if (ok) {
        ok = std::fwrite(bytes, 1, size, file_) == size;
    }
    if (!ok) {
        // A stump is of no use to anyone: it goes at once.
        Abandon();
        failed_ = true;
        return false;
    }
    size_ += size;
    return true;
}

bool AtomicFile::Seal() {
    if (sealed_) return true;
    if (!open_ || failed_) return false;
    bool ok = true;
    if (file_ != nullptr) {
        if (std::fflush(file_) != 0) ok = false;
        if (ok && (atomic::Injected(AtomicStep::Sync) || ::fsync(::fileno(file_)) != 0)) ok = false;
        if (std::fclose(file_) != 0) ok = false;
        file_ = nullptr;
    }
    if (ok && way_ != Way::Rename) {
        // The old contents are kept to be put back should a later file of the
        // same commit fail; the space comes before any old byte is touched.
        targetFd_ = ::open(target_.c_str(), O_RDWR | O_CLOEXEC);
        if (targetFd_ < 0) targetFd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        ok = targetFd_ >= 0;
        if (ok) oldKnown_ = atomic::ReadWhole(targetFd_, oldBytes_);
        ok = ok && atomic::ReserveSpace(targetFd_, size_);
    }
    if (!ok) {
        Abandon();
        return false;
    }
    sealed_ = true;
    return true;
}

bool AtomicFile::Commit() { return CommitAll({this}); }

void AtomicFile::Abandon() {
    sealed_ = false;
    open_ = false;
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (targetFd_ >= 0) {
        ::close(targetFd_);
        targetFd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    memory_.clear();
    oldBytes_.clear();
}

void FailAtomicStep(AtomicStep step, int occurrence, bool kill) {
    g_failStep = step;
    g_failCountdown = occurrence < 1 ? 1 : occurrence;
    g_failKills = kill;
}

}  // namespace plat
