// The guard that keeps WordCount from wrapping: a command that adds a pair asks
// first and refuses with kWordListFullText when the count is at its limit.
#pragma once

#include <string_view>

#include "platform/cp865.h"

namespace core {

inline constexpr auto kWordListFullText = "Gloselista er full (65535 gloser)!"_cp;

// Whether one more pair may be added without WordCount wrapping.
bool CanAddWord();

}  // namespace core
