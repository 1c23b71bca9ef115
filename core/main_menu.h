// The main menu loop and the dispatch of the commands.
#pragma once

#include <cstdint>

namespace core {

// Set by a command that drew over the main screen; the loop restores it.
extern bool MainScreenDirty;
// The extended code of the last key read by the menu or a command loop.
extern std::uint8_t LastExtCode;

void MainMenuLoop();
void MoveMenuBar(std::uint8_t previous);
void RunMenuItem(std::uint8_t item);
void RemoveAllWords();
// F3 and item 6: over pairs not yet saved asks first whether they may go, then
// loads the word files of WordFileName (files::LoadWordFiles, which asks nothing).
void LoadWordFilesAsking();
void ShowInfo();

// The key read of the menu and the command loops: ReadKeyIdle while screen
// blanking is on, else ReadKeyUpper; the extended code goes into LastExtCode.
void ReadCommandKey(std::uint8_t& ch);

// Back to the initial state (called from core::ResetProgramState).
void ResetMainMenuState();

}  // namespace core
