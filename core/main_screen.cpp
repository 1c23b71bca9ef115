#include "core/main_screen.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "core/version.h"
#include "lists/word_list.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/speaker.h"
#include "screen/image_catalogue.h"
#include "screen/images.h"
#include "screen/writers.h"

namespace core {

scr::SavedRegion MainScreenSave;
bool MainScreenDirty = false;

namespace {
// Plain ASCII, the same in code page 865.
constexpr std::string_view kVersionText = kVersion;
constexpr auto kDefaultTitle = "ZEPO - Gloseprogrammet for DEG!"_cp;

// Colours of the live fields.
constexpr int kFieldColour = 5;
constexpr scr::TextAttr kBlankAttr = scr::MakeAttr(15, 0);
constexpr scr::TextAttr kLabelAttr = scr::MakeAttr(3, 0);
constexpr scr::TextAttr kFlashAttr = scr::MakeAttr(15, 1);

std::string_view HelpTextOf(std::uint8_t item, std::string_view text) {
    switch (item) {
        case 0: return text;
        case 1: return "Skrive inn gloser"_cp;
        case 2: return "Sjå, endre og slette gloser"_cp;
        case 3: return "Endre opsjoner"_cp;
        case 4: return "Test kunnskapane dine"_cp;
        case 5: return "Skal du bli betre så må det ZEPOast"_cp;
        case 6: return "Hent gloser frå disk"_cp;
        case 7: return "Skrive gloser til disk"_cp;
        case 8: return "Gå tilbake til DOS (C:\\>)"_cp;
        case 101: return "Trykk '{J}' for å skrive over fil"_cp;
        default: return {};
    }
}
}  // namespace

void ResetMainScreenState() {
    MainScreenSave = scr::SavedRegion{};
    MainScreenDirty = false;
}

void RefreshStatusPanel() {
    plat::SetTextAttr(kFieldColour);
    ShowVersion();
    ShowWordCount();
    ShowLanguage();
    ShowComment();
    ShowMessage({});
}

void ShowVersion() { scr::WriteAt(21, 14, kVersionText); }

void ShowWordCount() {
    // Five blanks, not four: a five-digit count reaches column 24, and a shorter
    // one written after it without a redraw (removing all words, loading a
    // file) must not leave its last digit behind.
    scr::WriteAt(20, 15, "     ");
    char digits[8];
    std::snprintf(digits, sizeof digits, "%4u", static_cast<unsigned>(WordCount));
    scr::WriteAt(20, 15, digits);
}

void ShowLanguage() {
    scr::FillRect(10, 16, 25, 16, kBlankAttr, ' ');
    scr::WriteAt(10, 16, Settings.ForeignLanguage);
}

void ShowComment() {
    std::string padded = Settings.Comment.substr(0, kCommentMax);
    padded.append(static_cast<std::size_t>(kCommentMax) - padded.size(), ' ');
    scr::WriteAt(14, 17, padded);
}

void ShowMessage(std::string_view text) {
    if (MessageText.compare(0, 4, "ZEPO") != 0 || !text.empty()) FlashMessageLabel();
    scr::FillRect(12, 20, 51, 20, kBlankAttr, ' ');
    scr::WriteHighlightAt(12, 20, 5, 14, 0, text.empty() ? std::string_view(MessageText) : text);
}

void FlashMessageLabel() {
    scr::SetAttrRun(3, 20, 8, kFlashAttr);
    plat::Delay(100);
    scr::SetAttrRun(3, 20, 8, kLabelAttr);
}

void ResetMessage() { SetMessage(kDefaultTitle); }

void ShowHelp(std::uint8_t item, std::string_view text) {
    scr::FillRect(10, 23, 51, 23, kBlankAttr, ' ');
    scr::SetAttrRun(2, 23, 7, kLabelAttr);
    plat::GotoXY(10, 23);
    plat::TextColor(6);
    WriteHighlight(6, 14, HelpTextOf(item, text));
}

// At the cursor, on the current background.
void WriteHighlight(int normal, int highlight, std::string_view text) {
    scr::WriteHighlightAt(plat::WhereX(), plat::WhereY(), normal, highlight,
                          scr::BackgroundOf(plat::TextAttr()), text);
}

}  // namespace core
