#include "practice/missed_pairs.h"

namespace practice {

bool HaveMissedPairs() { return !lst::WordList.marked.empty(); }

std::size_t MissedPairCount() { return lst::WordList.marked.size(); }

std::vector<lst::Node*> MissedPairs() {
    std::vector<lst::Node*> nodes;
    const auto& marked = lst::WordList.marked;
    if (marked.empty()) return nodes;
    nodes.reserve(marked.size());
    // One walk of the list gives list order; it stops once every mark is found.
    for (lst::Node* node = lst::WordList.first; node != nullptr && nodes.size() < marked.size(); node = node->next) {
        if (marked.contains(node)) nodes.push_back(node);
    }
    return nodes;
}

void RememberMissedPairs(const std::vector<lst::Node*>& nodes) {
    auto& marked = lst::WordList.marked;
    marked.clear();
    marked.reserve(nodes.size());
    marked.insert(nodes.begin(), nodes.end());
}

}  // namespace practice
