// Typing in new word pairs, one after the other, each appended at the end of the
// word list as soon as both words are there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "words/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "core/word_limit.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/speaker.h"
#include "screen/image_catalogue.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"
#include "screen/writers.h"

namespace words {

namespace {

constexpr int kPromptColumn = 30;
constexpr int kFieldColumn = 63;
constexpr int kUpperRow = 7;
constexpr int kLowerRow = 9;
constexpr int kMessageRow = 11;
constexpr std::size_t kMessageWidth = 49;  // to the window's inner edge

constexpr auto kNorwegianName = "Norsk"_cp;
constexpr auto kPromptText = "Skriv inn glosa på "_cp;
constexpr auto kIncompleteText = "Du må skrive inn ei glose begge plassar!"_cp;
constexpr auto kStoredText = "Glose registrert!"_cp;
constexpr auto kNoMemoryText = "Ikkje meir minne: glosa vart ikkje lagra!"_cp;
constexpr auto kNothingAddedText = "Ingen nye gloser registrert!"_cp;
constexpr auto kOneAddedText = "1 ny glose registrert!"_cp;
constexpr auto kManyAddedText = " nye gloser registrert!"_cp;

// The refusal stays readable this long before the prompt takes the keys again.
constexpr unsigned kRefusalMs = 1500;

// A refusal may stand on the row: nothing of a longer text stays behind.
void WriteMessageRow(std::string_view text) {
    std::string line(text);
    line.resize(kMessageWidth, ' ');
    scr::WriteAt(kPromptColumn, kMessageRow, line);
}

void ClearWorkArea() { scr::FillRect(29, 5, 78, 11, plat::TextAttr(), ' '); }

// Shows the prompt on row and lets the user edit word there; how the field was
// left is in scr::EditResult.
void PromptWord(int row, std::string_view language, std::string& word) {
    plat::TextColor(3);
    std::string prompt(kPromptText.view());
    prompt += language.substr(0, core::kLanguageMax);
    prompt += ": ";
    scr::WriteAt(kPromptColumn, row, prompt);
    plat::TextColor(2);
    // 5 is not exactly StartEmpty, so a word typed earlier in the pair stays for correction.
    scr::EditFlags = scr::LeaveOnUpDown | scr::StartEmpty;
    scr::EditLine(kFieldColumn, row, lst::kMaxWordLength, word);
    if (word.size() > static_cast<std::size_t>(lst::kMaxWordLength)) word.resize(lst::kMaxWordLength);
}

// Appends the pair behind the last node. When the list may not grow (the count
// is at its limit) or no node can be had, says so on the message row and
// stores nothing, so WordCount keeps matching the nodes.
bool StorePair(const std::string& norwegian, const std::string& foreign) {
    std::string_view refusal;
    if (!core::CanAddWord()) {
        refusal = core::kWordListFullText.view();
    } else {
        lst::AppendNode(lst::WordList);
        if (lst::ListStatus != lst::ListDone) refusal = kNoMemoryText.view();
    }
    if (!refusal.empty()) {
        plat::TextColor(12);
        WriteMessageRow(refusal);
        plat::Delay(kRefusalMs);
        return false;
    }
    plat::TextColor(5);
    WriteMessageRow(kStoredText.view());
    // The pause lets a typist see the pair taken; a paste goes on at once.
    if (!scr::InputFollows()) plat::Delay(400);
    lst::WordPair* pair = lst::CurrentPair();
    lst::SetWord(pair->norwegian, norwegian);
    lst::SetWord(pair->foreign, foreign);
    ++core::WordCount;
    core::UnsavedWords = true;
    return true;
}

std::string Summary(unsigned added) {
    if (added == 0) return std::string(kNothingAddedText.view());
    if (added == 1) return std::string(kOneAddedText.view());
    return std::to_string(added) + std::string(kManyAddedText.view());
}

}  // namespace

void RegisterNewWords() {
    scr::DrawImage(scr::RegisterImage, 28, 2);
    scr::NormalCursor();
    unsigned added = 0;
    core::MainScreenDirty = true;
    lst::LastNode(lst::WordList);

    const bool norwegianFirst = core::Settings.EntryOrder;
    const std::string_view foreignName = core::Settings.ForeignLanguage;
    bool cancelled = false;
    while (!cancelled) {
        ClearWorkArea();
        std::string norwegian;
        std::string foreign;
        int field = 1;
        bool done = false;
        while (!done) {
            const bool norwegianHere = (field == 1) == norwegianFirst;
            PromptWord(field == 1 ? kUpperRow : kLowerRow, norwegianHere ? kNorwegianName.view() : foreignName,
                       norwegianHere ? norwegian : foreign);
            switch (scr::EditResult) {
                case scr::EditAccepted:
                    if (++field == 3) done = true;
                    break;
                case scr::EditLeftUp:
                    if (field > 1) --field;
                    break;
                case scr::EditLeftDown:
                    if (field < 2) ++field;
                    break;
                default:
                    cancelled = true;
                    done = true;
                    break;
            }
            if (scr::EditResult == scr::EditAccepted && field == 3 && (norwegian.empty() || foreign.empty())) {
                scr::WriteAt(kPromptColumn, kMessageRow, kIncompleteText.view());
                plat::Delay(1000);
                scr::WriteAt(kPromptColumn, kMessageRow, std::string(kIncompleteText.view().size(), ' '));
                field = 1;
                done = false;
            } else if (done && !cancelled && !StorePair(norwegian, foreign)) {
                // Both words stay for the user, who can only leave with Esc now.
                field = 1;
                done = false;
            }
        }
        if (cancelled) break;
        ++added;
        core::ShowWordCount();
    }
    scr::HideCursor();
    core::SetMessage(Summary(added));
}

}  // namespace words
