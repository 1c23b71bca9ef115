/*
 * Compares the plat::path functions with std::filesystem over one table of paths, so most expected
 * values are computed and not written out. The tests for taking apart and putting together work on
 * text alone. The last two use a fixture, since their results depend on the current folder or on
 * entries that exist on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/path_text.h"
#include "support/fresh_program.h"

namespace {

namespace fs = std::filesystem;

// std::filesystem is the measure: each function gives what it gives. Paths
// that begin with two separators are left out: POSIX leaves their meaning to
// the system, and the two C++ libraries take them apart differently.
const char* const kPaths[] = {
    "", "a", "a/b", "a/b/", "a//b", "a/b//", "/", "/a", "/a/", "/a//b", "/a/b", "a/", ".", "..", "./",
    "../", "./a", "../a", "a/.", "a/..", "a/../", "a/./b", "a/b/..", "a/b/../..", "a/b/../../..", "/..", "/../a",
    "/a/../..", "a/../../b", "a/./", "..//a", "lists/tysk.txt", ".profile", "a/.profile", "t.tar.gz", "t.", "a.b/c",
    "a.b/", "EN.ZPS", "/home/pupil/./gloser/../gloser//EN.ZPS", "x/y/./../z/",
};

TEST(PathText, TakesPathsApartAsStdFilesystem) {
    for (const char* p : kPaths) {
        const fs::path f(p);
        // Compared as strings: the == of fs::path goes element by element and would take a//b and
        // a/b for equal.
        EXPECT_EQ(plat::path::Parent(p), f.parent_path().string()) << '"' << p << '"';
        EXPECT_EQ(plat::path::FileName(p), f.filename().string()) << '"' << p << '"';
        EXPECT_EQ(plat::path::Stem(p), f.stem().string()) << '"' << p << '"';
        EXPECT_EQ(plat::path::IsAbsolute(p), f.is_absolute()) << '"' << p << '"';
        EXPECT_EQ(plat::path::Normal(p), f.lexically_normal().string()) << '"' << p << '"';
    }
}

TEST(PathText, PutsPathsTogetherAsStdFilesystem) {
    for (const char* p : kPaths) {
        // An empty right side adds a closing separator after a file name, so a and "" give a/,
        // while the absolute /c replaces the left side altogether.
        for (const char* q : {"", "b", "b/", "/c", "..", ".local"}) {
            EXPECT_EQ(plat::path::Join(p, q), (fs::path(p) / q).string()) << '"' << p << "\" / \"" << q << '"';
        }
    }
}

using PathFolder = zt::FreshProgram;

TEST_F(PathFolder, AbsoluteIsTheCurrentFolderBeforeARelativePath) {
    // The dots in a/../b must survive, as fs::absolute does not normalise.
    for (const char* p : {"EN.ZPS", "a/../b", "/x/y", "./c"}) {
        EXPECT_EQ(plat::path::Absolute(p), fs::absolute(p).string()) << '"' << p << '"';
    }
}

TEST_F(PathFolder, NamesInGivesEveryEntryButDotAndDotDot) {
    const std::string dir = "names";
    ASSERT_TRUE(fs::create_directory(dir));
    ASSERT_TRUE(fs::create_directory(dir + "/sub"));
    // Each temporary stream is destroyed at the end of its statement, which closes the file before
    // the folder is read.
    for (const char* n : {"EN.ZPS", "en.zpd", ".hidden"}) std::ofstream(dir + "/" + n) << "x";
    std::vector<std::string> names = plat::path::NamesIn(dir);
    // A folder yields its entries in no fixed order; sorted by byte, the dot comes before capitals
    // and capitals before small letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "EN.ZPS", "en.zpd", "sub"}));
    // A missing folder and a plain file both give an empty list.
    EXPECT_TRUE(plat::path::NamesIn(dir + "/none").empty());
    EXPECT_TRUE(plat::path::NamesIn(dir + "/EN.ZPS").empty());
}

}  // namespace
