// Placeholder until loading and saving are built; removed with them.
#include "core/commands.h"

namespace files {
void LoadWordFiles() {}
void SaveMenu() {}
}  // namespace files
