// The system's own words for an error number.
#pragma once

#include <string>

namespace plat {

// The C library's text for error (English on most systems, in the locale's
// encoding), or "ukjend feil" when it has none.
std::string SystemErrorText(int error);

}  // namespace plat
