#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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
// bytes in place; a new one cannot be made.
TEST_F(AtomicFile, AReadOnlyDirectoryTakesNoNewFileButAWritableOneInPlace) {
    WriteBytes("list", "old contents");
    ::chmod("list", 0666);
    fs::permissions(workDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    {
        zt::OtherUser user;
        if (::geteuid() == 0) GTEST_SKIP() << "cannot leave root's rights";
        plat::AtomicFile fresh;
        EXPECT_FALSE(WriteWhole(fresh, "fresh", "new") && fresh.Commit());
        plat::AtomicFile file;
        ASSERT_TRUE(WriteWhole(file, "list", "new"));
        EXPECT_TRUE(file.WritesInPlace());
        EXPECT_TRUE(file.TemporaryName().empty());
        EXPECT_TRUE(file.Commit());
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

TEST_F(AtomicFile, RecoverCommitRemovesOnlyOurTemporaryFilesOfThatName) {
    const Names ours = {".pairs.Ab3xYz", ".pairs.Ab3xYz.old", ".PAIRS.q1w2e3", ".header.000000"};
    const Names others = {".pairs.Ab3xY", ".pairs.Ab3xYz7", ".pairs.Ab3x-z", ".pairs.Ab3xYz.bak", ".other.Ab3xYz",
                          "pairs.Ab3xYz", ".pairs", "pairs", ".pairs.journalx"};
    for (const auto& name : ours) WriteBytes(name, "x");
    for (const auto& name : others) WriteBytes(name, "x");
    fs::create_directory(".pairs.Dir123");
    EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"}));
    Names left = others;
    left.insert(".pairs.Dir123");
    EXPECT_EQ(Listing(workDir), left);
}

// Intent files found on disk: one turned round puts the old file back; one
// that is not ours in full names nothing and only goes.
TEST_F(AtomicFile, RecoverCommitUndoesATurnedIntentFileAndDropsAForeignOne) {
    WriteBytes("pairs", "new pairs");
    WriteBytes(".pairs.AAAAAA.old", "old pairs");
    WriteBytes(".header.BBBBBB", "new header");
    WriteBytes("header", "old header");
    WriteBytes(".pairs.journal",
               "zepo commit 1\nback\nrename\npairs\n.pairs.AAAAAA\n.pairs.AAAAAA.old\n1\n"
               "rename\nheader\n.header.BBBBBB\n\n1\nend\n");
    EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"}));
    EXPECT_EQ(PairState(), "old");
    EXPECT_EQ(Listing(workDir), (Names{"header", "pairs"}));

    // Cut short, or naming a file elsewhere: not carried out.
    for (const std::string& journal : {std::string("zepo commit 1\nforward\nrename\npairs\n.pairs.AAAAAA\n\n1\n"),
                                      std::string("zepo commit 1\nforward\nrename\n../pairs\n.pairs.AAAAAA\n\n1\nend\n")}) {
        WriteBytes(".pairs.AAAAAA", "new pairs");
        WriteBytes(".PAIRS.journal", journal);
        EXPECT_TRUE(plat::RecoverCommit("pairs", {"header"}));
        EXPECT_EQ(PairState(), "old");
        EXPECT_EQ(Listing(workDir), (Names{"header", "pairs"}));
    }
}

}  // namespace
