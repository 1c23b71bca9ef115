#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/square_wave.h"

namespace {

constexpr unsigned kRate = 48000;
constexpr std::int16_t kAmp = 1000;

// Lengths of the runs of equal samples, and whether each run is sound.
struct SampleRun {
    std::int16_t value;
    std::size_t length;
};

std::vector<SampleRun> Runs(const std::vector<std::int16_t>& s) {
    std::vector<SampleRun> runs;
    for (std::int16_t v : s) {
        if (runs.empty() || runs.back().value != v) runs.push_back({v, 0});
        ++runs.back().length;
    }
    return runs;
}

std::vector<std::int16_t> Render(plat::SquareWave& wave, std::size_t frames) {
    std::vector<std::int16_t> out(frames, 12345);
    wave.Render(out.data(), frames);
    return out;
}

TEST(SquareWave, HalfPeriodsMatchTheFrequency) {
    struct {
        unsigned hz;
        double halfPeriod;  // frames
    } const cases[] = {{440, 54.545}, {19, 1263.16}, {1000, 24.0}, {7904, 3.036}, {36, 666.67}};
    for (const auto& k : cases) {
        plat::SquareWave wave(kRate, kAmp);
        wave.SetFrequency(k.hz);
        const std::vector<std::int16_t> s = Render(wave, kRate);  // one second
        const std::vector<SampleRun> runs = Runs(s);
        // One second holds hz cycles, each of two runs, first high.
        EXPECT_NEAR(static_cast<double>(runs.size()), 2.0 * k.hz, 1.0) << k.hz;
        EXPECT_EQ(runs.front().value, kAmp) << k.hz;
        std::size_t high = 0;
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            EXPECT_TRUE(runs[i].value == kAmp || runs[i].value == -kAmp);
            EXPECT_NEAR(static_cast<double>(runs[i].length), k.halfPeriod, 1.0) << k.hz << " run " << i;
            if (runs[i].value == kAmp) high += runs[i].length;
        }
        EXPECT_NEAR(static_cast<double>(high), kRate / 2.0, 1.5 * k.halfPeriod) << k.hz;
    }
}

TEST(SquareWave, SilentForZeroAndForInaudibleFrequencies) {
    for (unsigned hz : {0u, plat::kHighestAudibleHz, 30000u, 65535u}) {
        plat::SquareWave wave(kRate, kAmp);
        wave.SetFrequency(hz);
        EXPECT_FALSE(wave.Sounding()) << hz;
        EXPECT_EQ(Render(wave, 500), std::vector<std::int16_t>(500, 0)) << hz;
    }
    plat::SquareWave wave(kRate, kAmp);
    wave.SetFrequency(plat::kHighestAudibleHz - 1);
    EXPECT_TRUE(wave.Sounding());
}

TEST(SquareWave, PhaseRunsOnAcrossAChangeOfFrequency) {
    // A quarter cycle of 100 Hz (120 frames high), then 200 Hz: the wave stays
    // high for the rest of its half cycle, a quarter cycle of 200 Hz (60 frames).
    plat::SquareWave wave(kRate, kAmp);
    wave.SetFrequency(100);
    std::vector<std::int16_t> s = Render(wave, 120);
    wave.SetFrequency(200);
    const std::vector<std::int16_t> more = Render(wave, 480);
    s.insert(s.end(), more.begin(), more.end());
    const std::vector<SampleRun> runs = Runs(s);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0].value, kAmp);
    EXPECT_NEAR(static_cast<double>(runs[0].length), 180.0, 1.0);
    EXPECT_NEAR(static_cast<double>(runs[1].length), 120.0, 1.0);
    // Through a silence the phase waits where it stood: an eighth of a cycle
    // of 100 Hz, a pause, then the rest of that half cycle, 180 frames.
    plat::SquareWave paused(kRate, kAmp);
    paused.SetFrequency(100);
    std::vector<std::int16_t> p = Render(paused, 60);
    paused.SetFrequency(0);
    EXPECT_EQ(Render(paused, 50), std::vector<std::int16_t>(50, 0));
    paused.SetFrequency(100);
    p = Render(paused, 480);
    const std::vector<SampleRun> resumed = Runs(p);
    EXPECT_EQ(resumed[0].value, kAmp);
    EXPECT_NEAR(static_cast<double>(resumed[0].length), 180.0, 1.0);
}

// The error tone: 1 ms steps from 100 Hz down to 19 Hz, 19 Hz held 19 ms more.
std::vector<std::int16_t> FallingTone(std::size_t chunk) {
    plat::ToneTimeline timeline(kRate, kAmp);
    for (unsigned step = 0; step <= 100; ++step) {
        const unsigned hz = 100 - step;
        if (hz > 18) timeline.Schedule(step * 48u, hz);
    }
    timeline.Schedule(101 * 48u, 0);
    std::vector<std::int16_t> s(101 * 48 + 500);
    for (std::size_t at = 0; at < s.size(); at += chunk) timeline.Render(s.data() + at, std::min(chunk, s.size() - at));
    return s;
}

TEST(ToneTimeline, FallingToneHasNoGapsAndLengtheningHalfCycles) {
    const std::vector<std::int16_t> s = FallingTone(1 << 20);
    const std::vector<SampleRun> runs = Runs(s);
    ASSERT_GE(runs.size(), 3u);
    // Sound from frame 0 to frame 4848 exactly, then silence.
    EXPECT_EQ(runs.back().value, 0);
    EXPECT_EQ(runs.back().length, 500u);
    std::size_t sounding = 0;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        EXPECT_NE(runs[i].value, 0) << "gap at run " << i;
        sounding += runs[i].length;
    }
    EXPECT_EQ(sounding, 101u * 48u);
    // The phase advances sum(19..100)/1000 + 19 * 19/1000 = 5.24 cycles: a wave
    // restarted at every step would never fall low at all.
    EXPECT_EQ(runs.size() - 1, 11u);
    for (std::size_t i = 1; i + 2 < runs.size(); ++i)
        EXPECT_GE(runs[i].length, runs[i - 1].length) << "run " << i;
}

TEST(ToneTimeline, RenderingInChunksGivesTheSameSamples) {
    const std::vector<std::int16_t> whole = FallingTone(1 << 20);
    for (std::size_t chunk : {1u, 7u, 48u, 240u, 1000u}) EXPECT_EQ(FallingTone(chunk), whole) << chunk;
}

TEST(ToneTimeline, ChangesNeverGoBackInTime) {
    plat::ToneTimeline timeline(kRate, kAmp);
    std::vector<std::int16_t> s(100);
    timeline.Render(s.data(), 100);
    timeline.Schedule(40, 1000);   // already rendered: takes effect now
    timeline.Schedule(200, 0);
    timeline.Schedule(150, 2000);  // before the change above: moved up to it
    EXPECT_EQ(timeline.LastScheduledFrame(), 200u);
    s.assign(200, 1);
    timeline.Render(s.data(), 200);
    // 1000 Hz from frame 100 on (runs of 24), then the stop and 2000 Hz at
    // frame 200 both: no silence, runs of 12.
    const std::vector<SampleRun> first = Runs({s.begin(), s.begin() + 100});
    EXPECT_EQ(first.front().value, kAmp);
    EXPECT_NEAR(static_cast<double>(first.front().length), 24.0, 1.0);
    const std::vector<SampleRun> second = Runs({s.begin() + 100, s.end()});
    for (const SampleRun& r : second) EXPECT_NE(r.value, 0);
    ASSERT_GE(second.size(), 3u);
    EXPECT_NEAR(static_cast<double>(second[1].length), 12.0, 1.0);
    EXPECT_FALSE(timeline.HasPending());
}

TEST(ToneTimeline, AStartJustAfterAStopJoinsTheNotes) {
    // Gaps in frames between a stop at frame 480 and the next start, and the
    // silence that is left: less than half a millisecond (24 frames) is none.
    struct {
        std::uint64_t gap;
        std::size_t silent;
    } const cases[] = {{0, 0}, {1, 0}, {23, 0}, {24, 24}, {48, 48}};
    for (const auto& k : cases) {
        plat::ToneTimeline timeline(kRate, kAmp);
        timeline.Schedule(0, 600);
        timeline.Schedule(480, 0);
        timeline.Schedule(480 + k.gap, 900);
        timeline.Schedule(960, 0);
        std::vector<std::int16_t> s(1200);
        timeline.Render(s.data(), s.size());
        std::size_t silent = 0;
        for (std::size_t i = 0; i < 960; ++i) silent += s[i] == 0;
        EXPECT_EQ(silent, k.silent) << k.gap;
        EXPECT_EQ(s[960], 0) << k.gap;
    }
}

}  // namespace
