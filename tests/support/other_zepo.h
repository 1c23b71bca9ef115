// Another ZEPO at work on the test's folder: a child process that holds the
// folder's lock for as long as this object lives.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/folder_lock.h"

namespace zt {

class OtherZepo {
public:
    OtherZepo() {
        if (::pipe(held_) != 0 || ::pipe(release_) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            const plat::FolderLock lock(".");
            char byte = lock.Busy() ? 'b' : 'l';
            [[maybe_unused]] const ssize_t w = ::write(held_[1], &byte, 1);
            [[maybe_unused]] const ssize_t r = ::read(release_[0], &byte, 1);
            ::_exit(0);
        }
        char byte = 0;
        locked_ = ::read(held_[0], &byte, 1) == 1 && byte == 'l';
    }
    ~OtherZepo() {
        [[maybe_unused]] const ssize_t w = ::write(release_[1], "x", 1);
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
        for (int fd : {held_[0], held_[1], release_[0], release_[1]}) ::close(fd);
    }
    bool Locked() const { return locked_; }

private:
    int held_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool locked_ = false;
};

}  // namespace zt
