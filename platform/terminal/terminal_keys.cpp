/*
 * Turns a terminfo entry into pairs of the byte sequence a key sends and the bytes it stands for.
 * One function reads whichever entry is current; the other makes a named entry current, runs the
 * first on it and puts the caller's entry back.
 */
#include "platform/terminal/terminal_keys.h"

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
    {"kcuu1", ScanUp, 0},      {"kcud1", ScanDown, 0},    {"kcub1", ScanLeft, 0},
    {"kcuf1", ScanRight, 0},   {"khome", ScanHome, 0},    {"kend", ScanEnd, 0},
    {"kpp", ScanPageUp, 0},    {"knp", ScanPageDown, 0},  {"kich1", ScanIns, 0},
    {"kdch1", ScanDel, 0},     {"kcbt", ScanShiftTab, 0}, {"kf1", ScanF1, 0},
    {"kf2", ScanF2, 0},        {"kf3", ScanF3, 0},        {"kf4", ScanF4, 0},
    {"kf5", ScanF5, 0},        {"kf6", ScanF6, 0},        {"kf7", ScanF7, 0},
    {"kf8", ScanF8, 0},        {"kf9", ScanF9, 0},        {"kf10", ScanF10, 0},
    {"kLFT5", ScanCtrlLeft, 0}, {"kRIT5", ScanCtrlRight, 0}, {"kHOM5", ScanCtrlHome, 0},
    {"kEND5", ScanCtrlEnd, 0}, {"kent", 0, '\r'},
};

}  // namespace

std::vector<KeyString> KeyTableFromTerminfo() {
    std::vector<KeyString> table;
    for (const Capability& c : kCapabilities) {
        const char* s = tigetstr(c.name);
        // tigetstr gives null for an absent capability and -1 for a name that is not a string
        // capability.
        if (s == nullptr || s == reinterpret_cast<char*>(-1) || s[0] == '\0') continue;
        // Single bytes (Backspace as DEL, say) are keys of their own already.
        if (s[1] == '\0') continue;
        // A scan code becomes two bytes, zero and then the code; kent, with code 0, becomes the
        // single byte '\r'.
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
    int error = 0;
    // Given an error pointer, setupterm returns ERR for an unknown name instead of ending the
    // process; table then stays untouched.
    const bool ok = setupterm(term, fd, &error) == OK;
    if (ok) {
        table = KeyTableFromTerminfo();
        del_curterm(cur_term);
    }
    set_curterm(previous);
    if (fd >= 0) close(fd);
    return ok;
}

}  // namespace plat
