// Placeholder until the drill and the test are built; removed with them.
#include "core/commands.h"

namespace practice {
void RunTestOptions() {}
void RunDrill() {}
}  // namespace practice
