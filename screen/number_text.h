// Whether a text reads as a whole number: leading blanks, an optional sign,
// then decimal digits within the signed 32-bit range or "$" and one to eight
// hexadecimal digits, and nothing after them.
#pragma once

#include <string_view>

namespace scr {

bool IsWholeNumber(std::string_view text);

}  // namespace scr
