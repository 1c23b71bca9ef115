/*
 * Writes small tune files into the working directory, plays them with snd::PlayTune and compares
 * the tones and elapsed time that the test host recorded on its virtual clock. Records builds the
 * file bytes, WriteFile stores them, and Recorded turns the host's log into pairs that can be
 * compared and, through Show, printed on failure. The host's log and clock run on through a test,
 * so tests that play several tunes compare against values taken before each one. The last test
 * checks the note-to-frequency function without playing anything.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "lists/node_list.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "sound/notes.h"
#include "sound/tunes.h"
#include "support/fresh_program.h"

namespace {

// (virtual ms, hz) pairs; hz 0 is the tone stopping.
using Tones = std::vector<std::pair<std::uint64_t, unsigned>>;

// Copies the host's log from index `from` on; a caller passes the log's size before a tune to get
// that tune's entries alone.
Tones Recorded(const plat::TestHost& host, std::size_t from = 0) {
    Tones tones;
    for (std::size_t i = from; i < host.Tones().size(); ++i) tones.emplace_back(host.Tones()[i].atMs, host.Tones()[i].hz);
    return tones;
}

struct Note {
    std::uint8_t note;
    std::uint16_t ms;
};

// Packs each note into three bytes: the note, then its duration with the low byte first. {6, 500}
// becomes 06 F4 01, since 500 is 0x01F4.
std::string Records(const std::vector<Note>& notes) {
    std::string bytes;
    for (const Note& n : notes) {
        bytes.push_back(static_cast<char>(n.note));
        bytes.push_back(static_cast<char>(n.ms & 0xFF));
        bytes.push_back(static_cast<char>(n.ms >> 8));
    }
    return bytes;
}

// Replaces what the file held, so a loop can reuse one name. The stream closes on return, which
// flushes the bytes before PlayTune opens the file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string Show(const Tones& tones) {
    std::string text;
    for (const auto& [ms, hz] : tones) text += std::to_string(ms) + ":" + std::to_string(hz) + " ";
    return text;
}

class Tunes : public zt::FreshProgram {};

// Notes up to 35 map to a scale that doubles every seven notes (1 is 267 Hz, 8 is 534, 15 is
// 1068), while 36 and above are taken as hertz. The duration 65535 fills both bytes and would come
// out negative if read as signed.
TEST_F(Tunes, OneRecordSoundsItsFrequencyForItsDuration) {
    struct {
        std::uint8_t note;
        std::uint16_t ms;
        unsigned hz;
    } const cases[] = {
        {6, 500, 440}, {1, 250, 267},  {2, 10, 294},   {7, 40, 494},  {8, 40, 534},
        {15, 40, 1068}, {29, 40, 4272}, {35, 40, 7904}, {36, 40, 36},  {37, 40, 37},
        {255, 40, 255}, {100, 65535, 100},
    };
    for (const auto& k : cases) {
        WriteFile("one.MUS", Records({{k.note, k.ms}}));
        const std::uint64_t start = host.ElapsedMs();
        const std::size_t before = host.Tones().size();
        snd::PlayTune("one");
        const Tones played = Recorded(host, before);
        const Tones expected = {{start, k.hz}, {start + k.ms, 0}};
        EXPECT_EQ(played, expected) << int{k.note} << ": " << Show(played);
        EXPECT_EQ(host.ElapsedMs() - start, k.ms);
    }
}

TEST_F(Tunes, NotesFollowEachOtherWithoutGapsAndZeroIsARest) {
    WriteFile("song.MUS", Records({{8, 150}, {10, 0}, {12, 150}, {0, 50}, {12, 300}, {0, 0}, {20, 100}}));
    // The key arrives at 200 ms, in the middle of the first note 12, which sounds from 150 to 300
    // ms.
    host.TypeAt(200, "x");
    snd::PlayTune("song");
    // Seven records give ten entries, because the two rests move the clock without logging a tone.
    // The durations add up to 150 + 0 + 150 + 50 + 300 + 0 + 100 = 750 ms.
    const Tones expected = {
        {0, 534},   {150, 0},                          // note 8
        {150, 660}, {150, 0},                          // duration 0: on and off at once
        {150, 784}, {300, 0},                          // note 12, then a rest of 50 ms
        {350, 784}, {650, 0},                          // note 12 again
        {650, 1760}, {750, 0},                         // a rest of 0 ms, then note 20
    };
    EXPECT_EQ(Recorded(host), expected) << Show(Recorded(host));
    EXPECT_EQ(host.ElapsedMs(), 750u);
    EXPECT_EQ(host.CurrentTone(), 0u);
    // The melody reads no keys: what was typed meanwhile is still waiting.
    ASSERT_TRUE(plat::KeyWaiting());
    EXPECT_EQ(plat::ReadKeyByte(), 'x');
}

TEST_F(Tunes, OnlyWholeRecordsArePlayed) {
    const std::string two = Records({{6, 100}, {13, 200}});
    struct {
        std::string bytes;
        std::size_t tones;
    } const cases[] = {
        {"", 0},
        {"\x06", 0},
        {"\x06\x64", 0},
        {two.substr(0, 4), 2},
        {two.substr(0, 5), 2},
        {two, 4},
        {two + "\x0D", 4},          // a 7-byte file: the short last record is left out
        {two + "\x0D\x10", 4},
    };
    for (const auto& k : cases) {
        WriteFile("cut.MUS", k.bytes);
        const std::size_t before = host.Tones().size();
        const std::uint64_t start = host.ElapsedMs();
        snd::PlayTune("cut");
        EXPECT_EQ(host.Tones().size() - before, k.tones) << k.bytes.size() << " bytes";
        // No tones means no time passed, two mean the 100 ms record played, and four mean both
        // did, 100 + 200 ms.
        EXPECT_EQ(host.ElapsedMs() - start, k.tones == 0 ? 0u : k.tones == 2 ? 100u : 300u)
            << k.bytes.size() << " bytes";
        EXPECT_EQ(host.CurrentTone(), 0u);
    }
}

TEST_F(Tunes, TheNameIsCutToEightCharactersAndLookedForHereOnly) {
    const std::string beep = Records({{6, 10}});
    std::filesystem::create_directory("sub");
    WriteFile("abcdefgh.MUS", beep);
    WriteFile("sub/elsewhere.MUS", beep);
    WriteFile("sub/tral.MUS", beep);
    WriteFile("../zepo-tune-outside.MUS", beep);
    WriteFile("MiXeD.mus", beep);
    struct {
        const char* name;
        bool plays;
    } const cases[] = {
        {"abcdefgh", true},
        {"abcdefghij", true},        // only the first 8 characters count
        {"abcdefg", false},
        {"abcdefgh.MUS", true},      // ".MUS" is behind the cut
        {"elsewhere", false},        // a tune in another directory is not found
        {"sub/tral", false},
        {"../zepo-tune-outside", false},
        {"mixed", true},             // names match without regard to case
        {"missing", false},
    };
    // "sub/tral" is exactly eight characters, so the cut leaves it whole and it is the directory
    // part that keeps it from playing.
    for (const auto& k : cases) {
        const std::size_t before = host.Tones().size();
        snd::PlayTune(k.name);
        EXPECT_EQ(host.Tones().size() - before, k.plays ? 2u : 0u) << k.name;
    }
    // This file lies outside the working directory. The loop uses EXPECT, which carries on after a
    // failure, so the removal is still reached.
    std::filesystem::remove("../zepo-tune-outside.MUS");
}

TEST_F(Tunes, TheListIsEmptyAndTheHeapGivenBackAfterEveryTune) {
    const std::int32_t freeBefore = plat::HeapFreeBytes();
    // Each of the 200 one-millisecond notes logs a start and a stop, hence 400 entries below.
    WriteFile("long.MUS", Records(std::vector<Note>(200, Note{9, 1})));
    snd::PlayTune("long");
    EXPECT_EQ(host.Tones().size(), 400u);
    EXPECT_EQ(snd::TuneList.first, nullptr);
    EXPECT_EQ(snd::TuneList.current, nullptr);
    EXPECT_EQ(plat::HeapFreeBytes(), freeBefore);
    // A file that cannot be opened plays nothing and leaves the list empty too.
    std::filesystem::permissions("long.MUS", std::filesystem::perms::none);
    // Some users, such as root, can read a file despite its permissions; the check runs only where
    // opening really fails. The count then stays at the 400 of the first playing.
    if (!std::ifstream("long.MUS")) {
        snd::PlayTune("long");
        EXPECT_EQ(host.Tones().size(), 400u);
        EXPECT_EQ(snd::TuneList.first, nullptr);
    }
}

TEST(TunesNoteFrequency, OctavesDoubleAndLargeValuesAreHertz) {
    // Starts at 8 because note - 7 must be at least 1: note 0 is the rest and has no octave above
    // it.
    for (std::uint16_t note = 8; note <= snd::HighestNote; ++note)
        EXPECT_EQ(snd::NoteFrequency(note), 2u * snd::NoteFrequency(static_cast<std::uint16_t>(note - 7))) << note;
    EXPECT_EQ(snd::NoteFrequency(0), 0u);
    EXPECT_EQ(snd::NoteFrequency(36), 36u);
    EXPECT_EQ(snd::NoteFrequency(65535), 65535u);
}

}  // namespace
