// Program-wide state lives in the module that owns it. Each module registers a
// function that puts its state back to the initial values, so a test can start
// from a fresh program with one call.
#pragma once

namespace plat {

using ResetFunction = void (*)();

// Registers fn; returns true so it can initialise a namespace-scope flag.
bool RegisterStateReset(ResetFunction fn);
// Calls every registered reset, in registration order.
void ResetAllState();

}  // namespace plat
