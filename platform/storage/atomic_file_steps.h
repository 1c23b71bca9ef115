// What the atomic file and its commit share: the test's failure points, the
// names of our own files, and the small file-system steps both take.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/storage/atomic_file.h"
#include "platform/storage/file_status.h"

namespace plat::atomic {

// True when a test asked for this pass through step to fail (a test that
// asked for a kill does not come back); errno is then the error asked for.
bool Injected(AtomicStep step);
// The status of the step that just failed, from errno.
FileStatus LastError();

// Makes a new file from mkstemp's pattern: its descriptor, with name set to
// it, or -1.
int MakeTemporary(const std::string& pattern, std::string& name);

std::string DirectoryOf(const std::string& target);
std::string LeafOf(const std::string& target);
std::string Join(const std::string& dir, const std::string& leaf);
// Makes renames and removals in dir durable; a failure changes no outcome.
void SyncDirectory(const std::string& dir);
bool Exists(const std::string& path);

// Our files beside a target leaf carry a mark no person would type:
// "." + leaf + ".zepo-" + mkstemp's six characters, the second name of an old
// file the same + ".old", the intent file "." + leaf + ".zepo-journal-" + uid.
std::string TemporaryPattern(const std::string& dir, const std::string& leaf);
bool IsOurTemporaryOf(const std::string& name, const std::string& leaf);
std::string JournalLeaf(const std::string& leaf);
// The previous version's names: "." + leaf + "." + six letters or digits
// (perhaps + ".old"), and "." + leaf + ".journal".
bool IsOldTemporaryOf(const std::string& name, const std::string& leaf);
std::string OldJournalLeaf(const std::string& leaf);
// In the state folder, a save into a folder that takes no new file names its
// files after the target's device and inode: "s" + stem + ".zepo-XXXXXX"
// (+ ".old": the old contents) and the intent file "c" + stem + ".zepo-journal".
std::string StagedStem(dev_t device, ino_t inode);
std::string StagedPattern(const std::string& state, dev_t device, ino_t inode);
bool IsStagedFileOf(const std::string& name, dev_t device, ino_t inode);
std::string StagedJournalLeaf(dev_t device, ino_t inode);

// Opens path for reading when it is a regular file owned by us of at most
// bound bytes, without following a link or waiting on a FIFO; -1 otherwise.
int OpenOwnRegular(const std::string& path, std::size_t bound, struct stat* st = nullptr);
// The whole of such a file; false when it is not one or cannot be read.
bool ReadOwnRegular(const std::string& path, std::size_t bound, std::string& bytes);
// Whether path is a regular file (no link) owned by us, of at most bound bytes.
bool IsOwnRegular(const std::string& path, std::size_t bound);

// Reserves size bytes of fd's file without changing its length where the file
// system can, so later writes up to size cannot run out of space.
bool ReserveSpace(int fd, std::size_t size);
// Writes bytes from offset 0, cuts the file there and syncs it. Each block
// passes the Overwrite failure point.
bool OverwriteWith(int fd, std::string_view bytes);
// The whole contents of fd's file, at most bound bytes; false when it cannot
// be read or is larger.
bool ReadWhole(int fd, std::string& bytes, std::size_t bound = kLargestAtomicFile);
// Makes a new file at path (never an existing one) holding bytes, synced,
// with the owner, group and mode of like where we may give them.
bool WriteNewFile(const std::string& path, std::string_view bytes, const struct stat* like);

}  // namespace plat::atomic
