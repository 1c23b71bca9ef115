// The grade characters in block figures, one screen image each.
#pragma once

#include "screen/images.h"

namespace practice {

// The figure of a grade character (0-6, L, N, M, G, S, + and -); null for a
// character that has none.
const scr::ScreenImage* GradeFigureImage(char ch);

}  // namespace practice
