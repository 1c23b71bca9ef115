// Program-wide state lives in the module that owns it; each such module offers
// a Reset...State() function, and this one calls them all, in layer order, so
// the program and every test start from the same initial values.
#pragma once

namespace app {

void ResetProgramState();

}  // namespace app
