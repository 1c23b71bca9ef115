// The key read of the practice windows.
#pragma once

#include <cstdint>

namespace practice {

// ReadKeyIdle while screen blanking is on, else ReadKeyUpper; the extended code
// goes into the shared LastExtCode.
void ReadPracticeKey(std::uint8_t& ch);

}  // namespace practice
