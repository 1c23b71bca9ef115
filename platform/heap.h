// The program's heap: blocks taken from a fixed budget. A request the budget
// cannot meet gives a null result instead of ending the program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// Large enough for the biggest word list (65 535 pairs of 40-byte nodes), the
// documentation, saved screens and windows, with room to spare.
inline constexpr std::size_t kDefaultHeapBudget = 8u * 1024u * 1024u;

void* HeapAllocate(std::size_t size);
// size must be the size the block was allocated with.
void HeapFree(void* block, std::size_t size);

// Free bytes left in the budget, and the largest block that can be had.
std::int32_t HeapFreeBytes();
std::int32_t HeapLargestBlock();

// Sets the budget (tests make it small); blocks already taken still count.
void SetHeapBudget(std::size_t bytes);
std::size_t HeapBytesInUse();

// Back to the initial state (called from app::ResetProgramState).
void ResetHeapState();

}  // namespace plat
