/*
 * Writes the changing parts of the main screen: the status fields, the message line and the help
 * line. Values come from Settings, WordCount and MessageText at the moment of the call, so a
 * command changes the state first and then calls the matching Show function. The message and help
 * lines blank their text area before writing; the status fields are written in the current colour,
 * which RefreshStatusPanel sets first.
 */
#include "core/main_screen.h"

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

std::string_view MenuHelpText(MenuItem item) {
    switch (item) {
        case MenuItem::Register: return "Skrive inn gloser"_cp;
        case MenuItem::Edit: return "Sjå, endre og slette gloser"_cp;
        case MenuItem::Setup: return "Endre opsjoner"_cp;
        case MenuItem::Test: return "Test kunnskapane dine"_cp;
        case MenuItem::Drill: return "Skal du bli betre så må det ZEPOast"_cp;
        case MenuItem::Load: return "Hent gloser frå disk"_cp;
        case MenuItem::Save: return "Skrive gloser til disk"_cp;
        case MenuItem::Leave: return "Gå tilbake til DOS (C:\\>)"_cp;
    }
    return {};
}

// Number 0 passes the caller's text through, 101 asks about overwriting and 1 to 8 name menu
// items; another number, such as kHelpBlank (9), gives an empty text.
std::string_view HelpTextOf(std::uint8_t item, std::string_view text) {
    if (item == kHelpGivenText) return text;
    if (item == kHelpOverwrite) return "Trykk '{J}' for å skrive over fil"_cp;
    if (item >= 1 && item <= kMenuItems) return MenuHelpText(static_cast<MenuItem>(item));
    return {};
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

void ShowVersion() { scr::WriteAt(kVersionField.column, kVersionField.row, kVersionText); }

void ShowWordCount() {
    // The whole field first: a shorter count written after a five-digit one
    // without a redraw (removing all words, loading a file) must not leave its
    // last digit behind.
    const PanelField& f = kWordCountField;
    scr::WriteAt(f.column, f.row, std::string(static_cast<std::size_t>(f.width), ' '));
    // Right-aligned in four columns, as printf's "%4u" (the page has no printf).
    std::string digits = std::to_string(static_cast<unsigned>(WordCount));
    // 42 becomes two blanks and 42; 12345 is already longer than four and takes the fifth cell.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
    scr::WriteAt(f.column, f.row, digits);
}

void ShowLanguage() {
    const PanelField& f = kLanguageField;
    // Both ends are inclusive: column 10 and width 16 blank columns 10 to 25.
    scr::FillRect(f.column, f.row, f.column + f.width - 1, f.row, kBlankAttr, ' ');
    scr::WriteAt(f.column, f.row, Settings.ForeignLanguage);
}

void ShowComment() {
    const PanelField& f = kCommentField;
    // Cutting first keeps the subtraction on the next line from going below zero; the 15
    // characters of the initial comment get 22 blanks.
    std::string padded = Settings.Comment.substr(0, static_cast<std::size_t>(f.width));
    padded.append(static_cast<std::size_t>(f.width) - padded.size(), ' ');
    scr::WriteAt(f.column, f.row, padded);
}

void ShowMessage(std::string_view text) {
    // The label stays still only for an empty text with a stored message that begins with ZEPO, as
    // the default title does. Any other report flashes, which delays the call by 100 ms.
    if (MessageText.compare(0, 4, "ZEPO") != 0 || !text.empty()) FlashMessageLabel();
    const ScreenLine& line = kMessageLine;
    scr::FillRect(line.textColumn, line.row, line.lastColumn, line.row, kBlankAttr, ' ');
    scr::WriteHighlightAt(line.textColumn, line.row, 5, 14, 0, text.empty() ? std::string_view(MessageText) : text);
}

void FlashMessageLabel() {
    const ScreenLine& line = kMessageLine;
    scr::SetAttrRun(line.labelColumn, line.row, line.labelWidth, kFlashAttr);
    plat::Delay(100);
    scr::SetAttrRun(line.labelColumn, line.row, line.labelWidth, kLabelAttr);
}

// Changes the stored text without drawing it; ShowMessage with an empty text brings it to the
// screen.
void ResetMessage() { SetMessage(kDefaultTitle); }

void ShowHelp(std::uint8_t item, std::string_view text) {
    const ScreenLine& line = kHelpLine;
    scr::FillRect(line.textColumn, line.row, line.lastColumn, line.row, kBlankAttr, ' ');
    scr::SetAttrRun(line.labelColumn, line.row, line.labelWidth, kLabelAttr);
    // WriteHighlight starts at the cursor and takes its background from the current attribute, so
    // the cursor is placed first.
    plat::GotoXY(line.textColumn, line.row);
    plat::TextColor(6);
    WriteHighlight(6, 14, HelpTextOf(item, text));
}

// At the cursor, on the current background.
void WriteHighlight(int normal, int highlight, std::string_view text) {
    scr::WriteHighlightAt(plat::WhereX(), plat::WhereY(), normal, highlight,
                          scr::BackgroundOf(plat::TextAttr()), text);
}

}  // namespace core
