// The lock of a folder's lists: a save, the recovery of a cut-off save and the
// clean-up of temporary files run under it, so two ZEPOs on one folder wait
// for each other. It is flock on the folder itself, which works in a folder
// one may only read and leaves no file behind. Within one process the lock is
// shared by every holder, so nested steps of one save do not wait for
// themselves.
#pragma once

#include <sys/types.h>

#include <string>

namespace plat {

class FolderLock {
public:
    FolderLock() = default;
    // Takes the lock of dir, waiting up to the lock wait. A folder that cannot
    // be locked at all (opened or flocked) counts as held: nothing better can
    // be done there. Busy() tells when another process kept it.
    explicit FolderLock(const std::string& dir);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock() { Release(); }

    bool Busy() const { return busy_; }
    void Release();

private:
    bool holds_ = false;  // counted in the process's holdings
    bool busy_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// How long a lock held by another process is waited for (tests shorten it).
void SetFolderLockWait(int milliseconds);
// Back to the initial wait (called from app::ResetProgramState).
void ResetFolderLockState();

}  // namespace plat
