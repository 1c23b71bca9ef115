/*
 * Shows the word list's current pair and passes each key to a table of actions, until the entry
 * without an action ends the loop. The actions only move through lst::WordList; the new pair is
 * drawn at the top of the next round. Picture and heading are drawn once before the loop, so a
 * round rewrites the word row alone.
 */
#include "practice/drill.h"

#include <algorithm>
#include <string>

#include "core/command_key.h"
#include "practice/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "screen/image_catalogue.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace practice {

namespace {
constexpr int kWordRow = 14;
constexpr int kLeftEnd = 35;
constexpr int kRightStart = 45;
constexpr int kWordColour = 2;
constexpr int kHeadingColour = 3;

// Up and Down page through the pairs without wrapping; Esc (an entry without
// an action) leaves.
constexpr core::KeyAction kDrillKeys[] = {
    {core::CharKey(plat::kEsc), nullptr},
    {core::ExtKey(plat::ScanUp), [] { lst::PrevNode(lst::WordList); }},
    {core::ExtKey(plat::ScanDown), [] { lst::NextNode(lst::WordList); }},
};
}  // namespace

// Both fields, columns 20 to 35 and 45 to 60, are blanked first, so that a shorter word does not
// keep the tail of a longer one. The left word is then written backwards from column 35: for "cat"
// the t lands in 35, the a in 34 and the c in 33.
void ShowDrillPair(std::string_view left, std::string_view right) {
    left = left.substr(0, std::min<std::size_t>(left.size(), lst::kMaxWordLength));
    right = right.substr(0, std::min<std::size_t>(right.size(), lst::kMaxWordLength));
    scr::FillRect(20, kWordRow, kLeftEnd, kWordRow, scr::MakeAttr(15, 0), ' ');
    scr::FillRect(kRightStart, kWordRow, 60, kWordRow, scr::MakeAttr(15, 0), ' ');
    int column = kLeftEnd;
    for (auto it = left.rbegin(); it != left.rend(); ++it, --column) {
        scr::WriteAt(column, kWordRow, std::string_view(&*it, 1));
    }
    scr::WriteAt(kRightStart, kWordRow, right);
}

std::span<const core::KeyAction> DrillKeys() { return kDrillKeys; }

void RunDrill() {
    plat::SetTextAttr(scr::MakeAttr(7, 0));
    plat::ClrScr();
    lst::FirstNode(lst::WordList);
    plat::TextColor(kWordColour);
    if (core::Settings.DrillBackground) {
        scr::DrawImage(scr::DrillImage, 1, 3);
        plat::TextColor(kHeadingColour);
        scr::WriteAt(kRightStart, 12, core::Settings.ForeignLanguage);
    }
    // The heading may have changed the colour, and ShowDrillPair names none when it writes the
    // words.
    plat::TextColor(kWordColour);
    for (;;) {
        // With any other status nothing is redrawn, and the pair last shown stays in view.
        if (lst::ListStatus == lst::ListDone) {
            if (const lst::WordPair* pair = lst::CurrentPair()) {
                const std::string norwegian = lst::WordText(pair->norwegian);
                const std::string foreign = lst::WordText(pair->foreign);
                if (core::Settings.DrillOrder) {
                    ShowDrillPair(norwegian, foreign);
                } else {
                    ShowDrillPair(foreign, norwegian);
                }
            }
        }
        const core::KeyAction& key = core::ReadKeyAction(kDrillKeys);
        if (key.act == nullptr) break;
        key.act();
    }
    // The drill has cleared the screen, so the main screen has to be drawn again.
    core::MainScreenDirty = true;
}

}  // namespace practice
