/*
 * Drives the main screen through the core calls and reads the result back from the text screen as
 * characters and colour attributes. The setters store a language, comment or message, and the
 * refresh and show calls then paint them, so the tests set first, paint second and look last.
 * Several tests paint a short value over a long one, because leftovers show up only on a screen
 * that is not redrawn in between. Time is measured on the host's virtual clock, which makes the
 * flash exact to the millisecond.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"
#include "support/fresh_program.h"

namespace {

class MainScreen : public zt::StartedProgram {
protected:
    // Virtual milliseconds one call takes: the flash waits 100 ms.
    template <typename F>
    std::uint64_t MsTaken(F f) {
        const std::uint64_t before = host.ElapsedMs();
        f();
        return host.ElapsedMs() - before;
    }
};

TEST_F(MainScreen, StartupFillsTheStatusPanel) {
    EXPECT_EQ(zt::ScreenText(21, 14, 24), "1.3e");
    EXPECT_EQ(zt::AttrAt(21, 14), 5);
    EXPECT_EQ(zt::ScreenText(20, 15, 23), "   0");
    EXPECT_EQ(zt::ScreenText(10, 16, 25), "Engelsk         ");
    EXPECT_EQ(zt::ScreenText(12, 20, 42), "ZEPO - Gloseprogrammet for DEG!");
    EXPECT_EQ(zt::AttrAt(12, 20), 5);
    EXPECT_EQ(zt::AttrAt(3, 20), 3);  // no flash left behind
    EXPECT_EQ(zt::ScreenRow(1), std::string(80, ' '));
    EXPECT_EQ(zt::ScreenRow(25), std::string(80, ' '));
    EXPECT_FALSE(plat::CursorVisible());
    // The saved main screen is the image before any field was filled.
    ASSERT_NE(core::MainScreenSave.Cells, nullptr);
    EXPECT_EQ(core::MainScreenSave.Size, plat::kScreenBytes);
    // On the live screen this cell holds the "1" of "1.3e", so a blank in the copy shows that it
    // was taken earlier.
    EXPECT_EQ(core::MainScreenSave.Cells[plat::CellOffset(21, 14)], ' ');
}

TEST_F(MainScreen, WordCountIsRightAlignedAndWidensToTheRight) {
    struct {
        std::uint16_t count;
        const char* shown;  // columns 20-24
    } const cases[] = {{0, "   0 "}, {4, "   4 "}, {1234, "1234 "}, {65535, "65535"},
                       {500, " 500 "}};  // after a five-digit count, without a redraw
    // The order of the cases matters. The count is right-aligned in columns 20-23 and a fifth
    // digit runs into column 24, so 500 after 65535 passes only if the old "5" in column 24 is
    // blanked.
    for (const auto& k : cases) {
        core::WordCount = k.count;
        core::RefreshStatusPanel();
        EXPECT_EQ(zt::ScreenText(20, 15, 24), k.shown) << k.count;
    }
    // The count was set by hand with no pairs behind it, so it goes back to 0 before the fixture
    // tears down.
    core::WordCount = 0;
}

TEST_F(MainScreen, LanguageAndCommentLeaveNothingOfLongerOldValues) {
    core::SetLanguage("Fransk-Engelskx");  // 15 characters
    // 37 characters fill columns 14-50 exactly, the longest comment the field takes.
    core::SetComment(std::string(37, 'k'));
    core::RefreshStatusPanel();
    EXPECT_EQ(zt::ScreenText(10, 16, 24), "Fransk-Engelskx");
    EXPECT_EQ(zt::ScreenText(14, 17, 50), std::string(37, 'k'));
    EXPECT_EQ(zt::CharAt(51, 17), 32);   // one blank column before the box edge
    EXPECT_EQ(zt::CharAt(52, 17), 179);  // and the edge itself untouched

    core::SetLanguage("Tysk");
    core::SetComment("kort");
    core::RefreshStatusPanel();
    EXPECT_EQ(zt::ScreenText(10, 16, 25), "Tysk            ");
    // Column 20 lies past the four letters of "Tysk", in the blanked tail, which has its own
    // colour.
    EXPECT_EQ(zt::AttrAt(20, 16), scr::MakeAttr(15, 0));
    EXPECT_EQ(zt::ScreenText(14, 17, 50), "kort" + std::string(33, ' '));

    // A word file may hold control bytes: they show as glyphs in their field
    // and move nothing over the frames around it.
    const std::string rows15to18 = zt::ScreenRow(15) + zt::ScreenRow(18);
    const std::string language = "Ny\nlinje\b\b\b";
    const std::string comment = "Linje\r\nto\b\b\a";
    core::SetLanguage(language);
    core::SetComment(comment);
    core::RefreshStatusPanel();
    for (std::size_t i = 0; i < language.size(); ++i) {
        EXPECT_EQ(zt::CharAt(10 + static_cast<int>(i), 16), static_cast<std::uint8_t>(language[i])) << i;
    }
    for (std::size_t i = 0; i < comment.size(); ++i) {
        EXPECT_EQ(zt::CharAt(14 + static_cast<int>(i), 17), static_cast<std::uint8_t>(comment[i])) << i;
    }
    // The 12 bytes of the comment cover columns 14-25, so the other 25 columns, 26-50, must have
    // been blanked.
    EXPECT_EQ(zt::ScreenText(14 + static_cast<int>(comment.size()), 17, 50),
              std::string(37 - comment.size(), ' '));
    EXPECT_EQ(zt::ScreenRow(15) + zt::ScreenRow(18), rows15to18);
}

TEST_F(MainScreen, SettersCutToTheirFields) {
    // Each value is longer than its field: 50 is cut to 37, 20 to 15 and 60 to 39. The cut happens
    // in the setter, so the stored value already fits when it is painted.
    core::SetComment(std::string(50, 'x'));
    core::SetLanguage(std::string(20, 'y'));
    core::SetMessage(std::string(60, 'z'));
    EXPECT_EQ(core::Settings.Comment.size(), 37u);
    EXPECT_EQ(core::Settings.ForeignLanguage.size(), 15u);
    EXPECT_EQ(core::MessageText.size(), 39u);
}

// With an empty text the stored message is shown, and its first four characters decide: "ZEPO"
// means no flash. A text passed in flashes even while the stored message is the default title.
TEST_F(MainScreen, FlashRule) {
    struct {
        const char* message;
        const char* text;
        std::uint64_t ms;
    } const cases[] = {
        {"ZEPO - Gloseprogrammet for DEG!", "", 0},   // the default title alone
        {"ZEPOLINJE", "", 0},                         // any report starting with ZEPO
        {"Glosene fjerna", "", 100},                  // another report
        {"ZEPO - Gloseprogrammet for DEG!", "Er du sikker(j/n)? ", 100},  // an explicit text
        {"ZEP", "", 100},                             // shorter than four characters
    };
    for (const auto& k : cases) {
        core::SetMessage(cp865::FromUtf8(k.message));
        EXPECT_EQ(MsTaken([&] { core::ShowMessage(cp865::FromUtf8(k.text)); }), k.ms) << k.message << "|" << k.text;
        // Columns 3 and 10 are the two ends of the "Melding:" label, which must have its normal
        // colour back whether it flashed or not.
        EXPECT_EQ(zt::AttrAt(3, 20), 3);
        EXPECT_EQ(zt::AttrAt(10, 20), 3);
    }
}

TEST_F(MainScreen, MessageShowsHighlightAndLeavesCursorBehindIt) {
    // The braces mark the highlight and take no column. The 12 visible characters stand in columns
    // 12-23, which puts J in column 19 and the cursor in column 24.
    core::ShowMessage("Trykk '{J}' no"_cp);
    EXPECT_EQ(zt::ScreenText(12, 20, 51), "Trykk 'J' no" + std::string(28, ' '));
    EXPECT_EQ(zt::AttrAt(19, 20), 14);
    EXPECT_EQ(zt::AttrAt(18, 20), 5);
    EXPECT_EQ(zt::AttrAt(40, 20), scr::MakeAttr(15, 0));
    EXPECT_EQ(plat::CursorColumn(), 24);
    EXPECT_EQ(plat::CursorRow(), 20);
}

TEST_F(MainScreen, HelpLineTexts) {
    core::ShowHelp(core::MenuItem::Leave);
    EXPECT_EQ(zt::ScreenText(10, 23, 34), "Gå tilbake til DOS (C:\\>)");
    EXPECT_EQ(zt::AttrAt(10, 23), 6);
    core::ShowHelp(core::kHelpOverwrite, "");
    EXPECT_EQ(zt::ScreenText(10, 23, 40), "Trykk 'J' for å skrive over fil");
    EXPECT_EQ(zt::AttrAt(17, 23), 14);
    // This item shows the text it is given, while the blank item below ignores its argument.
    core::ShowHelp(core::kHelpGivenText, "Trykk ein tast..."_cp);
    EXPECT_EQ(zt::ScreenText(10, 23, 51), "Trykk ein tast..." + std::string(25, ' '));
    // An item with no text only blanks the line and sets the label's colour.
    scr::SetAttrRun(2, 23, 7, 0x1F);
    core::ShowHelp(core::kHelpBlank, "ignored");
    EXPECT_EQ(zt::ScreenText(10, 23, 51), std::string(42, ' '));
    EXPECT_EQ(zt::AttrAt(2, 23), 3);
    EXPECT_EQ(zt::AttrAt(8, 23), 3);
}

TEST_F(MainScreen, WriteHighlightRestoresTheTextColour) {
    plat::SetTextAttr(0x1A);
    plat::GotoXY(5, 1);
    // Only the foreground changes: background 1 from 0x1A stays, giving 0x16 for plain and 0x1E
    // for highlighted letters. The last brace is not closed, so the highlight runs to the end of
    // the text and d gets it too.
    core::WriteHighlight(6, 14, "a{b}c{d"_cp);
    EXPECT_EQ(zt::ScreenText(5, 1, 8), "abcd");
    EXPECT_EQ(zt::AttrAt(5, 1), 0x16);
    EXPECT_EQ(zt::AttrAt(6, 1), 0x1E);
    EXPECT_EQ(zt::AttrAt(7, 1), 0x16);
    EXPECT_EQ(zt::AttrAt(8, 1), 0x1E);
    EXPECT_EQ(plat::TextAttr(), 0x1A);
}

TEST_F(MainScreen, ShutdownLeavesTheCursorOnRow24AndRow25Empty) {
    // Text is left on row 25 first, so that the empty row after shutdown is the work of the
    // shutdown.
    plat::GotoXY(30, 25);
    plat::WriteString("rest");
    app::Shutdown();
    EXPECT_EQ(zt::ScreenRow(25), std::string(80, ' '));
    EXPECT_EQ(plat::CursorColumn(), 1);
    EXPECT_EQ(plat::CursorRow(), 24);
    EXPECT_TRUE(plat::CursorVisible());
    EXPECT_EQ(core::MainScreenSave.Cells, nullptr);
    EXPECT_EQ(zt::ScreenText(3, 20, 10), "Melding:");  // the main screen stays
    app::Startup();  // TearDown shuts down once more
}

}  // namespace
