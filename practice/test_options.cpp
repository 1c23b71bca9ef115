#include "practice/test_options.h"

#include "core/commands.h"
#include "core/main_menu.h"
#include "core/settings.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "practice/test_run.h"
#include "screen/image_catalogue.h"
#include "screen/keys.h"
#include "screen/writers.h"

namespace practice {

namespace {
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
constexpr int kValueColumn = 54;
constexpr int kValueColour = 9;
}  // namespace

std::string GradeScaleText(std::uint8_t scale) {
    switch (scale) {
        case 2: return "Vidaregåande"_cp.str();
        case 3: return "Høgskule    "_cp.str();
        default: return "Ungdomsskule"_cp.str();
    }
}

std::string TestDirectionText(std::uint8_t direction) {
    const std::string& language = core::Settings.ForeignLanguage;
    if (direction == 2) return language + " -> Norsk"_cp.str();
    return "Norsk -> "_cp.str() + language;
}

std::string QuestionOrderText(std::uint8_t order) {
    return order == 2 ? "Tilfeldig  "_cp.str() : "Kronologisk"_cp.str();
}

TestOptions MakeTestOptions(std::uint16_t wordCount) {
    TestOptions options;
    options.AskedFlags.assign(static_cast<std::size_t>(wordCount) + 1, 0);
    return options;
}

void ShowTestOptions(const TestOptions& options) {
    plat::TextColor(kValueColour);
    scr::WriteAt(kValueColumn, 6, GradeScaleText(options.GradeScale));
    scr::WriteAt(kValueColumn, 7, TestDirectionText(options.TestDirection));
    scr::WriteAt(kValueColumn, 8, QuestionOrderText(options.QuestionOrder));
}

void CycleTestOption(TestOptions& options, std::uint8_t which) {
    options.ending = false;
    std::uint8_t* value = which == OptionGradeScale      ? &options.GradeScale
                          : which == OptionTestDirection ? &options.TestDirection
                          : which == OptionQuestionOrder ? &options.QuestionOrder
                                                         : nullptr;
    if (value == nullptr) return;
    ++*value;
    if (*value > TestOptionLimits[which - 1]) *value = 1;
    ShowTestOptions(options);
}

void RunTestOptions() {
    TestOptions options = MakeTestOptions(core::WordCount);
    core::SetMessage("Gloseprøve avbroten"_cp);
    scr::DrawImage(scr::TestOptionsImage, 28, 2);
    ShowTestOptions(options);
    do {
        options.ending = true;
        std::uint8_t ch = 0;
        for (;;) {
            core::ReadCommandKey(ch);
            if (ch == kEnter || ch == kEsc) break;
            if (ch == 0 && core::LastExtCode >= scr::ScanF1 && core::LastExtCode <= scr::ScanF4) break;
        }
        if (ch == 0 && core::LastExtCode != scr::ScanF4) {
            CycleTestOption(options, static_cast<std::uint8_t>(core::LastExtCode - scr::ScanF1 + 1));
        } else if (ch != kEsc) {
            RunTest(options);
        }
    } while (!options.ending);
    core::MainScreenDirty = true;
}

}  // namespace practice
