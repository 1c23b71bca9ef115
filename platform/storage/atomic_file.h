// A file written whole or not at all. The new contents go to a temporary file
// beside the target; only when every byte is written and on the disk is it
// renamed over the target, so the target is always either the old file or the
// complete new one. Any failure removes the temporary file again.
//
// A rename gives the target a new inode. Where that would change what others
// see of the file (its owner or group cannot be given to the new inode, it has
// other hard links) or where the folder takes no new file, the new contents are
// written over the old file in place instead, after its space is reserved, so
// a full disk fails before the first old byte is overwritten.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plat {

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // A file neither committed nor abandoned is abandoned here.
    ~AtomicFile();

    // Creates the temporary file in the directory of target (none when the
    // file is written in place from memory). False when it cannot be created;
    // nothing is left behind then.
    bool Open(std::string_view target);
    // Appends bytes; false once any write has failed, and the temporary file is
    // removed at that point.
    bool Write(const void* bytes, std::size_t size);
    // Flushes, syncs and closes the temporary file, which stays until Commit
    // or Abandon; for a write in place, reserves the target's space. False
    // when any step fails; the temporary file is then removed.
    bool Seal();
    // Seals (when not done yet) and puts the new contents in place. False when
    // any step fails; the temporary file is removed and the target is
    // untouched.
    bool Commit();
    // Closes and removes the temporary file; the target is untouched.
    void Abandon();

    // The temporary file's name while open (for tests); empty for a file
    // written in place from memory.
    const std::string& TemporaryName() const { return temporary_; }
    // Whether the commit writes over the old file in place (for tests).
    bool WritesInPlace() const { return way_ != Way::Rename; }

private:
    friend class CommitRun;

    enum class Way {
        Rename,          // the temporary file is renamed over the target
        CopyInPlace,     // the temporary file is copied over the target
        MemoryInPlace,   // no temporary file: the bytes are kept in memory
    };

    void Reset();

    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
    std::string memory_;      // MemoryInPlace: the new contents
    std::size_t size_ = 0;    // bytes written
    Way way_ = Way::Rename;
    int targetFd_ = -1;       // in place: the target, open for writing once sealed
    std::string oldBytes_;    // in place: the target's old contents, to put back
    bool oldKnown_ = false;   // oldBytes_ could be read
    bool failed_ = false;
    bool sealed_ = false;
    bool open_ = false;
};

// Puts files in place as one, also across a crash: all are sealed first, then
// an intent file beside the first target names them before any is put in
// place. A later RecoverCommit of the first target finishes what such a file
// names. When one cannot be put in place, those put in place before get their
// old contents back (or go again when there was none). False on any failure;
// no temporary file is left.
bool CommitAll(std::initializer_list<AtomicFile*> files);
inline bool CommitBoth(AtomicFile& first, AtomicFile& second) { return CommitAll({&first, &second}); }

// Finishes commits cut off by a crash whose first target is target (its name
// matched without regard to case), then removes the temporary files left
// beside target and each of alsoTidy by earlier runs. False when an intent
// file remains that could not be carried out; temporary files are then kept.
bool RecoverCommit(std::string_view target, std::initializer_list<std::string_view> alsoTidy = {});

// Points where a test can make the next atomic write fail, as a full disk or a
// refusing file system would. Journal is the intent file's write, Reserve the
// reservation of space for a write in place, Overwrite each block written in
// place, Settle the removal of the intent file after all are in place.
enum class AtomicStep { None, Create, Write, Sync, Rename, Journal, Reserve, Overwrite, Settle };

// Makes the occurrence-th pass through step fail (1: the next one), or, with
// kill, ends the process there by SIGKILL as a crash would. Cleared by the
// state reset and after it has fired.
void FailAtomicStep(AtomicStep step, int occurrence = 1, bool kill = false);

// Back to the initial state (called from app::ResetProgramState).
void ResetAtomicFileState();

}  // namespace plat
