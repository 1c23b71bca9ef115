/*
 * Tests the screen blanker against a host whose clock follows the test: keys are queued for a
 * given millisecond, IdleBlanker runs until a key is left for the caller, and the time it took can
 * be read afterwards. The fixture fills the screen, keeps a copy and records what is shown. The
 * message is then searched for in the recorded screens, and the copy shows whether the screen was
 * put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp865.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/text_buffer.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/fresh_program.h"

namespace {

using namespace scr;

// In code page 865 the text is 49 bytes, one for each cell, so a byte position in a row also gives
// the column.
constexpr auto kMessage = "Trykk ein tast for å gå tilbake til programmet..."_cp;

// Where the message stood each time the screen was shown, once per placement.
struct Sighting {
    std::uint64_t atMs;
    int column, row;
    std::uint8_t attr;
    bool restBlank;  // every other cell a blank
};

// The message's placements in the screens kept, once per placement.
std::vector<Sighting> SightingsIn(const std::vector<zt::Shot>& screens) {
    // A screen counts as a new placement when column, row or colour differs from the last one
    // kept, so atMs is the time a placement was first shown. Screens without the message are
    // passed over.
    std::vector<Sighting> sightings;
    for (const zt::Shot& shot : screens) {
        for (int r = 1; r <= 25; ++r) {
            std::string row;
            for (int c = 1; c <= 80; ++c) row.push_back(static_cast<char>(shot.Char(c, r)));
            const std::size_t at = row.find(kMessage.view());
            if (at == std::string::npos) continue;
            const int column = static_cast<int>(at) + 1;
            const std::uint8_t attr = shot.Attr(column, r);
            if (!sightings.empty() && sightings.back().column == column && sightings.back().row == r &&
                sightings.back().attr == attr) {
                break;
            }
            int others = 0;
            for (int i = 0; i < plat::kScreenColumns * plat::kScreenRows; ++i) others += shot.cells[2 * i] != ' ';
            // The message has 49 cells, 8 of them blanks, so 41 filled cells on the whole screen
            // mean that nothing else is shown.
            const int inMessage = static_cast<int>(49 - std::count(kMessage.view().begin(), kMessage.view().end(), ' '));
            sightings.push_back({shot.atMs, column, r, attr, others == inMessage});
            break;
        }
    }
    return sightings;
}

class Blanker : public zt::FreshProgram {
protected:
    // The pattern holds no blanks, since its characters run from 33 to 122; a blanked screen
    // therefore cannot pass for the saved one.
    void SetUp() override {
        FreshProgram::SetUp();
        // Long idle waits show the same screen thousands of times.
        recorder.Start(zt::ScreenRecorder::Presents::ChangesOnly);
        InitScreen();
        // A screen whose every cell differs, a text window, a cursor and a colour.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                PutCell(c, r, static_cast<TextAttr>(r * 7 + c), static_cast<std::uint8_t>('!' + (r * 3 + c) % 90));
        plat::Window(28, 2, 70, 20);
        plat::GotoXY(5, 6);
        plat::SetTextAttr(MakeAttr(14, 1));
        std::memcpy(before, plat::TextBuffer(), sizeof before);
    }
    bool ScreenAsBefore() const { return std::memcmp(before, plat::TextBuffer(), sizeof before) == 0; }
    void ExpectContextRestored() {
        EXPECT_TRUE(ScreenAsBefore());
        EXPECT_EQ(plat::TextAttr(), MakeAttr(14, 1));
        EXPECT_EQ(plat::WindowLeft(), 28);
        EXPECT_EQ(plat::WindowBottom(), 20);
        EXPECT_EQ(plat::WhereX(), 5);
        EXPECT_EQ(plat::WhereY(), 6);
    }
    std::uint8_t NextByte() { return plat::ReadKeyByte(); }

    const std::vector<Sighting>& Sightings() {
        sightings_ = SightingsIn(recorder.presents);
        return sightings_;
    }
    std::vector<Sighting> sightings_;
    std::uint8_t before[plat::kScreenBytes];
};

TEST_F(Blanker, AKeyAlreadyWaitingEndsTheWatchAtOnce) {
    host.Type("k");
    IdleBlanker(120);
    EXPECT_EQ(host.ElapsedMs(), 0u);
    EXPECT_TRUE(Sightings().empty());
    EXPECT_EQ(NextByte(), 'k');
    ExpectContextRestored();
}

// Time is compared in whole seconds: 120.99 s still counts as 120, and blanking begins at 121 s.
TEST_F(Blanker, AKeyWithinTheTimeoutIsLeftForTheCaller) {
    host.TypeAt(120990, "k");  // on the seconds clock, 120 s have not passed yet
    IdleBlanker(120);
    EXPECT_TRUE(Sightings().empty());
    EXPECT_EQ(host.ElapsedMs(), 120990u);
    EXPECT_EQ(NextByte(), 'k');
    ExpectContextRestored();
}

// The w at 131.5 s ends the blanking, and the watch starts again from there. The k comes 8.5 s
// later, well within the new timeout, and ends the call.
TEST_F(Blanker, BlanksAfterTheTimeoutAndMovesTheMessageAboutOnceASecond) {
    host.TypeAt(131500, "w");  // wakes the screen and is dropped
    host.TypeAt(140000, "k");
    IdleBlanker(120);
    EXPECT_EQ(NextByte(), 'k');
    EXPECT_EQ(plat::QueuedKeys(), 0);
    ExpectContextRestored();

    ASSERT_FALSE(Sightings().empty());
    EXPECT_GE(Sightings().front().atMs, 121000u);
    EXPECT_LE(Sightings().front().atMs, 121050u);
    // Ten and a half seconds blanked: a placement a second, not more.
    EXPECT_GE(Sightings().size(), 10u);
    EXPECT_LE(Sightings().size(), 12u);
    for (std::size_t i = 0; i < Sightings().size(); ++i) {
        const Sighting& s = Sightings()[i];
        SCOPED_TRACE(i);
        EXPECT_GE(s.column, 1);
        // From column 30 the 49 cells end at column 78.
        EXPECT_LE(s.column, 30);
        EXPECT_GE(s.row, 1);
        EXPECT_LE(s.row, 24);
        EXPECT_GE(ForegroundOf(s.attr), 1);
        EXPECT_LE(ForegroundOf(s.attr), 13);
        EXPECT_TRUE(s.restBlank);
        if (i > 0) {
            EXPECT_GE(s.atMs - Sightings()[i - 1].atMs, 990u);
        }
    }
    EXPECT_LE(Sightings().back().atMs, 131500u);
}

TEST_F(Blanker, AScanCodeThatWakesTheScreenIsLeftWaiting) {
    // The length is given because the string starts with a zero byte, which would otherwise end
    // it.
    host.TypeAt(125000, std::string("\0H", 2));
    IdleBlanker(120);
    EXPECT_FALSE(Sightings().empty());
    ExpectContextRestored();
    std::uint8_t ch = 0, ext = 99;
    ReadKeyUpper(ch, ext);
    EXPECT_EQ(ch, 'H');
    EXPECT_EQ(ext, 0);
}

TEST_F(Blanker, TheNextBlankingNeedsAnotherFullTimeout) {
    host.TypeAt(125000, "w");
    host.TypeAt(250000, "v");  // wakes the second blanking
    host.TypeAt(260000, "k");
    IdleBlanker(120);
    EXPECT_EQ(NextByte(), 'k');
    std::vector<std::uint64_t> starts;  // first sighting after a gap
    for (std::size_t i = 0; i < Sightings().size(); ++i) {
        // Placements within one blanking are about a second apart, so a gap above two seconds
        // marks the start of another.
        if (i == 0 || Sightings()[i].atMs - Sightings()[i - 1].atMs > 2000) starts.push_back(Sightings()[i].atMs);
    }
    ASSERT_EQ(starts.size(), 2u);
    // The watch restarts at 125 s when w wakes the screen, so the second blanking is due at 246 s,
    // before v comes at 250 s.
    EXPECT_GE(starts[1], 125000u + 121000u);
    EXPECT_LE(starts[1], 125000u + 122000u);
    ExpectContextRestored();
}

// The first wait runs from 23:59:00 to 00:05:40, far beyond the timeout.
TEST_F(Blanker, AWatchBegunBeforeMidnightDoesNotBlank) {
    host.SetStartTime({23, 59, 0, 0});
    host.TypeAt(400000, "k");
    IdleBlanker(120);
    EXPECT_TRUE(Sightings().empty());
    EXPECT_EQ(NextByte(), 'k');
    // A new watch after midnight blanks as usual.
    host.TypeAt(400000 + 130000, "w");
    host.TypeAt(400000 + 131000, "k");
    // This watch starts at 400 s and is due to blank at about 521 s; w wakes the screen at 530 s
    // and k ends the call.
    IdleBlanker(120);
    EXPECT_FALSE(Sightings().empty());
    EXPECT_EQ(NextByte(), 'k');
}

TEST_F(Blanker, WithoutMemoryForTheScreenNothingIsBlanked) {
    // Leaves 1000 bytes, while a copy of 80 x 25 cells of two bytes takes 4000.
    plat::SetHeapBudget(plat::HeapBytesInUse() + 1000);
    host.TypeAt(200000, "k");
    IdleBlanker(120);
    EXPECT_TRUE(Sightings().empty());
    EXPECT_EQ(NextByte(), 'k');
    ExpectContextRestored();
}

TEST_F(Blanker, WatchingSleepsOnTheInput) {
    // The watch sleeps on the input and wakes for the seconds clock: ten idle
    // seconds cost a handful of wake-ups, not a busy loop.
    host.TypeAt(10000, "k");
    IdleBlanker(120);
    EXPECT_EQ(host.ElapsedMs(), 10000u);
    EXPECT_LE(host.Presents(), 25);
    EXPECT_GE(host.Presents(), 2);
}

}  // namespace
