// A save of the word files killed as a crash or `kill -9` would: the next
// load, save or start finds the whole old pair or the whole new pair, and no
// temporary file stays.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "app/startup.h"
#include "files/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/storage/atomic_file.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"
#include "support/test_files.h"

namespace {

using zt::ReadBytes;
using zt::WriteBytes;
using zt::Listing;

namespace fs = std::filesystem;

using Names = std::set<std::string>;

const Names kPair = {"DEMOFIL.ZPD", "DEMOFIL.ZPS"};

// The old list on disk: one pair and its own comment, as an earlier save wrote it.
struct OnDisk {
    std::string pairs;
    std::string header;
};

OnDisk SaveNow() {
    EXPECT_TRUE(files::StoreWordFiles("DEMOFIL"));
    return {ReadBytes("DEMOFIL.ZPS"), ReadBytes("DEMOFIL.ZPD")};
}

void PutOnDisk(const OnDisk& files) {
    for (const auto& name : Listing(".")) fs::remove_all(name);
    WriteBytes("DEMOFIL.ZPS", files.pairs);
    WriteBytes("DEMOFIL.ZPD", files.header);
}

// "old", "new", or what mixture the folder holds.
std::string StateOf(const OnDisk& old, const OnDisk& fresh) {
    const OnDisk now{ReadBytes("DEMOFIL.ZPS"), ReadBytes("DEMOFIL.ZPD")};
    if (now.pairs == old.pairs && now.header == old.header) return "old";
    if (now.pairs == fresh.pairs && now.header == fresh.header) return "new";
    return "mixed (" + std::to_string(now.pairs.size()) + " pair bytes, header " +
           (now.header == old.header ? "old" : now.header == fresh.header ? "new" : "other") + ")";
}

// Runs StoreWordFiles in a child; before waits, the parent kills it after
// delay (or, with a negative delay, lets it run to its end).
int SaveInChild(std::chrono::microseconds delay, plat::AtomicStep killAt = plat::AtomicStep::None,
                int occurrence = 1) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (killAt != plat::AtomicStep::None) plat::FailAtomicStep(killAt, occurrence, true);
        ::_exit(files::StoreWordFiles("DEMOFIL") ? 0 : 1);
    }
    if (delay.count() >= 0) {
        const timespec pause{static_cast<time_t>(delay.count() / 1000000), static_cast<long>(delay.count() % 1000000) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

class SaveCrash : public zt::StartedProgram {
protected:
    // The list in memory is the new one; the old one is put on disk.
    void MakeLists(int newPairs) {
        zt::AppendPair("gammal", "old");
        core::SetComment("gammal kommentar");
        old = SaveNow();
        newPairs_ = newPairs;
        PutNewListInMemory();
        fresh = SaveNow();
        PutOnDisk(old);
    }
    void PutNewListInMemory() {
        lst::ClearList(lst::WordList);
        lst::InitList(lst::WordList, lst::kWordNodeSize);
        core::WordCount = 0;
        for (int i = 0; i < newPairs_; ++i) zt::AppendPair("ny" + std::to_string(i % 1000), std::to_string(i));
        core::SetComment("ny kommentar");
    }
    int newPairs_ = 0;
    OnDisk old, fresh;
};

// A kill at each point of the save: the load that follows gets one whole
// list, with its own comment, and the folder holds the two files only.
TEST_F(SaveCrash, AKillAtAnyStepOfASaveLeavesOneWholeListForTheNextLoad) {
    using plat::AtomicStep;
    MakeLists(3);
    struct {
        AtomicStep step;
        int occurrence;
        const char* after;
    } const cases[] = {
        {AtomicStep::Write, 2, "old"},  {AtomicStep::Sync, 2, "old"},   {AtomicStep::Journal, 1, "old"},
        {AtomicStep::Rename, 1, "new"}, {AtomicStep::Rename, 2, "new"}, {AtomicStep::Settle, 1, "new"},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.occurrence);
        PutOnDisk(old);
        PutNewListInMemory();
        const int status = SaveInChild(std::chrono::microseconds(-1), c.step, c.occurrence);
        ASSERT_TRUE(WIFSIGNALED(status)) << what;

        files::LoadWordFiles();
        EXPECT_EQ(StateOf(old, fresh), c.after) << what;
        const bool isNew = std::string(c.after) == "new";
        EXPECT_EQ(core::WordCount, isNew ? 3 : 1) << what;
        EXPECT_EQ(core::Settings.Comment, isNew ? "ny kommentar" : "gammal kommentar") << what;
        EXPECT_EQ(Listing("."), kPair) << what;
    }
}

// The fresh start finishes the save cut off between its two renames before
// the user can do anything; the files of another name are left alone.
TEST_F(SaveCrash, AStartFinishesASaveOfTheCurrentNameCutOffBetweenItsRenames) {
    MakeLists(3);
    WriteBytes(".OTHER.ZPS.abcdef", "x");
    const int status = SaveInChild(std::chrono::microseconds(-1), plat::AtomicStep::Rename, 2);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_NE(StateOf(old, fresh), "new");
    EXPECT_GT(Listing(".").size(), kPair.size() + 1);

    app::Shutdown();
    app::Startup();
    EXPECT_EQ(StateOf(old, fresh), "new");
    Names expected = kPair;
    expected.insert(".OTHER.ZPS.abcdef");
    EXPECT_EQ(Listing("."), expected);
}

// What a killed save left behind goes at the next load or save of that name,
// and only files of our pattern for that name; the previous version's
// temporaries only when they hold a whole word file older than the list.
TEST_F(SaveCrash, TheNextLoadOrSaveOfANameRemovesItsStaleTemporaries) {
    MakeLists(3);
    const Names stale = {".DEMOFIL.ZPS.zepo-a1B2c3", ".DEMOFIL.ZPS.zepo-a1B2c3.old", ".demofil.zpd.zepo-XyZ789",
                         ".DEMOFIL.txt.zepo-qwerty", ".DEMOFIL.ZPS.a1B2c3", ".DEMOFIL.ZPD.XyZ789"};
    const Names kept = {".OTHER.ZPS.zepo-a1B2c3", ".DEMOFIL.ZPS.zepo-a1B2", "DEMOFIL.ZPS.zepo-a1B2c3",
                        ".DEMOFIL.ZPS.backup", ".DEMOFIL.ZPS.notes1.old", ".demofil.zpd.2024v1"};
    const Names words = {".DEMOFIL.ZPS.zepo-a1B2c3", ".DEMOFIL.ZPS.zepo-a1B2c3.old", ".demofil.zpd.zepo-XyZ789",
                         ".DEMOFIL.ZPS.a1B2c3", ".DEMOFIL.ZPD.XyZ789"};
    struct {
        const char* what;
        void (*run)();
        Names gone;
    } const cases[] = {
        {"load", [] { files::LoadWordFiles(); }, words},
        {"save", [] { EXPECT_TRUE(files::StoreWordFiles("DEMOFIL")); }, words},
        {"text export", [] { files::ExportAsciiText(); }, {".DEMOFIL.txt.zepo-qwerty"}},
    };
    for (const auto& c : cases) {
        PutOnDisk(old);
        // Whole word files, older than the list: what the previous version's
        // killed save left. Files a person named so hold other bytes.
        for (const auto& name : stale) WriteBytes(name, name.find("ZPD") != std::string::npos ? old.header : old.pairs);
        for (const auto& name : kept) WriteBytes(name, "notes of my own\n");
        const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
        for (const auto& name : stale) ::utimensat(AT_FDCWD, name.c_str(), past, 0);
        for (const auto& name : kept) ::utimensat(AT_FDCWD, name.c_str(), past, 0);
        c.run();
        for (const auto& name : stale) EXPECT_EQ(fs::exists(name), c.gone.count(name) == 0) << c.what << ": " << name;
        for (const auto& name : kept) EXPECT_TRUE(fs::exists(name)) << c.what << ": " << name;
    }
}

// A real SIGKILL at many moments of a save of the largest list: never a mix,
// and the next save leaves no temporary file.
TEST_F(SaveCrash, KillingALargeSaveAtRandomMomentsNeverMixesTwoLists) {
    MakeLists(65535);
    ASSERT_EQ(fresh.pairs.size(), 65535u * 32);
    // How long an uncut save takes here; the kills fall across that time.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveInChild(std::chrono::microseconds(-1)), 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(StateOf(old, fresh), "new");

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> moment(0, took.count() * 5 / 4);
    int olds = 0, news = 0;
    for (int round = 0; round < 40; ++round) {
        PutOnDisk(old);
        const long delay = moment(random);
        SaveInChild(std::chrono::microseconds(delay));
        files::RecoverWordFiles("DEMOFIL");
        const std::string state = StateOf(old, fresh);
        ASSERT_TRUE(state == "old" || state == "new") << "killed after " << delay << " us: " << state;
        (state == "old" ? olds : news) += 1;
        ASSERT_EQ(Listing("."), kPair) << "killed after " << delay << " us";
    }
    std::cout << "save of 65535 pairs: " << took.count() << " us; after the kills " << olds << " old, " << news
              << " new\n";
    // The next save goes through and is all that stays.
    EXPECT_TRUE(files::StoreWordFiles("DEMOFIL"));
    EXPECT_EQ(StateOf(old, fresh), "new");
    EXPECT_EQ(Listing("."), kPair);
}

}  // namespace
