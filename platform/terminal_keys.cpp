/*
 * Pairs the multi-byte key strings of a terminfo entry with a zero byte and scan code, or with a
 * plain character. KeyTableFromTerminfo reads whichever entry is current, so one must be set up
 * first; KeyTableForTerminal sets up a named one for a single call, then makes the earlier entry
 * current again.
 */
#include "platform/terminal_keys.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <string>

namespace plat {

namespace {

struct Capability {
    const char* name;
    std::uint8_t scanCode;  // 0: the key is a character, given below
    char character;
};

constexpr Capability kCapabilities[] = {
    {"kcuu1", scan::kUp, 0},        {"kcud1", scan::kDown, 0},      {"kcub1", scan::kLeft, 0},
    {"kcuf1", scan::kRight, 0},     {"khome", scan::kHome, 0},      {"kend", scan::kEnd, 0},
    {"kpp", scan::kPageUp, 0},      {"knp", scan::kPageDown, 0},    {"kich1", scan::kInsert, 0},
    {"kdch1", scan::kDelete, 0},    {"kcbt", scan::kShiftTab, 0},   {"kf1", 59, 0},
    {"kf2", 60, 0},                 {"kf3", 61, 0},                 {"kf4", 62, 0},
    {"kf5", 63, 0},                 {"kf6", 64, 0},                 {"kf7", 65, 0},
    {"kf8", 66, 0},                 {"kf9", 67, 0},                 {"kf10", 68, 0},
    {"kLFT5", scan::kCtrlLeft, 0},  {"kRIT5", scan::kCtrlRight, 0}, {"kHOM5", scan::kCtrlHome, 0},
    {"kEND5", scan::kCtrlEnd, 0},   {"kent", 0, '\r'},
};

}  // namespace

std::vector<KeyString> KeyTableFromTerminfo() {
    std::vector<KeyString> table;
    for (const Capability& c : kCapabilities) {
        const char* s = tigetstr(c.name);
        // Null means the entry lacks the key, -1 that the name is no string capability.
        if (s == nullptr || s == reinterpret_cast<char*>(-1) || s[0] == '\0') continue;
        // Single bytes (Backspace as DEL, say) are keys of their own already.
        if (s[1] == '\0') continue;
        // kf1 becomes the two bytes 0 and 59; the braces keep the zero, which would end a C
        // string.
        std::string bytes = c.scanCode != 0 ? std::string{'\0', static_cast<char>(c.scanCode)} : std::string(1, c.character);
        table.push_back({s, std::move(bytes)});
    }
    return table;
}

bool KeyTableForTerminal(const char* term, std::vector<KeyString>& table) {
    // Must precede setupterm, or names such as kLFT5 are not loaded.
    use_extended_names(TRUE);
    TERMINAL* previous = cur_term;
    const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Given a null pointer instead, setupterm would exit the program on failure.
    int error = 0;
    const bool ok = setupterm(term, fd, &error) == OK;
    // On failure the caller's table stays unchanged.
    if (ok) {
        table = KeyTableFromTerminfo();
        del_curterm(cur_term);
    }
    set_curterm(previous);
    if (fd >= 0) close(fd);
    return ok;
}

}  // namespace plat
