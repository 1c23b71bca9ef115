// The terminal description of xterm.js, built in: the page has no terminfo.
// It is xterm-256color's entry as the writer reads it (a native test holds the
// two side by side), with the glyphs in UTF-8.
#pragma once

#include "platform/vt/terminal_profile.h"

namespace plat {

void LoadXtermJsProfile(TerminalProfile& profile);

}  // namespace plat
