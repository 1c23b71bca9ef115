// Rules of the source tree that the compiler cannot see: includes go down the
// layers only, the system is reached through platform/ only, key codes are
// named in one header, and every module's state reset is on the one list. The tree is read from the source
// folder the build was configured from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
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

#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ZEPO_SOURCE_DIR;
const std::vector<std::string> kProgramFolders = {"app",    "core",   "words", "practice", "files",
                                                  "extras", "screen", "lists", "sound",    "platform"};

// Every .cpp and .h of the program, as "folder/name" or, in a room of
// platform/, "platform/room/name".
std::vector<std::string> ProgramFiles() {
    std::vector<std::string> files;
    for (const std::string& folder : kProgramFolders) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") files.push_back(fs::relative(entry.path(), kRoot).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What each folder may include besides itself. The layers, top down: the
// program (app/: entry point, start-up, main menu), the commands (words/
// practice/ files/ extras/) over what they share (core/), the toolkit
// (screen/ lists/ sound/), platform/. A command may use core/ but no other
// command; core/ knows no command.
const std::set<std::string> kToolkit = {"screen", "lists", "sound", "platform", "platform/storage"};
std::set<std::string> CommandMayInclude() {
    std::set<std::string> may = kToolkit;
    may.insert("core");
    return may;
}
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"platform", {}},
    {"platform/vt", {"platform"}},
    {"platform/audio", {"platform"}},
    {"platform/storage", {"platform"}},
    {"platform/terminal", {"platform", "platform/vt", "platform/audio", "platform/storage"}},
    {"platform/browser", {"platform", "platform/vt", "platform/audio", "platform/storage"}},
    {"platform/testing", {"platform", "platform/storage"}},
    {"screen", {"platform"}},
    {"lists", {"platform", "platform/storage"}},
    {"sound", {"lists", "platform", "platform/storage"}},  // a tune is held in a node list
    {"core", {"screen", "lists", "sound", "platform"}},
    {"words", CommandMayInclude()},
    {"practice", CommandMayInclude()},
    {"files", CommandMayInclude()},
    {"extras", CommandMayInclude()},
    {"app", {"core", "words", "practice", "files", "extras", "screen", "lists", "sound", "platform",
             "platform/storage"}},
};
// The backends: only their own files and an entry point install one.
const std::set<std::string> kBackends = {"platform/terminal", "platform/browser", "platform/testing"};
const std::set<std::string> kEntryPoints = {"app/main.cpp", "app/web_main.cpp"};

// System headers of the terminal, audio, process, file and environment kind:
// only platform/ reaches the system.
const std::regex kSystemHeader(
    R"(^(unistd|fcntl|termios|signal|csignal|poll|dirent|spawn|pwd|grp|dlfcn|curses|ncurses|term|filesystem|fstream)\.?h?$|^(sys|alsa|ncursesw)/)");
// Calls that reach the system without a header of their own (<cstdio>,
// <cstdlib>). Writing to the standard streams stays open to the entry point.
const std::regex kSystemCall(
    R"(\b(std::)?(fopen|freopen|fdopen|tmpfile|fread|fgetc|getc|ungetc|fclose|ferror|fseek|isatty|popen|system|fork|execv|execvp|execl)\s*\(|std::filesystem|std::FILE\b|\bFILE\s*\*|std::(remove|rename)\s*\()");

// The process environment: read by a backend, or by the entry point for the
// modes that run without one, and passed on; the rest asks the host
// (plat::EnvironmentValue) or is given the value.
const std::regex kEnvironmentCall(R"(\b(std::)?(getenv|secure_getenv|setenv|unsetenv|putenv|clearenv)\s*\(|\benviron\b)");

// "platform/terminal" of "platform/terminal/terminal_host.h", "core" of "core/settings.h".
std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.find('/');
    if (file.compare(0, slash, "platform") == 0) {
        const std::size_t room = file.find('/', slash + 1);
        if (room != std::string::npos) return file.substr(0, room);
    }
    return file.substr(0, slash);
}

bool InPlatform(const std::string& folder) { return folder.starts_with("platform"); }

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
                    if (to != folder && kBackends.contains(to) && kEntryPoints.contains(file)) continue;
                    if (to != folder && !allowed.contains(to)) {
                        std::string may;
                        for (const std::string& f : allowed) may += " " + f + "/";
                        faults.push_back(where + "includes \"" + header + "\", but " + folder +
                                         "/ may include only" + may + " and itself");
                    }
                } else if (!InPlatform(folder) && std::regex_search(header, kSystemHeader)) {
                    faults.push_back(where + "includes <" + header + ">, a system header only platform/ may use");
                }
                continue;
            }
            const std::string code = line.substr(0, line.find("//"));
            if (std::regex_search(code, m, kEnvironmentCall)) {
                if (!kBackends.contains(folder) && !kEntryPoints.contains(file)) {
                    std::string call = m[0].str();
                    while (!call.empty() && (call.back() == '(' || call.back() == ' ')) call.pop_back();
                    faults.push_back(where + "reads the environment (" + call +
                                     "); only a backend and the entry point may, and pass it on");
                }
                continue;
            }
            if (InPlatform(folder)) continue;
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

// Tests run in one process, side by side with others: the environment a test
// needs is the TestHost's, never the process's.
TEST(Tests, LeaveTheProcessEnvironmentAlone) {
    const std::regex change(R"(\b(setenv|unsetenv|putenv|clearenv)\s*\()");
    for (const fs::path& folder : {kRoot / "tests", kRoot / "tests" / "support"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                if (std::regex_search(line.substr(0, line.find("//")), change)) {
                    ADD_FAILURE() << fs::relative(entry.path(), kRoot).generic_string() << ":" << number
                                  << ": changes the process environment; use the TestHost's";
                }
            }
        }
    }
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
    {"platform/terminal/terminal_host.cpp", "the terminal backend, never used by the tests' program"},
    {"platform/browser/browser_host.cpp", "the browser backend, never used by the tests' program"},
    {"platform/vt/terminal_profile.cpp", "a sink the terminal backend points at while it asks terminfo"},
    {"platform/terminal/terminal_signals.cpp", "signal flags of the terminal backend"},
    {"extras/doc_lines.cpp", "the document's lines, put back by ResetDocViewerState"},
    {"words/edit_words.cpp", "the edit view, set afresh each time the window opens"},
};

TEST(StateResets, EveryModuleResetIsListed) {
    const std::string list = zt::ReadBytes(kRoot / "app/state_resets.cpp");
    const std::regex resetDefinition(R"(^void (Reset\w*State)\(\) \{)", std::regex::multiline);
    // A namespace-scope variable: starts in column 0, is neither a constant nor a
    // declaration, and ends in ';' with no parameter list before any '='.
    const std::regex variable(
        R"(^(?!const |constexpr |using |typedef |static_assert|extern |return |inline |namespace |struct |class |enum |template|friend )[A-Za-z][\w:<>, *]*?[\s*&]+\w+\s*(=.*|\{.*\}|\[.*\]\s*(=.*)?)?;\s*$)",
        std::regex::multiline);
    std::set<std::string> defined;
    for (const std::string& file : ProgramFiles()) {
        if (!file.ends_with(".cpp") || file == "app/state_resets.cpp") continue;
        const std::string text = zt::ReadBytes(kRoot / file);
        bool hasReset = false;
        for (std::sregex_iterator it(text.begin(), text.end(), resetDefinition), end; it != end; ++it) {
            const std::string name = (*it)[1];
            hasReset = true;
            defined.insert(name);
            EXPECT_TRUE(std::regex_search(list, std::regex("\\b" + name + ",")))
                << file << " defines " << name << ", which app/state_resets.cpp does not call";
        }
        std::smatch state;
        if (!hasReset && !kNoResetNeeded.contains(file) && std::regex_search(text, state, variable)) {
            ADD_FAILURE() << file << " holds program-wide state (" << state[0].str()
                          << ") but defines no Reset...State() for app/state_resets.cpp";
        }
    }
    EXPECT_GE(defined.size(), 10u) << "the reset functions were not found; has their form changed?";
}

// A name of the tree the map (ARCHITECTURE.md) gives in backticks: a path with
// a folder, perhaps with * or without its extension, or a file name alone.
bool NamedPathExists(const std::string& name, const std::vector<std::string>& tree) {
    std::string pattern;
    for (char c : name) {
        if (c == '*') pattern += "[^/]*";
        else if (std::string_view(".+()[]{}^$|?\\").find(c) != std::string_view::npos) pattern += std::string("\\") + c;
        else pattern += c;
    }
    const std::regex path(name.find('/') == std::string::npos ? "(.*/)?" + pattern : pattern);
    const std::regex withExtension(pattern + R"(\.(h|cpp|in))");
    for (const std::string& file : tree) {
        if (std::regex_match(file, path) || std::regex_match(file, withExtension)) return true;
    }
    return false;
}

TEST(Map, EveryPathItNamesExists) {
    std::vector<std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot)) {
        const std::string file = fs::relative(entry.path(), kRoot).generic_string();
        if (file.starts_with(".git") || file.starts_with("build")) continue;
        tree.push_back(entry.is_directory() ? file + "/" : file);
    }
    const std::string map = zt::ReadBytes(kRoot / "ARCHITECTURE.md");
    const std::regex quoted("`([^`\\s]+)`");
    const std::regex looksLikePath(R"(^[\w*.-]*/[\w*./-]*$|^[\w*-]+\.(cpp|h|sh|py|md|txt|MUS|DOC|ZPS|ZPD|6)$)");
    int checked = 0;
    for (std::sregex_iterator it(map.begin(), map.end(), quoted), end; it != end; ++it) {
        const std::string name = (*it)[1];
        if (!std::regex_match(name, looksLikePath)) continue;
        ++checked;
        EXPECT_TRUE(NamedPathExists(name, tree)) << "ARCHITECTURE.md names `" << name << "`, which the tree lacks";
    }
    EXPECT_GE(checked, 20) << "the paths in ARCHITECTURE.md were not found; has their form changed?";
}

}  // namespace
