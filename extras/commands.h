// The extra commands the main menu runs.
#pragma once

#include <string_view>

namespace extras {

// Menu item 3: the setup window.
void SetupMenu();
// F1: the documentation viewer over the file name, under title.
void ViewDoc(std::string_view name, std::string_view title);
// F9: the command shell.
void DosShell();

}  // namespace extras
