// The terminal modes another program can leave on (a program started from
// the shell command, or one run while we were stopped): mouse reports,
// bracketed paste, keypad and cursor-key application modes, the alternate
// screen. Each would make keys arrive as sequences we do not read, or hide
// our screen, so they are put back before we draw again and before we leave.
#pragma once

#include <string>

namespace plat {

// The capabilities of the terminal's entry that switch these modes off;
// null where the entry lacks one.
struct ModeCaps {
    const char* leaveAlternate = nullptr;  // rmcup
    const char* keypadOff = nullptr;       // rmkx
    const char* pasteOff = nullptr;        // BD (extended name)
};

// The bytes that switch every one of the modes off: the entry's sequence where
// it has one, the standard private mode otherwise.
std::string ModesOffBytes(const ModeCaps& caps);

// The same for the terminal entry set up last (the screen's).
std::string ModesOffBytesFromTerminfo();

}  // namespace plat
