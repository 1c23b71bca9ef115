// A file written whole or not at all. The new contents go to a temporary file
// beside the target; only when every byte is written and on the disk is it
// renamed over the target, so the target is always either the old file or the
// complete new one. Any failure removes the temporary file again.
#pragma once

#include <cstddef>
#include <cstdio>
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

    // Creates the temporary file in the directory of target. False when it
    // cannot be created; nothing is left behind then.
    bool Open(std::string_view target);
    // Appends bytes; false once any write has failed, and the temporary file is
    // removed at that point.
    bool Write(const void* bytes, std::size_t size);
    // Flushes, syncs and closes the temporary file, which stays until Commit
    // or Abandon. False when any step fails; the temporary file is then removed.
    bool Seal();
    // Seals (when not done yet) and renames the temporary file over the
    // target. False when any step fails; the temporary file is removed and the
    // target is untouched.
    bool Commit();
    // Closes and removes the temporary file; the target is untouched.
    void Abandon();

    // The temporary file's name while open (for tests).
    const std::string& TemporaryName() const { return temporary_; }

private:
    friend bool CommitBoth(AtomicFile& first, AtomicFile& second);

    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
    bool failed_ = false;
    bool sealed_ = false;
};

// Puts two files in place as one: both are sealed before either is renamed,
// and when the second cannot be put in place the first target gets its old
// contents back (or goes again when there was none). False on any failure;
// no temporary file is left.
bool CommitBoth(AtomicFile& first, AtomicFile& second);

// Points where a test can make the next atomic write fail, as a full disk or a
// refusing file system would.
enum class AtomicStep { None, Create, Write, Sync, Rename };

// Makes the occurrence-th pass through step fail (1: the next one). Cleared by
// the state reset and after it has fired.
void FailAtomicStep(AtomicStep step, int occurrence = 1);

// Back to the initial state (called from core::ResetProgramState).
void ResetAtomicFileState();

}  // namespace plat
