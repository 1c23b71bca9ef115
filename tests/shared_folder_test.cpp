// Word files in a folder others may write, and two ZEPOs on one list: a link
// planted there is never written through, and a save, load or import waits for
// another ZEPO's save and then says so, changing nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/settings.h"
#include "files/commands.h"
#include "files/list_import.h"
#include "files/word_files.h"
#include "platform/cp865.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/folder_lock.h"
#include "support/fresh_program.h"
#include "support/other_user.h"
#include "support/other_zepo.h"
#include "support/test_files.h"

namespace {

using zt::Listing;
using zt::ReadBytes;
using zt::WriteBytes;
using Names = std::set<std::string>;
namespace fs = std::filesystem;

class SharedFolder : public zt::StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        // These two pairs are the list in memory that the tests save; the later counts of 2 and 3
        // build on them.
        zt::AppendPair("hus", "house");
        zt::AppendPair("tre", "tree");
    }
    // Imports "båt boat" as name, as --import does; the last line it reported.
    std::string RefusedImport(const std::string& name, bool force) {
        // The text file is written to the current folder, so it turns up in any listing taken
        // afterwards.
        WriteBytes("lista.txt", "båt\tboat\n");
        files::ImportRequest request;
        request.file = "lista.txt";
        request.name = name;
        request.force = force;
        std::vector<std::string> report;
        std::string summary;
        // A mismatch is noted without stopping, so the caller still gets the report to compare.
        EXPECT_EQ(files::ImportTextList(request, report, summary), files::ImportStatus::Refused);
        // back() on an empty vector is undefined, so no report gives an empty string.
        return report.empty() ? std::string() : report.back();
    }
    // Answers the overwrite question once it has dropped the keys typed ahead.
    void SaveAnswering(const std::string& answer) {
        // The time is counted from now, since the program may already have run for a while.
        host.TypeAt(host.ElapsedMs() + 5000, answer);
        host.ExpectWaitsAfterScript();
        files::SaveWordFiles();
    }
};

TEST_F(SharedFolder, AListThatIsAnotherUsersLinkIsNeverWrittenThrough) {
    if (!zt::CanChown()) GTEST_SKIP() << "needs root to make a link of another user";
    // The file the link points at has a second name, in a folder only its
    // owner may enter.
    fs::create_directory("private");
    fs::permissions("private", fs::perms::owner_all);
    WriteBytes("private/victim", "root only");
    // A hard link: both names stand for one file, and the listing below expects both to remain.
    ASSERT_EQ(::link("private/victim", "private/twin"), 0);
    fs::create_symlink("private/victim", "LISTA.ZPS");
    // lchown changes the owner of the link itself; chown would follow it and change the victim.
    ASSERT_EQ(::lchown("LISTA.ZPS", zt::kOtherUid, zt::kOtherGid), 0);
    // The header is an ordinary file, yet it must stay as it is when its partner cannot be saved.
    WriteBytes("LISTA.ZPD", "hovud");

    // The same refusal is tried three ways: the direct store, the save command with the overwrite
    // question answered, and the import.
    const plat::FileStatus stored = files::StoreWordFiles("LISTA");
    EXPECT_EQ(stored.Fault(), plat::FileFault::ForeignLink);
    core::Settings.WordFileName = "LISTA";
    SaveAnswering("j");
    EXPECT_EQ(core::MessageText, "LISTA: framand lenkje, ikkje lagra!");
    EXPECT_EQ(ReadBytes("private/victim"), "root only");
    EXPECT_EQ(Listing("private"), (Names{"twin", "victim"}));
    EXPECT_TRUE(fs::is_symlink("LISTA.ZPS"));
    EXPECT_EQ(ReadBytes("LISTA.ZPD"), "hovud");
    // Nothing else may be left in the folder. This comes before the import, which adds lista.txt.
    EXPECT_EQ(Listing("."), (Names{"LISTA.ZPD", "LISTA.ZPS", "private"}));

    // With force set, the existing list is no ground for refusal, so the report names the link.
    EXPECT_EQ(RefusedImport("LISTA", true),
              "LISTA.ZPS: kunne ikkje skrivast (er ei symbolsk lenkje som ein annan brukar eig); ingen fil er endra");
    EXPECT_EQ(ReadBytes("private/victim"), "root only");
}

TEST_F(SharedFolder, AListThatIsOurOwnLinkIsSavedAtItsTargetAndStaysALink) {
    fs::create_directory("mine");
    WriteBytes("mine/LISTA.ZPS", "");
    WriteBytes("mine/LISTA.ZPD", std::string(54, '\0'));
    // The targets are relative, so they are looked up from the folder the links stand in.
    fs::create_symlink("mine/LISTA.ZPS", "LISTA.ZPS");
    fs::create_symlink("mine/LISTA.ZPD", "LISTA.ZPD");
    ASSERT_TRUE(files::StoreWordFiles("LISTA"));
    // Replacing the name LISTA.ZPS with a new file would lose the link, and is_symlink would then
    // be false.
    EXPECT_TRUE(fs::is_symlink("LISTA.ZPS"));
    EXPECT_TRUE(fs::is_symlink("LISTA.ZPD"));
    // The target was empty before, so its 64 bytes for two pairs show that the save went through
    // the link.
    EXPECT_EQ(ReadBytes("mine/LISTA.ZPS").size(), 64u);
    EXPECT_EQ(Listing("mine"), (Names{"LISTA.ZPD", "LISTA.ZPS"}));
    EXPECT_EQ(Listing("."), (Names{"LISTA.ZPD", "LISTA.ZPS", "mine"}));
    core::Settings.WordFileName = "LISTA";
    files::LoadWordFiles();
    // The message is held in code page 865, where "å" is one byte, so the UTF-8 literal is
    // converted before comparing.
    EXPECT_EQ(core::MessageText, "LISTA henta frå disk!"_cp.str());
    EXPECT_EQ(core::WordCount, 2);
}

TEST_F(SharedFolder, WhileAnotherZepoSavesTheListNothingChangesAndTheMessageSaysWhy) {
    ASSERT_TRUE(files::StoreWordFiles("DEMOFIL"));
    const std::string pairs = ReadBytes("DEMOFIL.ZPS"), header = ReadBytes("DEMOFIL.ZPD");
    // Memory now holds three pairs and the disk two, so a save or a load that slipped through
    // would show.
    zt::AppendPair("ny", "new");
    // Set before the lock is taken, so each refused call below gives up after this wait.
    plat::SetFolderLockWait(100);
    {
        // The other ZEPO holds the lock until the end of this block, so the calls that must be
        // refused stand inside it.
        zt::OtherZepo other;
        ASSERT_TRUE(other.Locked());
        EXPECT_EQ(files::StoreWordFiles("DEMOFIL").Fault(), plat::FileFault::Busy);
        files::SaveWordFiles();
        EXPECT_EQ(core::MessageText, "DEMOFIL vert lagra av ein annan ZEPO!");
        // A load keeps the list in memory.
        files::LoadWordFiles();
        EXPECT_EQ(core::MessageText, "DEMOFIL vert lagra av ein annan ZEPO!");
        EXPECT_EQ(core::WordCount, 3);

        EXPECT_EQ(RefusedImport("DEMOFIL", true),
                  "DEMOFIL.ZPS: kunne ikkje skrivast (ein annan ZEPO lagrar lista no); ingen fil er endra");
        // Compared byte for byte with the copies taken before the third pair was added.
        EXPECT_EQ(ReadBytes("DEMOFIL.ZPS"), pairs);
        EXPECT_EQ(ReadBytes("DEMOFIL.ZPD"), header);
    }
    // With the lock gone the same load succeeds and replaces the three pairs in memory with the
    // two on disk.
    files::LoadWordFiles();
    EXPECT_EQ(core::MessageText, "DEMOFIL henta frå disk!"_cp.str());
    EXPECT_EQ(core::WordCount, 2);
}

// The import names the reason a save failed.
TEST_F(SharedFolder, AFailedImportSaysWhy) {
    // Makes the write step fail with ENOSPC, which the report must turn into "disken er full".
    plat::FailAtomicStep(plat::AtomicStep::Write, 1, false, ENOSPC);
    EXPECT_EQ(RefusedImport("LISTA", false), "LISTA.ZPS: kunne ikkje skrivast (disken er full); ingen fil er endra");
    // The import's own source is all that remains: neither list file nor a half-written one is
    // left behind.
    EXPECT_EQ(Listing("."), Names{"lista.txt"});
}

}  // namespace
