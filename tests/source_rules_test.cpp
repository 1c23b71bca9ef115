// Rules of the source tree that the compiler cannot see: every module's state
// reset is on the one list. The tree is read from the source folder the build
// was configured from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ZEPO_SOURCE_DIR;
const std::vector<std::string> kProgramFolders = {"core", "words", "practice", "files", "extras",
                                                  "screen", "lists", "sound", "platform"};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every .cpp and .h of the program, as "folder/name".
std::vector<std::string> ProgramFiles() {
    std::vector<std::string> files;
    for (const std::string& folder : kProgramFolders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(kRoot / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") files.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    return files;
}

// Files whose namespace-scope variables are not program state a test must
// reset, each with the reason.
const std::map<std::string, std::string> kNoResetNeeded = {
    {"platform/host.cpp", "the installed backend, which each test installs itself"},
    {"platform/terminal_host.cpp", "the terminal backend, never used by the tests' program"},
    {"platform/terminal_screen.cpp", "a sink the terminal backend points at while it paints"},
    {"platform/terminal_signals.cpp", "signal flags of the terminal backend"},
    {"extras/doc_lines.cpp", "the document's lines, put back by ResetDocViewerState"},
    {"words/edit_words.cpp", "the edit view, set afresh each time the window opens"},
};

TEST(StateResets, EveryModuleResetIsListed) {
    const std::string list = ReadAll(kRoot / "core/state_resets.cpp");
    const std::regex resetDefinition(R"(^void (Reset\w*State)\(\) \{)", std::regex::multiline);
    // A namespace-scope variable: starts in column 0, is neither a constant nor a
    // declaration, and ends in ';' with no parameter list before any '='.
    const std::regex variable(
        R"(^(?!const |constexpr |using |typedef |static_assert|extern |return |inline |namespace |struct |class |enum |template|friend )[A-Za-z][\w:<>, *]*?[\s*&]+\w+\s*(=.*|\{.*\}|\[.*\]\s*(=.*)?)?;\s*$)",
        std::regex::multiline);
    std::set<std::string> defined;
    for (const std::string& file : ProgramFiles()) {
        if (!file.ends_with(".cpp") || file == "core/state_resets.cpp") continue;
        const std::string text = ReadAll(kRoot / file);
        bool hasReset = false;
        for (std::sregex_iterator it(text.begin(), text.end(), resetDefinition), end; it != end; ++it) {
            const std::string name = (*it)[1];
            hasReset = true;
            defined.insert(name);
            EXPECT_TRUE(std::regex_search(list, std::regex("\\b" + name + ",")))
                << file << " defines " << name << ", which core/state_resets.cpp does not call";
        }
        std::smatch state;
        if (!hasReset && !kNoResetNeeded.contains(file) && std::regex_search(text, state, variable)) {
            ADD_FAILURE() << file << " holds program-wide state (" << state[0].str()
                          << ") but defines no Reset...State() for core/state_resets.cpp";
        }
    }
    EXPECT_GE(defined.size(), 10u) << "the reset functions were not found; has their form changed?";
}

}  // namespace
