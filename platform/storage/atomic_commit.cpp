// Putting several atomic files in place as one, across crashes too.
//
// Once every new file is whole on the disk, an intent file is written and
// synced (platform/storage/intent_file.h); from then on the commit is decided,
// and a crash at any later instant is finished at the next RecoverCommit by
// doing again what the intent file names (renames, copies in place), which is
// harmless for what was done already. Before the intent file exists the old
// files are untouched. A failure the program sees itself turns the intent
// file round ("back") before the old contents are put back, so a crash during
// that undo is not finished forwards.
//
// The recovery acts on an intent file only when it is ours in every way: a
// regular file of ours within its bound, naming the list's own files, and
// temporary files of our pattern that are regular files of ours within their
// bound. Anything else is left alone, so a file planted in a shared folder
// never acts with the rights of whoever loads the list next.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/atomic_file_steps.h"
#include "platform/storage/files.h"
#include "platform/storage/intent_file.h"
#include "platform/storage/own_links.h"
#include "platform/storage/path_text.h"
#include "platform/storage/state_folder.h"

namespace plat {

namespace {
using namespace atomic;

// Names of the files in dir, or nothing when it cannot be read.
std::vector<std::string> NamesIn(const std::string& dir) { return path::NamesIn(dir); }

// Opens target for writing in place: a regular file, no link, and (when
// place is given) the very file it was.
int OpenTargetInPlace(const std::string& target, const IntentEntry* place) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        (place != nullptr && (st.st_dev != place->device || st.st_ino != place->inode))) {
        ::close(fd);
        errno = EBUSY;
        return -1;
    }
    return fd;
}

FileStatus CopyOver(const std::string& source, const std::string& target, const IntentEntry* place) {
    std::string bytes;
    if (!ReadOwnRegular(source, kLargestAtomicFile, bytes)) return LastError();
    const int fd = OpenTargetInPlace(target, place);
    if (fd < 0) return LastError();
    FileStatus status;
    if (!ReserveSpace(fd, bytes.size()) || !OverwriteWith(fd, bytes)) status = LastError();
    if (::close(fd) != 0 && status) status = LastError();
    return status;
}

// A second name for the old file at target, to put back should a later file
// of the commit fail: a hard link, or a copy where the file system has none
// (EMLINK, EPERM, ENOSYS, EXDEV, ...).
FileStatus KeepOld(const std::string& target, const std::string& backup) {
    if (!Injected(AtomicStep::Link) && ::link(target.c_str(), backup.c_str()) == 0) return {};
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LastError();
    struct stat st {};
    std::string bytes;
    const bool read = ::fstat(fd, &st) == 0 && ReadWhole(fd, bytes, ~std::size_t{0});
    ::close(fd);
    if (!read || !WriteNewFile(backup, bytes, &st)) return LastError();
    return {};
}

// The files a list's recovery may touch: each name with its links followed.
struct ListFile {
    std::string path;
    std::string dir;
    std::string leaf;
    bool present = false;
    struct stat st {};
};

std::vector<ListFile> ListFiles(const std::vector<std::string>& names) {
    std::vector<ListFile> files;
    for (const std::string& name : names) {
        ListFile f;
        // A name that is another user's link belongs to no list of ours.
        if (!FollowOwnLinks(name, f.path)) continue;
        f.dir = DirectoryOf(f.path);
        f.leaf = LeafOf(f.path);
        f.present = ::lstat(f.path.c_str(), &f.st) == 0 && S_ISREG(f.st.st_mode);
        files.push_back(std::move(f));
    }
    return files;
}

// What the recovery finds in one intent file.
enum class Verdict {
    NotOurs,  // left alone, and it stands in the way of nothing
    Blocked,  // ours and for this list, but a file it names is not ours: left alone
    Act,
};

bool Blocks(const std::string& path) { return Exists(path) && !IsOwnRegular(path, kLargestAtomicFile); }

// An intent file beside the list: its targets are the list's leaves, each
// once, its temporary files of our pattern for them.
Verdict JudgeBeside(const Intent& intent, const std::string& dir, const std::vector<ListFile>& list) {
    if (intent.staged) return Verdict::NotOurs;
    std::set<std::string> seen;
    for (const IntentEntry& e : intent.entries) {
        bool listed = false;
        for (const ListFile& f : list) listed = listed || (f.dir == dir && SameIgnoringCase(f.leaf, e.target));
        if (!listed || !seen.insert(e.target).second) return Verdict::NotOurs;
        const bool ourName = IsOurTemporaryOf(e.temporary, e.target) || IsOldTemporaryOf(e.temporary, e.target);
        if (!ourName || e.temporary.ends_with(".old")) return Verdict::NotOurs;
        if (!e.backup.empty() && e.backup != e.temporary + ".old") return Verdict::NotOurs;
    }
    for (const IntentEntry& e : intent.entries) {
        if (Blocks(Join(dir, e.temporary)) || (!e.backup.empty() && Blocks(Join(dir, e.backup)))) {
            return Verdict::Blocked;
        }
    }
    return Verdict::Act;
}

// An intent file in the state folder: each target is a file of the list,
// still the inode the save wrote to.
Verdict JudgeStaged(const Intent& intent, const std::string& state, const std::vector<ListFile>& list) {
    if (!intent.staged) return Verdict::NotOurs;
    std::set<std::pair<dev_t, ino_t>> seen;
    for (const IntentEntry& e : intent.entries) {
        bool listed = false;
        for (const ListFile& f : list) {
            listed = listed || (f.present && f.st.st_dev == e.device && f.st.st_ino == e.inode);
        }
        struct stat now {};
        const bool same = ::lstat(e.target.c_str(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == e.device &&
                          now.st_ino == e.inode;
        if (!listed || !same || !seen.insert({e.device, e.inode}).second) return Verdict::NotOurs;
        if (!IsStagedFileOf(e.temporary, e.device, e.inode) || e.temporary.ends_with(".old")) return Verdict::NotOurs;
        if (!e.backup.empty() && e.backup != e.temporary + ".old") return Verdict::NotOurs;
    }
    for (const IntentEntry& e : intent.entries) {
        if (Blocks(Join(state, e.temporary)) || (!e.backup.empty() && Blocks(Join(state, e.backup)))) {
            return Verdict::Blocked;
        }
    }
    return Verdict::Act;
}

// Carries out an intent file found on disk; a failure keeps it for a later try.
FileStatus Finish(const std::string& path, const std::string& dir, const std::vector<ListFile>& list) {
    std::string text;
    Intent intent;
    if (!ReadOwnRegular(path, kLargestIntentFile, text) || !DecodeIntent(text, intent)) return {};
    const Verdict verdict = intent.staged ? JudgeStaged(intent, dir, list) : JudgeBeside(intent, dir, list);
    if (verdict == Verdict::NotOurs) return {};
    if (verdict == Verdict::Blocked) return FileStatus::Failed(EPERM);
    for (const IntentEntry& e : intent.entries) {
        const std::string target = intent.staged ? e.target : Join(dir, e.target);
        const std::string temporary = Join(dir, e.temporary);
        const std::string backup = e.backup.empty() ? std::string() : Join(dir, e.backup);
        const IntentEntry* place = intent.staged ? &e : nullptr;
        if (intent.forward) {
            // A temporary file that is gone was put in place already.
            if (!Exists(temporary)) continue;
            if (e.copy) {
                if (const FileStatus copied = CopyOver(temporary, target, place); !copied) return copied;
            } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
                return LastError();
            }
        } else if (e.copy) {
            if (!backup.empty() && Exists(backup)) {
                if (const FileStatus copied = CopyOver(backup, target, place); !copied) return copied;
            }
        } else if (!backup.empty() && Exists(backup)) {
            if (::rename(backup.c_str(), target.c_str()) != 0) return LastError();
        } else if (!e.hadOld && !Exists(temporary) && IsOwnRegular(target, kLargestAtomicFile)) {
            ::unlink(target.c_str());
        }
    }
    for (const IntentEntry& e : intent.entries) {
        ::unlink(Join(dir, e.temporary).c_str());
        if (!e.backup.empty()) ::unlink(Join(dir, e.backup).c_str());
    }
    SyncDirectory(dir);
    if (::unlink(path.c_str()) != 0) return LastError();
    SyncDirectory(dir);
    return {};
}

// An old-pattern temporary goes only when it is a whole file of its kind and
// older than the list, so what a person named so is never lost.
bool IsStaleOldTemporary(const std::string& path, const ListFile& f, WholeFileCheck whole) {
    if (whole == nullptr || !f.present) return false;
    struct stat st {};
    const int fd = OpenOwnRegular(path, kLargestAtomicFile, &st);
    if (fd < 0) return false;
    std::string bytes;
    const bool read = ReadWhole(fd, bytes);
    ::close(fd);
    const bool older = st.st_mtim.tv_sec < f.st.st_mtim.tv_sec ||
                       (st.st_mtim.tv_sec == f.st.st_mtim.tv_sec && st.st_mtim.tv_nsec < f.st.st_mtim.tv_nsec);
    return read && older && whole(f.leaf, bytes);
}

// names: those in f.dir; a name gone since is passed over, as it is no
// regular file of ours.
void RemoveTemporaries(const ListFile& f, const std::vector<std::string>& names, const std::optional<std::string>& state,
                       WholeFileCheck whole) {
    for (const std::string& name : names) {
        const std::string path = Join(f.dir, name);
        const bool ours = IsOurTemporaryOf(name, f.leaf) && IsOwnRegular(path, kLargestAtomicFile);
        if (ours || (IsOldTemporaryOf(name, f.leaf) && IsStaleOldTemporary(path, f, whole))) ::unlink(path.c_str());
    }
    if (!state || !f.present) return;
    for (const std::string& name : NamesIn(*state)) {
        const std::string path = Join(*state, name);
        if (IsStagedFileOf(name, f.st.st_dev, f.st.st_ino) && IsOwnRegular(path, kLargestAtomicFile)) {
            ::unlink(path.c_str());
        }
    }
}
}  // namespace

// The steps of one commit in the program that makes it.
class CommitRun {
public:
    explicit CommitRun(std::initializer_list<AtomicFile*> files) : files_(files) {}

    FileStatus Run() {
        for (AtomicFile* f : files_) {
            if (const FileStatus sealed = f->Seal(); !sealed) return Fail(sealed);
        }
        AtomicFile& first = *files_.front();
        const std::string dir = DirectoryOf(first.target_);
        std::size_t staged = 0;
        for (AtomicFile* f : files_) {
            // The intent file names leaves of one folder.
            if (DirectoryOf(f->target_) != dir) return Fail(FileStatus::Failed(EXDEV));
            staged += f->way_ == AtomicFile::Way::Staged ? 1 : 0;
        }
        // One intent file holds either way, never both.
        if (staged != 0 && staged != files_.size()) return Fail(FileStatus::Failed(EACCES));
        intent_.staged = staged != 0;
        const bool single = files_.size() == 1 && first.way_ == AtomicFile::Way::Rename;
        for (AtomicFile* f : files_) {
            Step s;
            s.file = f;
            if (f->way_ == AtomicFile::Way::Rename) {
                s.hadOld = Exists(f->target_);
                // A single rename needs no way back: it is the commit itself.
                if (s.hadOld && !single) {
                    if (const FileStatus kept = KeepOld(f->target_, f->temporary_ + ".old"); !kept) return Fail(kept);
                    s.backup = f->temporary_ + ".old";
                }
            }
            IntentEntry e;
            e.copy = f->way_ != AtomicFile::Way::Rename;
            e.temporary = LeafOf(f->temporary_);
            e.hadOld = s.hadOld;
            if (intent_.staged) {
                e.target = path::Normal(path::Absolute(f->target_));
                e.backup = LeafOf(f->oldCopy_);
                e.device = f->device_;
                e.inode = f->inode_;
            } else {
                e.target = LeafOf(f->target_);
                e.backup = LeafOf(s.backup);
            }
            intent_.entries.push_back(std::move(e));
            steps_.push_back(s);
        }
        if (!single) {
            const std::string place = intent_.staged ? first.stateFolder_ : dir;
            pattern_ =
                intent_.staged
                    ? StagedPattern(place, first.device_, first.inode_)
                    : TemporaryPattern(dir, LeafOf(first.target_));
            journal_ = Join(place, intent_.staged ? StagedJournalLeaf(first.device_, first.inode_)
                                                  : JournalLeaf(LeafOf(first.target_)));
            if (const FileStatus written = WriteIntent(journal_, pattern_, intent_); !written) {
                journal_.clear();
                return Fail(written);
            }
        }
        for (Step& s : steps_) {
            if (const FileStatus applied = Apply(s); !applied) return Fail(applied);
        }
        Settle();
        return {};
    }

private:
    struct Step {
        AtomicFile* file = nullptr;
        bool hadOld = false;
        std::string backup;
        bool applied = false;
    };

    FileStatus Apply(Step& s) {
        AtomicFile& f = *s.file;
        if (f.way_ == AtomicFile::Way::Rename) {
            if (Injected(AtomicStep::Rename) || ::rename(f.temporary_.c_str(), f.target_.c_str()) != 0) {
                return LastError();
            }
            f.temporary_.clear();
            s.applied = true;
            return {};
        }
        std::string bytes;
        const int fd = ::open(f.temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool read = fd >= 0 && ReadWhole(fd, bytes);
        const FileStatus readError = read ? FileStatus() : LastError();
        if (fd >= 0) ::close(fd);
        if (!read) return readError;
        s.applied = true;
        return OverwriteWith(f.targetFd_, bytes) ? FileStatus() : LastError();
    }

    void Settle() {
        if (Injected(AtomicStep::Settle)) {
            // The intent file stays; finishing it later finds all done.
            for (AtomicFile* f : files_) {
                f->temporary_.clear();
                f->oldCopy_.clear();
            }
            Close();
            return;
        }
        for (const Step& s : steps_) {
            if (!s.backup.empty()) ::unlink(s.backup.c_str());
        }
        Close();
        if (!journal_.empty()) ::unlink(journal_.c_str());
        SyncDirectory(DirectoryOf(files_.front()->target_));
    }

    // Puts back what was put in place, then leaves no file of ours behind.
    FileStatus Fail(FileStatus status) {
        if (!journal_.empty()) {
            intent_.forward = false;
            WriteIntent(journal_, pattern_, intent_);
        }
        for (Step& s : steps_) {
            AtomicFile& f = *s.file;
            if (!s.applied) continue;
            if (f.way_ == AtomicFile::Way::Rename) {
                if (!s.backup.empty()) {
                    // Should even this fail, the target is the complete new file.
                    if (::rename(s.backup.c_str(), f.target_.c_str()) == 0) s.backup.clear();
                } else if (!s.hadOld) {
                    ::unlink(f.target_.c_str());
                }
            } else if (f.oldKnown_) {
                OverwriteWith(f.targetFd_, f.oldBytes_);
            }
        }
        for (const Step& s : steps_) {
            if (!s.backup.empty()) ::unlink(s.backup.c_str());
        }
        for (AtomicFile* f : files_) f->Abandon();
        const std::string dir = DirectoryOf(files_.front()->target_);
        SyncDirectory(dir);
        if (!journal_.empty()) ::unlink(journal_.c_str());
        SyncDirectory(dir);
        return status;
    }

    // Ends every file of a finished commit: temporary files copied in place go.
    void Close() {
        for (AtomicFile* f : files_) {
            f->sealed_ = false;
            f->open_ = false;
            f->Abandon();
        }
    }

    std::vector<AtomicFile*> files_;
    std::vector<Step> steps_;
    std::string journal_;
    std::string pattern_;  // of the intent file's own temporary file
    Intent intent_;
};

FileStatus CommitAll(std::initializer_list<AtomicFile*> files) {
    if (files.size() == 0) return {};
    // The folder stays locked from the first file's Open; this holds it over
    // the commit also for files opened elsewhere.
    const FolderLock lock(DirectoryOf((*files.begin())->TargetName()));
    if (lock.Busy()) return FileStatus::Because(FileFault::Busy);
    if (const FileStatus done = CommitRun(files).Run(); !done) return done;
    // A host that keeps the files elsewhere too (a browser's IndexedDB) must
    // have kept them before the save is done.
    if (HostInstalled() && !CurrentHost().KeepFiles()) return FileStatus::Failed(EIO);
    return {};
}

namespace {
// RecoverCommit for the list whose files names holds, the first naming the
// intent file.
FileStatus RecoverList(const std::vector<std::string>& names, WholeFileCheck whole) {
    // The first name is another user's link: nothing there is ours to finish.
    std::string firstPath;
    if (!FollowOwnLinks(names.front(), firstPath)) return {};
    const std::vector<ListFile> list = ListFiles(names);
    const ListFile& first = list.front();
    const FolderLock lock(first.dir);
    if (lock.Busy()) return FileStatus::Because(FileFault::Busy);

    FileStatus status;
    // The folder is listed once for the intent files and the temporary files
    // alike, and again only after an intent file was carried out.
    std::vector<std::string> here = NamesIn(first.dir);
    bool finishedAny = false;
    for (const std::string& name : here) {
        if (!SameIgnoringCase(name, JournalLeaf(first.leaf)) && !SameIgnoringCase(name, OldJournalLeaf(first.leaf))) {
            continue;
        }
        finishedAny = true;
        if (const FileStatus finished = Finish(Join(first.dir, name), first.dir, list); !finished) status = finished;
    }
    const std::optional<std::string> state = StateFolder(false);
    if (state && first.present) {
        const std::string journal = Join(*state, StagedJournalLeaf(first.st.st_dev, first.st.st_ino));
        if (Exists(journal)) {
            finishedAny = true;
            if (const FileStatus finished = Finish(journal, *state, list); !finished) status = finished;
        }
    }
    if (!status) return status;
    if (finishedAny) here = NamesIn(first.dir);
    for (const ListFile& f : ListFiles(names)) RemoveTemporaries(f, f.dir == first.dir ? here : NamesIn(f.dir), state, whole);
    return {};
}
}  // namespace

FileStatus RecoverCommit(std::string_view target, std::initializer_list<std::string_view> alsoTidy,
                         WholeFileCheck whole) {
    std::vector<std::string> names{std::string(target)};
    for (std::string_view other : alsoTidy) names.emplace_back(other);
    return RecoverList(names, whole);
}

void RecoverStagedCommits() {
    const std::optional<std::string> state = StateFolder(false);
    if (!state) return;
    for (const std::string& name : NamesIn(*state)) {
        if (name.front() != 'c' || !name.ends_with(".zepo-journal")) continue;
        // Only to learn which list it is for; the list's own recovery judges it.
        std::string text;
        Intent intent;
        if (!ReadOwnRegular(Join(*state, name), kLargestIntentFile, text) || !DecodeIntent(text, intent) ||
            !intent.staged) {
            continue;
        }
        std::vector<std::string> names;
        for (const IntentEntry& e : intent.entries) names.push_back(e.target);
        RecoverList(names, nullptr);
    }
}

}  // namespace plat
