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

constexpr auto kMessage = "Trykk ein tast for å gå tilbake til programmet..."_cp;

// Where the message stood each time the screen was shown, once per placement.
struct Sighting {
    std::uint64_t atMs;
    int column, row;
    std::uint8_t attr;
    bool restBlank;  // every other cell a blank
};

class RecordingHost : public plat::TestHost {
public:
    void Present() override {
        TestHost::Present();
        const std::uint8_t* cells = plat::TextBuffer();
        for (int r = 1; r <= 25; ++r) {
            std::string row;
            for (int c = 1; c <= 80; ++c) row.push_back(static_cast<char>(cells[plat::CellOffset(c, r)]));
            const std::size_t at = row.find(kMessage.view());
            if (at == std::string::npos) continue;
            const int column = static_cast<int>(at) + 1;
            const std::uint8_t attr = cells[plat::CellOffset(column, r) + 1];
            if (!sightings.empty() && sightings.back().column == column && sightings.back().row == r &&
                sightings.back().attr == attr) {
                return;
            }
            int others = 0;
            for (int i = 0; i < plat::kScreenColumns * plat::kScreenRows; ++i) others += cells[2 * i] != ' ';
            const int inMessage = static_cast<int>(49 - std::count(kMessage.view().begin(), kMessage.view().end(), ' '));
            sightings.push_back({ElapsedMs(), column, r, attr, others == inMessage});
            return;
        }
    }
    std::vector<Sighting> sightings;
};

class Blanker : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        plat::InstallHost(&rec);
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
    void TearDown() override {
        plat::InstallHost(&host);
        FreshProgram::TearDown();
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

    RecordingHost rec;
    std::uint8_t before[plat::kScreenBytes];
};

TEST_F(Blanker, AKeyAlreadyWaitingEndsTheWatchAtOnce) {
    rec.Type("k");
    IdleBlanker(120);
    EXPECT_EQ(rec.ElapsedMs(), 0u);
    EXPECT_TRUE(rec.sightings.empty());
    EXPECT_EQ(NextByte(), 'k');
    ExpectContextRestored();
}

TEST_F(Blanker, AKeyWithinTheTimeoutIsLeftForTheCaller) {
    rec.TypeAt(120990, "k");  // on the seconds clock, 120 s have not passed yet
    IdleBlanker(120);
    EXPECT_TRUE(rec.sightings.empty());
    EXPECT_EQ(rec.ElapsedMs(), 120990u);
    EXPECT_EQ(NextByte(), 'k');
    ExpectContextRestored();
}

TEST_F(Blanker, BlanksAfterTheTimeoutAndMovesTheMessageAboutOnceASecond) {
    rec.TypeAt(131500, "w");  // wakes the screen and is dropped
    rec.TypeAt(140000, "k");
    IdleBlanker(120);
    EXPECT_EQ(NextByte(), 'k');
    EXPECT_EQ(plat::QueuedKeys(), 0);
    ExpectContextRestored();

    ASSERT_FALSE(rec.sightings.empty());
    EXPECT_GE(rec.sightings.front().atMs, 121000u);
    EXPECT_LE(rec.sightings.front().atMs, 121050u);
    // Ten and a half seconds blanked: a placement a second, not more.
    EXPECT_GE(rec.sightings.size(), 10u);
    EXPECT_LE(rec.sightings.size(), 12u);
    for (std::size_t i = 0; i < rec.sightings.size(); ++i) {
        const Sighting& s = rec.sightings[i];
        SCOPED_TRACE(i);
        EXPECT_GE(s.column, 1);
        EXPECT_LE(s.column, 30);
        EXPECT_GE(s.row, 1);
        EXPECT_LE(s.row, 24);
        EXPECT_GE(ForegroundOf(s.attr), 1);
        EXPECT_LE(ForegroundOf(s.attr), 13);
        EXPECT_TRUE(s.restBlank);
        if (i > 0) {
            EXPECT_GE(s.atMs - rec.sightings[i - 1].atMs, 990u);
        }
    }
    EXPECT_LE(rec.sightings.back().atMs, 131500u);
}

TEST_F(Blanker, AScanCodeThatWakesTheScreenIsLeftWaiting) {
    rec.TypeAt(125000, std::string("\0H", 2));
    IdleBlanker(120);
    EXPECT_FALSE(rec.sightings.empty());
    ExpectContextRestored();
    std::uint8_t ch = 0, ext = 99;
    ReadKeyUpper(ch, ext);
    EXPECT_EQ(ch, 'H');
    EXPECT_EQ(ext, 0);
}

TEST_F(Blanker, TheNextBlankingNeedsAnotherFullTimeout) {
    rec.TypeAt(125000, "w");
    rec.TypeAt(250000, "v");  // wakes the second blanking
    rec.TypeAt(260000, "k");
    IdleBlanker(120);
    EXPECT_EQ(NextByte(), 'k');
    std::vector<std::uint64_t> starts;  // first sighting after a gap
    for (std::size_t i = 0; i < rec.sightings.size(); ++i) {
        if (i == 0 || rec.sightings[i].atMs - rec.sightings[i - 1].atMs > 2000) starts.push_back(rec.sightings[i].atMs);
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GE(starts[1], 125000u + 121000u);
    EXPECT_LE(starts[1], 125000u + 122000u);
    ExpectContextRestored();
}

TEST_F(Blanker, AWatchBegunBeforeMidnightDoesNotBlank) {
    rec.SetStartTime({23, 59, 0, 0});
    rec.TypeAt(400000, "k");
    IdleBlanker(120);
    EXPECT_TRUE(rec.sightings.empty());
    EXPECT_EQ(NextByte(), 'k');
    // A new watch after midnight blanks as usual.
    rec.TypeAt(400000 + 130000, "w");
    rec.TypeAt(400000 + 131000, "k");
    IdleBlanker(120);
    EXPECT_FALSE(rec.sightings.empty());
    EXPECT_EQ(NextByte(), 'k');
}

TEST_F(Blanker, WithoutMemoryForTheScreenNothingIsBlanked) {
    plat::SetHeapBudget(plat::HeapBytesInUse() + 1000);
    rec.TypeAt(200000, "k");
    IdleBlanker(120);
    EXPECT_TRUE(rec.sightings.empty());
    EXPECT_EQ(NextByte(), 'k');
    ExpectContextRestored();
}

TEST_F(Blanker, WatchingSleepsOnTheInput) {
    // The watch sleeps on the input and wakes for the seconds clock: ten idle
    // seconds cost a handful of wake-ups, not a busy loop.
    rec.TypeAt(10000, "k");
    IdleBlanker(120);
    EXPECT_EQ(rec.ElapsedMs(), 10000u);
    EXPECT_LE(rec.Presents(), 25);
    EXPECT_GE(rec.Presents(), 2);
}

}  // namespace
