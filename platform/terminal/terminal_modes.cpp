#include "platform/terminal/terminal_modes.h"

#include <curses.h>
#include <term.h>

#include <cstring>

namespace plat {

namespace {

const char* Cap(const char* name) {
    char* s = tigetstr(name);
    return (s == nullptr || s == reinterpret_cast<char*>(-1) || s[0] == '\0') ? nullptr : s;
}

// A terminfo string with its padding ($<5>) left out: these bytes go out
// from a signal handler too, where no library call may expand them.
std::string WithoutPadding(const char* cap) {
    std::string out;
    for (const char* p = cap; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}

}  // namespace

std::string ModesOffBytes(const ModeCaps& caps) {
    std::string out;
    // Back to the normal screen first: that is where our picture is drawn.
    out += caps.leaveAlternate != nullptr ? WithoutPadding(caps.leaveAlternate) : "\x1b[?1049l";
    // Mouse reports of every kind and encoding; terminfo has no standard
    // capability for them.
    for (const char* mode : {"9", "1000", "1001", "1002", "1003", "1005", "1006", "1015"}) {
        out += "\x1b[?";
        out += mode;
        out += 'l';
    }
    out += caps.pasteOff != nullptr ? WithoutPadding(caps.pasteOff) : "\x1b[?2004l";
    const std::string keypad = caps.keypadOff != nullptr ? WithoutPadding(caps.keypadOff) : "\x1b>";
    out += keypad;
    // Some entries' keypad-off leaves the cursor keys in application mode.
    if (keypad.find("\x1b[?1l") == std::string::npos) out += "\x1b[?1l";
    return out;
}

std::string ModesOffBytesFromTerminfo() {
    ModeCaps caps;
    caps.leaveAlternate = Cap("rmcup");
    caps.keypadOff = Cap("rmkx");
    caps.pasteOff = Cap("BD");
    return ModesOffBytes(caps);
}

}  // namespace plat
