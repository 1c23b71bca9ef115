/*
 * Puts the program on a scripted host and in an empty folder of its own before a test, undoes both
 * afterwards, and gives tests helpers to fill the word list and read the text buffer.
 * StartedProgram works inside FreshProgram: it starts the program after the base set-up and shuts
 * it down before the base tear-down, so host and folder outlast the running program.
 */
#include "app/startup.h"
#include "support/fresh_program.h"

#include <stdlib.h>
#include <unistd.h>

#include "core/main_screen.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "app/state_resets.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"

namespace zt {

void FreshProgram::SetUp() {
    plat::InstallHost(&host);
    host.onUnexpectedWait = [](const std::string& screen) {
        ADD_FAILURE() << "the program waits for a key the script does not give; the screen:\n" << screen;
    };
    app::ResetProgramState();
    oldDir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "zepo-test-XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X's in place, so pattern holds the path
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    workDir = pattern;
    std::filesystem::current_path(workDir);
    // No data folder unless a test makes one: an installed copy must not
    // answer for files a test expects to be missing.
    host.SetEnvironment("ZEPO_DATA", (workDir / "no-data-folder").string());
}

void FreshProgram::TearDown() {
    std::filesystem::current_path(oldDir_);
    std::error_code ec;
    // A test may have taken rights away from its folder; without them remove_all could fail. The
    // error code keeps either call from throwing.
    std::filesystem::permissions(workDir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(workDir, ec);
    // The host is a member of the fixture and dies with it, so its pointer must not stay
    // installed.
    plat::InstallHost(nullptr);
}

void StartedProgram::SetUp() {
    FreshProgram::SetUp();
    scr::InitScreen();
    app::Startup();
}

void StartedProgram::TearDown() {
    app::Shutdown();
    FreshProgram::TearDown();
}

void AppendPair(std::string_view norwegian, std::string_view foreign) {
    lst::LastNode(lst::WordList);
    lst::AppendNode(lst::WordList);
    // On failure this leaves only AppendPair, before CurrentPair() is written to or WordCount
    // raised; the calling test runs on.
    ASSERT_EQ(lst::ListStatus, lst::ListDone) << "no node for the pair";
    lst::SetWord(lst::CurrentPair()->norwegian, norwegian);
    lst::SetWord(lst::CurrentPair()->foreign, foreign);
    ++core::WordCount;
}

void AppendPairs(const std::vector<std::pair<std::string, std::string>>& utf8Pairs) {
    for (const auto& [norwegian, foreign] : utf8Pairs) {
        AppendPair(cp865::FromUtf8(norwegian), cp865::FromUtf8(foreign));
    }
}

std::string ScreenText(int from, int row, int to) {
    std::string bytes;
    for (int c = from; c <= to; ++c) bytes.push_back(static_cast<char>(CharAt(c, row)));
    return cp865::ToUtf8(bytes);
}

std::string ScreenRow(int row) { return ScreenText(1, row, 80); }

std::uint8_t AttrAt(int column, int row) { return plat::TextBuffer()[plat::CellOffset(column, row) + 1]; }
std::uint8_t CharAt(int column, int row) { return plat::TextBuffer()[plat::CellOffset(column, row)]; }

}  // namespace zt
