#include "extras/setup_menu.h"

#include <string>
#include <string_view>

#include "core/command_key.h"
#include "extras/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "screen/image_catalogue.h"
#include "screen/images.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace extras {

namespace {
constexpr int kValueColour = 2;
constexpr int kOrderWidth = 23;

// The text followed by blanks up to width, so a shorter value leaves nothing
// of a longer one.
void WritePadded(int column, int row, std::string_view text, int width) {
    std::string padded(text.substr(0, static_cast<std::size_t>(width)));
    padded.append(static_cast<std::size_t>(width) - padded.size(), ' ');
    scr::WriteAt(column, row, padded);
}

std::string OrderText(bool norwegianFirst) {
    const std::string& language = core::Settings.ForeignLanguage;
    return norwegianFirst ? std::string("Norsk - "_cp.view()) + language : language + std::string(" - Norsk"_cp.view());
}

// Blocks until Esc or one of F1-F6; every other key is ignored.
std::uint8_t ReadSetupKey(std::uint8_t& ext) {
    for (;;) {
        const scr::KeyCode key = core::ReadCommandKey();
        ext = key.ext;
        if (key.ch == plat::kEsc) return key.ch;
        if (key.ch == 0 && ext >= plat::ScanF1 && ext <= plat::ScanF6) return key.ch;
    }
}

void EditSetting(int column, int row, int maxLen, std::string& field) {
    std::string copy = field;
    scr::EditFlags = 0;
    scr::EditLine(column, row, maxLen, copy);
    field = copy.substr(0, static_cast<std::size_t>(maxLen));
}
}  // namespace

void ShowSetupValues() {
    const core::SettingsRecord& s = core::Settings;
    plat::SetTextAttr(scr::MakeAttr(kValueColour, 0));
    WritePadded(49, 6, s.ForeignLanguage, core::kLanguageMax);
    WritePadded(40, 7, s.Comment, core::kCommentMax);
    scr::WriteAt(51, 8, s.ScreenBlanking ? "På!"_cp.view() : "Av!"_cp.view());
    scr::WriteAt(69, 9, s.DrillBackground ? "Ja! "_cp.view() : "Nei!"_cp.view());
    WritePadded(54, 10, OrderText(s.DrillOrder), kOrderWidth);
    WritePadded(53, 11, OrderText(s.EntryOrder), kOrderWidth);
}

void SetupMenu() {
    scr::DrawImage(scr::SetupImage, 28, 2);
    for (;;) {
        ShowSetupValues();
        std::uint8_t ext = 0;
        if (ReadSetupKey(ext) == plat::kEsc) break;
        core::SettingsRecord& s = core::Settings;
        switch (ext) {
            case plat::ScanF1:
                EditSetting(49, 6, core::kLanguageMax, s.ForeignLanguage);
                break;
            case plat::ScanF2:
                EditSetting(40, 7, core::kCommentMax, s.Comment);
                break;
            case plat::ScanF3:
                s.ScreenBlanking = !s.ScreenBlanking;
                break;
            case plat::ScanF4:
                s.DrillBackground = !s.DrillBackground;
                break;
            case plat::ScanF5:
                s.DrillOrder = !s.DrillOrder;
                break;
            case plat::ScanF6:
                s.EntryOrder = !s.EntryOrder;
                break;
            default:
                break;
        }
    }
    core::MainScreenDirty = true;
}

}  // namespace extras
