// Each window answers to one table of keys. Every key of the table is
// accepted by the window's read and acts: pressed in a state where it has
// room to act, it leaves the window, the settings or the words otherwise than
// leaving at once does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "core/command_key.h"
#include "core/settings.h"
#include "extras/commands.h"
#include "extras/setup_menu.h"
#include "lists/word_list.h"
#include "platform/keyboard.h"
#include "practice/commands.h"
#include "practice/drill.h"
#include "practice/test_options.h"
#include "platform/text_buffer.h"
#include "words/commands.h"
#include "words/edit_words.h"
#include "support/fresh_program.h"
#include "support/key_script.h"
#include "support/menu_pupil.h"

namespace {

using namespace zt::keys;

std::string Typed(scr::KeyCode key) { return key.ch != 0 ? Char(key.ch) : Ext(key.ext); }

bool IsEsc(scr::KeyCode key) { return core::SameKey(key, core::CharKey(plat::kEsc)); }

std::string KeyName(scr::KeyCode key) {
    if (key.ch == plat::kEnter) return "Enter";
    if (key.ch == plat::kEsc) return "Esc";
    if (key.ch != 0) return "Char" + std::to_string(key.ch);
    return "Scan" + std::to_string(key.ext);
}

// What a key may change: the screen, the words and the settings.
struct Outcome {
    std::vector<std::uint8_t> cells;
    std::vector<std::string> words;
    std::vector<std::string> settings;
    bool operator==(const Outcome&) const = default;
};

Outcome Now() {
    Outcome o;
    o.cells.assign(plat::TextBuffer(), plat::TextBuffer() + plat::kScreenBytes);
    for (lst::Node* n = lst::WordList.first; n != nullptr; n = n->next) {
        const auto* pair = reinterpret_cast<const lst::WordPair*>(n->Payload());
        o.words.push_back(lst::WordText(pair->norwegian) + "/" + lst::WordText(pair->foreign));
    }
    const core::SettingsRecord& s = core::Settings;
    o.settings = {s.ForeignLanguage, s.Comment, std::to_string(s.ScreenBlanking), std::to_string(s.DrillBackground),
                  std::to_string(s.DrillOrder), std::to_string(s.EntryOrder)};
    return o;
}

// A key that opens the line editor needs something typed there to act.
std::string FollowUp(bool opensEditor) { return opensEditor ? std::string("x\r") : std::string(); }

// The keys of a script one by one: an extended key is its two bytes.
std::vector<std::string> SplitKeys(const std::string& keys) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < keys.size(); i += keys[i] == '\0' ? 2 : 1) out.push_back(keys.substr(i, keys[i] == '\0' ? 2 : 1));
    return out;
}

template <class Window>
std::string ParamName(const ::testing::TestParamInfo<std::size_t>& info) {
    return KeyName(Window::Keys()[info.param].key);
}

// The edit window over 20 pairs with the bar on the fourth: every move has room.
class EditWindowKey : public zt::StartedProgram, public ::testing::WithParamInterface<std::size_t> {
public:
    static std::span<const core::KeyAction> Keys() { return words::EditWindowKeys(); }

protected:
    Outcome Run(const std::string& keys) {
        lst::ClearList(lst::WordList);
        lst::InitList(lst::WordList, lst::kWordNodeSize);
        core::WordCount = 0;
        for (int i = 1; i <= 20; ++i) zt::AppendPair("n" + std::to_string(i), "f" + std::to_string(i));
        host.Type(kDown + kDown + kDown + keys);
        words::EditWordsInMemory();
        EXPECT_TRUE(host.ScriptDone());
        EXPECT_EQ(host.Starved(), 0);
        return Now();
    }
};

TEST_P(EditWindowKey, IsAcceptedAndActs) {
    const scr::KeyCode key = Keys()[GetParam()].key;
    const Outcome left = Run(kEsc);  // Esc leaves: the script is done
    if (IsEsc(key)) return;
    EXPECT_NE(Run(Typed(key) + FollowUp(key.ch == plat::kEnter) + kEsc), left);
}

INSTANTIATE_TEST_SUITE_P(Table, EditWindowKey, ::testing::Range<std::size_t>(0, words::EditWindowKeys().size()),
                         ParamName<EditWindowKey>);

class SetupWindowKey : public zt::FreshProgram, public ::testing::WithParamInterface<std::size_t> {
public:
    static std::span<const core::KeyAction> Keys() { return extras::SetupWindowKeys(); }

protected:
    void SetUp() override {
        FreshProgram::SetUp();
        scr::InitScreen();
    }
    Outcome Run(const std::string& keys) {
        core::ResetSettingsState();
        // One key at a time: with blanking switched on, keys typed ahead are dropped.
        std::uint64_t at = host.ElapsedMs();
        for (const std::string& k : SplitKeys(keys)) host.TypeAt(at += 10, k);
        extras::SetupMenu();
        EXPECT_TRUE(host.ScriptDone());
        EXPECT_EQ(host.Starved(), 0);
        return Now();
    }
};

TEST_P(SetupWindowKey, IsAcceptedAndActs) {
    const scr::KeyCode key = Keys()[GetParam()].key;
    const Outcome left = Run(kEsc);
    if (IsEsc(key)) return;
    bool text = false;
    for (const extras::SetupSetting& s : extras::kSetupSettings) text = text || (s.scan == key.ext && s.text != nullptr);
    EXPECT_NE(Run(Typed(key) + FollowUp(text) + kEsc), left);
}

INSTANTIATE_TEST_SUITE_P(Table, SetupWindowKey, ::testing::Range<std::size_t>(0, extras::SetupWindowKeys().size()),
                         ParamName<SetupWindowKey>);

// The main menu with three words on its third item: the key is pressed, and
// what the pupil is shown at the next key read must differ from the menu
// before it.
class MainMenuKey : public zt::StartedProgram, public ::testing::WithParamInterface<std::size_t> {
public:
    static std::span<const core::KeyAction> Keys() { return app::MainMenuKeys(); }
};

TEST_P(MainMenuKey, IsAcceptedAndActs) {
    const scr::KeyCode key = Keys()[GetParam()].key;
    for (int i = 1; i <= 3; ++i) zt::AppendPair("n" + std::to_string(i), "f" + std::to_string(i));
    zt::RunMenuAsPupil(host, recorder, {kDown, kDown, Typed(key)});
    // reads[2] is the menu waiting for the key, reads[3] the next wait: in a
    // window the key opened, a question it asked, or the menu with its report.
    ASSERT_GE(recorder.reads.size(), 4u);
    EXPECT_FALSE(recorder.reads[3] == recorder.reads[2]);
}

INSTANTIATE_TEST_SUITE_P(Table, MainMenuKey, ::testing::Range<std::size_t>(0, app::MainMenuKeys().size()),
                         ParamName<MainMenuKey>);

// A window over three pairs, run with keys typed a second apart, the last one
// the key looked at; then Esc at each later wait until it returns.
class KeysInWindow : public zt::StartedProgram {
protected:
    void ExpectActs(void (*window)(), const std::vector<std::string>& before, scr::KeyCode key) {
        for (int i = 1; i <= 3; ++i) zt::AppendPair("n" + std::to_string(i), "f" + std::to_string(i));
        recorder.Start();
        std::uint64_t at = host.ElapsedMs();
        for (const std::string& k : before) host.TypeAt(at += 1000, k);
        host.TypeAt(at += 1000, Typed(key));
        host.ExpectWaitsAfterScript();
        int escapes = 0;
        recorder.onRead = [&](std::size_t) {
            if (!host.ScriptDone()) return;
            // A window that never returns would read Esc for ever.
            if (++escapes > 10) FAIL() << "the window did not return";
            plat::PushKey(plat::kEsc);
        };
        window();
        recorder.onRead = nullptr;
        // reads[n] is the window waiting for the key, reads[n + 1] what the key
        // made of it (a changed window or another one); Esc leaves at once.
        const std::size_t n = before.size();
        ASSERT_GT(recorder.reads.size(), n);
        if (IsEsc(key)) {
            EXPECT_EQ(recorder.reads.size(), n + 1);
        } else {
            ASSERT_GT(recorder.reads.size(), n + 1);
            EXPECT_FALSE(recorder.reads[n + 1] == recorder.reads[n]);
        }
    }
};

// The drill opens on the first pair: Up acts from the second.
class DrillKey : public KeysInWindow, public ::testing::WithParamInterface<std::size_t> {
public:
    static std::span<const core::KeyAction> Keys() { return practice::DrillKeys(); }
};

TEST_P(DrillKey, IsAcceptedAndActs) { ExpectActs(practice::RunDrill, {kDown}, Keys()[GetParam()].key); }

INSTANTIATE_TEST_SUITE_P(Table, DrillKey, ::testing::Range<std::size_t>(0, practice::DrillKeys().size()),
                         ParamName<DrillKey>);

class TestOptionsKey : public KeysInWindow, public ::testing::WithParamInterface<std::size_t> {
public:
    static std::span<const practice::OptionKey> Keys() { return practice::TestOptionKeys(); }
};

TEST_P(TestOptionsKey, IsAcceptedAndActs) { ExpectActs(practice::RunTestOptions, {}, Keys()[GetParam()].key); }

INSTANTIATE_TEST_SUITE_P(Table, TestOptionsKey, ::testing::Range<std::size_t>(0, practice::TestOptionKeys().size()),
                         ParamName<TestOptionsKey>);

}  // namespace
