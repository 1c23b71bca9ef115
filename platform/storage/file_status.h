// The outcome of a file operation: done, or why not. Tested as a bool where
// only success counts (`if (!file.Open(name))`); Reason() names the failure.
#pragma once

#include <string>

namespace plat {

enum class FileFault {
    None,         // done
    System,       // the system refused a step; Error() is its errno
    Busy,         // another ZEPO holds the folder's lock
    ForeignLink,  // the name is a symbolic link of another user
    NoSafePlace,  // the folder takes no new file and no state folder is writable
};

class FileStatus {
public:
    FileStatus() = default;
    static FileStatus Failed(int error) { return FileStatus(FileFault::System, error); }
    static FileStatus Because(FileFault fault) { return FileStatus(fault, 0); }

    explicit operator bool() const { return fault_ == FileFault::None; }
    FileFault Fault() const { return fault_; }
    // The errno of a System fault, else 0.
    int Error() const { return error_; }
    // Why it failed, in Nynorsk (UTF-8), for a message; empty when done.
    std::string Reason() const;

private:
    FileStatus(FileFault fault, int error) : fault_(fault), error_(error) {}

    FileFault fault_ = FileFault::None;
    int error_ = 0;
};

// The reason for an errno in Nynorsk (UTF-8): the common ones in our words,
// the rare ones in the system's.
std::string ErrorReason(int error);

}  // namespace plat
