// The edit window's keys: the one table from which its read and its actions come.
#pragma once

#include <span>

#include "core/command_key.h"

namespace words {

std::span<const core::KeyAction> EditWindowKeys();

}  // namespace words
