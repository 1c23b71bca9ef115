// The drill: paging through the word pairs one at a time, nothing asked.
#pragma once

#include <span>
#include <string_view>

#include "core/command_key.h"

namespace practice {

// Writes the word row: the left word ending in column 35, the right word from column 45.
void ShowDrillPair(std::string_view left, std::string_view right);
// The keys the drill answers to, with their actions.
std::span<const core::KeyAction> DrillKeys();

}  // namespace practice
