// The data folder: read-only files come from it when the current folder lacks
// them; the current folder wins when both hold one; saves stay here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/startup.h"
#include "files/commands.h"
#include "extras/commands.h"
#include "core/settings.h"
#include "extras/doc_lines.h"
#include "extras/doc_viewer.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/storage/data_folder.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "sound/tunes.h"
#include "support/fresh_program.h"
#include "support/test_files.h"

namespace {

using zt::ReadBytes;
using zt::WriteBytes;

namespace fs = std::filesystem;

// A word list of one pair and its header.
void WriteList(const fs::path& folder, const std::string& name, const std::string& word) {
    std::string pair(32, '\0');
    pair[0] = static_cast<char>(word.size());
    pair.replace(1, word.size(), word);
    pair[16] = 1;
    pair[17] = 'x';
    WriteBytes(folder / (name + ".ZPS"), pair);
    std::string header(54, '\0');
    header[0] = 4;
    header.replace(1, 4, "data");
    header[38] = 4;
    header.replace(39, 4, "Tysk");
    WriteBytes(folder / (name + ".ZPD"), header);
}

// The program starts with ZEPO_DATA naming a folder of the test's.
class DataFolder : public zt::FreshProgram {
protected:
    void SetUp() override {
        zt::FreshProgram::SetUp();
        data = workDir / "share";
        fs::create_directory(data);
        host.SetEnvironment("ZEPO_DATA", data.string());
        scr::InitScreen();
        app::Startup();
    }
    void TearDown() override {
        app::Shutdown();
        zt::FreshProgram::TearDown();
    }
    fs::path data;
};

TEST_F(DataFolder, FindsAFileHereFirstThenInTheDataFolder) {
    WriteBytes(data / "ONLY.DOC", "d");
    WriteBytes(data / "Mixed.Mus", "d");
    WriteBytes(data / "BOTH.DOC", "d");
    WriteBytes("BOTH.DOC", "h");
    fs::create_directory(data / "sub");
    WriteBytes(data / "sub" / "DEEP.DOC", "d");
    EXPECT_EQ(plat::FindReadFile("ONLY.DOC"), (data / "ONLY.DOC").string());
    EXPECT_EQ(plat::FindReadFile("mixed.MUS"), (data / "Mixed.Mus").string());
    EXPECT_EQ(plat::FindReadFile("BOTH.DOC"), "BOTH.DOC");
    // Only a bare name is looked for there.
    EXPECT_EQ(plat::FindReadFile("sub/DEEP.DOC"), std::nullopt);
    EXPECT_EQ(plat::FindReadFile("MISSING.DOC"), std::nullopt);
}

// ZEPO_DATA first; then share/zepo beside the bin/ folder of the program,
// wherever it was installed; then the folder the build was configured for.
TEST_F(DataFolder, IsChosenByZepoDataThenBesideTheProgramThenAsConfigured) {
    const fs::path prefix = workDir / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "zepo");
    fs::create_directories(workDir / "bare" / "bin");
    fs::create_directories(workDir / "build" / "share" / "zepo");
    const std::string installed = (prefix / "bin" / "zepo").string();
    struct {
        const char* what;
        std::optional<std::string> chosen;
        std::string executable;
        std::string folder;
    } const cases[] = {
        {"ZEPO_DATA wins", "/some/where", installed, "/some/where"},
        {"ZEPO_DATA empty counts as unset", "", installed, (prefix / "share" / "zepo").string()},
        {"installed under a prefix", std::nullopt, installed, (prefix / "share" / "zepo").string()},
        {"a bin/ without share/zepo", std::nullopt, (workDir / "bare" / "bin" / "zepo").string(),
         ZEPO_TEST_INSTALLED_DATA},
        {"not in a bin/ folder", std::nullopt, (workDir / "build" / "zepo").string(), ZEPO_TEST_INSTALLED_DATA},
        {"no path known", std::nullopt, "", ZEPO_TEST_INSTALLED_DATA},
        {"a bare name", std::nullopt, "zepo", ZEPO_TEST_INSTALLED_DATA},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::ChooseDataFolder(c.chosen, c.executable), c.folder) << c.what;
    EXPECT_EQ(plat::DataFolder(), data.string()) << "the start read ZEPO_DATA from the host";
    EXPECT_FALSE(plat::ExecutablePath().empty());
    EXPECT_TRUE(fs::equivalent(plat::ExecutablePath(), "/proc/self/exe"));
}

TEST_F(DataFolder, F3LoadsAListFromThereAndASaveLandsHere) {
    WriteList(data, "DEMOFIL", "hus");
    const std::string shipped = ReadBytes(data / "DEMOFIL.ZPS");
    files::LoadWordFiles();
    EXPECT_EQ(core::MessageText, cp865::FromUtf8("DEMOFIL henta frå disk!"));
    EXPECT_EQ(core::WordCount, 1);
    EXPECT_EQ(core::Settings.ForeignLanguage, "Tysk");

    ASSERT_TRUE(files::StoreWordFiles("DEMOFIL"));
    EXPECT_TRUE(fs::exists(workDir / "DEMOFIL.ZPS"));
    EXPECT_TRUE(fs::exists(workDir / "DEMOFIL.ZPD"));
    EXPECT_EQ(ReadBytes(data / "DEMOFIL.ZPS"), shipped);

    // From now on the list here is the one loaded.
    WriteList(workDir, "DEMOFIL", "hytte");
    files::LoadWordFiles();
    EXPECT_EQ(lst::WordText(lst::CurrentPair()->norwegian), "hytte");

    core::Settings.WordFileName = "NOWHERE";
    files::LoadWordFiles();
    EXPECT_EQ(core::MessageText, cp865::FromUtf8("NOWHERE ikkje funne!"));
}

TEST_F(DataFolder, BothFilesOfAListComeFromOneFolder) {
    // Only the PairFile here, the whole list there: the HeaderFile is never
    // taken from the other folder.
    WriteList(data, "LISTA", "hus");
    WriteList(workDir, "LISTA", "hytte");
    fs::remove(workDir / "LISTA.ZPD");
    core::Settings.WordFileName = "LISTA";
    files::LoadWordFiles();
    EXPECT_EQ(core::MessageText, cp865::FromUtf8("Feil filformat på LISTA!"));
    EXPECT_EQ(core::WordCount, 0);
}

TEST_F(DataFolder, TheDocumentationAndTheTuneComeFromThere) {
    WriteBytes(data / "ZEPO.DOC", "linje ein\r\nlinje to\r\n");
    extras::MarkNoDoc();
    extras::PreloadDoc("ZEPO.DOC");
    EXPECT_TRUE(extras::DocLoaded);
    EXPECT_EQ(extras::DocLineCount, 2);
    lst::ClearList(extras::DocLines);

    // Read when F1 is pressed, too, when it was not there at start: the
    // viewer then waits for a key, where a missing file only shows a pop-up.
    extras::MarkNoDoc();
    host.ExpectWaitsAfterScript();  // the wait is what the test looks for
    extras::ViewDoc("NODOC.DOC", "");
    EXPECT_EQ(host.Starved(), 0);
    extras::ViewDoc("ZEPO.DOC", "");
    EXPECT_EQ(host.Starved(), 1);

    WriteBytes(data / "trall.MUS", std::string("\x06\x0A\x00", 3));
    snd::PlayTune("trall");
    ASSERT_EQ(host.Tones().size(), 2u);
    EXPECT_EQ(host.Tones()[0].hz, 440u);
    // The one here is played instead.
    WriteBytes("trall.MUS", std::string("\x07\x0A\x00", 3));
    snd::PlayTune("trall");
    ASSERT_EQ(host.Tones().size(), 4u);
    EXPECT_EQ(host.Tones()[2].hz, 494u);
}

}  // namespace
