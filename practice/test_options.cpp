/*
 * Runs the options window as a loop over a key table, with one TestOptions object holding the
 * state of the visit. Each pass presets ending to true, and only CycleTestOption clears it, so
 * changing an option keeps the window open while a finished test or Esc closes it. The value texts
 * are redrawn over the old ones after every change, which is why their lengths matter.
 */
#include "practice/test_options.h"

#include "core/command_key.h"
#include "practice/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "practice/missed_pairs.h"
#include "practice/test_run.h"
#include "screen/image_catalogue.h"
#include "screen/keys.h"
#include "screen/writers.h"

namespace practice {

namespace {
constexpr int kValueColumn = 54;
constexpr int kValueColour = 9;
// The help row inside the window's frame, with the image's own colours.
constexpr int kHelpColumn = 30;
constexpr int kHelpRow = 14;
constexpr int kHelpWidth = 48;
constexpr int kHelpColour = 6;
constexpr int kHelpHighlight = 14;

// The window's keys: an F-key changes its option, F4 and Enter start the test,
// Esc (an entry without an action) goes back to the menu.
constexpr OptionKey kOptionKeys[] = {
    {core::CharKey(plat::kEnter), RunTest},
    {core::CharKey(plat::kEsc), nullptr},
    {core::ExtKey(plat::ScanF1), [](TestOptions& o) { CycleTestOption(o, OptionGradeScale); }},
    {core::ExtKey(plat::ScanF2), [](TestOptions& o) { CycleTestOption(o, OptionTestDirection); }},
    {core::ExtKey(plat::ScanF3), [](TestOptions& o) { CycleTestOption(o, OptionQuestionOrder); }},
    {core::ExtKey(plat::ScanF4), RunTest},
};

// Counts screen columns: the braces only switch the highlight and take no cell. This relies on the
// text being CP865, one byte per character.
int VisibleLength(std::string_view highlightText) {
    int n = 0;
    for (char ch : highlightText) n += ch == '{' || ch == '}' ? 0 : 1;
    return n;
}
}  // namespace

// The texts of all scales are 12 characters long, so each one fully covers the one before it; a
// new text needs the same padding.
std::string GradeScaleText(std::uint8_t scale) {
    switch (scale) {
        case 2: return "Vidaregåande"_cp.str();
        case 3: return "Høgskule    "_cp.str();
        default: return "Ungdomsskule"_cp.str();
    }
}

// Both directions give the same length for a given language, so no padding is needed when they
// replace each other.
std::string TestDirectionText(std::uint8_t direction) {
    const std::string& language = core::Settings.ForeignLanguage;
    if (direction == 2) return language + " -> Norsk"_cp.str();
    return "Norsk -> "_cp.str() + language;
}

std::string QuestionOrderText(std::uint8_t order) {
    switch (order) {
        case OrderRandom: return "Tilfeldig  "_cp.str();
        case OrderMissedOnly: return "Berre feil "_cp.str();
        default: return "Kronologisk"_cp.str();
    }
}

std::uint8_t TestOptionLimit(std::uint8_t which) {
    // An unknown option gets limit 1; the check also keeps which - 1 inside the table.
    if (which < OptionGradeScale || which > OptionQuestionOrder) return 1;
    const std::uint8_t limit = TestOptionLimits[which - 1];
    if (which == OptionQuestionOrder && HaveMissedPairs()) return OrderMissedOnly;
    return limit;
}

std::string TestOptionsHelp(const TestOptions& options) {
    if (options.QuestionOrder == OrderMissedOnly) return "{Berre feil}: spør berre dei du svara feil på sist"_cp.str();
    return "Trykk {F-Tast} for å skifte/velge. {Esc} går tilbake"_cp.str();
}

TestOptions MakeTestOptions(std::uint16_t wordCount) {
    TestOptions options;
    // Positions count from 1, so the flag vector has one entry more than the list has pairs, and
    // one entry for an empty list.
    options.AskedFlags.assign(static_cast<std::size_t>(wordCount) + 1, 0);
    return options;
}

void ShowTestOptions(const TestOptions& options) {
    plat::TextColor(kValueColour);
    scr::WriteAt(kValueColumn, 6, GradeScaleText(options.GradeScale));
    scr::WriteAt(kValueColumn, 7, TestDirectionText(options.TestDirection));
    scr::WriteAt(kValueColumn, 8, QuestionOrderText(options.QuestionOrder));
    std::string help = TestOptionsHelp(options);
    const int length = VisibleLength(help);
    // Padding must go by visible length: the F-key help is 52 characters with its braces but fills
    // exactly 48 columns.
    if (length < kHelpWidth) help.append(static_cast<std::size_t>(kHelpWidth - length), ' ');
    scr::WriteHighlightAt(kHelpColumn, kHelpRow, kHelpColour, kHelpHighlight, 0, help);
}

void CycleTestOption(TestOptions& options, std::uint8_t which) {
    options.ending = false;
    std::uint8_t* value = which == OptionGradeScale      ? &options.GradeScale
                          : which == OptionTestDirection ? &options.TestDirection
                          : which == OptionQuestionOrder ? &options.QuestionOrder
                                                         : nullptr;
    if (value == nullptr) return;
    ++*value;
    // Wraps past the limit: order 2 goes to 3 while missed pairs are remembered, and back to 1
    // when there are none.
    if (*value > TestOptionLimit(which)) *value = 1;
    ShowTestOptions(options);
}

std::span<const OptionKey> TestOptionKeys() { return kOptionKeys; }

void RunTestOptions() {
    TestOptions options = MakeTestOptions(core::WordCount);
    // Set before the loop so that it stands if the user leaves with Esc; a test that runs to its
    // end replaces it with the grade message.
    core::SetMessage("Gloseprøve avbroten"_cp);
    scr::DrawImage(scr::TestOptionsImage, 28, 2);
    ShowTestOptions(options);
    do {
        // A changed option keeps the window open; Esc and the end of a test leave it.
        options.ending = true;
        const OptionKey& key = core::ReadKeyIn<OptionKey>(kOptionKeys);
        // Esc has no action, so ending stays true and the loop stops.
        if (key.act != nullptr) key.act(options);
    } while (!options.ending);
    core::MainScreenDirty = true;
}

}  // namespace practice
