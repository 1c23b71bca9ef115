/*
 * Answers whether a pair may be added: yes at 65534, no at 65535.
 */
#include "core/word_limit.h"

#include "core/settings.h"

namespace core {

bool CanAddWord() { return WordCount < kMaxWordCount; }

}  // namespace core
