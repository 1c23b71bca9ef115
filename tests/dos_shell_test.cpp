/*
 * Checks the command that leaves the program for a command interpreter and comes back. No real
 * program runs: the test host calls onRunProgram instead, and the callback records the screen and
 * cursor at that moment and returns an outcome chosen by the test. When DosShell returns, the
 * tests look at what it left behind: hidden cursor, welcome message, redraw flag, words and
 * settings. The interpreter's path comes from COMSPEC and SHELL, which EnvVar sets in the host for
 * one scope.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "extras/commands.h"
#include "app/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "extras/dos_shell.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/shell.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

// Sets or removes a variable of the test backend's environment for one scope
// and puts it back after; the process's own environment is not touched.
class EnvVar {
public:
    // The old value is read before the new one is set. Members are initialised in declaration
    // order, so host_ has to stay declared before old_, which is read through it.
    EnvVar(const char* name, const char* value)
        : host_(static_cast<plat::TestHost&>(plat::CurrentHost())), name_(name), old_(host_.Environment(name)) {
        // A null value removes the variable, while "" sets it to an empty string. The null test
        // comes first because a std::string cannot be made from a null pointer.
        host_.SetEnvironment(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
    }
    // A variable that was not set before is removed again, as old_ is then empty.
    ~EnvVar() { host_.SetEnvironment(name_, old_); }
    // A copy would put the old value back a second time, possibly after someone else had changed
    // it.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    plat::TestHost& host_;
    const char* name_;
    std::optional<std::string> old_;
};

// Catches the screen as the interpreter would find it, since DosShell changes the cursor again
// before it returns.
class Shell : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
        // Starts from a hidden cursor and a screen full of 'z', so a visible cursor and blank rows
        // in the callback must come from DosShell.
        scr::HideCursor();
        scr::FillRect(1, 1, 80, 25, scr::MakeAttr(3, 1), 'z');
        host.onRunProgram = [this](const std::string& path) {
            ++runs;
            ranPath = path;
            row1 = zt::ScreenRow(1);
            // Attributes are appended, so a test that reads them by column relies on a single run.
            for (int c = 1; c <= 80; ++c) attrs1.push_back(zt::AttrAt(c, 1));
            row2 = zt::ScreenRow(2);
            cursorVisible = plat::CursorVisible();
            cursorColumn = plat::CursorColumn();
            cursorRow = plat::CursorRow();
            return result;
        };
    }

    int runs = 0;
    // Unless a test changes it, the program starts, ends with status 0 and gives no reason text.
    plat::ProgramRun result{true, 0, {}};
    std::string ranPath, row1, row2;
    std::vector<std::uint8_t> attrs1;
    bool cursorVisible = false;
    int cursorColumn = 0, cursorRow = 0;
};

const std::string kLine = "Have a nice DOS!       Skriv exit for å komme tilbake til ZEPO!";

TEST_F(Shell, TheInterpreterStartsOnTheGreetingLineAndTheMenuIsToldToRedraw) {
    EnvVar comspec("COMSPEC", "/usr/bin/zepo-shell");
    extras::DosShell();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(ranPath, "/usr/bin/zepo-shell");
    // The greeting has 63 cells, so 17 blanks fill the row.
    EXPECT_EQ(row1, kLine + std::string(17, ' '));
    EXPECT_EQ(row2, std::string(80, ' '));  // the rest of the screen is cleared
    for (int c = 1; c <= 63; ++c) {
        // "Skriv " starts in column 24, which puts "exit" in columns 30-33. That word has its own
        // colour.
        const bool exitWord = c >= 30 && c <= 33;
        EXPECT_EQ(attrs1[static_cast<std::size_t>(c - 1)], exitWord ? 10 : 13) << c;
    }
    EXPECT_TRUE(cursorVisible);
    // The interpreter goes on right behind the 63 cells of the greeting.
    EXPECT_EQ(cursorColumn, 64);
    EXPECT_EQ(cursorRow, 1);

    EXPECT_FALSE(plat::CursorVisible());
    EXPECT_TRUE(core::MainScreenDirty);
    EXPECT_EQ(cp865::ToUtf8(core::MessageText), "Velkommen tilbake frå DOS!");
}

TEST_F(Shell, TheInterpreterIsComspecThenShellThenBinSh) {
    // An empty value counts as not set: "" in COMSPEC falls through to SHELL, and "" there falls
    // through to /bin/sh.
    struct {
        const char *comspec, *shell, *expected;
    } const cases[] = {
        {"/opt/cmd", "/bin/bash", "/opt/cmd"},
        {"", "/bin/bash", "/bin/bash"},
        {nullptr, "/bin/zsh", "/bin/zsh"},
        {nullptr, "", "/bin/sh"},
        {nullptr, nullptr, "/bin/sh"},
        // A value is one program path, never a command line for a shell.
        {"/bin/sh -c 'touch x'", nullptr, "/bin/sh -c 'touch x'"},
    };
    for (const auto& k : cases) {
        EnvVar comspec("COMSPEC", k.comspec);
        EnvVar shell("SHELL", k.shell);
        EXPECT_EQ(extras::CommandInterpreter(), k.expected);
        // The counter lives in the fixture and would otherwise add up over the cases.
        runs = 0;
        extras::DosShell();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(ranPath, k.expected);
    }
}

// Nothing the interpreter does, or fails to do, changes the way back.
TEST_F(Shell, AFailingOrMissingInterpreterReturnsTheSameWay) {
    const plat::ProgramRun outcomes[] = {{false, -1, "finst ikkje"}, {true, 1, {}}, {true, 127, {}}, {true, 130, {}}};
    for (const plat::ProgramRun& run : outcomes) {
        // Used only to label failures, with -1 for a program that did not start.
        const int status = run.started ? run.exitStatus : -1;
        result = run;
        // Both values are spoiled before each run, so the checks cannot pass on what the previous
        // run left.
        core::MainScreenDirty = false;
        core::SetMessage("x");
        extras::DosShell();
        EXPECT_TRUE(core::MainScreenDirty) << status;
        EXPECT_EQ(cp865::ToUtf8(core::MessageText), "Velkommen tilbake frå DOS!") << status;
        EXPECT_FALSE(plat::CursorVisible()) << status;
    }
}

// Records the presented screens instead of replacing the callback in SetUp, because the pop-up is
// gone again when DosShell returns.
class ShellThatCannotStart : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        recorder.Start();
        scr::InitScreen();
        scr::HideCursor();
    }
    // The row of the pop-up's text wherever it was shown.
    std::vector<std::string> PopupRows(const std::string& text) const {
        std::vector<std::string> found;
        for (const zt::Shot& screen : recorder.presents) {
            // Row 12 holds the pop-up's text. The same pop-up can be found more than once, as a
            // screen may be presented repeatedly.
            const std::string row = screen.Text(1, 12, 80);
            if (row.find(text) != std::string::npos) found.push_back(row);
        }
        return found;
    }
};

// A program that does not start is explained in a pop-up over the greeting,
// which goes before the way back; one that ran shows none.
TEST_F(ShellThatCannotStart, SaysWhyInAPopupBeforeTheWayBack) {
    EnvVar comspec("COMSPEC", "nosuchshell");
    // The reason is in code-page form, as the pop-up writes it to the screen.
    host.onRunProgram = [](const std::string&) { return plat::ProgramRun{false, -1, "finst ikkje"_cp.str()}; };
    extras::DosShell();
    const auto rows = PopupRows("Kan ikkje starte nosuchshell: finst ikkje");
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(zt::ScreenRow(1).find("Have a nice DOS!"), std::string::npos) << "the greeting stays under it";
    EXPECT_EQ(zt::ScreenRow(12), std::string(80, ' ')) << "the pop-up is gone before the return";
    EXPECT_EQ(cp865::ToUtf8(core::MessageText), "Velkommen tilbake frå DOS!");
    EXPECT_TRUE(core::MainScreenDirty);

    recorder.Clear();
    // Whether the pop-up appears depends on started and not on the exit status, so 127 from a
    // program that ran shows none.
    host.onRunProgram = [](const std::string&) { return plat::ProgramRun{true, 127, {}}; };
    extras::DosShell();
    EXPECT_TRUE(PopupRows("Kan ikkje starte").empty()) << "a program that ran, however it ended, gets no pop-up";
}

// The reasons the platform gives, in the program's words where they are
// common, and the system's otherwise: never empty.
TEST(StartFailureText, CommonReasonsInNynorskTheRestFromTheSystem) {
    // The first three errors have their own texts; ELOOP stands for the rest and gives the
    // system's English message.
    struct {
        int error;
        const char* text;
    } const cases[] = {
        {ENOENT, "finst ikkje"},
        {EACCES, "du har ikkje lov til å køyre det"},
        {ENOEXEC, "er ikkje eit program"},
        {ELOOP, "Too many levels of symbolic links"},
    };
    for (const auto& k : cases) EXPECT_EQ(cp865::ToUtf8(plat::StartFailureText(k.error)), k.text) << k.error;
    const std::string why = "finst ikkje"_cp.str();
    // The program path goes in as UTF-8 and the reason in the code page. The result is in the code
    // page, so it is converted before comparing.
    auto message = [&why](const std::string& program) {
        return cp865::ToUtf8(extras::StartFailureMessage(program, why));
    };
    EXPECT_EQ(message("bash"), "Kan ikkje starte bash: finst ikkje");
    EXPECT_EQ(message("/home/bjørn/skal"), "Kan ikkje starte /home/bjørn/skal: finst ikkje");
    // With "/skal" the path is 71 characters, and the message would take 17 + 71 + 13 = 101 of the
    // 80 columns. In that case just the last part of the path is named.
    const std::string deep = "/home/elev/ein/svært/lang/sti/til/mappa/med/programmet/i/seg/sjølv";
    EXPECT_EQ(message(deep + "/skal"), "Kan ikkje starte skal: finst ikkje");
}

TEST_F(Shell, WordsAndSettingsAreUntouched) {
    // Covers both an empty list and one with words in it.
    for (int words : {0, 2}) {
        lst::InitList(lst::WordList, lst::kWordNodeSize);
        for (int i = 0; i < words; ++i) {
            lst::AppendNode(lst::WordList);
            lst::SetWord(lst::CurrentPair()->norwegian, "hus" + std::to_string(i));
            lst::SetWord(lst::CurrentPair()->foreign, "house" + std::to_string(i));
        }
        core::WordCount = static_cast<std::uint16_t>(words);
        core::SetLanguage("Tysk");
        core::Settings.DrillOrder = false;
        // A copy of the whole record, so changes DosShell might make to the global do not reach
        // it.
        const core::SettingsRecord before = core::Settings;
        extras::DosShell();
        EXPECT_EQ(core::WordCount, words);
        EXPECT_EQ(core::Settings.ForeignLanguage, before.ForeignLanguage);
        EXPECT_EQ(core::Settings.Comment, before.Comment);
        EXPECT_EQ(core::Settings.DrillOrder, before.DrillOrder);
        EXPECT_EQ(core::Settings.WordFileName, before.WordFileName);
        int held = 0;
        // On an empty list the status is not ListDone, so the loop is skipped and held stays 0.
        lst::FirstNode(lst::WordList);
        while (lst::ListStatus == lst::ListDone) {
            EXPECT_EQ(lst::WordText(lst::CurrentPair()->foreign), "house" + std::to_string(held));
            ++held;
            lst::NextNode(lst::WordList);
        }
        EXPECT_EQ(held, words);
        // Frees the words before the next pass sets up the same global list again.
        lst::ClearList(lst::WordList);
    }
}

}  // namespace
