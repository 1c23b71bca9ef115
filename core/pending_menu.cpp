// Placeholder until the main menu is built; removed with it.
#include "core/main_menu.h"

namespace core {
bool MainScreenDirty = false;
std::uint8_t LastExtCode = 0;
void MainMenuLoop() {}
void MoveMenuBar(std::uint8_t) {}
void RunMenuItem(std::uint8_t) {}
void RemoveAllWords() {}
void ShowInfo() {}
void ReadCommandKey(std::uint8_t& ch) { ch = 27; }
}  // namespace core
