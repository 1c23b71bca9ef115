/*
 * Lets a pair be added while WordCount is below 65535.
 */
#include "core/word_count.h"

#include "core/settings.h"

namespace core {

bool CanAddWord() { return WordCount < kMaxWordCount; }

}  // namespace core
