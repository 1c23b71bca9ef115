// The real backend: the text buffer shown on a terminal through ncursesw, keys
// decoded from what the terminal sends, the speaker through the tone sink.
#pragma once

#include <string>

namespace plat {

// Whether standard input and output are both a terminal.
bool StandardStreamsAreTerminals();
// The terminal type the environment names (TERM); empty when it is unset.
std::string TerminalType();

// Takes over the terminal and installs the terminal backend as the current host.
// On failure returns false with a one-line reason and leaves the terminal as it was.
bool OpenTerminal(std::string& error);
// Gives the terminal back as it was found (cooked mode, cursor visible).
void CloseTerminal();

}  // namespace plat
