// The main screen: its saved picture, the StatusPanel, MessageLine and HelpLine.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/primitives.h"

namespace core {

// The main screen as drawn from its image, before any field was filled.
extern scr::SavedRegion MainScreenSave;
// Set by a command that drew over the main screen; the main menu restores it.
extern bool MainScreenDirty;

void RefreshStatusPanel();
void ShowVersion();
void ShowWordCount();
void ShowLanguage();
void ShowComment();
void ShowMessage(std::string_view text);
void FlashMessageLabel();
void ResetMessage();
void ShowHelp(std::uint8_t item, std::string_view text);
void WriteHighlight(int normal, int highlight, std::string_view text);

// Back to the initial state (called from app::ResetProgramState).
void ResetMainScreenState();

}  // namespace core
