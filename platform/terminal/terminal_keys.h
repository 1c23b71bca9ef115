// The key table of a terminal as terminfo describes it, for the key decoder.
#pragma once

#include <vector>

#include "platform/vt/key_decoder.h"

namespace plat {

// Keys of the terminal ncurses has set up (the current terminfo entry),
// extended entries (the Ctrl forms of the cursor keys) included.
std::vector<KeyString> KeyTableFromTerminfo();

// The same for a terminal named by its TERM value, leaving the current entry
// as it was. False when terminfo does not know the name.
bool KeyTableForTerminal(const char* term, std::vector<KeyString>& table);

}  // namespace plat
