#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/storage/atomic_file_steps.h"
#include "platform/storage/files.h"
#include "platform/storage/own_links.h"
#include "platform/storage/path_text.h"
#include "platform/storage/state_folder.h"

namespace plat {

namespace {
AtomicStep g_failStep = AtomicStep::None;
int g_failCountdown = 0;
bool g_failKills = false;
int g_failError = EIO;

constexpr std::string_view kMark = ".zepo-";
constexpr std::string_view kJournalMark = ".zepo-journal";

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

bool SixRandom(std::string_view text) {
    return text.size() == 6 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// name is head + six letters or digits, perhaps + ".old".
bool IsHeadAndSix(const std::string& name, std::size_t head) {
    if (name.size() != head + 6 && name.size() != head + 10) return false;
    return SixRandom(std::string_view(name).substr(head, 6)) &&
           (name.size() == head + 6 || name.compare(head + 6, 4, ".old") == 0);
}

}  // namespace

void ResetAtomicFileState() {
    g_failStep = AtomicStep::None;
    g_failCountdown = 0;
    g_failKills = false;
    g_failError = EIO;
}

namespace atomic {

int MakeTemporary(const std::string& pattern, std::string& name) {
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd >= 0) name = buffer.data();
    return fd;
}
bool Injected(AtomicStep step) {
    if (g_failStep != step) return false;
    if (--g_failCountdown > 0) return false;
    const bool kill = g_failKills;
    const int error = g_failError;
    ResetAtomicFileState();
    if (kill) ::raise(SIGKILL);
    errno = error;
    return true;
}

FileStatus LastError() { return FileStatus::Failed(errno != 0 ? errno : EIO); }

std::string DirectoryOf(const std::string& target) {
    const std::string parent = path::Parent(target);
    return parent.empty() ? std::string(".") : parent;
}

std::string LeafOf(const std::string& target) { return path::FileName(target); }

std::string Join(const std::string& dir, const std::string& leaf) { return dir == "." ? leaf : path::Join(dir, leaf); }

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

std::string TemporaryPattern(const std::string& dir, const std::string& leaf) {
    return Join(dir, "." + leaf + std::string(kMark) + "XXXXXX");
}

bool IsOurTemporaryOf(const std::string& name, const std::string& leaf) {
    const std::size_t head = 1 + leaf.size() + kMark.size();
    return name.size() > head && name[0] == '.' && SameIgnoringCase(name.substr(1, leaf.size()), leaf) &&
           name.compare(1 + leaf.size(), kMark.size(), kMark) == 0 && IsHeadAndSix(name, head);
}

std::string JournalLeaf(const std::string& leaf) {
    return "." + leaf + std::string(kJournalMark) + "-" + std::to_string(::geteuid());
}

bool IsOldTemporaryOf(const std::string& name, const std::string& leaf) {
    const std::size_t head = leaf.size() + 2;
    return name.size() > head && name[0] == '.' && name[head - 1] == '.' &&
           SameIgnoringCase(name.substr(1, leaf.size()), leaf) && IsHeadAndSix(name, head);
}

std::string OldJournalLeaf(const std::string& leaf) { return "." + leaf + ".journal"; }

std::string StagedStem(dev_t device, ino_t inode) {
    return std::to_string(static_cast<unsigned long long>(device)) + "-" +
           std::to_string(static_cast<unsigned long long>(inode));
}

std::string StagedPattern(const std::string& state, dev_t device, ino_t inode) {
    return Join(state, "s" + StagedStem(device, inode) + std::string(kMark) + "XXXXXX");
}

bool IsStagedFileOf(const std::string& name, dev_t device, ino_t inode) {
    const std::string head = "s" + StagedStem(device, inode) + std::string(kMark);
    return name.compare(0, head.size(), head) == 0 && IsHeadAndSix(name, head.size());
}

std::string StagedJournalLeaf(dev_t device, ino_t inode) {
    return "c" + StagedStem(device, inode) + std::string(kJournalMark);
}

int OpenOwnRegular(const std::string& path, std::size_t bound, struct stat* st) {
    // No link is followed, and a FIFO does not make the open wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat own {};
    if (::fstat(fd, &own) != 0 || !S_ISREG(own.st_mode) || own.st_uid != ::geteuid() || own.st_size < 0 ||
        static_cast<std::uintmax_t>(own.st_size) > bound) {
        ::close(fd);
        return -1;
    }
    if (st != nullptr) *st = own;
    return fd;
}

bool ReadOwnRegular(const std::string& path, std::size_t bound, std::string& bytes) {
    const int fd = OpenOwnRegular(path, bound);
    if (fd < 0) return false;
    const bool ok = ReadWhole(fd, bytes, bound);
    ::close(fd);
    return ok;
}

bool IsOwnRegular(const std::string& path, std::size_t bound) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size >= 0 &&
           static_cast<std::uintmax_t>(st.st_size) <= bound;
}

bool ReserveSpace(int fd, std::size_t size) {
    if (Injected(AtomicStep::Reserve)) return false;
    if (size == 0) return true;
    const auto length = static_cast<off_t>(size);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
#endif
    // Without a reservation that keeps the length, the file grows to the new
    // length now; the bytes written next fill it and the cut follows.
    const int error = ::posix_fallocate(fd, 0, length);
    if (error == 0) return true;
    errno = error;
    // Where the file system reserves nothing, the writes find out instead.
    return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

bool OverwriteWith(int fd, std::string_view bytes) {
    constexpr std::size_t kBlock = 64 * 1024;
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (Injected(AtomicStep::Overwrite)) return false;
        const std::size_t size = std::min(kBlock, bytes.size() - done);
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    if (bytes.empty() && Injected(AtomicStep::Overwrite)) return false;
    return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

bool ReadWhole(int fd, std::string& bytes, std::size_t bound) {
    bytes.clear();
    char block[64 * 1024];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (bytes.size() + static_cast<std::size_t>(n) > bound) {
            errno = EFBIG;
            return false;
        }
        bytes.append(block, static_cast<std::size_t>(n));
        at += n;
    }
}

bool WriteNewFile(const std::string& path, std::string_view bytes, const struct stat* like) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (like != nullptr && !TakeOver(fd, *like)) {
        // Only the owner or mode differ from the old file's; it is a copy
        // kept to be put back, and then the old file's rights matter less
        // than its bytes.
    }
    bool ok = OverwriteWith(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace atomic

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Reset() {
    stateFolder_.clear();
    oldCopy_.clear();
    device_ = 0;
    inode_ = 0;
    oldBytes_.clear();
    oldKnown_ = false;
    size_ = 0;
    way_ = Way::Rename;
    failure_ = {};
    sealed_ = false;
}

FileStatus AtomicFile::Fail(FileStatus status) {
    Abandon();
    failure_ = status;
    return status;
}

FileStatus AtomicFile::Open(std::string_view target) {
    Abandon();
    Reset();
    if (target.empty()) return FileStatus::Failed(ENOENT);
    if (atomic::Injected(AtomicStep::Create)) return atomic::LastError();
    if (const FileStatus followed = FollowOwnLinks(std::string(target), target_); !followed) return followed;
    lock_ = FolderLock(atomic::DirectoryOf(target_));
    if (lock_.Busy()) return FileStatus::Because(FileFault::Busy);

    struct stat old {};
    const bool replaces = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const std::string leaf = atomic::LeafOf(target_);
    int fd = atomic::MakeTemporary(atomic::TemporaryPattern(atomic::DirectoryOf(target_), leaf), temporary_);
    if (fd < 0) {
        const int error = errno;
        // A folder that takes no new file can still hold a file we may write:
        // the new contents wait in the state folder, never only in memory.
        if (!replaces || (error != EACCES && error != EPERM) || !WritableByUs(target_)) {
            lock_.Release();
            return FileStatus::Failed(error);
        }
        const std::optional<std::string> state = StateFolder(true);
        if (!state) {
            lock_.Release();
            return FileStatus::Because(FileFault::NoSafePlace);
        }
        stateFolder_ = *state;
        device_ = old.st_dev;
        inode_ = old.st_ino;
        fd = atomic::MakeTemporary(atomic::StagedPattern(stateFolder_, device_, inode_), temporary_);
        if (fd < 0) {
            lock_.Release();
            return FileStatus::Because(FileFault::NoSafePlace);
        }
        way_ = Way::Staged;
    } else if (replaces) {
        // Where the new inode cannot look like the old one, or others share
        // the old one, the old inode gets the new bytes. A file we may not
        // write is replaced by the rename, as the folder allows.
        if ((!TakeOver(fd, old) || old.st_nlink > 1) && WritableByUs(target_)) way_ = Way::CopyInPlace;
    } else if (::fchmod(fd, CreateMode()) != 0) {
        // Only the permissions are off; keep going with those mkstemp gave.
    }
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        const FileStatus status = atomic::LastError();
        ::close(fd);
        return Fail(status);
    }
    open_ = true;
    return {};
}

FileStatus AtomicFile::Write(const void* bytes, std::size_t size) {
    if (!failure_ && !open_) return failure_;
    if (!open_ || sealed_) return FileStatus::Failed(EBADF);
    if (size == 0) return {};
    FileStatus status;
    if (size > kLargestAtomicFile - size_) {
        status = FileStatus::Failed(EFBIG);
    } else if (atomic::Injected(AtomicStep::Write) || std::fwrite(bytes, 1, size, file_) != size) {
        status = atomic::LastError();
    }
    // A stump is of no use to anyone: it goes at once.
    if (!status) return Fail(status);
    size_ += size;
    return {};
}

FileStatus AtomicFile::Seal() {
    if (sealed_) return {};
    if (!failure_ && !open_) return failure_;
    if (!open_) return FileStatus::Failed(EBADF);
    FileStatus status;
    if (std::fflush(file_) != 0) status = atomic::LastError();
    if (status && (atomic::Injected(AtomicStep::Sync) || ::fsync(::fileno(file_)) != 0)) status = atomic::LastError();
    if (std::fclose(file_) != 0 && status) status = atomic::LastError();
    file_ = nullptr;
    if (status && way_ != Way::Rename) {
        // The old contents are kept to be put back should a later file of the
        // same commit fail; the space comes before any old byte is touched.
        targetFd_ = ::open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (targetFd_ < 0) targetFd_ = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat now {};
        if (targetFd_ < 0 || ::fstat(targetFd_, &now) != 0) {
            status = atomic::LastError();
        } else if (!S_ISREG(now.st_mode) || (way_ == Way::Staged && (now.st_dev != device_ || now.st_ino != inode_))) {
            // The name points at another file than the one we looked at.
            status = FileStatus::Failed(EBUSY);
        }
        if (status) oldKnown_ = atomic::ReadWhole(targetFd_, oldBytes_, ~std::size_t{0});
        if (status && way_ == Way::Staged) {
            // Across a crash the old contents come back from here.
            if (!oldKnown_) {
                status = FileStatus::Failed(EIO);
            } else if (!atomic::WriteNewFile(temporary_ + ".old", oldBytes_, nullptr)) {
                status = atomic::LastError();
            } else {
                oldCopy_ = temporary_ + ".old";
            }
        }
        if (status && !atomic::ReserveSpace(targetFd_, size_)) status = atomic::LastError();
    }
    if (!status) return Fail(status);
    sealed_ = true;
    return {};
}

FileStatus AtomicFile::Commit() { return CommitAll({this}); }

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
    if (!oldCopy_.empty()) {
        ::unlink(oldCopy_.c_str());
        oldCopy_.clear();
    }
    oldBytes_.clear();
    lock_.Release();
}

void FailAtomicStep(AtomicStep step, int occurrence, bool kill, int error) {
    g_failStep = step;
    g_failCountdown = occurrence < 1 ? 1 : occurrence;
    g_failKills = kill;
    g_failError = error;
}

}  // namespace plat
