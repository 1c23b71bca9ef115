/*
 * Collects reset functions in one shared list and runs them on request.
 */
#include "platform/state_registry.h"

#include <vector>

namespace plat {

namespace {
std::vector<ResetFunction>& Registry() {
    // Constructed on first use, so registrations during static initialisation find it ready.
    static std::vector<ResetFunction> fns;
    return fns;
}
}  // namespace

bool RegisterStateReset(ResetFunction fn) {
    Registry().push_back(fn);
    return true;
}

void ResetAllState() {
    for (ResetFunction fn : Registry()) fn();
}

}  // namespace plat
