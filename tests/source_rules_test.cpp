// Rules of the source tree that the compiler cannot see: includes go down the
// layers only, the system is reached through platform/ only, key codes are
// named in one header, and every module's state reset is on the one list. The tree is read from the source
// folder the build was configured from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
// GCC 12 with the sanitizers takes a std::function inside <regex> for
// uninitialised (a false alarm in the library's own code).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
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

// What each folder may include besides itself. The layers, top down:
// commands (core/ words/ practice/ files/ extras/), the toolkit (screen/ lists/
// sound/), platform/. core/ is the hub of the commands: it dispatches to them
// and holds what they share, so they may use it but not one another.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"platform", {}},
    {"screen", {"platform"}},
    {"lists", {"platform"}},
    {"sound", {"lists", "platform"}},  // a tune is held in a node list
    {"core", {"words", "practice", "files", "extras", "screen", "lists", "sound", "platform"}},
    {"words", {"core", "screen", "lists", "sound", "platform"}},
    {"practice", {"core", "screen", "lists", "sound", "platform"}},
    {"files", {"core", "screen", "lists", "sound", "platform"}},
    {"extras", {"core", "screen", "lists", "sound", "platform"}},
};

// System headers of the terminal, audio, process, file and environment kind:
// only platform/ reaches the system.
const std::regex kSystemHeader(
    R"(^(unistd|fcntl|termios|signal|csignal|poll|dirent|spawn|pwd|grp|dlfcn|curses|ncurses|term|filesystem|fstream)\.?h?$|^(sys|alsa|ncursesw)/)");
// Calls that reach the system without a header of their own (<cstdio>,
// <cstdlib>). Writing to the standard streams stays open to the entry point.
const std::regex kSystemCall(
    R"(\b(std::)?(fopen|freopen|fdopen|tmpfile|fread|fgetc|getc|ungetc|fclose|ferror|fseek|getenv|setenv|unsetenv|putenv|isatty|popen|system|fork|execv|execvp|execl)\s*\(|std::filesystem|std::FILE\b|\bFILE\s*\*|std::(remove|rename)\s*\()");

std::string FolderOf(const std::string& file) { return file.substr(0, file.find('/')); }

// "file:line: text" for each rule a line of the program breaks.
std::vector<std::string> LayerFaults() {
    std::vector<std::string> faults;
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const std::string& file : ProgramFiles()) {
        const std::string folder = FolderOf(file);
        const std::set<std::string>& allowed = kMayInclude.at(folder);
        std::ifstream in(kRoot / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = file + ":" + std::to_string(number) + ": ";
            std::smatch m;
            if (std::regex_search(line, m, include)) {
                const std::string header = m[2];
                if (m[1] == "\"") {
                    const std::string to = FolderOf(header);
                    if (to != folder && !allowed.contains(to)) {
                        std::string may;
                        for (const std::string& f : allowed) may += " " + f + "/";
                        faults.push_back(where + "includes \"" + header + "\", but " + folder +
                                         "/ may include only" + may + " and itself");
                    }
                } else if (folder != "platform" && std::regex_search(header, kSystemHeader)) {
                    faults.push_back(where + "includes <" + header + ">, a system header only platform/ may use");
                }
                continue;
            }
            if (folder == "platform") continue;
            const std::string code = line.substr(0, line.find("//"));
            if (std::regex_search(code, m, kSystemCall)) {
                std::string call = m[0].str();
                while (!call.empty() && (call.back() == '(' || call.back() == ' ')) call.pop_back();
                faults.push_back(where + "calls the system (" + call + "); only platform/ may");
            }
        }
    }
    return faults;
}

TEST(Layers, IncludesGoDownAndOnlyPlatformReachesTheSystem) {
    for (const std::string& fault : LayerFaults()) ADD_FAILURE() << fault;
}

// Key codes are named in platform/key_codes.h only.
TEST(KeyCodes, AreNamedInOneHeader) {
    const std::regex definition(R"(\b(kEsc|kEnter|kTab|kBackspace|Scan[A-Z]\w*)\s*=\s*['\d])");
    for (const std::string& file : ProgramFiles()) {
        if (file == "platform/key_codes.h") continue;
        std::ifstream in(kRoot / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (std::regex_search(line, m, definition)) {
                ADD_FAILURE() << file << ":" << number << ": names the key code " << m[1]
                              << " again; use platform/key_codes.h";
            }
        }
    }
}

// Files whose namespace-scope variables are not program state a test must
// reset, each with the reason.
const std::map<std::string, std::string> kNoResetNeeded = {
    {"platform/host.cpp", "the installed backend, which each test installs itself"},
    {"platform/terminal_host.cpp", "the terminal backend, never used by the tests' program"},
    {"platform/terminal_profile.cpp", "a sink the terminal backend points at while it asks terminfo"},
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
