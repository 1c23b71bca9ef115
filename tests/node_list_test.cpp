/*
 * Exercises a doubly linked list with a cursor, whose operations report their outcome in the
 * shared ListStatus instead of returning it. The fixture owns one list, fills it with nodes marked
 * 1, 2, 3 and so on, and walks the links to compare the chain with the expected order. Because
 * ListStatus is overwritten by the next list call, a test must read it before it builds or moves
 * again. Later tests shrink the heap budget to make appending fail, and load lists from files in
 * records of one payload.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "lists/node_list.h"
#include "platform/storage/input_file.h"
#include "platform/heap.h"
#include "support/fresh_program.h"

namespace {

using namespace lst;

// A node size counts 8 bytes for the two links whatever the pointers take on this machine. That is
// why kBlock removes 8 and adds sizeof(Node) instead.
constexpr std::uint16_t kSize = 11;  // payload 3, as the melody list uses
// The heap block of one node on this machine: the two links and the payload.
constexpr std::size_t kBlock = sizeof(Node) + kSize - 8;

class NodeLists : public zt::FreshProgram {
protected:
    void TearDown() override {
        // The nodes are given back before the base fixture tears down. A null cursor means an
        // empty list, which needs no clearing.
        if (list.current != nullptr) ClearList(list);
        FreshProgram::TearDown();
    }

    // A list of n nodes whose first payload bytes are 1..n, cursor on node `at`
    // (1-based; 0 leaves it on the last).
    void Build(int n, int at = 0) {
        // Tests call Build repeatedly on the same list, so nodes of the previous round are
        // released before the list is set up again.
        if (list.current != nullptr) ClearList(list);
        InitList(list, kSize);
        for (int i = 1; i <= n; ++i) {
            AppendNode(list);
            ASSERT_EQ(ListStatus, ListDone);
            // A successful append leaves the cursor on the new node, so the marker lands in the
            // node just made.
            CurrentPayload(list)[0] = static_cast<std::uint8_t>(i);
        }
        if (at > 0) {
            FirstNode(list);
            std::int16_t moved = 0;
            // The cursor starts on node 1, so node `at` is at - 1 steps away: 2 takes one step.
            SkipNodes(list, static_cast<std::int16_t>(at - 1), moved);
        }
    }

    // The payload markers from first along next; checks the links on the way.
    std::vector<int> Order() {
        std::vector<int> seen;
        Node* prev = nullptr;
        for (Node* n = list.first; n != nullptr; n = n->next) {
            EXPECT_EQ(n->prev, prev);
            seen.push_back(n->Payload()[0]);
            prev = n;
        }
        // After the walk prev is the node visited last, or null for an empty list, and list.last
        // must agree in both cases.
        EXPECT_EQ(list.last, prev);
        EXPECT_EQ(list.current == nullptr, list.first == nullptr);
        return seen;
    }
    // Markers start at 1, which leaves 0 free to mean an empty list.
    int CursorMark() const { return list.current == nullptr ? 0 : list.current->Payload()[0]; }

    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    NodeList list;
};

enum class Op { First, Last, Next, Prev, Skip, Delete, Clear, Append };

struct MoveCase {
    const char* what;
    int size;
    int at;  // cursor before (1-based; 0: on the last)
    Op op;
    std::int16_t n;  // for Skip
    std::int16_t status;
    int cursor;  // payload marker under the cursor after; 0 for an empty list
    std::vector<int> order;
    std::int16_t moved;  // -99: moved must stay untouched
};

TEST_F(NodeLists, OperationsReportTheirStatusAndKeepTheChain) {
    // Skipping 5 from node 1 of 3 moves 2, stops on node 3 and reports the end, while a skip of
    // exactly 2 is plain success. A negative skip moves nothing and still succeeds. Deleting puts
    // the cursor on the following node, or on the one before if the last node went.
    const MoveCase cases[] = {
        {"first on empty", 0, 0, Op::First, 0, ListEmpty, 0, {}, -99},
        {"last on empty", 0, 0, Op::Last, 0, ListEmpty, 0, {}, -99},
        {"next on empty", 0, 0, Op::Next, 0, ListEmpty, 0, {}, -99},
        {"prev on empty", 0, 0, Op::Prev, 0, ListEmpty, 0, {}, -99},
        {"skip on empty", 0, 0, Op::Skip, 3, ListEmpty, 0, {}, -99},
        {"delete on empty", 0, 0, Op::Delete, 0, ListEmpty, 0, {}, -99},
        {"clear on empty", 0, 0, Op::Clear, 0, ListEmpty, 0, {}, -99},
        {"next on one", 1, 1, Op::Next, 0, ListAtLast, 1, {1}, -99},
        {"prev on one", 1, 1, Op::Prev, 0, ListAtFirst, 1, {1}, -99},
        {"next in middle", 3, 2, Op::Next, 0, ListDone, 3, {1, 2, 3}, -99},
        {"prev in middle", 3, 2, Op::Prev, 0, ListDone, 1, {1, 2, 3}, -99},
        {"first", 3, 2, Op::First, 0, ListDone, 1, {1, 2, 3}, -99},
        {"last", 3, 1, Op::Last, 0, ListDone, 3, {1, 2, 3}, -99},
        {"skip past the end", 3, 1, Op::Skip, 5, ListEndReached, 3, {1, 2, 3}, 2},
        {"skip exactly to the end", 3, 1, Op::Skip, 2, ListDone, 3, {1, 2, 3}, 2},
        {"skip zero", 3, 1, Op::Skip, 0, ListDone, 1, {1, 2, 3}, 0},
        {"skip negative", 3, 2, Op::Skip, -4, ListDone, 2, {1, 2, 3}, 0},
        {"append off the last", 2, 1, Op::Append, 0, ListNotAtLast, 1, {1, 2}, -99},
        {"append on the last", 2, 2, Op::Append, 0, ListDone, 3, {1, 2, 3}, -99},
        {"delete middle", 3, 2, Op::Delete, 0, ListDone, 3, {1, 3}, -99},
        {"delete first", 3, 1, Op::Delete, 0, ListDone, 2, {2, 3}, -99},
        {"delete last", 3, 3, Op::Delete, 0, ListDone, 2, {1, 2}, -99},
        {"delete only", 1, 1, Op::Delete, 0, ListDone, 0, {}, -99},
        {"clear", 3, 2, Op::Clear, 0, ListDone, 0, {}, -99},
    };
    for (const MoveCase& k : cases) {
        SCOPED_TRACE(k.what);
        Build(k.size, k.at);
        const std::size_t heapBefore = plat::HeapBytesInUse();
        // Build has already set the status, so it is overwritten with 77: a value left over from
        // there cannot pass for the operation's own.
        ListStatus = 77;
        std::int16_t moved = -99;
        switch (k.op) {
            case Op::First: FirstNode(list); break;
            case Op::Last: LastNode(list); break;
            case Op::Next: NextNode(list); break;
            case Op::Prev: PrevNode(list); break;
            case Op::Skip: SkipNodes(list, k.n, moved); break;
            case Op::Delete: DeleteNode(list); break;
            case Op::Clear: ClearList(list); break;
            case Op::Append:
                AppendNode(list);
                // The one append in the table that succeeds starts from two nodes, so the new node
                // is the third.
                if (ListStatus == ListDone) CurrentPayload(list)[0] = 3;
                break;
        }
        EXPECT_EQ(ListStatus, k.status);
        EXPECT_EQ(CursorMark(), k.cursor);
        EXPECT_EQ(Order(), k.order);
        EXPECT_EQ(moved, k.moved);
        EXPECT_EQ(list.nodeSize, kSize);
        // Nodes taken and given back are charged to the heap budget.
        const long delta = static_cast<long>(plat::HeapBytesInUse()) - static_cast<long>(heapBefore);
        // For "delete middle" 2 - 3 wraps in unsigned arithmetic, and the cast to long turns it
        // into -1, one block given back. Clearing three nodes gives -3 blocks.
        EXPECT_EQ(delta, static_cast<long>(k.order.size() - static_cast<std::size_t>(k.size)) *
                             static_cast<long>(kBlock));
        if (list.current != nullptr) ClearList(list);
    }
}

TEST_F(NodeLists, AtLastNodeLeavesTheStatusAlone) {
    InitList(list, kSize);
    ListStatus = 42;
    EXPECT_TRUE(AtLastNode(list));  // empty
    Build(1);
    // Build changes the status through its own list calls, so 42 has to be set again after it.
    ListStatus = 42;
    EXPECT_TRUE(AtLastNode(list));
    Build(2, 1);
    ListStatus = 42;
    EXPECT_FALSE(AtLastNode(list));
    EXPECT_EQ(ListStatus, 42);
}

TEST_F(NodeLists, AListEmptiedByDeleteOrClearStartsAgain) {
    Build(1, 1);
    DeleteNode(list);
    // No InitList is needed here: the emptied list still knows its node size.
    AppendNode(list);
    EXPECT_EQ(ListStatus, ListDone);
    CurrentPayload(list)[0] = 9;
    EXPECT_EQ(Order(), std::vector<int>{9});

    ClearList(list);
    list.nodeSize = 40;  // a cleared list keeps the size it was made with
    // Clearing a list that is already empty reports ListEmpty and must leave the 40 alone.
    ClearList(list);
    EXPECT_EQ(ListStatus, ListEmpty);
    EXPECT_EQ(list.nodeSize, 40);
}

TEST_F(NodeLists, TheHeapReserveStopsAppendingBeforeTheHeapIsFull) {
    Build(2);
    // Free bytes left: exactly the reserve once one more node is taken.
    plat::SetHeapBudget(plat::HeapBytesInUse() + 10000 + kBlock);
    AppendNode(list);
    EXPECT_EQ(ListStatus, ListNoMemory);
    // A refused append changes neither the chain nor the cursor.
    EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
    EXPECT_EQ(CursorMark(), 2);

    // One byte more than before leaves 10001 free after the node, and that is enough. The append
    // needs more than 10000 bytes to remain, not just 10000.
    plat::SetHeapBudget(plat::HeapBytesInUse() + 10001 + kBlock);
    AppendNode(list);
    EXPECT_EQ(ListStatus, ListDone);
    EXPECT_EQ(Order().size(), 3u);

    ClearList(list);
    plat::SetHeapBudget(plat::HeapBytesInUse() + 9000);  // the first node too
    AppendNode(list);
    EXPECT_EQ(ListStatus, ListNoMemory);
    EXPECT_EQ(list.current, nullptr);
}

TEST_F(NodeLists, LoadListFileMakesOneNodePerRecord) {
    // Seven bytes in records of three give 1-2-3, 4-5-6 and a lone 7, so the first bytes are 1, 4
    // and 7.
    WriteFile("trall.MUS", std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
    InitList(list, kSize);
    LoadListFile(list, "TRALL.mus");  // found without regard to case
    EXPECT_EQ(ListStatus, ListDone);
    EXPECT_EQ(Order(), (std::vector<int>{1, 4, 7}));
    LastNode(list);
    EXPECT_EQ(CurrentPayload(list)[0], 7);  // the short last record fills its first byte
    EXPECT_TRUE(AtLastNode(list));
}

TEST_F(NodeLists, LoadListFileRefusesWhatIsNoFile) {
    std::filesystem::create_directory("DIR.MUS");
    // Both wildcard names below would match this file, so their refusal shows that patterns are
    // not expanded.
    WriteFile("a.MUS", "abc");
    for (const char* name : {"nothing.MUS", "DIR.MUS", "*.MUS", "a.MU?", ""}) {
        SCOPED_TRACE(name);
        // A fresh list with one node in each round shows that a failed load leaves the existing
        // nodes in place.
        Build(1);
        LoadListFile(list, name);
        EXPECT_EQ(ListStatus, ListFileMissing);
        EXPECT_EQ(Order(), std::vector<int>{1});
    }
}

TEST_F(NodeLists, AnEmptyFileLeavesTheStatusItFound) {
    WriteFile("empty.MUS", "");
    InitList(list, kSize);
    LoadListFile(list, "empty.MUS");
    // An empty file is no error, unlike a missing one: the status is ListDone and the list simply
    // has no nodes.
    EXPECT_EQ(ListStatus, ListDone);
    EXPECT_EQ(list.current, nullptr);
}

TEST_F(NodeLists, ReadingStopsWhenTheHeapRunsOut) {
    WriteFile("long.MUS", std::string(3 * 50, 'n'));
    InitList(list, kSize);
    // The file holds 50 records, but the budget stops at four nodes. After the fourth, 10001 bytes
    // are free, and a fifth would cut into the reserve. The nodes read so far stay in the list.
    plat::SetHeapBudget(plat::HeapBytesInUse() + 10001 + 4 * kBlock);
    LoadListFile(list, "long.MUS");
    EXPECT_EQ(ListStatus, ListNoMemory);
    EXPECT_EQ(Order().size(), 4u);
}

TEST_F(NodeLists, ReadNodesAppendsBehindTheCursor) {
    Build(1);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("\x05xx\x06yy", file);
    // The stream was just written, and C requires a reposition before reading from it. The rewind
    // also puts the reader at the first record.
    std::rewind(file);
    plat::InputFile input(file);
    ReadNodes(list, input);
    EXPECT_EQ(ListStatus, ListDone);
    EXPECT_EQ(Order(), (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(CursorMark(), 6);
}

}  // namespace
