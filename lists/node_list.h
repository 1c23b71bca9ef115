// Doubly linked lists of fixed-size nodes with one cursor. Every operation
// reports through the one program-wide ListStatus.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace plat {
class InputFile;
}  // namespace plat

namespace lst {

struct Node {
    Node* prev;
    Node* next;
    // the payload (nodeSize - 8 bytes) follows the two links
    std::uint8_t* Payload() { return reinterpret_cast<std::uint8_t*>(this + 1); }
};

struct NodeList {
    Node* current = nullptr;
    Node* first = nullptr;
    Node* last = nullptr;
    Node* scratch = nullptr;
    std::uint16_t nodeSize = 0;  // counts 8 for the two links
    // Nodes a user of the list has marked. The list keeps the marks true to its
    // nodes: a deleted node loses its mark, and clearing or setting up the list
    // again drops them all, so a mark never outlives its pair or lands on a
    // later node that reuses the memory.
    std::unordered_set<const Node*> marked;
};

enum ListStatusValue : std::int16_t {
    ListDone = 0,
    ListEmpty = -3,
    ListAtFirst = -2,
    ListNoMemory = -1,
    ListNotAtLast = 1,
    ListAtLast = 2,
    ListEndReached = 4,
    ListFileMissing = 50,
    ListFileError = 59,
};

extern std::int16_t ListStatus;

void InitList(NodeList& list, std::uint16_t nodeSize);
void ClearList(NodeList& list);
void FirstNode(NodeList& list);
void LastNode(NodeList& list);
void NextNode(NodeList& list);
void PrevNode(NodeList& list);
void SkipNodes(NodeList& list, std::int16_t n, std::int16_t& moved);
bool AtLastNode(const NodeList& list);
void AppendNode(NodeList& list);
void DeleteNode(NodeList& list);
void ReadNodes(NodeList& list, plat::InputFile& file);
void LoadListFile(NodeList& list, std::string_view name);

// Payload of the cursor node; null for an empty list.
std::uint8_t* CurrentPayload(const NodeList& list);

// Back to the initial state (called from app::ResetProgramState).
void ResetNodeListState();

}  // namespace lst
