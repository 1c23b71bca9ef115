// A file written whole or not at all. The new contents go to a temporary file
// beside the target; only when every byte is written and on the disk is it
// renamed over the target, so the target is always either the old file or the
// complete new one. Any failure removes the temporary file again.
//
// A rename gives the target a new inode. Where that would change what others
// see of the file (its owner or group cannot be given to the new inode, it has
// other hard links) the new contents are written over the old file in place
// instead, after its space is reserved, so a full disk fails before the first
// old byte is overwritten. Where the folder takes no new file at all, the new
// contents wait in the user's state folder (platform/storage/state_folder.h)
// and are written in place from there; with no such folder the save is
// refused rather than made without a way back.
//
// A target that is a symbolic link is followed when the link is the user's or
// root's: the file it points at gets the new contents and the link stays.
// From Open to the end the folder's lock is held (platform/storage/folder_lock.h).
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/storage/file_status.h"
#include "platform/storage/folder_lock.h"

namespace plat {

// No file of ours grows beyond this (the largest PairFile is 2 MiB, the
// largest text export 2.4 MiB): a write past it fails with EFBIG, and a
// temporary file larger than it is never taken as ours.
inline constexpr std::size_t kLargestAtomicFile = 4u << 20;
// An intent file names at most a few files; one larger than this is not ours.
inline constexpr std::size_t kLargestIntentFile = 16u << 10;

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // A file neither committed nor abandoned is abandoned here.
    ~AtomicFile();

    // Creates the temporary file in the directory of target (or in the state
    // folder). Nothing is left behind on a failure.
    FileStatus Open(std::string_view target);
    // Appends bytes. Once any write has failed every later one fails with the
    // same reason, and the temporary file is removed at that point.
    FileStatus Write(const void* bytes, std::size_t size);
    // Flushes, syncs and closes the temporary file, which stays until Commit
    // or Abandon; for a write in place, reserves the target's space. On a
    // failure the temporary file is removed.
    FileStatus Seal();
    // Seals (when not done yet) and puts the new contents in place. On a
    // failure the temporary file is removed and the target is untouched.
    FileStatus Commit();
    // Closes and removes the temporary file; the target is untouched.
    void Abandon();

    // The temporary file's name while open (for tests).
    const std::string& TemporaryName() const { return temporary_; }
    // The file the commit replaces: the target with its links followed.
    const std::string& TargetName() const { return target_; }
    // Whether the commit writes over the old file in place (for tests).
    bool WritesInPlace() const { return way_ != Way::Rename; }
    // Whether the new contents wait in the state folder (for tests).
    bool Staged() const { return way_ == Way::Staged; }

private:
    friend class CommitRun;

    enum class Way {
        Rename,       // the temporary file is renamed over the target
        CopyInPlace,  // the temporary file beside it is copied over the target
        Staged,       // the temporary file in the state folder is copied over it
    };

    void Reset();
    FileStatus Fail(FileStatus status);

    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
    std::string stateFolder_;  // Staged: where the temporary file lies
    std::string oldCopy_;      // Staged: the old contents, beside the temporary
    dev_t device_ = 0;         // Staged: the target's
    ino_t inode_ = 0;
    std::size_t size_ = 0;     // bytes written
    Way way_ = Way::Rename;
    int targetFd_ = -1;        // in place: the target, open for writing once sealed
    std::string oldBytes_;     // in place: the target's old contents, to put back
    bool oldKnown_ = false;    // oldBytes_ could be read
    FileStatus failure_;       // the first failure
    bool sealed_ = false;
    bool open_ = false;
    FolderLock lock_;
};

// Puts files in place as one, also across a crash: all are sealed first, then
// an intent file names them before any is put in place. A later
// RecoverCommit of the first target finishes what such a file names. When one
// cannot be put in place, those put in place before get their old contents
// back (or go again when there was none). On a failure no temporary file is
// left.
FileStatus CommitAll(std::initializer_list<AtomicFile*> files);
inline FileStatus CommitBoth(AtomicFile& first, AtomicFile& second) { return CommitAll({&first, &second}); }

// Whether bytes are a whole file of the kind target holds (for the previous
// version's temporary files, see RecoverCommit).
using WholeFileCheck = bool (*)(std::string_view target, std::string_view bytes);

// Under the folder's lock: finishes commits cut off by a crash whose first
// target is target (its name matched without regard to case) and whose
// targets are among target and alsoTidy, then removes our temporary files
// left beside target and each of alsoTidy by earlier runs. An intent file or
// temporary file that is not a regular file of ours within its bound, or that
// names other files, is left alone and acted on in no way. The previous
// version's temporary files go only when whole says their bytes are a whole
// file and they are older than their target. Fails when an intent file of
// ours remains that could not be carried out (temporary files are then kept)
// or when the lock stays busy.
FileStatus RecoverCommit(std::string_view target, std::initializer_list<std::string_view> alsoTidy = {},
                         WholeFileCheck whole = nullptr);

// Finishes every save into a folder that takes no new file that a crash cut
// off, whichever list it was for, by that list's RecoverCommit (called at
// start-up).
void RecoverStagedCommits();

// Points where a test can make the next atomic write fail, as a full disk or a
// refusing file system would. Journal is the intent file's write, Reserve the
// reservation of space for a write in place, Overwrite each block written in
// place, Settle the removal of the intent file after all are in place, Link
// the second name an old file gets before it is replaced.
enum class AtomicStep { None, Create, Write, Sync, Rename, Journal, Reserve, Overwrite, Settle, Link };

// Makes the occurrence-th pass through step fail with error (1: the next
// one), or, with kill, ends the process there by SIGKILL as a crash would.
// Cleared by the state reset and after it has fired.
void FailAtomicStep(AtomicStep step, int occurrence = 1, bool kill = false, int error = EIO);

// Back to the initial state (called from app::ResetProgramState).
void ResetAtomicFileState();

}  // namespace plat
