// Which commands leave the word list with changes no word file has, and which
// bring it back in line with one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "words/commands.h"
#include "files/commands.h"
#include "app/main_menu.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "core/unsaved_words.h"
#include "files/word_files.h"
#include "screen/keys.h"
#include "support/fresh_program.h"
#include "support/key_script.h"

namespace {

using namespace zt::keys;

class UnsavedWords : public zt::StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        zt::AppendPair("hus", "house");
        zt::AppendPair("bil", "car");
    }
    // Keys typed ahead, then the answer to a question a while later (a question
    // drops the keys typed ahead of it).
    void Keys(const std::string& keys, const std::string& answer) {
        host.Type(keys);
        if (!answer.empty()) host.TypeAt(host.ElapsedMs() + 5000, answer);
    }
};

struct FlagCase {
    const char* what;
    bool before;
    std::string keys;
    std::string answer;
    void (*command)();
    bool after;
};

void Register() { words::RegisterNewWords(); }
void Edit() { words::EditWordsInMemory(); }
void Save() { files::SaveMenu(); }
void Load() { files::LoadWordFiles(); }
void RemoveAll() { app::RemoveAllWords(); }

TEST_F(UnsavedWords, CommandsSetAndClearTheFlag) {
    const std::vector<FlagCase> cases = {
        {"registering a pair", false, "sol\rsun\r\x1b", "", Register, true},
        {"registering nothing", false, "\x1b", "", Register, false},
        {"editing a word", false, "\rhytte\r\x1b", "", Edit, true},
        {"editing a word to the same text", false, "\r\r\x1b", "", Edit, false},
        {"editing cancelled with Esc", false, "\rhytte\x1b\x1b", "", Edit, false},
        {"deleting a pair", false, kDel + "\x1b", "", Edit, true},
        {"saving in ZEPO's format", true, "\r", "j", Save, false},
        {"saving refused at the question", true, "\r", "n", Save, true},
        // The text export cannot be loaded back with F3: the pairs stay unsaved.
        {"exporting as text", true, kF1 + "\r", "", Save, true},
        {"loading", true, "", "", Load, false},
        {"removing all words", true, "", "j", RemoveAll, false},
        {"removing all words answered N", true, "", "n", RemoveAll, true},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A list on disk to load, and two pairs in memory.
        core::Settings.WordFileName = "DEMOFIL";
        ASSERT_TRUE(files::StoreWordFiles("DEMOFIL"));
        if (core::WordCount == 0) {
            zt::AppendPair("hus", "house");
            zt::AppendPair("bil", "car");
        }
        core::UnsavedWords = c.before;
        Keys(c.keys, c.answer);
        c.command();
        EXPECT_TRUE(host.ScriptDone());
        EXPECT_EQ(core::UnsavedWords, c.after);
    }
}

// A load that fails leaves an empty list: nothing is left to save.
TEST_F(UnsavedWords, AFailedLoadLeavesNothingUnsaved) {
    std::ofstream("DEMOFIL.ZPS", std::ios::binary) << "kort";
    core::Settings.WordFileName = "DEMOFIL";
    core::UnsavedWords = true;
    files::LoadWordFiles();
    EXPECT_EQ(core::WordCount, 0);
    EXPECT_FALSE(core::UnsavedWords);
}

}  // namespace
