/*
 * Hands out malloc blocks while counting their sizes against a budget; the caller must remember
 * each size, as none is stored.
 */
#include "platform/heap.h"

#include <cstdlib>
#include <limits>

namespace plat {

namespace {
std::size_t g_budget = kDefaultHeapBudget;
std::size_t g_inUse = 0;

std::int32_t Clamp(std::size_t v) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(v > kMax ? kMax : v);
}
}  // namespace

// Blocks in use survive a reset (their owners free them); only the budget returns.
void ResetHeapState() { g_budget = kDefaultHeapBudget; }

void* HeapAllocate(std::size_t size) {
    if (size == 0) size = 1;
    // The first test keeps the subtraction from wrapping when the budget was lowered below what is
    // in use.
    if (g_inUse > g_budget || size > g_budget - g_inUse) return nullptr;
    void* block = std::malloc(size);
    if (block != nullptr) g_inUse += size;
    return block;
}

void HeapFree(void* block, std::size_t size) {
    if (block == nullptr) return;
    // Matches the one byte charged for an empty request.
    if (size == 0) size = 1;
    std::free(block);
    g_inUse = size > g_inUse ? 0 : g_inUse - size;
}

std::int32_t HeapFreeBytes() { return Clamp(g_inUse >= g_budget ? 0 : g_budget - g_inUse); }
// The budget is a plain count without fragmentation, so all of it counts as one block.
std::int32_t HeapLargestBlock() { return HeapFreeBytes(); }

void SetHeapBudget(std::size_t bytes) { g_budget = bytes; }
std::size_t HeapBytesInUse() { return g_inUse; }

}  // namespace plat
