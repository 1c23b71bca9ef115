// The word commands the main menu runs.
#pragma once

namespace words {

// F5: the register window, pair after pair until Esc.
void RegisterNewWords();
// F6: the edit window over the pairs in memory.
void EditWordsInMemory();

}  // namespace words
