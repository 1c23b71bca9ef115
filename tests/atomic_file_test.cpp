#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/atomic_file.h"
#include "support/fresh_program.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

Names Listing(const fs::path& dir) {
    Names names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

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

TEST_F(AtomicFile, AReadOnlyDirectoryRefusesTheTemporaryFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    WriteBytes("list", "old contents");
    fs::permissions(workDir, fs::perms::owner_read | fs::perms::owner_exec);
    plat::AtomicFile file;
    EXPECT_FALSE(WriteWhole(file, "list", "new") && file.Commit());
    fs::permissions(workDir, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes("list"), "old contents");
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

}  // namespace
