// Empty images until the pictures are drawn; removed when they are.
#include "screen/image_catalogue.h"

namespace scr {
namespace {
const std::uint8_t kNothing[1] = {24};
}
const ScreenImage RegisterImage{kNothing, 0};
const ScreenImage EditImage{kNothing, 0};
const ScreenImage SetupImage{kNothing, 0};
const ScreenImage TestOptionsImage{kNothing, 0};
const ScreenImage SaveImage{kNothing, 0};
const ScreenImage InfoImage{kNothing, 0};
const ScreenImage TestImage{kNothing, 0};
const ScreenImage DrillImage{kNothing, 0};
}  // namespace scr
