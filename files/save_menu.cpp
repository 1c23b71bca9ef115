#include <string>
#include <string_view>

#include "core/command_key.h"
#include "files/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "files/word_files.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "screen/image_catalogue.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace files {

namespace {

constexpr int kNameColumn = 65;
constexpr int kNameRow = 9;
constexpr scr::TextAttr kNameAttr = scr::MakeAttr(3, 0);
constexpr scr::TextAttr kChosenAttr = scr::MakeAttr(2, 0);
constexpr scr::TextAttr kOtherAttr = scr::MakeAttr(8, 0);

constexpr auto kNameHelp = "{Filnamn}: 1-8 teikn, A-Z 0-9 _-$~!#%&@^()"_cp;

// Characters a DOS base name may hold apart from letters and digits. None of
// them is a path separator, a dot, a blank or a wildcard.
constexpr std::string_view kNameMarks = "_-$~!#%&@^()";

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kNameMarks.find(c) != std::string_view::npos;
}

// The name in its field, with blanks over whatever a longer name left there.
void ShowFileName() {
    plat::SetTextAttr(kNameAttr);
    std::string shown = core::Settings.WordFileName;
    shown.resize(static_cast<std::size_t>(core::kFileNameMax), ' ');
    scr::WriteAt(kNameColumn, kNameRow, shown);
}

// The window's keys: F1 and F2 choose the format, F4 the name; Enter saves
// with the chosen options and Esc goes back without saving.
struct SaveKey {
    scr::KeyCode key;
    void (*act)(SaveFormat&);
    bool leaves;
};

void SaveChosen(SaveFormat& format) {
    if (format == SaveFormat::AsciiText) {
        ExportAsciiText();
    } else {
        SaveWordFiles();
    }
}

constexpr SaveKey kSaveKeys[] = {
    {core::CharKey(plat::kEsc), nullptr, true},
    {core::CharKey(plat::kEnter), SaveChosen, true},
    {core::ExtKey(plat::ScanF1), [](SaveFormat& f) { f = SaveFormat::AsciiText; }, false},
    {core::ExtKey(plat::ScanF2), [](SaveFormat& f) { f = SaveFormat::WordFiles; }, false},
    {core::ExtKey(plat::ScanF4), [](SaveFormat&) { EnterFileName(); }, false},
};

}  // namespace

bool IsBaseName(std::string_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(core::kFileNameMax)) return false;
    for (char c : text) {
        if (!IsNameChar(c)) return false;
    }
    return true;
}

void EnterFileName() {
    core::ShowHelp(core::kHelpGivenText, kNameHelp);
    std::string name = core::Settings.WordFileName;
    for (;;) {
        plat::SetTextAttr(kNameAttr);
        scr::EditFlags = 0;
        scr::EditLine(kNameColumn, kNameRow, core::kFileNameMax, name);
        if (scr::EditResult == scr::EditCancelled) break;
        if (IsBaseName(name)) {
            core::Settings.WordFileName = name;
            break;
        }
        // Refused: the typed text stays in the field to be put right.
        scr::ErrorBeep();
    }
    // The editor clears one cell more than the field.
    scr::FillRect(kNameColumn, kNameRow, kNameColumn + core::kFileNameMax, kNameRow, kNameAttr, ' ');
    ShowFileName();
    // Commands run with a blank HelpLine.
    core::ShowHelp(core::kHelpGivenText, {});
}

void ShowSaveFormat(SaveFormat format) {
    scr::SetAttrRun(40, 6, 35, format == SaveFormat::AsciiText ? kChosenAttr : kOtherAttr);
    scr::SetAttrRun(40, 7, 27, format == SaveFormat::WordFiles ? kChosenAttr : kOtherAttr);
}

void SaveMenu() {
    SaveFormat format = SaveFormat::WordFiles;
    core::MainScreenDirty = true;
    scr::DrawImage(scr::SaveImage, 28, 2);
    ShowFileName();
    for (;;) {
        ShowSaveFormat(format);
        const SaveKey& key = core::ReadKeyIn<SaveKey>(kSaveKeys);
        if (key.act != nullptr) key.act(format);
        if (key.leaves) return;
    }
}

}  // namespace files
