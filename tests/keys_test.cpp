/*
 * Runs the keyboard readers and the file lookup against a scripted keyboard and a fresh work
 * directory. Tests queue bytes on host, at once with Type or for a set clock time with TypeAt,
 * then call a reader and compare the character, the extended code and what is left waiting. An
 * extended key is two bytes, a zero and its scan code, so much here turns on how many bytes a
 * reader takes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/files.h"
#include "platform/keyboard.h"
#include "screen/keys.h"
#include "support/fresh_program.h"

namespace {

using namespace scr;

using Keys = zt::FreshProgram;

TEST_F(Keys, FileExistsFindsFilesOnlyAndInAnyCase) {
    std::filesystem::create_directory("SUB");
    std::filesystem::create_directory("Mappe.ZPS");
    // SUB has to exist already: std::ofstream makes no directories, and a failed open here would
    // go unnoticed.
    for (const char* name : {"DEMOFIL.ZPS", ".skjult", "SUB/inne.txt"}) std::ofstream(name) << "x";
    struct {
        const char* name;
        bool found;
    } const cases[] = {
        {"DEMOFIL.ZPS", true},  {"demofil.zps", true}, {"DemoFil.Zps", true},
        {".skjult", true},      {"SUB/inne.txt", true}, {"SUB/INNE.TXT", true},
        {"Mappe.ZPS", false},   {"SUB", false},         {"DEMOFIL", false},
        {"DEMOFIL.ZP?", false}, {"*.ZPS", false},       {"", false},
        {"inne.txt", false},
    };
    for (const auto& k : cases) EXPECT_EQ(plat::FileExists(k.name), k.found) << k.name;
}

TEST_F(Keys, ReadersSplitExtendedKeysAndUpperCaseOnlyAToZ) {
    struct {
        std::string typed;
        bool upper;
        std::uint8_t ch, ext;
    } const cases[] = {
        {"a", false, 'a', 0},
        {"a", true, 'A', 0},
        {"z", true, 'Z', 0},
        {"Q", true, 'Q', 0},
        {"{", true, '{', 0},
        {"\x91", true, 0x91, 0},  // æ stays æ
        {"\x9b", true, 0x9b, 0},  // ø
        {"\x86", true, 0x86, 0},  // å
        {std::string("\0;", 2), false, 0, 59},
        {std::string("\0H", 2), true, 0, 72},  // the scan code is no letter
        {"\r", true, 13, 0},
    };
    for (const auto& k : cases) {
        host.Type(k.typed);
        // No row expects 99, so a reader that leaves one of the two unset fails.
        std::uint8_t ch = 99, ext = 99;
        if (k.upper) {
            ReadKeyUpper(ch, ext);
        } else {
            ReadKeyCode(ch, ext);
        }
        EXPECT_EQ(ch, k.ch) << k.typed;
        EXPECT_EQ(ext, k.ext) << k.typed;
        EXPECT_EQ(plat::QueuedKeys(), 0);
    }
}

TEST_F(Keys, WaitKeyTakesOneByteSoAScanCodeStaysWaiting) {
    host.TypeExtended(plat::ScanF1);
    WaitKey();
    std::uint8_t ch = 0, ext = 99;
    // F1 was queued as 0 and 59. WaitKey took the 0, so 59 is read here as the plain character
    // ';'.
    ReadKeyUpper(ch, ext);
    EXPECT_EQ(ch, ';');
    EXPECT_EQ(ext, 0);
}

TEST_F(Keys, FlushKeysDropsOnlyWhatIsAlreadyWaiting) {
    host.Type("abc");
    host.TypeAt(500, "d");
    FlushKeys();
    EXPECT_EQ(plat::QueuedKeys(), 0);
    EXPECT_EQ(host.ElapsedMs(), 0u);  // it does not wait for keys to come
    std::uint8_t ch = 0, ext = 0;
    ReadKeyCode(ch, ext);
    EXPECT_EQ(ch, 'd');
}

// Keys that are no answer are read past: in \0H\0Pn the zeros, H and P go by and n answers.
TEST_F(Keys, AskYesNoWaitsForJOrNOrEsc) {
    struct {
        std::string typed;
        bool yes;
        int left;  // bytes still waiting afterwards
    } const cases[] = {
        {"j", true, 0},
        {"J", true, 0},
        {"n", false, 0},
        {"N", false, 0},
        {"\x1b", false, 0},
        {"\rx1 \x91jn", true, 1},
        {std::string("\0H\0Pn", 5), false, 0},
        {std::string("\0J", 2), true, 0},  // scan code 74 reads as J
        {std::string("\0N", 2), false, 0},  // 78 as N
    };
    for (const auto& k : cases) {
        // What is typed before the question is dropped.
        host.Type("j");
        ASSERT_TRUE(plat::KeyWaiting());
        // The answer comes 100 ms later, or AskYesNo would drop it together with the j.
        host.TypeAt(host.ElapsedMs() + 100, k.typed);
        EXPECT_EQ(AskYesNo(), k.yes) << k.typed;
        // An unfinished script counts as one byte. In the row with jn at its end, j answers and n
        // is left, which gives 1.
        EXPECT_EQ(plat::QueuedKeys() + (host.ScriptDone() ? 0 : 1), k.left) << k.typed;
        FlushKeys();
    }
}

TEST_F(Keys, ReadKeyIdleDropsTypedAheadKeys) {
    host.Type("xy");
    host.TypeAt(300, "q");
    std::uint8_t ch = 0, ext = 0;
    ReadKeyIdle(ch, ext);
    EXPECT_EQ(ch, 'Q');
    EXPECT_EQ(ext, 0);
    // Times are absolute: 600 is after the q at 300, so this key comes while the second call
    // waits.
    host.TypeAt(600, std::string("\0P", 2));
    ReadKeyIdle(ch, ext);
    EXPECT_EQ(ch, 0);
    EXPECT_EQ(ext, plat::ScanDown);
}

}  // namespace
