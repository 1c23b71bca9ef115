#include "lists/node_list.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/storage/files.h"
#include "platform/heap.h"
#include "platform/storage/input_file.h"

namespace lst {

std::int16_t ListStatus = ListDone;

namespace {
// Bytes of heap that must stay free after a node is taken.
constexpr std::int32_t kHeapReserve = 10000;

std::size_t PayloadSize(const NodeList& list) {
    return list.nodeSize > 8 ? static_cast<std::size_t>(list.nodeSize) - 8 : 0;
}

// The block behind a node: the two links as this machine stores them (wider
// than the 8 bytes nodeSize counts for them), then the payload.
std::size_t BlockSize(const NodeList& list) { return sizeof(Node) + PayloadSize(list); }

// More than kHeapReserve bytes must stay free once the node's block is taken,
// and the block must fit in one piece. The block really taken is what counts,
// so the reserve holds on this machine too.
bool ReserveAllowsNode(const NodeList& list) {
    const auto size = static_cast<std::int32_t>(BlockSize(list));
    return plat::HeapFreeBytes() - size > kHeapReserve && plat::HeapLargestBlock() >= size;
}

// A fresh unlinked node with a zeroed payload, or null when the reserve or the
// heap does not allow one.
Node* TakeNode(const NodeList& list) {
    if (!ReserveAllowsNode(list)) return nullptr;
    void* block = plat::HeapAllocate(BlockSize(list));
    if (block == nullptr) return nullptr;
    Node* node = static_cast<Node*>(block);
    node->prev = nullptr;
    node->next = nullptr;
    std::memset(node->Payload(), 0, PayloadSize(list));
    return node;
}

void GiveBack(const NodeList& list, Node* node) { plat::HeapFree(node, BlockSize(list)); }
}  // namespace

void ResetNodeListState() { ListStatus = ListDone; }

void InitList(NodeList& list, std::uint16_t nodeSize) {
    list.current = nullptr;
    list.first = nullptr;
    list.last = nullptr;
    list.nodeSize = nodeSize;
    list.marked.clear();
    ListStatus = ListDone;
}

void ClearList(NodeList& list) {
    if (list.current == nullptr) {
        ListStatus = ListEmpty;
        return;
    }
    Node* node = list.first;
    while (node != nullptr) {
        list.scratch = node->next;
        GiveBack(list, node);
        node = list.scratch;
    }
    list.scratch = nullptr;
    InitList(list, list.nodeSize);
}

void FirstNode(NodeList& list) {
    if (list.current == nullptr) {
        ListStatus = ListEmpty;
        return;
    }
    list.current = list.first;
    ListStatus = ListDone;
}

void LastNode(NodeList& list) {
    if (list.current == nullptr) {
        ListStatus = ListEmpty;
        return;
    }
    list.current = list.last;
    ListStatus = ListDone;
}

void NextNode(NodeList& list) {
    if (list.current == nullptr) {
        ListStatus = ListEmpty;
    } else if (list.current->next == nullptr) {
        ListStatus = ListAtLast;
    } else {
        list.current = list.current->next;
        ListStatus = ListDone;
    }
}

void PrevNode(NodeList& list) {
    if (list.current == nullptr) {
        ListStatus = ListEmpty;
    } else if (list.current->prev == nullptr) {
        ListStatus = ListAtFirst;
    } else {
        list.current = list.current->prev;
        ListStatus = ListDone;
    }
}

void SkipNodes(NodeList& list, std::int16_t n, std::int16_t& moved) {
    if (list.current == nullptr) {
        ListStatus = ListEmpty;
        return;
    }
    moved = 0;
    while (list.current->next != nullptr && moved < n) {
        list.current = list.current->next;
        ++moved;
    }
    ListStatus = moved < n ? ListEndReached : ListDone;
}

bool AtLastNode(const NodeList& list) { return list.current == list.last; }

void AppendNode(NodeList& list) {
    if (list.current == nullptr) {
        Node* node = TakeNode(list);
        if (node == nullptr) {
            ListStatus = ListNoMemory;
            return;
        }
        list.current = node;
        list.first = node;
        list.last = node;
        ListStatus = ListDone;
        return;
    }
    if (list.current->next != nullptr) {
        ListStatus = ListNotAtLast;
        return;
    }
    list.scratch = TakeNode(list);
    if (list.scratch == nullptr) {
        ListStatus = ListNoMemory;
        return;
    }
    list.scratch->prev = list.current;
    list.current->next = list.scratch;
    list.last = list.scratch;
    list.scratch = nullptr;
    NextNode(list);
}

void DeleteNode(NodeList& list) {
    if (list.current == nullptr) {
        ListStatus = ListEmpty;
        return;
    }
    list.scratch = list.current;
    Node* before = list.scratch->prev;
    Node* after = list.scratch->next;
    if (before != nullptr) {
        before->next = after;
    } else {
        list.first = after;
    }
    if (after != nullptr) {
        after->prev = before;
    } else {
        list.last = before;
    }
    // The successor takes the cursor; without one the node before it does, so
    // the cursor always stands on a node still in the list.
    list.current = after != nullptr ? after : before;
    list.marked.erase(list.scratch);
    GiveBack(list, list.scratch);
    list.scratch = nullptr;
    ListStatus = ListDone;
}

void ReadNodes(NodeList& list, plat::InputFile& file) {
    const std::size_t payload = PayloadSize(list);
    for (;;) {
        const int next = file.ReadByte();
        if (next == plat::InputFile::kEnd) return;
        AppendNode(list);
        // Without a node of its own the record must not go anywhere.
        if (ListStatus != ListDone) return;
        std::uint8_t* bytes = list.current->Payload();
        if (payload == 0) continue;
        bytes[0] = static_cast<std::uint8_t>(next);
        const std::size_t got = file.Read(bytes + 1, payload - 1);
        if (got < payload - 1) return;  // end of file or a read error
    }
}

void LoadListFile(NodeList& list, std::string_view name) {
    // Perhaps in another case than asked for; open the name it matched.
    const std::optional<std::string> path = plat::FindFile(name);
    if (!path) {
        ListStatus = ListFileMissing;
        return;
    }
    plat::InputFile file(*path);
    if (!file.IsOpen()) {
        ListStatus = ListFileError;
        return;
    }
    ReadNodes(list, file);
    const bool readFailed = file.Failed();
    const bool closeFailed = !file.Close();
    if (readFailed || closeFailed) ListStatus = ListFileError;
}

std::uint8_t* CurrentPayload(const NodeList& list) {
    return list.current == nullptr ? nullptr : list.current->Payload();
}

}  // namespace lst
