// Empty images until the pictures are drawn; removed when they are.
#include "screen/image_catalogue.h"

namespace scr {
namespace {
const std::uint8_t kNothing[1] = {24};
}
const ScreenImage TestImage{kNothing, 0};
const ScreenImage DrillImage{kNothing, 0};
}  // namespace scr
