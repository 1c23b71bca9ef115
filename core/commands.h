// The commands the main menu dispatches to; each lives in its own module.
#pragma once

#include <string_view>

namespace words {
void RegisterNewWords();
void EditWordsInMemory();
}  // namespace words

namespace practice {
void RunTestOptions();
void RunDrill();
}  // namespace practice

namespace files {
void LoadWordFiles();
void SaveMenu();
}  // namespace files

namespace extras {
void SetupMenu();
void ViewDoc(std::string_view name, std::string_view title);
void DosShell();
}  // namespace extras
