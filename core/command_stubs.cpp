// Commands that have not been built yet do nothing. Each module that builds one
// removes its line here.
#include "core/commands.h"

namespace words {
void RegisterNewWords() {}
void EditWordsInMemory() {}
}  // namespace words

namespace practice {
void RunTestOptions() {}
void RunDrill() {}
}  // namespace practice

namespace files {
void LoadWordFiles() {}
void SaveMenu() {}
}  // namespace files

namespace extras {
void SetupMenu() {}
void ViewDoc(std::string_view, std::string_view) {}
void DosShell() {}
}  // namespace extras

#include "extras/doc_viewer.h"

namespace extras {
void MarkNoDoc() {}
void PreloadDoc(std::string_view) {}
void SetDocLayout(int, bool) {}
void SetDocColours(int, int, int, int, int) {}
}  // namespace extras
