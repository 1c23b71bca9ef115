#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/commands.h"
#include "core/main_menu.h"
#include "core/settings.h"
#include "extras/dos_shell.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

// Sets or removes an environment variable for one test and puts it back after.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class Shell : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
        scr::HideCursor();
        scr::FillRect(1, 1, 80, 25, scr::MakeAttr(3, 1), 'z');
        host.onRunProgram = [this](const std::string& path) {
            ++runs;
            ranPath = path;
            row1 = zt::ScreenRow(1);
            for (int c = 1; c <= 80; ++c) attrs1.push_back(zt::AttrAt(c, 1));
            row2 = zt::ScreenRow(2);
            cursorVisible = plat::CursorVisible();
            cursorColumn = plat::CursorColumn();
            cursorRow = plat::CursorRow();
            return result;
        };
    }

    int runs = 0;
    int result = 0;
    std::string ranPath, row1, row2;
    std::vector<std::uint8_t> attrs1;
    bool cursorVisible = false;
    int cursorColumn = 0, cursorRow = 0;
};

const std::string kLine = "Have a nice DOS!       Skriv EXIT for å komme tilbake til ZEPO!";

TEST_F(Shell, TheInterpreterStartsOnTheGreetingLineAndTheMenuIsToldToRedraw) {
    EnvVar comspec("COMSPEC", "/usr/bin/zepo-shell");
    extras::DosShell();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(ranPath, "/usr/bin/zepo-shell");
    EXPECT_EQ(row1, kLine + std::string(17, ' '));
    EXPECT_EQ(row2, std::string(80, ' '));  // the rest of the screen is cleared
    for (int c = 1; c <= 63; ++c) {
        const bool exitWord = c >= 30 && c <= 33;
        EXPECT_EQ(attrs1[static_cast<std::size_t>(c - 1)], exitWord ? 10 : 13) << c;
    }
    EXPECT_TRUE(cursorVisible);
    EXPECT_EQ(cursorColumn, 64);
    EXPECT_EQ(cursorRow, 1);

    EXPECT_FALSE(plat::CursorVisible());
    EXPECT_TRUE(core::MainScreenDirty);
    EXPECT_EQ(cp865::ToUtf8(core::MessageText), "Velkommen tilbake frå DOS!");
}

TEST_F(Shell, TheInterpreterIsComspecThenShellThenBinSh) {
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
        runs = 0;
        extras::DosShell();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(ranPath, k.expected);
    }
}

// Nothing the interpreter does, or fails to do, changes the way back.
TEST_F(Shell, AFailingOrMissingInterpreterReturnsTheSameWay) {
    for (int status : {-1, 1, 127}) {
        result = status;
        core::MainScreenDirty = false;
        core::SetMessage("x");
        extras::DosShell();
        EXPECT_TRUE(core::MainScreenDirty) << status;
        EXPECT_EQ(cp865::ToUtf8(core::MessageText), "Velkommen tilbake frå DOS!") << status;
        EXPECT_FALSE(plat::CursorVisible()) << status;
    }
}

TEST_F(Shell, WordsAndSettingsAreUntouched) {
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
        const core::SettingsRecord before = core::Settings;
        extras::DosShell();
        EXPECT_EQ(core::WordCount, words);
        EXPECT_EQ(core::Settings.ForeignLanguage, before.ForeignLanguage);
        EXPECT_EQ(core::Settings.Comment, before.Comment);
        EXPECT_EQ(core::Settings.DrillOrder, before.DrillOrder);
        EXPECT_EQ(core::Settings.WordFileName, before.WordFileName);
        int held = 0;
        lst::FirstNode(lst::WordList);
        while (lst::ListStatus == lst::ListDone) {
            EXPECT_EQ(lst::WordText(lst::CurrentPair()->foreign), "house" + std::to_string(held));
            ++held;
            lst::NextNode(lst::WordList);
        }
        EXPECT_EQ(held, words);
        lst::ClearList(lst::WordList);
    }
}

}  // namespace
