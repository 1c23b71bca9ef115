// A backend like the browser's: files are kept only once the host has kept
// them (KeepFiles), and there is no system to run programs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "extras/commands.h"
#include "files/commands.h"
#include "platform/host.h"
#include "platform/storage/atomic_file.h"
#include "platform/testing/test_host.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"
#include "support/test_files.h"

namespace {

class KeepingHost : public plat::TestHost {
public:
    bool keeps = true;
    // What the folder held each time the host was asked to keep it.
    std::vector<std::string> keptPairs;
    bool RunsPrograms() override { return false; }
    bool KeepFiles() override {
        keptPairs.push_back(zt::ReadBytes("DEMOFIL.ZPS"));
        return keeps;
    }
};

class HostWithoutSystem : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        plat::InstallHost(&keeping);
        scr::InitScreen();
        app::Startup();
    }
    void TearDown() override {
        app::Shutdown();
        plat::InstallHost(&host);
        FreshProgram::TearDown();
    }
    KeepingHost keeping;
};

bool WriteWhole(plat::AtomicFile& file, const std::string& target, const std::string& bytes) {
    return file.Open(target) && file.Write(bytes.data(), bytes.size());
}

TEST_F(HostWithoutSystem, ACommitIsKeptOnceWithEveryFileInPlace) {
    plat::AtomicFile pairs, header;
    ASSERT_TRUE(WriteWhole(pairs, "DEMOFIL.ZPS", "new pairs"));
    ASSERT_TRUE(WriteWhole(header, "DEMOFIL.ZPD", "new header"));
    EXPECT_TRUE(plat::CommitBoth(pairs, header));
    EXPECT_EQ(keeping.keptPairs, std::vector<std::string>{"new pairs"});
}

TEST_F(HostWithoutSystem, ASaveTheHostCannotKeepIsAFailedSave) {
    zt::AppendPair("hus", "house");
    core::UnsavedWords = true;
    keeping.keeps = false;
    keeping.Type("\r");
    files::SaveMenu();
    EXPECT_EQ(core::MessageText, "Lagring til ZEPO fil avbroten!");
    EXPECT_TRUE(core::UnsavedWords) << "the pairs still count as not saved";
    ASSERT_EQ(keeping.keptPairs.size(), 1u);
    // The files this test host did not undo are asked about; yes comes after
    // the question dropped the keys typed ahead.
    keeping.keeps = true;
    keeping.Type("\r");
    keeping.TypeAt(keeping.ElapsedMs() + 5000, "j");
    files::SaveMenu();
    EXPECT_EQ(core::MessageText, "Gloser lagra til ZEPO fil: (DEMOFIL).");
    EXPECT_FALSE(core::UnsavedWords);
}

TEST_F(HostWithoutSystem, F9OnlySaysThereIsNoCommandLine) {
    int runs = 0;
    keeping.onRunProgram = [&](const std::string&) {
        ++runs;
        return plat::ProgramRun{};
    };
    const std::string message = core::MessageText;
    std::vector<std::string> before, after;
    for (int r = 1; r <= 25; ++r) before.push_back(zt::ScreenRow(r));
    // Every picture shown while F9 runs.
    std::string shown;
    keeping.onPresent = [&] {
        for (int r = 1; r <= 25; ++r) shown += zt::ScreenRow(r) + "\n";
    };
    keeping.Type("\r");
    extras::DosShell();
    keeping.onPresent = nullptr;
    for (int r = 1; r <= 25; ++r) after.push_back(zt::ScreenRow(r));
    EXPECT_EQ(runs, 0);
    EXPECT_NE(shown.find("Det finst inga kommandolinje i nettlesaren."), std::string::npos) << shown;
    EXPECT_EQ(shown.find("DOS"), std::string::npos) << shown;
    EXPECT_EQ(after, before) << "the screen is as it was";
    EXPECT_EQ(core::MessageText, message) << "no return text";
}

}  // namespace
