#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace plat {

namespace {
AtomicStep g_failStep = AtomicStep::None;
int g_failCountdown = 0;

// True when a test asked for this pass through step to fail.
bool Injected(AtomicStep step) {
    if (g_failStep != step) return false;
    if (--g_failCountdown > 0) return false;
    ResetAtomicFileState();
    return true;
}

// The permissions a plain create would give, or those of the file replaced.
mode_t ModeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself durable; a failure here changes nothing about the
// outcome, the file is already in place.
void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string DirectoryOf(const std::string& target) {
    const std::filesystem::path p(target);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}
}  // namespace

void ResetAtomicFileState() {
    g_failStep = AtomicStep::None;
    g_failCountdown = 0;
}

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Open(std::string_view target) {
    Abandon();
    target_ = std::string(target);
    failed_ = false;
    sealed_ = false;
    if (target_.empty() || Injected(AtomicStep::Create)) return false;

    const std::filesystem::path p(target_);
    const std::string leaf = p.filename().string();
    std::string pattern = (p.has_parent_path() ? (p.parent_path() / ("." + leaf)).string() : "." + leaf) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    temporary_ = name.data();
    if (::fchmod(fd, ModeFor(target_)) != 0) {
        // Only the permissions are off; keep going with those mkstemp gave.
    }
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    return true;
}

bool AtomicFile::Write(const void* bytes, std::size_t size) {
    if (file_ == nullptr || failed_) return false;
    if (size == 0) return true;
    if (Injected(AtomicStep::Write) || std::fwrite(bytes, 1, size, file_) != size) {
        // A stump is of no use to anyone: it goes at once.
        failed_ = true;
        Abandon();
    }
    return !failed_;
}

bool AtomicFile::Seal() {
    if (sealed_) return true;
    if (file_ == nullptr) return false;
    bool ok = !failed_;
    if (ok && std::fflush(file_) != 0) ok = false;
    if (ok && (Injected(AtomicStep::Sync) || ::fsync(::fileno(file_)) != 0)) ok = false;
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    if (!ok) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    sealed_ = true;
    return true;
}

bool AtomicFile::Commit() {
    if (!Seal()) return false;
    sealed_ = false;
    if (Injected(AtomicStep::Rename) || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    SyncDirectory(DirectoryOf(target_));
    return true;
}

void AtomicFile::Abandon() {
    sealed_ = false;
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool CommitBoth(AtomicFile& first, AtomicFile& second) {
    if (!first.Seal() || !second.Seal()) {
        first.Abandon();
        second.Abandon();
        return false;
    }
    // A second name for the first target's old contents until the second file
    // is in place; without hard links the old contents cannot be brought back.
    struct stat st {};
    const bool hadOld = ::lstat(first.target_.c_str(), &st) == 0;
    const std::string backup = first.temporary_ + ".old";
    const bool kept = hadOld && ::link(first.target_.c_str(), backup.c_str()) == 0;
    if (!first.Commit()) {
        if (kept) ::unlink(backup.c_str());
        second.Abandon();
        return false;
    }
    if (!second.Commit()) {
        if (kept) {
            // Should even this fail, the first target is the complete new file.
            if (std::rename(backup.c_str(), first.target_.c_str()) != 0) ::unlink(backup.c_str());
        } else if (!hadOld) {
            ::unlink(first.target_.c_str());
        }
        SyncDirectory(DirectoryOf(first.target_));
        return false;
    }
    if (kept) ::unlink(backup.c_str());
    return true;
}

void FailAtomicStep(AtomicStep step, int occurrence) {
    g_failStep = step;
    g_failCountdown = occurrence < 1 ? 1 : occurrence;
}

}  // namespace plat
