// The main menu loop and the dispatch of the commands.
#pragma once

#include <cstdint>

namespace app {

void MainMenuLoop();
void MoveMenuBar(std::uint8_t previous);
void RunMenuItem(std::uint8_t item);
void RemoveAllWords();
// F3 and item 6: over pairs not yet saved asks first whether they may go, then
// loads the word files of WordFileName (files::LoadWordFiles, which asks nothing).
void LoadWordFilesAsking();
void ShowInfo();

// Back to the initial state (called from app::ResetProgramState).
void ResetMainMenuState();

}  // namespace app
