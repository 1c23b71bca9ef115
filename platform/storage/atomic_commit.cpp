// Putting several atomic files in place as one, across crashes too.
//
// Once every new file is whole on the disk, an intent file ("." + first
// target + ".journal") is written and synced; from then on the commit is
// decided, and a crash at any later instant is finished at the next
// RecoverCommit by doing again what the intent file names (renames, copies in
// place), which is harmless for what was done already. Before the intent file
// exists the old files are untouched. A failure the program sees itself turns
// the intent file round ("back") before the old contents are put back, so a
// crash during that undo is not finished forwards.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/atomic_file_steps.h"
#include "platform/storage/files.h"

namespace plat {

namespace {
using namespace atomic;
namespace fs = std::filesystem;

constexpr std::string_view kMagic = "zepo commit 1";
constexpr std::string_view kJournalSuffix = ".journal";

// One file of a commit as the intent file names it; names are leaves in the
// intent file's folder.
struct Entry {
    bool copy = false;  // copied over the target in place, else renamed
    std::string target;
    std::string temporary;
    std::string backup;  // a second name of the old target (renames only)
    bool hadOld = false;
};

struct Journal {
    bool forward = true;
    std::vector<Entry> entries;
};

std::string Join(const std::string& dir, const std::string& leaf) {
    return dir == "." ? leaf : (fs::path(dir) / leaf).string();
}

bool IsRegular(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Names of the files in dir, or nothing when it cannot be read.
std::vector<std::string> NamesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

std::string Encode(const Journal& journal) {
    std::string text(kMagic);
    text += journal.forward ? "\nforward\n" : "\nback\n";
    for (const Entry& e : journal.entries) {
        text += e.copy ? "copy\n" : "rename\n";
        text += e.target + "\n" + e.temporary + "\n" + e.backup + "\n" + (e.hadOld ? "1\n" : "0\n");
    }
    return text + "end\n";
}

bool Decode(const std::string& text, Journal& journal) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
        lines.push_back(text.substr(from, nl - from));
    }
    if (from != text.size() || lines.size() < 3 || lines.front() != kMagic || lines.back() != "end") return false;
    if (lines[1] != "forward" && lines[1] != "back") return false;
    journal.forward = lines[1] == "forward";
    if ((lines.size() - 3) % 5 != 0) return false;
    for (std::size_t i = 2; i + 1 < lines.size(); i += 5) {
        Entry e;
        if (lines[i] != "copy" && lines[i] != "rename") return false;
        e.copy = lines[i] == "copy";
        e.target = lines[i + 1];
        e.temporary = lines[i + 2];
        e.backup = lines[i + 3];
        e.hadOld = lines[i + 4] == "1";
        // Only files beside the intent file, never a path elsewhere.
        for (const std::string* leaf : {&e.target, &e.temporary, &e.backup}) {
            if (leaf->find('/') != std::string::npos || *leaf == "." || *leaf == "..") return false;
        }
        if (e.target.empty() || e.temporary.empty()) return false;
        journal.entries.push_back(std::move(e));
    }
    return true;
}

// Writes the intent file whole or not at all: a temporary of the first
// target's pattern, synced, renamed into place.
bool WriteJournal(const std::string& path, const std::string& firstTarget, const Journal& journal) {
    const std::string text = Encode(journal);
    std::string pattern = Join(DirectoryOf(path), "." + LeafOf(firstTarget) + ".XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ok && !Injected(AtomicStep::Journal) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(name.data(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(name.data());
        return false;
    }
    SyncDirectory(DirectoryOf(path));
    return true;
}

bool CopyOver(const std::string& source, const std::string& target) {
    std::string bytes;
    if (!ReadWhole(source, bytes)) return false;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ReserveSpace(fd, bytes.size()) && OverwriteWith(fd, bytes);
    return ::close(fd) == 0 && ok;
}

// Carries out what an intent file found on disk names; false when it has to
// stay for a later try.
bool Finish(const std::string& path) {
    std::string text;
    if (!ReadWhole(path, text)) return false;
    const std::string dir = DirectoryOf(path);
    Journal journal;
    if (Decode(text, journal)) {
        for (const Entry& e : journal.entries) {
            const std::string target = Join(dir, e.target);
            const std::string temporary = Join(dir, e.temporary);
            const std::string backup = e.backup.empty() ? std::string() : Join(dir, e.backup);
            if (journal.forward) {
                // A temporary file that is gone was put in place already.
                if (!Exists(temporary)) continue;
                if (e.copy ? !CopyOver(temporary, target) : ::rename(temporary.c_str(), target.c_str()) != 0) {
                    return false;
                }
            } else if (!e.copy) {
                if (!backup.empty() && Exists(backup)) {
                    if (::rename(backup.c_str(), target.c_str()) != 0) return false;
                } else if (!e.hadOld && !Exists(temporary)) {
                    ::unlink(target.c_str());
                }
            }
        }
        for (const Entry& e : journal.entries) {
            ::unlink(Join(dir, e.temporary).c_str());
            if (!e.backup.empty()) ::unlink(Join(dir, e.backup).c_str());
        }
    }
    // One that cannot be read as ours names nothing to finish.
    SyncDirectory(dir);
    if (::unlink(path.c_str()) != 0) return false;
    SyncDirectory(dir);
    return true;
}

// Whether name is one of our temporary files for the leaf: "." + leaf + "."
// and mkstemp's six characters, perhaps with ".old" after them.
bool IsTemporaryOf(const std::string& name, const std::string& leaf) {
    const std::size_t head = leaf.size() + 2;
    if (name.size() != head + 6 && name.size() != head + 10) return false;
    if (name[0] != '.' || name[head - 1] != '.' || !SameIgnoringCase(name.substr(1, leaf.size()), leaf)) return false;
    for (std::size_t i = head; i < head + 6; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return name.size() == head + 6 || name.compare(head + 6, 4, ".old") == 0;
}

void RemoveTemporaries(const std::string& target) {
    const std::string dir = DirectoryOf(target);
    const std::string leaf = LeafOf(target);
    for (const std::string& name : NamesIn(dir)) {
        const std::string path = Join(dir, name);
        if (IsTemporaryOf(name, leaf) && IsRegular(path)) ::unlink(path.c_str());
    }
}
}  // namespace

// The steps of one commit in the program that makes it.
class CommitRun {
public:
    explicit CommitRun(std::initializer_list<AtomicFile*> files) : files_(files) {}

    bool Run() {
        for (AtomicFile* f : files_) {
            if (!f->Seal()) return Fail();
        }
        // The intent file names leaves of one folder.
        for (AtomicFile* f : files_) {
            if (DirectoryOf(f->target_) != DirectoryOf(files_.front()->target_)) return Fail();
        }
        Journal journal;
        for (AtomicFile* f : files_) {
            Step s;
            s.file = f;
            if (f->way_ == AtomicFile::Way::Rename) {
                s.hadOld = Exists(f->target_);
                // Without a second name the old contents cannot come back.
                if (s.hadOld && ::link(f->target_.c_str(), (f->temporary_ + ".old").c_str()) == 0) {
                    s.backup = f->temporary_ + ".old";
                }
            }
            if (f->way_ != AtomicFile::Way::MemoryInPlace) {
                journal.entries.push_back({f->way_ == AtomicFile::Way::CopyInPlace, LeafOf(f->target_),
                                           LeafOf(f->temporary_), LeafOf(s.backup), s.hadOld});
            }
            steps_.push_back(s);
        }
        // A single rename is atomic by itself; without any temporary file
        // (a folder that takes no file) nothing could be finished later.
        const bool single = files_.size() == 1 && files_.front()->way_ == AtomicFile::Way::Rename;
        if (!single && !journal.entries.empty()) {
            journal_ = Join(DirectoryOf(files_.front()->target_), "." + LeafOf(files_.front()->target_) +
                                                                      std::string(kJournalSuffix));
            journal_entries_ = journal;
            if (!WriteJournal(journal_, files_.front()->target_, journal)) {
                journal_.clear();
                return Fail();
            }
        }
        for (Step& s : steps_) {
            if (!Apply(s)) return Fail();
        }
        Settle();
        return true;
    }

private:
    struct Step {
        AtomicFile* file = nullptr;
        bool hadOld = false;
        std::string backup;
        bool applied = false;
    };

    bool Apply(Step& s) {
        AtomicFile& f = *s.file;
        switch (f.way_) {
            case AtomicFile::Way::Rename:
                if (Injected(AtomicStep::Rename) || ::rename(f.temporary_.c_str(), f.target_.c_str()) != 0) {
                    return false;
                }
                f.temporary_.clear();
                s.applied = true;
                return true;
            case AtomicFile::Way::CopyInPlace: {
                std::string bytes;
                if (!ReadWhole(f.temporary_, bytes)) return false;
                s.applied = true;
                return OverwriteWith(f.targetFd_, bytes);
            }
            case AtomicFile::Way::MemoryInPlace:
                s.applied = true;
                return OverwriteWith(f.targetFd_, f.memory_);
        }
        return false;
    }

    void Settle() {
        if (Injected(AtomicStep::Settle)) {
            // The intent file stays; finishing it later finds all done.
            for (AtomicFile* f : files_) f->temporary_.clear();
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
    bool Fail() {
        if (!journal_.empty()) {
            journal_entries_.forward = false;
            WriteJournal(journal_, files_.front()->target_, journal_entries_);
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
        return false;
    }

    // Ends every file of a finished commit: temporary files copied in place go.
    void Close() {
        for (AtomicFile* f : files_) {
            f->sealed_ = false;
            f->open_ = false;
            if (!f->temporary_.empty()) ::unlink(f->temporary_.c_str());
            f->temporary_.clear();
            f->Abandon();
        }
    }

    std::vector<AtomicFile*> files_;
    std::vector<Step> steps_;
    std::string journal_;
    Journal journal_entries_;
};

bool CommitAll(std::initializer_list<AtomicFile*> files) {
    if (files.size() == 0) return true;
    // In place is not yet kept where the host keeps files elsewhere (a browser).
    return CommitRun(files).Run() && (!HostInstalled() || CurrentHost().KeepFiles());
}

bool RecoverCommit(std::string_view target, std::initializer_list<std::string_view> alsoTidy) {
    const std::string first(target);
    const std::string dir = DirectoryOf(first);
    const std::string journal = "." + LeafOf(first) + std::string(kJournalSuffix);
    bool clean = true;
    for (const std::string& name : NamesIn(dir)) {
        if (SameIgnoringCase(name, journal) && IsRegular(Join(dir, name))) clean = Finish(Join(dir, name)) && clean;
    }
    if (!clean) return false;
    RemoveTemporaries(first);
    for (std::string_view other : alsoTidy) RemoveTemporaries(std::string(other));
    return true;
}

}  // namespace plat
