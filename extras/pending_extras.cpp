// Placeholder until the setup menu, the viewer and the shell are built; removed with them.
#include "core/commands.h"
#include "extras/doc_viewer.h"

namespace extras {
void SetupMenu() {}
void ViewDoc(std::string_view, std::string_view) {}
void DosShell() {}
void MarkNoDoc() {}
void PreloadDoc(std::string_view) {}
void SetDocLayout(int, bool) {}
void SetDocColours(int, int, int, int, int) {}
}  // namespace extras
