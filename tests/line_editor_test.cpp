/*
 * Drives the one-line text field with scripted keys and checks the text, the cursor, the result
 * code, the beeps and the screen cells it leaves. Most tests go through Edit, which queues the
 * keys, sets the global EditFlags and calls EditLine; the paste and timing tests queue their own
 * keys and call EditLine directly. Beeps are counted in the host's log of tones, which keeps
 * growing during a test, so counts are compared before and after a call. The last tests take the
 * field through the save window and check the rule for what counts as a number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/commands.h"
#include "core/settings.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/number_text.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

using scr::EditAccepted;
using scr::EditCancelled;
using scr::EditLeftDown;
using scr::EditLeftUp;

// Away from the screen's edge, so that the cells beside the field can be checked too.
constexpr int kCol = 10;
constexpr int kRow = 5;

class LineEditor : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
        // The editor paints in the current text colour, so the tests expect MakeAttr(2, 0) in the
        // cells it has drawn.
        plat::SetTextAttr(scr::MakeAttr(2, 0));
    }

    // The number of ErrorBeeps heard so far: each one starts at 100 Hz.
    int Beeps() const {
        // A beep falls one hertz a millisecond and so passes 100 only once. The count covers the
        // whole test; for one call, subtract the count taken before it.
        const auto& tones = host.Tones();
        return static_cast<int>(std::count_if(tones.begin(), tones.end(), [](const plat::ToneEvent& e) { return e.hz == 100; }));
    }

    // Runs EditLine and gives the cursor position in the text (1-based) at the
    // moment the last key was read.
    int Edit(std::string& text, std::uint8_t flags, int maxLen, const std::string& keys) {
        // The whole script is queued before the call, so it has to end with a key that leaves the
        // field: nothing more is typed while EditLine runs.
        host.Type(keys);
        // Needed before every call, because EditLine sets the flags back to 0.
        scr::EditFlags = flags;
        scr::EditLine(kCol, kRow, maxLen, text);
        // With kCol 10, a cursor in column 13 gives 4, the place behind the last letter of "hus".
        return plat::CursorColumn() - kCol + 1;
    }
};

struct EditCase {
    const char* what;
    std::string text;
    // Bit 1 lets Up and Down leave the field and bit 8 accepts only numbers. The value 4 alone
    // starts the field empty; 5 keeps the text.
    std::uint8_t flags;
    int maxLen;
    std::string keys;
    std::string wantText;
    // The last key's own effect is not in it: "  to  " gives 7, behind all six characters, though
    // Enter then trims the text to "to".
    int wantCursor;  // where the cursor stood when the last key came
    std::uint8_t wantResult;
    int wantBeeps;
};

TEST_F(LineEditor, KeyTable) {
    // The cursor starts behind the text, and a character typed as the first key replaces
    // everything. A key that moves or deletes ends that state: with "hus", Left goes to position 3
    // and b overwrites the s, giving "hub". In the full field of 15, Home and four Rights reach
    // position 5, X goes in before the e, and the o falls off the end.
    const std::vector<EditCase> cases = {
        {"first key replaces the text", "hus", 0, 15, "b" + kEnter, "b", 2, EditAccepted, 0},
        {"first key replaces in insert mode too", "hus", 0, 15, "b" + kIns + "c" + kEnter, "bc", 3, EditAccepted, 0},
        {"overwrite after a move", "hus", 0, 15, kLeft + "b" + kEnter, "hub", 4, EditAccepted, 0},
        {"overwrite appends behind the text", "hus", 0, 15, kEnd + "e" + kEnter, "huse", 5, EditAccepted, 0},
        {"typing at a full field beeps", "hus", 0, 3, kEnd + "x" + kEnter, "hus", 4, EditAccepted, 1},
        {"insert in a full field loses the last character", "abcdefghijklmno", 0, 15,
         kHome + kRight + kRight + kRight + kRight + kIns + "X" + kEnter, "abcdXefghijklmn", 6, EditAccepted, 0},
        {"insert moves the rest right", "hus", 0, 15, kHome + kIns + "x" + kEnter, "xhus", 2, EditAccepted, 0},
        {"Ins twice is overwrite again", "hus", 0, 15, kHome + kIns + kIns + "x" + kEnter, "xus", 2, EditAccepted, 0},
        {"Backspace at the first position beeps", "hus", 0, 15, kHome + kBack + kEnter, "hus", 1, EditAccepted, 1},
        {"Backspace deletes before the cursor", "hus", 0, 15, kBack + kEnter, "hu", 3, EditAccepted, 0},
        {"Del behind the last character beeps", "hus", 0, 15, kEnd + kDel + kEnter, "hus", 4, EditAccepted, 1},
        {"Del deletes under the cursor", "hus", 0, 15, kHome + kDel + kEnter, "us", 1, EditAccepted, 0},
        {"Esc gives the old text back", "hus", 0, 15, kLeft + kBack + "x" + kEsc, "hus", 3, EditCancelled, 0},
        {"Enter keeps the changes", "hus", 0, 15, kLeft + kBack + kEnter, "hs", 2, EditAccepted, 0},
        {"blanks around are trimmed on Enter", "  to  ", 0, 15, kEnter, "to", 7, EditAccepted, 0},
        {"blanks around come back on Esc", "  to  ", 0, 15, kEsc, "  to  ", 7, EditCancelled, 0},
        {"a text too long is cut", "abcdefgh", 0, 5, kEnter, "abcde", 6, EditAccepted, 0},
        {"exactly 4 starts empty", "hus", 4, 15, kEsc, "", 1, EditCancelled, 0},
        {"exactly 4 then typing", "hus", 4, 15, "ja" + kEnter, "ja", 3, EditAccepted, 0},
        {"4 with other bits keeps the text", "hus", 5, 15, kEnd + "e" + kUp, "huse", 5, EditLeftUp, 0},
        {"Down leaves with LeaveOnUpDown", "hus", 1, 15, kDown, "hus", 4, EditLeftDown, 0},
        {"Up and Down do nothing without it", "hus", 0, 15, kUp + kDown + kEnter, "hus", 4, EditAccepted, 0},
        {"numeric: letters refuse Enter", "12a", 8, 15, kEnter + kEsc, "12a", 4, EditCancelled, 0},
        {"numeric: a trailing blank refuses Enter", "12", 8, 15, kEnd + " " + kEnter + kEsc, "12", 4, EditCancelled, 0},
        {"numeric: a number leaves", "12", 8, 15, kEnter, "12", 3, EditAccepted, 0},
        {"numeric: negative", "-7", 8, 15, kEnter, "-7", 3, EditAccepted, 0},
        {"numeric: hexadecimal", "$1F", 8, 15, kEnter, "$1F", 4, EditAccepted, 0},
        {"numeric: empty field refuses Enter", "", 8, 15, kEnter + kEsc, "", 1, EditCancelled, 0},
        {"numeric: Up refused on a non-number", "x", 9, 15, kUp + kEsc, "x", 2, EditCancelled, 0},
        {"numeric: Up on a number", "40", 9, 15, kUp, "40", 3, EditLeftUp, 0},
        {"Ctrl-Right to the next word", "abc def", 0, 15, kHome + kCtrlRight + kEnter, "abc def", 5, EditAccepted, 0},
        {"Ctrl-Right twice ends behind the text", "abc def", 0, 15, kHome + kCtrlRight + kCtrlRight + kEnter, "abc def", 8,
         EditAccepted, 0},
        {"Ctrl-Left to the start of the word", "abc def", 0, 15, kCtrlLeft + kEnter, "abc def", 5, EditAccepted, 0},
        {"Ctrl-Left behind a blank goes to the word before", "abc def", 0, 15, kCtrlLeft + kCtrlLeft + kEnter,
         "abc def", 1, EditAccepted, 0},
        {"Ctrl-Home and Ctrl-End", "abc", 0, 15, kCtrlHome + "x" + kCtrlEnd + "y" + kEnter, "xbcy", 5, EditAccepted, 0},
        {"Tab is held to the end", "abcde", 0, 15, kHome + kTab + kEnter, "abcde", 6, EditAccepted, 0},
        {"Tab moves eight places", "abcdefghijkl", 0, 15, kHome + kTab + "X" + kEnter, "abcdefghXjkl", 10, EditAccepted,
         0},
        {"Left removes trailing blanks", "abc   ", 0, 15, kLeft + kEnter, "abc", 4, EditAccepted, 0},
        {"blanks typed at the end survive typing but not Left", "ab", 0, 15, kEnd + "  " + kLeft + "c" + kEnter,
         "abc", 4, EditAccepted, 0},
        {"blanks typed inside stay", "ab", 0, 15, kEnd + " c" + kEnter, "ab c", 5, EditAccepted, 0},
        {"other extended keys do nothing", "hus", 0, 15, kF1 + kPageUp + kEnter, "hus", 4, EditAccepted, 0},
        {"control bytes are not typed", "hus", 0, 15, kEnd + "\x01\n" + kEnter, "hus", 4, EditAccepted, 0},
        {"code page 865 letters are typed", "", 0, 15, "bl\x86" + kEnter, "bl\x86", 4, EditAccepted, 0},
        // A key the field has no use for is dropped whole: the next one is still the first.
        {"a dropped control byte is not a first key", "DEMOFIL", 0, 8, "\x15ONE" + kEnter, "ONE", 4, EditAccepted, 0},
        {"an extended key without use is not a first key", "hus", 0, 15, kF1 + kPageUp + "b" + kEnter, "b", 2,
         EditAccepted, 0},
        {"Up without LeaveOnUpDown is not a first key", "hus", 0, 15, kUp + "b" + kEnter, "b", 2, EditAccepted, 0},
        {"a refused numeric Enter is a first key", "-", 8, 15, kEnter + "5" + kEnter, "-5", 3, EditAccepted, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int beepsBefore = Beeps();
        std::string text = c.text;
        const int cursor = Edit(text, c.flags, c.maxLen, c.keys);
        EXPECT_EQ(text, c.wantText);
        EXPECT_EQ(cursor, c.wantCursor);
        EXPECT_EQ(scr::EditResult, c.wantResult);
        EXPECT_EQ(Beeps() - beepsBefore, c.wantBeeps);
        EXPECT_EQ(scr::EditFlags, 0);
        // A key left unread would become the first key of the next row.
        EXPECT_TRUE(host.ScriptDone());
        EXPECT_FALSE(plat::CursorVisible());
    }
    EXPECT_EQ(host.Starved(), 0);
}

TEST_F(LineEditor, ErrorBeepFallsFrom100HzOver101Ms) {
    const std::uint64_t start = host.ElapsedMs();
    scr::ErrorBeep();
    const auto& tones = host.Tones();
    // 100 Hz down to 19 Hz, one a millisecond; the requests below 19 Hz change nothing.
    ASSERT_EQ(tones.size(), 83u);
    // Entry i is 100 - i Hz at i ms, so entry 81 is 19 Hz at 81 ms.
    for (unsigned i = 0; i < 82; ++i) {
        EXPECT_EQ(tones[i].hz, 100 - i);
        EXPECT_EQ(tones[i].atMs, start + i);
    }
    // The 19 Hz tone holds for the last 20 ms, and the closing entry is the silence at 101 ms.
    EXPECT_EQ(tones[82].hz, 0u);
    EXPECT_EQ(tones[82].atMs, start + 101);
    EXPECT_EQ(host.CurrentTone(), 0u);
}

TEST_F(LineEditor, ClearsOneCellMoreThanTheFieldInTheTextColour) {
    // The Z in another colour marks every cell that the editor has not touched.
    scr::FillRect(1, kRow, 80, kRow, scr::MakeAttr(7, 1), 'Z');
    std::string text = "ab";
    Edit(text, 0, 5, kEnter);
    // Read from column 9 to 16: the field of 5 takes columns 10 to 14, column 15 is the extra
    // cell, and the Z on each side has survived.
    EXPECT_EQ(zt::ScreenText(kCol - 1, kRow, kCol + 6), "Zab    Z");
    for (int c = kCol; c <= kCol + 5; ++c) EXPECT_EQ(zt::AttrAt(c, kRow), scr::MakeAttr(2, 0)) << c;
    EXPECT_EQ(zt::AttrAt(kCol + 6, kRow), scr::MakeAttr(7, 1));
}

TEST_F(LineEditor, ScreenLeavesNothingOfTheLongerText) {
    std::string text = "hello";
    Edit(text, 0, 15, "b" + kEnter);  // the first key wipes the whole old text
    EXPECT_EQ(zt::ScreenText(kCol, kRow, kCol + 5), "b     ");
    text = "hus";
    // Backspace as the first key deletes one letter and does not wipe the text, so two of them
    // leave "h" and must blank the cells of the u and the s.
    Edit(text, 0, 15, kBack + kBack + kEnter);
    EXPECT_EQ(zt::ScreenText(kCol, kRow, kCol + 3), "h   ");
}

TEST_F(LineEditor, HighlightShowsOnlyBeforeTheFirstKey) {
    std::string text = "hus";
    Edit(text, scr::HighlightAtStart, 15, kEnter);  // Enter as first key: nothing redrawn after it
    for (int c = kCol; c < kCol + 3; ++c) EXPECT_EQ(zt::AttrAt(c, kRow), 79) << c;
    // The highlight covers the letters only, not the empty rest of the field.
    EXPECT_EQ(zt::AttrAt(kCol + 3, kRow), scr::MakeAttr(2, 0));

    // End counts as a first key although it changes no text, so the field is redrawn in the normal
    // colour.
    Edit(text, scr::HighlightAtStart, 15, kEnd + kEnter);
    for (int c = kCol; c < kCol + 3; ++c) EXPECT_EQ(zt::AttrAt(c, kRow), scr::MakeAttr(2, 0)) << c;

    Edit(text, 0, 15, kEnter);  // flags were reset: no highlight
    EXPECT_EQ(zt::AttrAt(kCol, kRow), scr::MakeAttr(2, 0));
}

TEST_F(LineEditor, HighlightStaysOverADroppedKey) {
    std::string text = "hus";
    // The control byte is no first key and Enter redraws nothing, so the highlight must still be
    // on the screen after the return.
    Edit(text, scr::HighlightAtStart, 15, "\x15" + kEnter);
    for (int c = kCol; c < kCol + 3; ++c) EXPECT_EQ(zt::AttrAt(c, kRow), 79) << c;
}

// A paste of any size into a full field: the refused characters cost no beep
// each, one beep comes when the input has run dry, and the field keeps the
// first characters.
TEST_F(LineEditor, PasteIntoAFullFieldBeepsOnceAtTheEnd) {
    std::string paste;
    // This makes 102400 characters, of which 15 fit. With a beep of 101 ms for each of the other
    // 102385, the host's clock would move on by almost three hours; the limit of 500 ms below
    // leaves room for one beep.
    for (int i = 0; i < 100 * 1024; ++i) paste.push_back(static_cast<char>('a' + i % 26));
    const std::uint64_t start = host.ElapsedMs();
    std::string text;
    Edit(text, 0, 15, paste + kEnter);
    EXPECT_EQ(text, paste.substr(0, 15));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_LT(host.ElapsedMs() - start, 500u);
    EXPECT_EQ(scr::EditResult, EditAccepted);
}

// A paste that ends in a refused character: the refusals of the whole paste,
// the last one's too, are one beep, heard when the paste has run dry (before
// the key typed by hand a second later).
TEST_F(LineEditor, PasteEndingInARefusalBeepsOnce) {
    for (const std::string& paste : std::vector<std::string>{"x", "xyz", std::string(40, 'q')}) {
        // End makes the next key no first key. Without it the paste would replace "hus" and not be
        // refused.
        host.TypeExtended(plat::ScanEnd);
        host.Type(paste);
        host.TypeAt(host.ElapsedMs() + 1000, kEnter);
        // Only the count is kept: the log grows during EditLine, and an iterator taken now could
        // be invalid afterwards.
        const std::size_t before = host.Tones().size();
        const int beepsBefore = Beeps();
        std::string text = "hus";
        scr::EditLine(kCol, kRow, 3, text);
        EXPECT_EQ(text, "hus") << paste;
        EXPECT_EQ(Beeps() - beepsBefore, 1) << paste;
        const std::vector<plat::ToneEvent> tones(host.Tones().begin() + static_cast<std::ptrdiff_t>(before),
                                                 host.Tones().end());
        // front() and back() below need at least one tone.
        ASSERT_FALSE(tones.empty()) << paste;
        // One falling tone of 101 ms, then silence.
        EXPECT_EQ(std::count_if(tones.begin(), tones.end(), [](const plat::ToneEvent& e) { return e.hz == 0; }), 1)
            << paste;
        EXPECT_EQ(tones.back().hz, 0u) << paste;
        EXPECT_EQ(tones.back().atMs - tones.front().atMs, 101u) << paste;
        // The beep belongs to the paste and not to Enter, so it must be over more than 800 ms
        // before the call ends.
        EXPECT_LT(tones.back().atMs, host.ElapsedMs() - 800) << paste;
    }
}

// Enter inside a paste still ends the field; the rest goes to the next one.
TEST_F(LineEditor, EnterInsideAPasteKeepsItsMeaning) {
    // The first field takes 15 of its 20 letters and refuses five. The second takes
    // "secondfieldtext", which is 15 letters, and refuses xyz.
    host.Type("abcdefghijklmnopqrst\rsecondfieldtextxyz\r");
    std::string first;
    std::string second;
    scr::EditLine(kCol, kRow, 15, first);
    EXPECT_EQ(scr::EditResult, EditAccepted);
    EXPECT_EQ(Beeps(), 0);  // more input was waiting
    scr::EditLine(kCol, kRow + 1, 15, second);
    EXPECT_EQ(scr::EditResult, EditAccepted);
    EXPECT_EQ(first, "abcdefghijklmno");
    EXPECT_EQ(second, "secondfieldtext");
    // The three refusals in the second field are one beep, as no input is left behind them.
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(host.ScriptDone());
}

// Typed by hand, one key at a time, every refusal is heard at once.
TEST_F(LineEditor, KeysTypedOneByOneBeepEachTime) {
    host.TypeExtended(plat::ScanEnd);
    host.TypeAt(1000, "x");
    host.TypeAt(2000, "y");
    host.TypeAt(3000, kEnter);
    std::string text = "hus";
    scr::EditLine(kCol, kRow, 3, text);
    EXPECT_EQ(text, "hus");
    // starts[0] and starts[1] are read below, so a wrong count has to stop the test here.
    ASSERT_EQ(Beeps(), 2);
    std::vector<std::uint64_t> starts;
    for (const plat::ToneEvent& e : host.Tones())
        if (e.hz == 100) starts.push_back(e.atMs);
    // The subtraction is unsigned: a beep before its key would wrap round to a huge number and
    // fail as well.
    EXPECT_LT(starts[0] - 1000, 50u);
    EXPECT_LT(starts[1] - 2000, 50u);
}

TEST_F(LineEditor, InsertModeDoesNotCarryOverToTheNextCall) {
    std::string text = "hus";
    Edit(text, 0, 15, kHome + kIns + "x" + kEnter);
    ASSERT_EQ(text, "xhus");
    // If insert mode were still on, y would push the x along and give "yxhus". Overwriting gives
    // "yhus".
    Edit(text, 0, 15, kHome + "y" + kEnter);
    EXPECT_EQ(text, "yhus");
}

TEST_F(LineEditor, FieldInsideATextWindowUsesScreenCoordinates) {
    // Counted from this window's corner, column 10 and row 5 would be column 14 and row 7 of the
    // screen.
    plat::Window(5, 3, 60, 20);
    std::string text = "ok";
    Edit(text, 0, 15, kEnd + "!" + kEnter);
    plat::Window(1, 1, 80, 25);
    EXPECT_EQ(text, "ok!");
    EXPECT_EQ(zt::ScreenText(kCol, kRow, kCol + 2), "ok!");
}

// The save window's name field, as a pupil meets it: F4, a stray Ctrl-U, then
// the new name replaces the old one instead of being added to it.
class LineEditorInAWindow : public zt::StartedProgram {};

TEST_F(LineEditorInAWindow, ADroppedControlKeyLeavesTheNextKeyFirst) {
    core::Settings.WordFileName = "DEMOFIL";
    // All the keys are queued before the call, so SaveMenu itself reads the F4 and hands the rest
    // on.
    host.Type(Ext(plat::ScanF4) + "\x15ONE\r\x1b");
    files::SaveMenu();
    EXPECT_EQ(core::Settings.WordFileName, "ONE");
}

// The rule behind the numeric field. Blanks may stand in front but not behind, one sign is
// allowed, and a decimal value must fit in 32 signed bits, from -2147483648 to 2147483647. After $
// the limit is eight hexadecimal digits, so $FFFFFFFF passes although the same value in decimal
// would not. Leading zeros do no harm, and a sign or a $ without digits is no number.
TEST(NumberText, WholeNumbers) {
    struct {
        const char* text;
        bool number;
    } const cases[] = {
        {"12", true},          {"-7", true},          {"+7", true},          {"$1F", true},
        {"$1f", true},         {"-$ff", true},        {"$FFFFFFFF", true},   {"   42", true},
        {"2147483647", true},  {"-2147483648", true}, {"0000000000012", true},
        {"", false},           {"   ", false},       {"12a", false},        {"12 ", false},
        {"1 2", false},        {"-", false},          {"+", false},          {"$", false},
        {"$123456789", false}, {"$1G", false},        {"2147483648", false}, {"-2147483649", false},
        {"99999999999999999999", false},              {"--1", false},        {"1$", false},
    };
    for (const auto& c : cases) EXPECT_EQ(scr::IsWholeNumber(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
