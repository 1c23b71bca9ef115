// Placeholder until the word commands are built; removed with them.
#include "core/commands.h"

namespace words {
void RegisterNewWords() {}
void EditWordsInMemory() {}
}  // namespace words
