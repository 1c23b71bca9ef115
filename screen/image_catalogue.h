// The program's fixed screens, each drawn with DrawImage at its first cell.
// The setup window's picture is composed from its settings table
// (extras/setup_menu.h).
#pragma once

#include "screen/images.h"

namespace scr {

extern const ScreenImage MainScreenImage;   // column 1, row 2
extern const ScreenImage RegisterImage;     // column 28, row 2
extern const ScreenImage EditImage;         // column 28, row 2
extern const ScreenImage TestOptionsImage;  // column 28, row 2
extern const ScreenImage SaveImage;         // column 28, row 2
extern const ScreenImage InfoImage;         // column 28, row 2
extern const ScreenImage TestImage;         // column 1, row 2
extern const ScreenImage DrillImage;        // column 1, row 3

}  // namespace scr
