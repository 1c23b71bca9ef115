/*
 * Keeps the unsaved-changes flag, which starts and resets as false.
 */
#include "core/unsaved_words.h"

namespace core {

bool UnsavedWords = false;

void ResetUnsavedWordsState() { UnsavedWords = false; }

}  // namespace core
