// Whether the word list in memory holds changes that no word file has: pairs
// registered, edited or deleted since the last load, save or removal of all
// words. Loading over such a list asks first.
#pragma once

namespace core {

extern bool UnsavedWords;

// Back to the initial state (called from app::ResetProgramState).
void ResetUnsavedWordsState();

}  // namespace core
