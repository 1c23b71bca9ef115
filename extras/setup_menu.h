// The setup window: the settings a user may change, each on its own row behind
// its F-key. One table says for each setting its key, its label, where its
// value stands and which field it changes; the window's picture, the values
// shown, the keys read and the changes all come from it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/command_key.h"
#include "core/settings.h"
#include "platform/key_codes.h"
#include "screen/images.h"

namespace extras {

struct SetupSetting {
    std::uint8_t scan;       // its F-key
    std::string_view label;  // UTF-8, from column 35 of its row
    int column, row, width;  // the value; a text's width is also its maximum length
    // Either a text, edited in place with the line editor ...
    std::string core::SettingsRecord::*text;
    // ... or a switch, changed at each press and shown as shown(value).
    bool core::SettingsRecord::*flag;
    std::string (*shown)(bool value);
};

std::string BlankingText(bool on);       // "På!" / "Av!"
std::string BackgroundText(bool yes);    // "Ja! " / "Nei!"
std::string OrderText(bool norwegianFirst);  // "Norsk - " + language, or language + " - Norsk"

inline constexpr SetupSetting kSetupSettings[] = {
    {plat::ScanF1, "Aktivt språk:", 49, 6, core::kLanguageMax, &core::SettingsRecord::ForeignLanguage, nullptr,
     nullptr},
    {plat::ScanF2, "Kom:", 40, 7, core::kCommentMax, &core::SettingsRecord::Comment, nullptr, nullptr},
    {plat::ScanF3, "Skjermsløkking:", 51, 8, 3, nullptr, &core::SettingsRecord::ScreenBlanking, BlankingText},
    {plat::ScanF4, "Vil du ha bakgrunn under zepoing:", 69, 9, 4, nullptr, &core::SettingsRecord::DrillBackground,
     BackgroundText},
    {plat::ScanF5, "Zepo. rekkefølgje:", 54, 10, 23, nullptr, &core::SettingsRecord::DrillOrder, OrderText},
    {plat::ScanF6, "Reg. rekkefølgje:", 53, 11, 23, nullptr, &core::SettingsRecord::EntryOrder, OrderText},
};

// The window "SetUp", drawn at column 28, row 2: the frame and key help, and
// one row per setting of the table.
extern const scr::ScreenImage SetupImage;

// Writes every value into the window, each padded to its width.
void ShowSetupValues();
// The keys the window answers to: Esc and each setting's F-key.
std::span<const core::KeyAction> SetupWindowKeys();

}  // namespace extras
