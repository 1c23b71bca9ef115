#include "practice/test_run.h"

#include <string>
#include <vector>

#include "core/command_key.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/speaker.h"
#include "practice/fold_answer.h"
#include "practice/grading.h"
#include "practice/missed_pairs.h"
#include "practice/random_order.h"
#include "screen/image_catalogue.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace practice {

namespace {

constexpr int kLabelColour = 9;
constexpr int kWordColour = 2;
constexpr int kRightAnswerLabelColour = 12;
constexpr int kArrowColour = 7;
constexpr int kPromptColour = 11;
constexpr int kWordColumn = 50;
constexpr int kQuestionRow = 11;
constexpr int kAnswerRow = 13;
constexpr int kCorrectionRow = 15;
constexpr int kMessageRow = 24;
constexpr unsigned kRightPauseMs = 400;

void Blank(int left, int top, int right, int bottom) {
    scr::FillRect(left, top, right, bottom, scr::MakeAttr(15, 0), ' ');
}

std::string Cut15(std::string_view word) { return std::string(word.substr(0, lst::kMaxWordLength)); }

// A number right-aligned in three columns; a longer one takes what it needs.
std::string Field3(unsigned n) {
    std::string s = std::to_string(n);
    if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
    return s;
}

// The count of pairs left, padded with blanks to five columns as the word count
// on the main screen is, so a count that loses a digit (1000, then 999) leaves
// none behind.
std::string LeftField(unsigned n) {
    std::string s = Field3(n);
    if (s.size() < 5) s.append(5 - s.size(), ' ');
    return s;
}

// Positions 1..WordCount of the list as nodes, so that the random order can go
// straight to any pair instead of walking the list for every question, and the
// pairs not reached are at hand when Esc ends the test.
std::vector<lst::Node*> ListPositions() {
    std::vector<lst::Node*> nodes;
    nodes.reserve(core::WordCount);
    lst::FirstNode(lst::WordList);
    while (lst::ListStatus == lst::ListDone && nodes.size() < core::WordCount) {
        nodes.push_back(lst::WordList.current);
        lst::NextNode(lst::WordList);
    }
    lst::FirstNode(lst::WordList);
    return nodes;
}

void WriteSideLabels(std::uint8_t direction) {
    const std::string norsk = "Norsk "_cp.str();
    const std::string foreign = core::Settings.ForeignLanguage + " ";
    plat::TextColor(kLabelColour);
    scr::WriteAt(20, kQuestionRow, direction == 2 ? foreign : norsk);
    scr::WriteAt(30, kAnswerRow, direction == 2 ? norsk : foreign);
}

}  // namespace

void ShowTestStatistics(const TestRun& run) {
    plat::TextColor(kWordColour);
    scr::WriteAt(36, 17, Field3(run.Answered));
    scr::WriteAt(36, 18, Field3(run.RightAnswers));
    scr::WriteAt(36, 19, Field3(PercentRight(run.Answered, run.RightAnswers)));
    scr::WriteAt(36, 21, LeftField(static_cast<unsigned>(run.Questions - run.Answered)));
}

void AskWord(TestRun& run, std::string_view question, std::string_view answer) {
    const std::string asked = Cut15(question);
    const std::string expected = Cut15(answer);
    Blank(kWordColumn, kQuestionRow, 71, kQuestionRow);
    Blank(kWordColumn, kAnswerRow, 71, kAnswerRow);
    scr::WriteAt(kWordColumn, kQuestionRow, asked);

    std::string typed;
    scr::EditFlags = scr::StartEmpty;
    scr::EditLine(kWordColumn, kAnswerRow, lst::kMaxWordLength, typed);
    if (scr::EditResult == scr::EditCancelled) {
        run.Aborted = true;
        return;
    }

    if (FoldAnswer(typed) == FoldAnswer(expected)) {
        ++run.RightAnswers;
        scr::WriteCentred(1, 79, kMessageRow, "Rett svar!"_cp);
        plat::Delay(kRightPauseMs);
        scr::FlushKeys();
    } else {
        plat::TextColor(kRightAnswerLabelColour);
        scr::WriteAt(22, kCorrectionRow, "Rett svar er "_cp);
        plat::TextColor(kArrowColour);
        plat::WriteString("---------->");
        plat::TextColor(kWordColour);
        scr::WriteAt(kWordColumn, kCorrectionRow, expected);
        plat::TextColor(kPromptColour);
        scr::WriteCentred(1, 79, kMessageRow, "Trykk ein tast..."_cp);
        // The whole key is dropped: a function key's scan code must not turn
        // up as a character in the next answer.
        core::ReadCommandKey(core::KeyPlace::TestPause);
        Blank(22, kCorrectionRow, 71, kCorrectionRow);
    }
    Blank(1, kMessageRow, 80, kMessageRow);
}

void RunTest(TestOptions& options) {
    // The pairs of the run, in list order; the random order draws among them.
    const std::vector<lst::Node*> questions =
        options.QuestionOrder == OrderMissedOnly ? MissedPairs() : ListPositions();
    // Nothing to ask (the missed pairs were deleted meanwhile): no test to grade.
    if (questions.empty()) return;

    TestRun run;
    run.Questions = static_cast<std::uint16_t>(questions.size());
    lst::FirstNode(lst::WordList);
    plat::SetTextAttr(scr::MakeAttr(7, 0));
    plat::ClrScr();
    scr::DrawImage(scr::TestImage, 1, 2);
    WriteSideLabels(options.TestDirection);
    plat::TextColor(kWordColour);

    const bool random = options.QuestionOrder == OrderRandom;
    if (options.AskedFlags.size() < questions.size() + 1) options.AskedFlags.resize(questions.size() + 1, 0);
    RandomOrder order(options.AskedFlags);
    std::vector<lst::Node*> missed;

    while (run.Answered < run.Questions) {
        lst::Node* node = nullptr;
        if (random) {
            const std::uint16_t k = order.Next();
            if (k == 0 || k > questions.size()) break;
            node = questions[k - 1];
        } else {
            node = questions[run.Answered];
        }
        lst::WordList.current = node;
        const lst::WordPair* pair = lst::CurrentPair();
        ++run.Answered;
        const std::uint16_t rightBefore = run.RightAnswers;
        const std::string norwegian = lst::WordText(pair->norwegian);
        const std::string foreign = lst::WordText(pair->foreign);
        if (options.TestDirection == 2) {
            AskWord(run, foreign, norwegian);
        } else {
            AskWord(run, norwegian, foreign);
        }
        if (run.RightAnswers == rightBefore) missed.push_back(node);
        Blank(50, 17, 71, 21);
        ShowTestStatistics(run);
        ShowBigGrade(options.GradeScale, PercentRight(run.Answered, run.RightAnswers), run.RightAnswers,
                     run.Questions);
        if (run.Aborted) break;
    }
    // The pairs Esc left unasked count as missed too.
    if (random) {
        for (std::size_t k = 1; k <= questions.size(); ++k) {
            if (options.AskedFlags[k] == 0) missed.push_back(questions[k - 1]);
        }
    } else {
        missed.insert(missed.end(), questions.begin() + run.Answered, questions.end());
    }
    RememberMissedPairs(missed);

    const std::uint8_t percent = PercentRight(run.Answered, run.RightAnswers);
    plat::TextColor(kPromptColour);
    std::string end = "Trykk ein tast..."_cp.str();
    if (run.Answered == run.Questions) end = std::string(PickComment(percent)) + "...  " + end;
    scr::WriteCentred(1, 80, kMessageRow, end);
    core::ReadCommandKey(core::KeyPlace::TestPause);
    core::SetMessage("Karakteren du fekk vart: "_cp.str() + GradeText(options.GradeScale, percent));
}

}  // namespace practice
