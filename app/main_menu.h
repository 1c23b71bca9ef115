// The main menu loop and the dispatch of the commands.
#pragma once

#include <span>

#include "core/command_key.h"
#include "core/main_screen.h"

namespace app {

void MainMenuLoop();
void MoveMenuBar(core::MenuItem previous);
void RunMenuItem(core::MenuItem item);
void RemoveAllWords();
// F3 and item 6: over pairs not yet saved asks first whether they may go, then
// loads the word files of WordFileName (files::LoadWordFiles, which asks nothing).
void LoadWordFilesAsking();
void ShowInfo();

// The keys the menu answers to, with their actions.
std::span<const core::KeyAction> MainMenuKeys();

// Back to the initial state (called from app::ResetProgramState).
void ResetMainMenuState();

}  // namespace app
