#include "extras/setup_menu.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/command_key.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "extras/commands.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "screen/images.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace extras {

namespace {
constexpr int kValueColour = 2;

// The text followed by blanks up to width, so a shorter value leaves nothing
// of a longer one.
void WritePadded(int column, int row, std::string_view text, int width) {
    std::string padded(text.substr(0, static_cast<std::size_t>(width)));
    padded.append(static_cast<std::size_t>(width) - padded.size(), ' ');
    scr::WriteAt(column, row, padded);
}

std::string ValueText(const SetupSetting& s) {
    const core::SettingsRecord& settings = core::Settings;
    return s.text != nullptr ? settings.*s.text : s.shown(settings.*s.flag);
}

void ChangeSetting(const SetupSetting& s) {
    core::SettingsRecord& settings = core::Settings;
    if (s.text == nullptr) {
        settings.*s.flag = !(settings.*s.flag);
        return;
    }
    // Edited in the value's colour on a copy: after Esc the editor has put the
    // old text back.
    std::string copy = settings.*s.text;
    scr::EditFlags = 0;
    scr::EditLine(s.column, s.row, s.width, copy);
    settings.*s.text = copy.substr(0, static_cast<std::size_t>(s.width));
}

template <std::size_t I>
void ChangeSettingAt() {
    ChangeSetting(kSetupSettings[I]);
}

// Esc, which leaves (an entry without an action), then each setting's F-key;
// every other key, Enter among them, is ignored.
template <std::size_t... I>
constexpr std::array<core::KeyAction, 1 + sizeof...(I)> MakeSetupKeys(std::index_sequence<I...>) {
    return {{{core::CharKey(plat::kEsc), nullptr},
             {core::ExtKey(kSetupSettings[I].scan), ChangeSettingAt<I>}...}};
}

constexpr auto kSetupKeys = MakeSetupKeys(std::make_index_sequence<std::size(kSetupSettings)>());
}  // namespace

std::string BlankingText(bool on) { return std::string(on ? "På!"_cp.view() : "Av!"_cp.view()); }
std::string BackgroundText(bool yes) { return std::string(yes ? "Ja! "_cp.view() : "Nei!"_cp.view()); }

std::string OrderText(bool norwegianFirst) {
    const std::string& language = core::Settings.ForeignLanguage;
    return norwegianFirst ? std::string("Norsk - "_cp.view()) + language : language + std::string(" - Norsk"_cp.view());
}

void ShowSetupValues() {
    plat::SetTextAttr(scr::MakeAttr(kValueColour, 0));
    for (const SetupSetting& s : kSetupSettings) WritePadded(s.column, s.row, ValueText(s), s.width);
}

std::span<const core::KeyAction> SetupWindowKeys() { return kSetupKeys; }

void SetupMenu() {
    scr::DrawImage(SetupImage, 28, 2);
    for (;;) {
        ShowSetupValues();
        const core::KeyAction& key = core::ReadKeyAction(kSetupKeys);
        if (key.act == nullptr) break;
        key.act();
    }
    core::MainScreenDirty = true;
}

}  // namespace extras
