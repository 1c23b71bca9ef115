#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/storage/atomic_file.h"
#include "support/fresh_program.h"
#include "support/test_files.h"
#include "support/other_user.h"
#include "support/other_zepo.h"

namespace {

using zt::ReadBytes;
using zt::WriteBytes;
using zt::Listing;

namespace fs = std::filesystem;

using Names = std::set<std::string>;

bool WriteWhole(plat::AtomicFile& file, const std::string& target, const std::string& bytes) {
    return file.Open(target) && file.Write(bytes.data(), bytes.size());
}

using AtomicFile = zt::FreshProgram;

TEST_F(AtomicFile, CommitReplacesTheTargetWholeAndKeepsItsPermissions) {
    WriteBytes("list", "old contents");
    ::chmod("list", 0640);
    plat::AtomicFile file;
    ASSERT_TRUE(WriteWhole(file, "list", "new"));
    // Until the commit the target is the old file; the new bytes lie beside it.
    EXPECT_EQ(ReadBytes("list"), "old contents");
    EXPECT_EQ(fs::path(file.TemporaryName()).parent_path(), fs::path());
    EXPECT_EQ(Listing(workDir).size(), 2u);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadBytes("list"), "new");
    EXPECT_EQ(Listing(workDir), Names{"list"});
    struct stat st {};
    ASSERT_EQ(::stat("list", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicFile, TheTemporaryFileLivesInTheTargetsDirectory) {
    fs::create_directory("sub");
    {
        plat::AtomicFile file;
        ASSERT_TRUE(WriteWhole(file, "sub/list", "x"));
        EXPECT_EQ(fs::path(file.TemporaryName()).parent_path(), fs::path("sub"));
        EXPECT_TRUE(fs::exists(file.TemporaryName()));
    }  // neither committed nor abandoned: gone with the object
    EXPECT_TRUE(fs::is_empty("sub"));
}

// Every way a write can fail leaves the old target and nothing else.
TEST_F(AtomicFile, AnyFailureLeavesTheOldTargetAndNoTemporaryFile) {
    struct {
        const char* what;
        plat::AtomicStep step;
        std::string target;
    } const cases[] = {
        {"create", plat::AtomicStep::Create, "list"},
        {"write", plat::AtomicStep::Write, "list"},
        {"sync", plat::AtomicStep::Sync, "list"},
        {"rename", plat::AtomicStep::Rename, "list"},
        {"a directory in the way", plat::AtomicStep::None, "dir"},
        {"no such directory", plat::AtomicStep::None, "missing/list"},
        {"empty name", plat::AtomicStep::None, ""},
    };
    for (const auto& c : cases) {
        WriteBytes("list", "old contents");
        fs::create_directory("dir");
        if (c.step != plat::AtomicStep::None) plat::FailAtomicStep(c.step);
        plat::AtomicFile file;
        const bool committed = WriteWhole(file, c.target, "new contents") && file.Commit();
        EXPECT_FALSE(committed) << c.what;
        EXPECT_EQ(ReadBytes("list"), "old contents") << c.what;
        EXPECT_TRUE(fs::is_empty("dir")) << c.what;
        EXPECT_EQ(Listing(workDir), (Names{"dir", "list"})) << c.what;
    }
}

TEST_F(AtomicFile, AFailedWriteIsNotForgottenByLaterWrites) {
    plat::AtomicFile file;
    ASSERT_TRUE(file.Open("list"));
    plat::FailAtomicStep(plat::AtomicStep::Write);
    EXPECT_FALSE(file.Write("a", 1));
    EXPECT_FALSE(file.Write("b", 1));
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(Listing(workDir).empty());
}

// A folder that takes no new file: an existing file we may write gets the new
// bytes in place, from a temporary file in the user's state folder; a new one
// cannot be made, and without a state folder nothing is written at all.
TEST_F(AtomicFile, AReadOnlyDirectoryWritesInPlaceFromTheStateFolderOrNotAtAll) {
    WriteBytes("list", "old contents");
    ::chmod("list", 0666);
    fs::permissions(workDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    zt::OtherUsersFolder home;
    {
        zt::OtherUser user;
        if (::geteuid() == 0) GTEST_SKIP() << "cannot leave root's rights";
        plat::AtomicFile refused;
        EXPECT_EQ(refused.Open("list").Fault(), plat::FileFault::NoSafePlace);
        EXPECT_EQ(ReadBytes("list"), "old contents");

        host.SetEnvironment("XDG_STATE_HOME", home.Path().string());
        plat::AtomicFile fresh;
        EXPECT_EQ(fresh.Open("fresh").Error(), EACCES);
        plat::AtomicFile file;
        ASSERT_TRUE(WriteWhole(file, "list", "new"));
        EXPECT_TRUE(file.WritesInPlace());
        EXPECT_TRUE(file.Staged());
        EXPECT_EQ(fs::path(file.TemporaryName()).parent_path(), home.Path() / "zepo");
        EXPECT_EQ(ReadBytes("list"), "old contents");
        EXPECT_TRUE(file.Commit());
        EXPECT_TRUE(fs::is_empty(home.Path() / "zepo"));
    }
    fs::permissions(workDir, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes("list"), "new");
    EXPECT_EQ(Listing(workDir), Names{"list"});
}

// Two files put in place as one: when the second cannot go in, the first is
// what it was before.
TEST_F(AtomicFile, CommitBothPutsTheFirstBackWhenTheSecondFails) {
    struct {
        const char* what;
        bool firstExisted;
        bool secondIsDirectory;  // else the second rename is made to fail
    } const cases[] = {
        {"old first, rename fails", true, false},
        {"old first, directory", true, true},
        {"no first before, rename fails", false, false},
        {"no first before, directory", false, true},
    };
    for (const auto& c : cases) {
        for (const auto& name : Listing(workDir)) fs::remove_all(workDir / name);
        if (c.firstExisted) WriteBytes("pairs", "old pairs");
        if (c.secondIsDirectory) {
            fs::create_directory("header");
        } else {
            WriteBytes("header", "old header");
            plat::FailAtomicStep(plat::AtomicStep::Rename, 2);
        }
        const Names before = Listing(workDir);
        plat::AtomicFile first, second;
        ASSERT_TRUE(WriteWhole(first, "pairs", "new pairs")) << c.what;
        ASSERT_TRUE(WriteWhole(second, "header", "new header")) << c.what;
        EXPECT_FALSE(plat::CommitBoth(first, second)) << c.what;
        EXPECT_EQ(Listing(workDir), before) << c.what;
        if (c.firstExisted) {
            EXPECT_EQ(ReadBytes("pairs"), "old pairs") << c.what;
        }
        if (!c.secondIsDirectory) {
            EXPECT_EQ(ReadBytes("header"), "old header") << c.what;
        }
    }
}

TEST_F(AtomicFile, CommitBothPutsBothInPlace) {
    WriteBytes("pairs", "old pairs");
    plat::AtomicFile first, second;
    ASSERT_TRUE(WriteWhole(first, "pairs", "new pairs"));
    ASSERT_TRUE(WriteWhole(second, "header", "new header"));
    EXPECT_TRUE(plat::CommitBoth(first, second));
    EXPECT_EQ(ReadBytes("pairs"), "new pairs");
    EXPECT_EQ(ReadBytes("header"), "new header");
    EXPECT_EQ(Listing(workDir), (Names{"header", "pairs"}));
}

struct stat StatOf(const char* path) {
    struct stat st {};
    EXPECT_EQ(::stat(path, &st), 0) << path;
    return st;
}

TEST_F(AtomicFile, ARenameKeepsTheOwnerGroupAndModeOfTheFileItReplaces) {
    if (!zt::CanChown()) GTEST_SKIP() << "only root can give a file to another owner";
    WriteBytes("list", "old contents");
    ASSERT_EQ(::chown("list", 1234, 5678), 0);
    ASSERT_EQ(::chmod("list", 02640), 0);
    const struct stat before = StatOf("list");
    plat::AtomicFile file;
    ASSERT_TRUE(WriteWhole(file, "list", "new"));
    EXPECT_FALSE(file.WritesInPlace());
    ASSERT_TRUE(file.Commit());
    const struct stat after = StatOf("list");
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 1234u);
    EXPECT_EQ(after.st_gid, 5678u);
    EXPECT_EQ(after.st_mode & 07777, 02640u);
    EXPECT_EQ(ReadBytes("list"), "new");
}

// Where the new inode could not look like the old one, the old inode takes
// the new bytes: owner, group, mode and every other name of it stay.
TEST_F(AtomicFile, WhereARenameCannotKeepTheFileItIsWrittenInPlace) {
    struct {
        const char* what;
        bool asOtherUser;
        uid_t owner;  // 0: ours
        gid_t group;  // 0: ours
        bool twin;    // a second hard link
    } const cases[] = {
        {"another name for the same file", false, 0, 0, true},
        {"an owner we cannot give", true, 1234, zt::kOtherGid, false},
        {"a group we are not in", true, zt::kOtherUid, 5678, false},
    };
    for (const auto& c : cases) {
        for (const auto& name : Listing(workDir)) fs::remove_all(workDir / name);
        if (c.asOtherUser && !zt::CanChown()) {
            std::cout << "skipped without root: " << c.what << "\n";
            continue;
        }
        WriteBytes("list", std::string(100000, 'o'));
        if (c.twin) {
            ASSERT_EQ(::link("list", "twin"), 0);
        }
        if (c.asOtherUser) {
            ASSERT_EQ(::chown("list", c.owner, c.group), 0);
            fs::permissions(workDir, fs::perms::all);
        }
        ASSERT_EQ(::chmod("list", 0666), 0);
        const struct stat before = StatOf("list");
        {
            std::optional<zt::OtherUser> user;
            if (c.asOtherUser) user.emplace();
            plat::AtomicFile file;
            ASSERT_TRUE(WriteWhole(file, "list", "new contents")) << c.what;
            EXPECT_TRUE(file.WritesInPlace()) << c.what;
            EXPECT_TRUE(file.Commit()) << c.what;
        }
        fs::permissions(workDir, fs::perms::owner_all);
        const struct stat after = StatOf("list");
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        EXPECT_EQ(after.st_gid, before.st_gid) << c.what;
        EXPECT_EQ(after.st_mode & 07777, 0666u) << c.what;
        EXPECT_EQ(ReadBytes("list"), "new contents") << c.what;
        if (c.twin) {
            EXPECT_EQ(ReadBytes("twin"), "new contents") << c.what;
        }
        EXPECT_EQ(Listing(workDir), c.twin ? (Names{"list", "twin"}) : Names{"list"}) << c.what;
    }
}

// A write in place that fails leaves the old bytes: a reservation that fails
// comes before any byte is touched, a write that fails part way is undone.
TEST_F(AtomicFile, AFailedWriteInPlaceLeavesTheOldBytes) {
    const std::string old(200000, 'o');
    const std::string fresh(300000, 'n');
    struct {
        plat::AtomicStep step;
        int occurrence;
    } const cases[] = {{plat::AtomicStep::Reserve, 1}, {plat::AtomicStep::Overwrite, 1}, {plat::AtomicStep::Overwrite, 3}};
    for (const auto& c : cases) {
        for (const auto& name : Listing(workDir)) fs::remove_all(workDir / name);
        WriteBytes("list", old);
        ASSERT_EQ(::link("list", "twin"), 0);
        plat::FailAtomicStep(c.step, c.occurrence);
        plat::AtomicFile file;
        ASSERT_TRUE(WriteWhole(file, "list", fresh));
        ASSERT_TRUE(file.WritesInPlace());
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(ReadBytes("twin"), old) << static_cast<int>(c.step) << "/" << c.occurrence;
        EXPECT_EQ(Listing(workDir), (Names{"list", "twin"}));
    }
}

// The files of a commit as they stand, "old" or "new" when both are the same
// save's, "mixed" otherwise.
std::string PairState() {
    const std::string pairs = ReadBytes("pairs"), header = ReadBytes("header");
    if (pairs == "old pairs" && header == "old header") return "old";
    if (pairs == "new pairs" && header == "new header") return "new";
    return "mixed: " + pairs + " / " + header;
}

// A crash at each point of a commit of two files: the next RecoverCommit finds
// the two old files or the two new ones, and no temporary file.
TEST_F(AtomicFile, ACrashAnywhereInACommitOfTwoLeavesTheOldPairOrTheNew) {
    using plat::AtomicStep;
    struct {
        AtomicStep step;
        int occurrence;
        bool headerInPlace;  // the header has a second name, so it is written in place
        const char* after;
    } const cases[] = {
        {AtomicStep::Sync, 2, false, "old"},      {AtomicStep::Journal, 1, false, "old"},
        {AtomicStep::Rename, 1, false, "new"},    {AtomicStep::Rename, 2, false, "new"},
        {AtomicStep::Settle, 1, false, "new"},    {AtomicStep::Reserve, 1, true, "old"},
        {AtomicStep::Journal, 1, true, "old"},    {AtomicStep::Rename, 1, true, "new"},
        {AtomicStep::Overwrite, 1, true, "new"},  {AtomicStep::Settle, 1, true, "new"},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.occurrence) +
                                 (c.headerInPlace ? " in place" : "");
        for (const auto& name : Listing(workDir)) fs::remove_all(workDir / name);
        WriteBytes("pairs", "old pairs");
        WriteBytes("header", "old header");
        if (c.headerInPlace) {
            ASSERT_EQ(::link("header", "twin"), 0);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            plat::FailAtomicStep(c.step, c.occurrence, true);
            plat::AtomicFile first, second;
            const bool done = WriteWhole(first, "pairs", "new pairs") && WriteWhole(second, "header", "new header") &&
                              plat::CommitBoth(first, second);
            ::_exit(done ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
        // Between the two renames the folder itself holds a mixed pair.
        if (c.step == AtomicStep::Rename && c.occurrence == 2) {
            EXPECT_NE(PairState(), "new") << what;
        }

        EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"})) << what;
        EXPECT_EQ(PairState(), c.after) << what;
        EXPECT_EQ(Listing(workDir), c.headerInPlace ? (Names{"header", "pairs", "twin"}) : (Names{"header", "pairs"}))
            << what;
        if (c.headerInPlace) {
            EXPECT_EQ(ReadBytes("twin"), ReadBytes("header")) << what;
        }
    }
}

std::string OurJournal() { return ".pairs.zepo-journal-" + std::to_string(::geteuid()); }

// What the previous version left may go when its bytes are a whole file.
bool WholeForTest(std::string_view, std::string_view bytes) { return bytes == "whole"; }

void SetModified(const char* path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path, times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Only files with our mark, regular and ours, go; the names a person might
// give a file of their own stay, and so does anything not a plain file.
TEST_F(AtomicFile, RecoverCommitRemovesOnlyOurMarkedTemporaryFilesOfThatName) {
    const Names ours = {".pairs.zepo-Ab3xYz", ".pairs.zepo-Ab3xYz.old", ".PAIRS.zepo-q1w2e3", ".header.zepo-000000"};
    const Names others = {".pairs.zepo-Ab3xY", ".pairs.zepo-Ab3xYz7", ".pairs.zepo-Ab3x-z", ".pairs.zepo-Ab3xYz.bak",
                          ".other.zepo-Ab3xYz", "pairs.zepo-Ab3xYz", ".pairs", "pairs", ".pairs.journalx",
                          // the previous pattern took these
                          ".pairs.backup", ".pairs.notes1.old", ".pairs.2024v1", ".header.Ab3xYz"};
    for (const auto& name : ours) WriteBytes(name, "x");
    for (const auto& name : others) WriteBytes(name, "x");
    fs::create_directory(".pairs.zepo-Dir123");
    ASSERT_EQ(::mkfifo(".pairs.zepo-fifo00", 0600), 0);
    fs::create_symlink("/dev/zero", ".pairs.zepo-zero00");
    Names left = others;
    left.insert({".pairs.zepo-Dir123", ".pairs.zepo-fifo00", ".pairs.zepo-zero00"});
    if (zt::CanChown()) {
        WriteBytes(".pairs.zepo-theirs", "x");
        ASSERT_EQ(::chown(".pairs.zepo-theirs", zt::kOtherUid, zt::kOtherGid), 0);
        left.insert(".pairs.zepo-theirs");
    }
    EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"}));
    EXPECT_EQ(Listing(workDir), left);
}

TEST_F(AtomicFile, ThePreviousVersionsTemporariesGoOnlyWhenWholeAndOlderThanTheList) {
    WriteBytes("pairs", "list");
    SetModified("pairs", 2000000000);
    struct {
        const char* name;
        const char* bytes;
        time_t modified;
        bool goes;
    } const cases[] = {
        {".pairs.a1B2c3", "whole", 1900000000, true},
        {".pairs.a1B2c4.old", "whole", 1900000000, true},
        {".pairs.a1B2c5", "whole", 2100000000, false},
        {".pairs.a1B2c6", "notes", 1900000000, false},
    };
    for (const auto& c : cases) {
        WriteBytes(c.name, c.bytes);
        SetModified(c.name, c.modified);
    }
    EXPECT_TRUE(plat::RecoverCommit("pairs", {}, WholeForTest));
    for (const auto& c : cases) EXPECT_EQ(fs::exists(c.name), !c.goes) << c.name;
    // Without a check of the bytes none goes.
    WriteBytes(".pairs.a1B2c3", "whole");
    SetModified(".pairs.a1B2c3", 1900000000);
    EXPECT_TRUE(plat::RecoverCommit("pairs"));
    EXPECT_TRUE(fs::exists(".pairs.a1B2c3"));
}

// An intent file turned round puts the old file back; one of the previous
// version's name and pattern is finished too.
TEST_F(AtomicFile, RecoverCommitUndoesATurnedIntentFile) {
    struct {
        std::string journal, temporary;
    } const cases[] = {{OurJournal(), ".pairs.zepo-AAAAAA"}, {".pairs.journal", ".pairs.AAAAAA"}};
    for (const auto& c : cases) {
        for (const auto& name : Listing(workDir)) fs::remove_all(workDir / name);
        WriteBytes("pairs", "new pairs");
        WriteBytes(c.temporary + ".old", "old pairs");
        WriteBytes(".header.zepo-BBBBBB", "new header");
        WriteBytes("header", "old header");
        WriteBytes(c.journal, "zepo commit 1\nback\nrename\npairs\n" + c.temporary + "\n" + c.temporary +
                                  ".old\n1\nrename\nheader\n.header.zepo-BBBBBB\n\n1\nend\n");
        EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"})) << c.journal;
        EXPECT_EQ(PairState(), "old") << c.journal;
        EXPECT_EQ(Listing(workDir), (Names{"header", "pairs"})) << c.journal;
    }
}

// A forward intent file that names the list's two files and our temporaries.
std::string GoodIntent() {
    return "zepo commit 1\nforward\nrename\npairs\n.pairs.zepo-AAAAAA\n.pairs.zepo-AAAAAA.old\n1\n"
           "rename\nheader\n.header.zepo-BBBBBB\n\n1\nend\n";
}

// Intent files planted by someone else, or not ours in every part, are left
// alone and acted on in no way: the list, the files they name and the intent
// file itself stay as they were, and nothing waits or grows without bound.
TEST_F(AtomicFile, APlantedIntentFileIsLeftAloneAndActedOnInNoWay) {
    const auto replaceIn = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string intent;
        void (*plant)();  // what else the planter puts there
        bool onlyAsRoot = false;
    };
    const Case cases[] = {
        {"cut short", GoodIntent().substr(0, GoodIntent().size() - 4), [] {}},
        {"a target outside the folder", replaceIn(GoodIntent(), "\npairs\n", "\n../pairs\n"), [] {}},
        {"a target that is not the list's", replaceIn(GoodIntent(), "\npairs\n", "\nvictim\n"), [] {}},
        {"a temporary not of our pattern", replaceIn(GoodIntent(), "\n.header.zepo-BBBBBB\n", "\nsecret\n"),
         [] { WriteBytes("secret", "secret"); }},
        {"a backup naming another file", replaceIn(GoodIntent(), ".pairs.zepo-AAAAAA.old", "victim"), [] {}},
        {"a copy through a link to a file elsewhere", replaceIn(GoodIntent(), "\nrename\npairs", "\ncopy\npairs"),
         [] {
             fs::remove("pairs");
             fs::create_symlink("victim", "pairs");
         }},
        {"an intent file that is a link", GoodIntent(),
         [] {
             fs::rename(OurJournal(), "elsewhere");
             fs::create_symlink("elsewhere", OurJournal());
         }},
        {"an intent file that is a FIFO", GoodIntent(),
         [] {
             fs::remove(OurJournal());
             ASSERT_EQ(::mkfifo(OurJournal().c_str(), 0600), 0);
         }},
        {"a sparse intent file of 4 GiB", GoodIntent(),
         [] { ASSERT_EQ(::truncate(OurJournal().c_str(), off_t{4} << 30), 0); }},
        {"a temporary that is a FIFO", GoodIntent(),
         [] {
             fs::remove(".header.zepo-BBBBBB");
             ASSERT_EQ(::mkfifo(".header.zepo-BBBBBB", 0600), 0);
         }},
        {"a temporary linked to /dev/zero", GoodIntent(),
         [] {
             fs::remove(".header.zepo-BBBBBB");
             fs::create_symlink("/dev/zero", ".header.zepo-BBBBBB");
         }},
        {"a sparse temporary of 4 GiB", GoodIntent(),
         [] { ASSERT_EQ(::truncate(".header.zepo-BBBBBB", off_t{4} << 30), 0); }},
        {"a temporary one byte larger than any file of ours", GoodIntent(),
         [] { ASSERT_EQ(::truncate(".header.zepo-BBBBBB", plat::kLargestAtomicFile + 1), 0); }},
        {"an intent file of another user", GoodIntent(),
         [] { ASSERT_EQ(::chown(OurJournal().c_str(), zt::kOtherUid, zt::kOtherGid), 0); }, true},
        {"a temporary of another user", GoodIntent(),
         [] { ASSERT_EQ(::chown(".header.zepo-BBBBBB", zt::kOtherUid, zt::kOtherGid), 0); }, true},
    };
    for (const Case& c : cases) {
        if (c.onlyAsRoot && !zt::CanChown()) {
            std::cout << "skipped without root: " << c.what << "\n";
            continue;
        }
        for (const auto& name : Listing(workDir)) fs::remove_all(workDir / name);
        WriteBytes("pairs", "old pairs");
        WriteBytes("header", "old header");
        WriteBytes("victim", "victim");
        WriteBytes(".pairs.zepo-AAAAAA", "new pairs");
        WriteBytes(".pairs.zepo-AAAAAA.old", "old pairs");
        WriteBytes(".header.zepo-BBBBBB", "new header");
        WriteBytes(OurJournal(), c.intent);
        c.plant();
        const Names before = Listing(workDir);
        const std::string pairsBefore = ReadBytes("pairs");
        plat::RecoverCommit("pairs", {"header"});
        EXPECT_EQ(ReadBytes("victim"), "victim") << c.what;
        EXPECT_EQ(ReadBytes("pairs"), pairsBefore) << c.what;
        EXPECT_EQ(ReadBytes("header"), "old header") << c.what;
        EXPECT_TRUE(fs::exists(fs::symlink_status(OurJournal()))) << c.what;
        // What the intent file names stays; only our own temporaries may go.
        for (const auto& name : before) {
            if (name.find(".zepo-") == std::string::npos || name == OurJournal()) {
                EXPECT_TRUE(fs::exists(fs::symlink_status(name))) << c.what << ": " << name;
            }
        }
    }
}

// As another user in a shared (sticky) folder: root's intent file, which that
// user could not remove, names nothing that user's ZEPO acts on.
TEST_F(AtomicFile, AnIntentFileOfAnotherUserStandsInTheWayOfNothing) {
    if (!zt::CanChown()) GTEST_SKIP() << "needs root to plant a file of another user";
    fs::permissions(workDir, fs::perms::all | fs::perms::sticky_bit);
    WriteBytes("pairs", "old pairs");
    WriteBytes("header", "old header");
    WriteBytes(".pairs.zepo-AAAAAA", "new pairs");
    WriteBytes(".header.zepo-BBBBBB", "new header");
    const std::string rootJournal = ".pairs.zepo-journal-0";
    WriteBytes(rootJournal, GoodIntent());
    ::chmod("pairs", 0666);
    ::chmod("header", 0666);
    {
        zt::OtherUser user;
        ASSERT_TRUE(user.Switched());
        EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"}));
        EXPECT_EQ(PairState(), "old");
        // The save of the other user goes through beside it.
        plat::AtomicFile first, second;
        ASSERT_TRUE(WriteWhole(first, "pairs", "new pairs"));
        ASSERT_TRUE(WriteWhole(second, "header", "new header"));
        EXPECT_TRUE(plat::CommitBoth(first, second));
    }
    EXPECT_EQ(PairState(), "new");
    EXPECT_EQ(ReadBytes(rootJournal), GoodIntent());
}

// The reason of a failure comes back with it, so a message can name it.
TEST_F(AtomicFile, AFailureReturnsItsReason) {
    struct {
        plat::AtomicStep step;
        int error;
        const char* reason;
    } const cases[] = {
        {plat::AtomicStep::Write, ENOSPC, "disken er full"},
        {plat::AtomicStep::Sync, EDQUOT, "diskkvoten er brukt opp"},
        {plat::AtomicStep::Create, EACCES, "har ikkje løyve"},
        {plat::AtomicStep::Rename, EROFS, "disken kan berre lesast"},
        {plat::AtomicStep::Write, EFBIG, "fila vart for stor"},
    };
    for (const auto& c : cases) {
        WriteBytes("list", "old contents");
        plat::FailAtomicStep(c.step, 1, false, c.error);
        plat::AtomicFile file;
        plat::FileStatus status = file.Open("list");
        if (status) status = file.Write("new", 3);
        if (status) status = file.Commit();
        EXPECT_EQ(status.Fault(), plat::FileFault::System) << c.reason;
        EXPECT_EQ(status.Error(), c.error) << c.reason;
        EXPECT_EQ(status.Reason(), c.reason);
        EXPECT_EQ(ReadBytes("list"), "old contents") << c.reason;
        EXPECT_EQ(Listing(workDir), Names{"list"}) << c.reason;
    }
    plat::AtomicFile directory;
    fs::create_directory("dir");
    ASSERT_TRUE(WriteWhole(directory, "dir", "new"));
    EXPECT_EQ(directory.Commit().Reason(), "er ei mappe");
}

TEST_F(AtomicFile, NoFileGrowsBeyondItsBound) {
    const std::string block(1 << 20, 'x');
    plat::AtomicFile file;
    ASSERT_TRUE(file.Open("list"));
    for (std::size_t i = 0; i < plat::kLargestAtomicFile / block.size(); ++i) {
        ASSERT_TRUE(file.Write(block.data(), block.size()));
    }
    const plat::FileStatus past = file.Write("x", 1);
    EXPECT_EQ(past.Error(), EFBIG);
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(Listing(workDir).empty());
}

// Where the file system has no hard links (a browser's, say) the old file is
// copied to its second name, and a failed second file still brings it back.
TEST_F(AtomicFile, WithoutHardLinksTheOldFileIsCopiedToBePutBack) {
    for (int error : {EMLINK, EPERM, ENOSYS, EXDEV}) {
        for (const auto& name : Listing(workDir)) fs::remove_all(workDir / name);
        WriteBytes("pairs", "old pairs");
        WriteBytes("header", "old header");
        ::chmod("pairs", 0604);
        plat::FailAtomicStep(plat::AtomicStep::Link, 1, false, error);
        plat::AtomicFile first, second;
        ASSERT_TRUE(WriteWhole(first, "pairs", "new pairs"));
        ASSERT_TRUE(WriteWhole(second, "header", "new header"));
        // The second rename fails: the first must come back.
        plat::FailAtomicStep(plat::AtomicStep::Rename, 2);
        EXPECT_FALSE(plat::CommitBoth(first, second)) << error;
        EXPECT_EQ(PairState(), "old") << error;
        EXPECT_EQ(StatOf("pairs").st_mode & 0777, 0604u) << error;
        EXPECT_EQ(Listing(workDir), (Names{"header", "pairs"})) << error;
    }
}

// A list that is a link of ours, or of root's, is saved at the file it points
// at and stays a link; another user's link is refused and nothing is written.
TEST_F(AtomicFile, ALinkIsFollowedOnlyWhenItIsOursOrRoots) {
    fs::create_directory("real");
    WriteBytes("real/list", "old contents");
    fs::create_symlink("real/list", "list");
    {
        plat::AtomicFile file;
        ASSERT_TRUE(WriteWhole(file, "list", "new"));
        EXPECT_EQ(file.TargetName(), "real/list");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_TRUE(fs::is_symlink("list"));
    EXPECT_EQ(ReadBytes("real/list"), "new");
    EXPECT_EQ(Listing("real"), Names{"list"});
    if (!zt::CanChown()) GTEST_SKIP() << "needs root to make a link of another user";

    // Another user's link, to a file with a second name in a folder only root
    // may enter: neither name is written.
    fs::create_directory("private");
    fs::permissions("private", fs::perms::owner_all);
    WriteBytes("private/secret", "secret");
    ASSERT_EQ(::link("private/secret", "private/twin"), 0);
    fs::create_symlink("private/secret", "planted");
    ASSERT_EQ(::lchown("planted", zt::kOtherUid, zt::kOtherGid), 0);
    plat::AtomicFile refused;
    EXPECT_EQ(refused.Open("planted").Fault(), plat::FileFault::ForeignLink);
    EXPECT_EQ(ReadBytes("private/secret"), "secret");
    EXPECT_EQ(Listing("private"), (Names{"secret", "twin"}));
    EXPECT_TRUE(fs::is_symlink("planted"));

    // Root's link, followed by an ordinary user in a shared folder; a third
    // user's link to the same file is refused.
    fs::permissions(workDir, fs::perms::all | fs::perms::sticky_bit);
    fs::permissions("real", fs::perms::all);
    ::chmod("real/list", 0666);
    fs::create_symlink("real/list", "third");
    ASSERT_EQ(::lchown("third", 1234, 1234), 0);
    {
        zt::OtherUser user;
        plat::AtomicFile file;
        ASSERT_TRUE(WriteWhole(file, "list", "newer"));
        EXPECT_TRUE(file.Commit());
        plat::AtomicFile theirs;
        EXPECT_EQ(theirs.Open("third").Fault(), plat::FileFault::ForeignLink);
    }
    EXPECT_TRUE(fs::is_symlink("list"));
    EXPECT_EQ(ReadBytes("real/list"), "newer");
}

// While another process holds the folder's lock, a save waits for it and then
// gives up with Busy, touching nothing; once it is free the save goes through.
TEST_F(AtomicFile, ASaveWaitsForTheFolderLockOfAnotherProcess) {
    WriteBytes("list", "old contents");
    std::optional<zt::OtherZepo> other(std::in_place);
    ASSERT_TRUE(other->Locked());
    plat::SetFolderLockWait(200);
    const auto start = std::chrono::steady_clock::now();
    plat::AtomicFile file;
    EXPECT_EQ(file.Open("list").Fault(), plat::FileFault::Busy);
    EXPECT_EQ(plat::RecoverCommit("list").Fault(), plat::FileFault::Busy);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    EXPECT_EQ(Listing(workDir), Names{"list"});

    other.reset();
    // Nested holders within one process do not wait for each other.
    const plat::FolderLock outer(".");
    EXPECT_FALSE(outer.Busy());
    EXPECT_TRUE(plat::RecoverCommit("list"));
    ASSERT_TRUE(WriteWhole(file, "list", "new"));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(ReadBytes("list"), "new");
}

// A save into a folder that takes no new file, killed at each point: the next
// recovery, which finds the intent file in the state folder, leaves the old
// pair or the new one, and nothing in the state folder.
TEST_F(AtomicFile, ACrashAnywhereInAStagedCommitLeavesTheOldPairOrTheNew) {
    using plat::AtomicStep;
    if (!zt::CanChown()) GTEST_SKIP() << "needs root to run as a user who may not write the folder";
    // Overwrite passes: the old contents of each file kept (1, 2), then the
    // new contents of each put in place (3, 4).
    struct {
        AtomicStep step;
        int occurrence;
        const char* after;
        bool atStart = false;  // finished by the start's sweep of the state folder
    } const cases[] = {
        {AtomicStep::Sync, 2, "old"},         {AtomicStep::Overwrite, 2, "old"},
        {AtomicStep::Reserve, 2, "old"},      {AtomicStep::Journal, 1, "old"},
        {AtomicStep::Overwrite, 3, "new"},    {AtomicStep::Overwrite, 4, "new"},
        {AtomicStep::Settle, 1, "new"},       {AtomicStep::Overwrite, 4, "new", true},
        {AtomicStep::Overwrite, 2, "old", true},
    };
    zt::OtherUsersFolder home;
    host.SetEnvironment("XDG_STATE_HOME", home.Path().string());
    for (const auto& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.occurrence);
        fs::permissions(workDir, fs::perms::owner_all);
        for (const auto& name : Listing(workDir)) fs::remove_all(workDir / name);
        WriteBytes("pairs", "old pairs");
        WriteBytes("header", "old header");
        ::chmod("pairs", 0666);
        ::chmod("header", 0666);
        fs::permissions(workDir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            zt::OtherUser user;
            plat::FailAtomicStep(c.step, c.occurrence, true);
            plat::AtomicFile first, second;
            const bool done = WriteWhole(first, "pairs", "new pairs") && WriteWhole(second, "header", "new header") &&
                              first.Staged() && plat::CommitBoth(first, second);
            ::_exit(done ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
        {
            zt::OtherUser user;
            if (c.atStart) {
                // A start elsewhere finishes it too, whatever list it was for.
                fs::current_path(home.Path());
                plat::RecoverStagedCommits();
                fs::current_path(workDir);
                EXPECT_EQ(PairState(), c.after) << what;
                // What a crash left before the intent file goes with the list's own.
                EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"})) << what;
            } else {
                EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"})) << what;
            }
        }
        EXPECT_EQ(PairState(), c.after) << what;
        EXPECT_EQ(Listing(workDir), (Names{"header", "pairs"})) << what;
        EXPECT_TRUE(fs::is_empty(home.Path() / "zepo")) << what;
    }
}

}  // namespace
