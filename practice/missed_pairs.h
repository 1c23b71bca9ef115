// The pairs answered wrong in the last test of this program session, for a
// test of those pairs only. They are kept as marks on the pairs' own nodes in
// the WordList, not as list positions: a pair deleted in the edit window drops
// out, an edited pair keeps its place, and loading a list or removing all
// pairs forgets them with the nodes. Nothing of it goes into the word files.
#pragma once

#include <cstddef>
#include <vector>

#include "lists/word_list.h"

namespace practice {

bool HaveMissedPairs();
std::size_t MissedPairCount();
// The remembered pairs in list order.
std::vector<lst::Node*> MissedPairs();
// Replaces the memory by these nodes of the WordList; an empty vector empties it.
void RememberMissedPairs(const std::vector<lst::Node*>& nodes);

}  // namespace practice
