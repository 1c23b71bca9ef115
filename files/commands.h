// The word-file commands the main menu runs.
#pragma once

namespace files {

// F3: replaces the list by the word files of WordFileName, asking nothing.
void LoadWordFiles();
// F2: the save window.
void SaveMenu();

}  // namespace files
