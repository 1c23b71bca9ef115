// The main screen: its saved picture, the StatusPanel, MessageLine and HelpLine.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/settings.h"
#include "screen/primitives.h"

namespace core {

// The main screen as drawn from its image, before any field was filled.
extern scr::SavedRegion MainScreenSave;
// Set by a command that drew over the main screen; the main menu restores it.
extern bool MainScreenDirty;

// A line of the main screen that the program writes: its label in the box
// (the cells the label's colour and the flash cover) and its text field.
struct ScreenLine {
    int row;
    int labelColumn, labelWidth;
    int textColumn, lastColumn;
    constexpr int Width() const { return lastColumn - textColumn + 1; }
};
inline constexpr ScreenLine kMessageLine{20, 3, 8, 12, 51};  // "Melding:"
inline constexpr ScreenLine kHelpLine{23, 2, 7, 10, 51};     // " Hjelp:"

// A value field of the StatusPanel.
struct PanelField {
    int column, row, width;
};
inline constexpr PanelField kVersionField{21, 14, 4};
// Five cells: a five-digit count reaches column 24.
inline constexpr PanelField kWordCountField{20, 15, 5};
inline constexpr PanelField kLanguageField{10, 16, 16};
inline constexpr PanelField kCommentField{14, 17, kCommentMax};

// The items of the main menu, top to bottom; item n stands on row n + 5.
enum class MenuItem : std::uint8_t { Register = 1, Edit, Setup, Test, Drill, Load, Save, Leave };
inline constexpr int kMenuItems = 8;
constexpr int MenuRow(MenuItem item) { return static_cast<int>(item) + 5; }

// ShowHelp's numbers besides the menu items': the text given, the question
// before a file is overwritten, and a number without text, which blanks the line.
inline constexpr std::uint8_t kHelpGivenText = 0;
inline constexpr std::uint8_t kHelpOverwrite = 101;
inline constexpr std::uint8_t kHelpBlank = 9;

void RefreshStatusPanel();
void ShowVersion();
void ShowWordCount();
void ShowLanguage();
void ShowComment();
void ShowMessage(std::string_view text);
void FlashMessageLabel();
void ResetMessage();
void ShowHelp(std::uint8_t item, std::string_view text);
inline void ShowHelp(MenuItem item) { ShowHelp(static_cast<std::uint8_t>(item), {}); }
void WriteHighlight(int normal, int highlight, std::string_view text);

// Back to the initial state (called from app::ResetProgramState).
void ResetMainScreenState();

}  // namespace core
