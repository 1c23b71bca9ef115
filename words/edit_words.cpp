// Looking through the word list eight pairs at a time, correcting single words
// and deleting pairs.
#include <cstdint>
#include <string>

#include "core/command_key.h"
#include "words/commands.h"
#include "words/edit_words.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "screen/image_catalogue.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace words {

namespace {

constexpr int kRows = 8;
constexpr int kFirstRow = 7;
constexpr int kLastRow = kFirstRow + kRows - 1;
constexpr int kNorwegianColumn = 31;
constexpr int kForeignColumn = 52;
constexpr int kBarWidth = 17;
constexpr int kLeftArea = 30;   // columns 30-46
constexpr int kRightArea = 51;  // columns 51-67
constexpr scr::TextAttr kWordAttr = 3;
constexpr scr::TextAttr kBarAttr = scr::MakeAttr(14, 4);

constexpr auto kNoneLeftText = "Ingen gloser igjen!"_cp;

// List positions count from 1 and reach the largest word count, so they are
// wider than a byte or a 16-bit step count.
struct EditView {
    std::uint32_t top = 1;
    std::uint32_t bottom = 0;
    int barRow = 1;  // 1..8
    int column = 1;  // 1 Norwegian, 2 foreign
    bool done = false;
    // Where the list's cursor stands, so the next pair is found by a short walk.
    std::uint32_t cursorAt = 0;  // 0: not known
    // Every cell of both areas holds kWordAttr but the bar's own run: set by
    // recolouring them whole, cleared by anything else that writes there.
    bool onlyBarColoured = false;
};

EditView View;

std::uint32_t Count() { return core::WordCount; }
std::uint32_t ShownRows() { return View.bottom - View.top + 1; }
std::uint32_t BarPosition() { return View.top + static_cast<std::uint32_t>(View.barRow) - 1; }

// Moves the list's cursor onto the pair at position (1 .. number of nodes) from
// whichever of the first node, the last node and the cursor is nearest.
lst::WordPair* PairAt(std::uint32_t position) {
    lst::NodeList& list = lst::WordList;
    const std::uint32_t count = Count();
    std::uint32_t at = View.cursorAt;
    auto distance = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; };
    if (at == 0 || position - 1 < distance(at, position)) {
        lst::FirstNode(list);
        at = 1;
    }
    if (count - position < distance(at, position)) {
        lst::LastNode(list);
        at = count;
    }
    while (at < position && !lst::AtLastNode(list)) {
        lst::NextNode(list);
        ++at;
    }
    while (at > position) {
        lst::PrevNode(list);
        if (lst::ListStatus != lst::ListDone) break;
        --at;
    }
    View.cursorAt = at;
    return lst::CurrentPair();
}

void WritePair(const lst::WordPair& pair, int row) {
    scr::WriteAt(kNorwegianColumn, row, lst::WordText(pair.norwegian));
    scr::WriteAt(kForeignColumn, row, lst::WordText(pair.foreign));
}

// Writes the pairs top .. bottom from row 7 on.
void WriteShownPairs() {
    int row = kFirstRow;
    for (std::uint32_t position = View.top; position <= View.bottom; ++position) WritePair(*PairAt(position), row++);
}

int BarColumn() { return View.column == 1 ? kLeftArea : kRightArea; }

void ShowEditBar() { scr::SetAttrRun(BarColumn(), View.barRow + kFirstRow - 1, kBarWidth, kBarAttr); }

// Called before the bar's place changes. Once the areas are recoloured whole,
// the bar's run is all that differs, so a move of the bar recolours one row:
// the terminal then compares two rows a key instead of eight.
void HideEditBar() {
    if (View.onlyBarColoured) {
        scr::SetAttrRun(BarColumn(), View.barRow + kFirstRow - 1, kBarWidth, kWordAttr);
        return;
    }
    scr::SetAttrRect(kLeftArea, kFirstRow, kLeftArea + kBarWidth - 1, kLastRow, kWordAttr);
    scr::SetAttrRect(kRightArea, kFirstRow, kRightArea + kBarWidth - 1, kLastRow, kWordAttr);
    View.onlyBarColoured = true;
}

void ScrollAreasUp() {
    scr::ScrollUp(kLeftArea, kFirstRow, kLeftArea + kBarWidth - 1, kLastRow);
    scr::ScrollUp(kRightArea, kFirstRow, kRightArea + kBarWidth - 1, kLastRow);
    View.onlyBarColoured = false;
}

void ScrollAreasDown() {
    scr::ScrollDown(kLeftArea, kFirstRow, kLeftArea + kBarWidth - 1, kLastRow);
    scr::ScrollDown(kRightArea, kFirstRow, kRightArea + kBarWidth - 1, kLastRow);
    View.onlyBarColoured = false;
}

void EditMoveDown() {
    if (static_cast<std::uint32_t>(View.barRow) == ShownRows() && View.bottom == Count()) return;
    HideEditBar();
    if (++View.barRow <= kRows) return;
    ScrollAreasUp();
    ++View.top;
    ++View.bottom;
    View.barRow = kRows;
    WritePair(*PairAt(View.bottom), kLastRow);
}

void EditMoveUp() {
    if (View.barRow == 1 && View.top == 1) return;
    HideEditBar();
    if (--View.barRow >= 1) return;
    ScrollAreasDown();
    --View.top;
    --View.bottom;
    View.barRow = 1;
    WritePair(*PairAt(View.top), kFirstRow);
}

// Shows the pairs from top on (a full view whenever there are eight), with the
// bar on barRow in the same column.
void ShowViewAt(std::uint32_t top, int barRow) {
    const std::uint32_t rows = Count() < kRows ? Count() : kRows;
    HideEditBar();
    View.top = top;
    View.bottom = top + rows - 1;
    View.barRow = barRow;
    const scr::TextAttr blank = scr::MakeAttr(15, 0);
    scr::FillRect(kLeftArea, kFirstRow, kLeftArea + kBarWidth - 1, kLastRow, blank, ' ');
    scr::FillRect(kRightArea, kFirstRow, kRightArea + kBarWidth - 1, kLastRow, blank, ' ');
    View.onlyBarColoured = false;
    plat::TextColor(kWordAttr);
    WriteShownPairs();
}

// The top of the last full view.
std::uint32_t LastTop() { return Count() > kRows ? Count() - kRows + 1 : 1; }

// Page Down: the view moves on by eight pairs, the bar stays on its row; where
// the view already ends with the last pair, the bar goes to it.
void EditPageDown() {
    if (View.top < LastTop()) {
        const std::uint32_t top = View.top + kRows < LastTop() ? View.top + kRows : LastTop();
        ShowViewAt(top, View.barRow);
    } else if (static_cast<std::uint32_t>(View.barRow) < ShownRows()) {
        HideEditBar();
        View.barRow = static_cast<int>(ShownRows());
    }
}

void EditPageUp() {
    if (View.top > 1) {
        ShowViewAt(View.top > kRows ? View.top - kRows : 1, View.barRow);
    } else if (View.barRow > 1) {
        HideEditBar();
        View.barRow = 1;
    }
}

void EditHome() {
    if (View.top == 1) {
        HideEditBar();
        View.barRow = 1;
    } else {
        ShowViewAt(1, 1);
    }
}

void EditEnd() {
    if (View.top == LastTop()) {
        HideEditBar();
        View.barRow = static_cast<int>(ShownRows());
    } else {
        ShowViewAt(LastTop(), static_cast<int>(Count() - LastTop() + 1));
    }
}

void EditCell() {
    HideEditBar();
    lst::WordPair& pair = *PairAt(BarPosition());
    auto& field = View.column == 1 ? pair.norwegian : pair.foreign;
    const int col = View.column == 1 ? kNorwegianColumn : kForeignColumn;
    const int row = View.barRow + kFirstRow - 1;
    std::string word = lst::WordText(field);
    const std::string before = word;
    scr::EditFlags = 0;
    View.onlyBarColoured = false;  // the field is drawn in the editor's colours
    scr::EditLine(col, row, lst::kMaxWordLength, word);
    lst::SetWord(field, word);
    if (lst::WordText(field) != before) core::UnsavedWords = true;
    // The field shows what was typed; after Esc or trimming the word differs.
    std::string shown = lst::WordText(field);
    shown.resize(lst::kMaxWordLength, ' ');
    scr::WriteAt(col, row, shown);
}

void DeleteCurrentPair() {
    PairAt(BarPosition());
    lst::DeleteNode(lst::WordList);
    --core::WordCount;
    core::UnsavedWords = true;
    View.cursorAt = 0;  // the next walk starts from an end of the list
    if (core::WordCount == 0) {
        View.done = true;
        core::SetMessage(kNoneLeftText.view());
        return;
    }
    if (View.bottom > Count()) View.bottom = Count();
    if (Count() > kRows - 1) View.top = View.bottom - (kRows - 1);
    if (static_cast<std::uint32_t>(View.barRow) > Count()) View.barRow = static_cast<int>(Count());
    const scr::TextAttr blank = scr::MakeAttr(15, 0);
    scr::FillRect(kLeftArea, kFirstRow, kLeftArea + kBarWidth - 1, kLastRow, blank, ' ');
    scr::FillRect(kRightArea, kFirstRow, kRightArea + kBarWidth - 1, kLastRow, blank, ' ');
    View.onlyBarColoured = false;
    plat::TextColor(kWordAttr);
    WriteShownPairs();
}

// Right: the foreign word of the same pair, or from there the Norwegian word
// of the next one.
void EditRight() {
    HideEditBar();
    if (View.column == 1) {
        View.column = 2;
    } else {
        View.column = 1;
        EditMoveDown();
    }
}

// Left: the Norwegian word of the same pair, or from there the foreign word of
// the one before.
void EditLeft() {
    HideEditBar();
    if (View.column == 2) {
        View.column = 1;
    } else {
        View.column = 2;
        EditMoveUp();
    }
}

constexpr core::KeyAction kEditKeys[] = {
    {core::CharKey(plat::kEnter), EditCell},
    {core::CharKey(plat::kEsc), [] { View.done = true; }},
    {core::ExtKey(plat::ScanUp), EditMoveUp},
    {core::ExtKey(plat::ScanDown), EditMoveDown},
    {core::ExtKey(plat::ScanRight), EditRight},
    {core::ExtKey(plat::ScanLeft), EditLeft},
    {core::ExtKey(plat::ScanDel), DeleteCurrentPair},
    {core::ExtKey(plat::ScanPageDown), EditPageDown},
    {core::ExtKey(plat::ScanPageUp), EditPageUp},
    {core::ExtKey(plat::ScanHome), EditHome},
    {core::ExtKey(plat::ScanEnd), EditEnd},
};

}  // namespace

void EditWordsInMemory() {
    // The menu offers the window only for a filled list.
    if (core::WordCount == 0 || lst::WordList.first == nullptr) return;
    scr::DrawImage(scr::EditImage, 28, 2);
    plat::TextColor(2);
    scr::WriteCentred(50, 71, 5, core::Settings.ForeignLanguage);
    plat::TextColor(kWordAttr);

    View = EditView{};
    View.bottom = Count() < kRows ? Count() : kRows;
    WriteShownPairs();

    while (!View.done) {
        ShowEditBar();
        core::ReadKeyAction(kEditKeys).act();
    }
    core::MainScreenDirty = true;
}

std::span<const core::KeyAction> EditWindowKeys() { return kEditKeys; }

}  // namespace words
