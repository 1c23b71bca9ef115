#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/speaker.h"
#include "platform/audio/tone_sink.h"
#include "screen/line_editor.h"
#include "sound/notes.h"
#include "sound/tunes.h"
#include "support/fresh_program.h"
#include "support/test_files.h"

namespace {

constexpr unsigned kRate = plat::kToneSampleRate;
constexpr std::int64_t kMs = 1'000'000;

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::vector<std::int16_t> Samples(const std::string& bytes, std::size_t from) {
    std::vector<std::int16_t> s;
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) s.push_back(static_cast<std::int16_t>(Le(bytes, i, 2)));
    return s;
}

// The samples of a WAV file after checking that its header describes them.
std::vector<std::int16_t> ReadWav(const std::filesystem::path& path) {
    const std::string b = zt::ReadBytes(path);
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) return {};
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(b, 16, 4), 16u);
    EXPECT_EQ(Le(b, 20, 2), 1u);   // PCM
    EXPECT_EQ(Le(b, 22, 2), 1u);   // mono
    EXPECT_EQ(Le(b, 24, 4), kRate);
    EXPECT_EQ(Le(b, 28, 4), 2 * kRate);
    EXPECT_EQ(Le(b, 32, 2), 2u);
    EXPECT_EQ(Le(b, 34, 2), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(Le(b, 40, 4), b.size() - 44);
    return Samples(b, 44);
}

// Runs of samples of one sign (0: silence).
struct SignRun {
    int sign;
    std::size_t length;
};

std::vector<SignRun> SignRuns(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    std::vector<SignRun> runs;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
        const int sign = (s[i] > 0) - (s[i] < 0);
        if (runs.empty() || runs.back().sign != sign) runs.push_back({sign, 0});
        ++runs.back().length;
    }
    return runs;
}

double Ms(std::size_t frames) { return 1000.0 * static_cast<double>(frames) / kRate; }

// Frequency of a stretch of square wave from its whole half cycles.
double MeasuredHz(const std::vector<SignRun>& runs, std::size_t from, std::size_t to) {
    if (to < from + 3) return 0;
    std::size_t frames = 0;
    for (std::size_t i = from + 1; i + 1 < to; ++i) frames += runs[i].length;
    return static_cast<double>(to - from - 2) / 2.0 / (static_cast<double>(frames) / kRate);
}

struct Note {
    unsigned hz;  // 0: silence
    double ms;
};

// Walks the runs from `at` through the notes expected, splitting adjacent
// tones where a full cycle is nearer to the next note's than to this one's,
// and checks each note's frequency (1 %) and length. Leaves `at` behind
// the last note.
void ExpectNotes(const std::vector<SignRun>& runs, std::size_t& at, const std::vector<Note>& notes,
                 double msWithin = 1.5) {
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const Note& n = notes[k];
        ASSERT_LT(at, runs.size()) << "note " << k << " missing";
        if (n.hz == 0) {
            ASSERT_EQ(runs[at].sign, 0) << "note " << k << " should be a rest";
            EXPECT_NEAR(Ms(runs[at].length), n.ms, msWithin) << "rest " << k;
            ++at;
            continue;
        }
        ASSERT_NE(runs[at].sign, 0) << "note " << k << " is silent";
        const unsigned next = k + 1 < notes.size() ? notes[k + 1].hz : 0;
        const std::size_t start = at;
        std::size_t frames = 0;
        while (at < runs.size() && runs[at].sign != 0) {
            if (next != 0 && at > start && at + 1 < runs.size() && runs[at + 1].sign != 0) {
                const double cycle = static_cast<double>(runs[at].length + runs[at + 1].length) / kRate;
                if (std::abs(std::log(cycle * n.hz)) > std::abs(std::log(cycle * next))) break;
            }
            frames += runs[at].length;
            ++at;
        }
        EXPECT_NEAR(Ms(frames), n.ms, msWithin) << "note " << k << " of " << n.hz << " Hz";
        EXPECT_NEAR(MeasuredHz(runs, start, at), n.hz, n.hz / 100.0) << "note " << k;
    }
}

// One change of the speaker as the program made it.
struct Made {
    std::int64_t ns;
    unsigned hz;
};

// The notes the program sounded from changes[from] to changes[to], each
// lasting until the next change. A stop followed within joinBelowMs by a
// start is the program's own running time, not a rest: half a millisecond is
// what a sink joins, and a few milliseconds is what a busy machine can take
// between one note's stop and the next one's start.
std::vector<Note> NotesMade(const std::vector<Made>& changes, std::size_t from, std::size_t to,
                            double joinBelowMs) {
    std::vector<Note> notes;
    double joined = 0;  // such a silence belongs to the note after it
    for (std::size_t i = from; i < to; ++i) {
        const double ms = static_cast<double>(changes[i + 1].ns - changes[i].ns) / kMs;
        if (changes[i].hz == 0 && ms < joinBelowMs && changes[i + 1].hz != 0) {
            joined += ms;
            continue;
        }
        if (!notes.empty() && notes.back().hz == changes[i].hz) {
            notes.back().ms += ms + joined;
        } else {
            notes.push_back({changes[i].hz, ms + joined});
        }
        joined = 0;
    }
    return notes;
}

// Cycles the wave has run through ms after changes[from], when the pitch
// follows changes[from...] (the phase runs on across every change).
double CyclesAfter(const std::vector<Made>& changes, std::size_t from, double ms) {
    double cycles = 0;
    for (std::size_t i = from; i + 1 < changes.size(); ++i) {
        const double begin = static_cast<double>(changes[i].ns - changes[from].ns) / kMs;
        const double end = static_cast<double>(changes[i + 1].ns - changes[from].ns) / kMs;
        if (ms <= begin) break;
        cycles += changes[i].hz * (std::min(ms, end) - begin) / 1000.0;
    }
    return cycles;
}

// The falling error tone from `at`, made as changes[from...]: 101 ms of sound
// without a gap, and every whole half cycle is half a cycle of the falling
// pitch. A wave restarted at each step, or one that skipped steps, would not
// fit.
// dueNs is when the program meant the tone to begin: its waits keep to
// deadlines carried on from there, so a first change made late is made up for
// by the waits after it.
void ExpectFallingTone(const std::vector<SignRun>& runs, std::size_t& at, const std::vector<Made>& changes,
                       std::size_t from, std::int64_t dueNs) {
    std::size_t frames = 0;
    const std::size_t start = at;
    while (at < runs.size() && runs[at].sign != 0) frames += runs[at++].length;
    const double made = static_cast<double>(changes.back().ns - changes[from].ns) / kMs;
    // The program's own timing, which a busy machine stretches.
    const double meant = static_cast<double>(changes.back().ns - dueNs) / kMs;
    EXPECT_GT(meant, 100.0);
    EXPECT_LT(meant, 140.0);
    EXPECT_NEAR(Ms(frames), made, 1.5);
    // Two runs a cycle, and a part cycle at either end.
    const double halfCycles = 2 * CyclesAfter(changes, from, made);
    EXPECT_GE(static_cast<double>(at - start), halfCycles - 1);
    EXPECT_LE(static_cast<double>(at - start), halfCycles + 2);
    std::size_t done = runs[start].length;
    for (std::size_t i = start + 1; i + 1 < at; ++i) {
        const double cycles =
            CyclesAfter(changes, from, Ms(done + runs[i].length)) - CyclesAfter(changes, from, Ms(done));
        EXPECT_NEAR(cycles, 0.5, 0.04) << "half cycle " << i - start << " at " << Ms(done) << " ms";
        done += runs[i].length;
    }
}

// A fake steady clock the test moves by hand.
struct FakeClock {
    std::int64_t ns = 1'000 * kMs;
    plat::SteadyNanos Fn() {
        return [this] { return ns; };
    }
};

class ToneSinkWav : public zt::FreshProgram {};

TEST_F(ToneSinkWav, TonesLastAsLongAsTheClockSays) {
    FakeClock clock;
    {
        auto sink = plat::OpenWavToneSink("out.wav", clock.Fn());
        ASSERT_NE(sink, nullptr);
        clock.ns += 300 * kMs;  // nothing sounded yet: the file starts at the first tone
        sink->Stop();
        sink->Start(440);
        clock.ns += 500 * kMs;
        sink->Stop();
        clock.ns += 100 * kMs;
        sink->Start(1000);
        clock.ns += 100 * kMs;
        sink->Start(2000);  // a change without a stop
        clock.ns += 100 * kMs;
        sink->Stop();
        clock.ns += kMs / 10;  // the program's own time between two notes
        sink->Start(1500);
        clock.ns += 50 * kMs;
        sink->Stop();
        sink->Stop();
        clock.ns += 50 * kMs;
        sink->Start(3000);
        clock.ns += 25 * kMs;
        // closed while sounding: the tone ends at the close
    }
    const std::vector<std::int16_t> s = ReadWav("out.wav");
    EXPECT_EQ(s.size(), 925u * 48u + 4u);
    const std::vector<SignRun> runs = SignRuns(s);
    std::size_t at = 0;
    ExpectNotes(runs, at, {{440, 500}, {0, 100}, {1000, 100}, {2000, 100}, {1500, 50.1}, {0, 50}, {3000, 25}});
    EXPECT_EQ(at, runs.size());
    // Exact counts on a clock without jitter.
    std::size_t first = 0;
    for (std::size_t i = 0; i < runs.size() && runs[i].sign != 0; ++i) first += runs[i].length;
    EXPECT_EQ(first, 500u * 48u);
}

TEST_F(ToneSinkWav, LongSilencesShrinkToTwoSecondsAndTheFileIsWholeAtEveryStop) {
    FakeClock clock;
    auto sink = plat::OpenWavToneSink("out.wav", clock.Fn());
    ASSERT_NE(sink, nullptr);
    EXPECT_TRUE(ReadWav("out.wav").empty());
    sink->Start(500);
    clock.ns += 100 * kMs;
    sink->Stop();
    EXPECT_EQ(ReadWav("out.wav").size(), 100u * 48u);
    clock.ns += 60'000 * kMs;  // a minute of nothing
    sink->Start(800);
    clock.ns += 1500 * kMs;    // a short silence later stays as it was
    sink->Stop();
    clock.ns += 1500 * kMs;
    sink->Start(900);
    clock.ns += 100 * kMs;
    sink->Stop();
    const std::vector<SignRun> runs = SignRuns(ReadWav("out.wav"));
    std::size_t at = 0;
    ExpectNotes(runs, at, {{500, 100}, {0, 2000}, {800, 1500}, {0, 1500}, {900, 100}});
    EXPECT_EQ(at, runs.size());
    sink.reset();
    EXPECT_EQ(ReadWav("out.wav").size(), 5200u * 48u);
}

TEST_F(ToneSinkWav, NothingSoundedIsAnEmptyFileAndAnUnwritablePathNoSink) {
    { auto sink = plat::OpenWavToneSink("quiet.wav"); }
    EXPECT_TRUE(ReadWav("quiet.wav").empty());
    EXPECT_EQ(plat::OpenWavToneSink("no-such-dir/out.wav"), nullptr);
}

class ToneSinkChoice : public zt::FreshProgram {};

TEST_F(ToneSinkChoice, ZepoSoundChoosesTheSink) {
    const bool alsa = plat::OpenAlsaToneSink("null") != nullptr;
    struct {
        const char* value;
        std::string described;
    } const cases[] = {
        {"off", "off"},
        {"wav:tone.wav", "wav:tone.wav"},
        {"wav:", "off: no WAV file named"},
        {"wav:no-such-dir/tone.wav", "off: cannot open wav:no-such-dir/tone.wav"},
        {"alsa:", "off: no ALSA device named"},
        {"alsa:no-such-device", alsa ? "off: cannot open alsa:no-such-device" : "off: built without ALSA"},
        {"alsa:null", alsa ? "alsa:null" : "off: built without ALSA"},
        {"loud", "off: ZEPO_SOUND is not off, alsa, alsa:DEVICE or wav:FILE"},
    };
    for (const auto& k : cases) {
        std::string described;
        testing::internal::CaptureStderr();
        auto sink = plat::OpenToneSink(k.value, &described);
        ASSERT_NE(sink, nullptr) << k.value;
        sink->Start(440);
        sink->Stop();
        sink.reset();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << k.value;
        EXPECT_EQ(described, k.described) << k.value;
    }
    EXPECT_TRUE(std::filesystem::exists("tone.wav"));
    // Unset: the default device, opened at the first tone (silence where it
    // does not open); never null.
    std::string described;
    auto sink = plat::OpenToneSink("", &described);
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(described, "alsa:default at the first tone");
    testing::internal::CaptureStderr();
    sink->Start(440);
    sink->Stop();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Until the first tone nothing of the sound library is loaded; the tone
// loads it, whether or not a device then opens.
TEST_F(ToneSinkChoice, UnsetLoadsTheSoundLibraryOnlyAtTheFirstTone) {
    if (plat::AlsaLibraryLoaded()) GTEST_SKIP() << "loaded by a test before, in this process";
    auto sink = plat::OpenToneSink("");
    sink->Stop();
    EXPECT_FALSE(plat::AlsaLibraryLoaded());
    sink->Start(440);
    sink->Stop();
#ifdef ZEPO_HAVE_ALSA
    EXPECT_TRUE(plat::AlsaLibraryLoaded());
#endif
}

// The sink behind it: opened once, at the first Start; a failed open is
// silence from then on, not tried at every tone.
TEST(ToneSinkOnFirstTone, OpensOnceAtTheFirstStart) {
    struct Counting : plat::ToneSink {
        std::vector<unsigned>* heard;
        explicit Counting(std::vector<unsigned>* h) : heard(h) {}
        void Start(unsigned hz) override { heard->push_back(hz); }
        void Stop() override { heard->push_back(0); }
    };
    for (const bool opens : {true, false}) {
        int opened = 0;
        std::vector<unsigned> heard;
        auto sink = plat::OpenToneSinkOnFirstTone([&]() -> std::unique_ptr<plat::ToneSink> {
            ++opened;
            if (!opens) return nullptr;
            return std::make_unique<Counting>(&heard);
        });
        sink->Stop();
        EXPECT_EQ(opened, 0) << opens;
        sink->Start(440);
        sink->Start(880);
        sink->Stop();
        EXPECT_EQ(opened, 1) << opens;
        EXPECT_EQ(heard, opens ? std::vector<unsigned>({440, 880, 0}) : std::vector<unsigned>{}) << opens;
    }
}

class ToneSinkAlsa : public zt::FreshProgram {};

TEST_F(ToneSinkAlsa, AMissingDeviceFailsAtOnceAndSilently) {
    for (const char* device : {"no-such-device", "hw:99", "plughw:99,0"}) {
        testing::internal::CaptureStderr();
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(plat::OpenAlsaToneSink(device), nullptr) << device;
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1)) << device;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << device;
    }
}

TEST_F(ToneSinkAlsa, ATonesTimingSurvivesALongSilenceThatCostsNoCpu) {
    if (plat::OpenAlsaToneSink("null") == nullptr) GTEST_SKIP() << "built without ALSA";
    const std::filesystem::path raw = workDir / "idle.raw";
    std::vector<Made> changes;
    double idleCpuMs = 0;
    {
        auto sink = plat::OpenAlsaToneSink("file:FILE=" + raw.string() + ",FORMAT=raw");
        ASSERT_NE(sink, nullptr);
        auto change = [&](unsigned hz) {
            changes.push_back({plat::SteadyClockNanos(), hz});
            if (hz != 0) sink->Start(hz); else sink->Stop();
        };
        change(440);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        change(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        const std::clock_t before = std::clock();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        idleCpuMs = 1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
        change(880);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        change(660);  // at once after the device has started again
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        change(0);
    }
    const std::vector<SignRun> runs = SignRuns(Samples(zt::ReadBytes(raw), 0));
    EXPECT_LT(idleCpuMs, 25.0);
    ASSERT_GE(runs.size(), 3u);
    std::size_t at = runs[0].sign == 0 ? 1 : 0;
    ExpectNotes(runs, at, {{440, static_cast<double>(changes[1].ns - changes[0].ns) / kMs}});
    ASSERT_LT(at, runs.size());
    EXPECT_EQ(runs[at].sign, 0);
    ++at;  // the silence, shortened while the device was stopped
    ExpectNotes(runs, at,
                {{880, static_cast<double>(changes[3].ns - changes[2].ns) / kMs},
                 {660, static_cast<double>(changes[4].ns - changes[3].ns) / kMs}});
}

// The speaker on a real clock: tones go to a sink, waits really sleep, each
// one until a deadline carried on from the last so that short waits in a row
// do not add up their oversleep.
class RealtimeHost : public plat::Host {
public:
    explicit RealtimeHost(plat::ToneSink& sink) : sink_(sink) {}
    void Present() override {}
    void PollInput(int) override {}
    std::uint64_t SteadyMs() override {
        return static_cast<std::uint64_t>(plat::SteadyClockNanos() / kMs);
    }
    void SleepMs(unsigned ms) override {
        const auto now = std::chrono::steady_clock::now();
        if (deadline_ + std::chrono::milliseconds(20) < now) deadline_ = now;
        deadline_ += std::chrono::milliseconds(ms);
        std::this_thread::sleep_until(deadline_);
    }
    plat::TimeOfDay Now() override { return {}; }
    // Where the last wait ended, or should have.
    std::int64_t DeadlineNanos() const {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(deadline_.time_since_epoch()).count();
    }
    void ToneStart(unsigned hz) override {
        stamp = plat::SteadyClockNanos();
        changes.push_back({stamp, hz});
        sink_.Start(hz);
    }
    void ToneStop() override {
        stamp = plat::SteadyClockNanos();
        changes.push_back({stamp, 0});
        sink_.Stop();
    }
    // The time of the last change, for a sink that should see exactly the
    // moments recorded here.
    static inline std::int64_t stamp = 0;
    std::vector<Made> changes;
    bool HasColour() override { return true; }
    plat::ProgramRun RunProgram(const std::string&) override { return {}; }

private:
    plat::ToneSink& sink_;
    std::chrono::steady_clock::time_point deadline_{};
};

// The shipped tune, as notes.
std::vector<Note> TrallNotes(const std::filesystem::path& file) {
    const std::string b = zt::ReadBytes(file);
    std::vector<Note> notes;
    for (std::size_t i = 0; i + 3 <= b.size(); i += 3)
        notes.push_back({snd::NoteFrequency(static_cast<std::uint8_t>(b[i])), static_cast<double>(Le(b, i + 1, 2))});
    return notes;
}

const std::filesystem::path kDataDir = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";

class ToneSinkRender : public zt::FreshProgram {
protected:
    void SetUp() override {
        FreshProgram::SetUp();
        std::filesystem::copy_file(kDataDir / "trall.MUS", "trall.MUS");
        score_ = TrallNotes("trall.MUS");
        ASSERT_GE(score_.size(), 8u);
    }
    // The tune, a pause, and the error tone, through the sink ZEPO_SOUND picks.
    // A WAV file is rendered from the moments the host recorded, so that a stop
    // and a start half a millisecond apart are judged alike by sink and test
    // however busy the machine is; the device is judged on its own clock.
    void PlayThrough(const std::string& choice) {
        std::unique_ptr<plat::ToneSink> sink;
        if (choice.rfind("wav:", 0) == 0) {
            sink = plat::OpenWavToneSink(choice.substr(4), [] { return RealtimeHost::stamp; });
            ASSERT_NE(sink, nullptr);
        } else {
            std::string described;
            sink = plat::OpenToneSink(choice, &described);
            ASSERT_EQ(described, choice);
        }
        RealtimeHost realtime(*sink);
        plat::InstallHost(&realtime);
        snd::PlayTune("trall");
        plat::Delay(300);
        beepFrom_ = realtime.changes.size();
        beepDueNs_ = realtime.DeadlineNanos();
        scr::ErrorBeep();
        plat::Delay(50);
        sink.reset();
        plat::InstallHost(&host);
        changes_ = realtime.changes;
        ASSERT_GT(changes_.size(), beepFrom_ + 80);
        made_ = NotesMade(changes_, 0, beepFrom_, 0.5);
        // The program played the score, on a clock of its own. The score's
        // shortest rest is 30 ms, so a silence under 10 ms between two notes
        // is the machine's, not the tune's.
        const std::vector<Note> played = NotesMade(changes_, 0, beepFrom_, 10.0);
        ASSERT_EQ(played.size(), score_.size() + 1);
        for (std::size_t k = 0; k < score_.size(); ++k) {
            EXPECT_EQ(played[k].hz, score_[k].hz) << k;
            // A busy machine oversleeps, and the next wait makes up for it.
            EXPECT_NEAR(played[k].ms, score_[k].ms, 30.0) << k;
        }
    }
    void ExpectRendered(const std::vector<std::int16_t>& s) {
        const std::vector<SignRun> runs = SignRuns(s);
        std::size_t at = runs.empty() || runs[0].sign != 0 ? 0 : 1;  // a silence before the first tone
        ExpectNotes(runs, at, made_);
        ExpectFallingTone(runs, at, changes_, beepFrom_, beepDueNs_);
        std::size_t sounded = 0;
        for (std::int16_t v : s) sounded += v != 0;
        double ms = static_cast<double>(changes_.back().ns - changes_[beepFrom_].ns) / kMs;
        for (const Note& n : made_)
            if (n.hz != 0) ms += n.ms;
        EXPECT_NEAR(Ms(sounded), ms, 2.0);
    }
    std::vector<Note> score_;
    std::vector<Made> changes_;
    std::vector<Note> made_;  // the tune and the pause after it
    std::size_t beepFrom_ = 0;
    std::int64_t beepDueNs_ = 0;
};

TEST_F(ToneSinkRender, TuneAndErrorToneIntoAWavFile) {
    PlayThrough("wav:render.wav");
    ExpectRendered(ReadWav("render.wav"));
}

TEST_F(ToneSinkRender, TuneAndErrorToneThroughAlsaIntoItsFileDevice) {
    if (plat::OpenAlsaToneSink("null") == nullptr) GTEST_SKIP() << "built without ALSA";
    const std::string raw = (workDir / "render.raw").string();
    const auto before = std::chrono::steady_clock::now();
    PlayThrough("alsa:file:FILE=" + raw + ",FORMAT=raw");
    const double runMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    const std::vector<std::int16_t> s = Samples(zt::ReadBytes(raw), 0);
    // The device was fed for the whole run, silence included, and not faster.
    EXPECT_GT(Ms(s.size()), runMs - 50);
    EXPECT_LT(Ms(s.size()), runMs + 100);
    ExpectRendered(s);
}

}  // namespace
