// The speaker through an ALSA playback device. A thread of its own keeps the
// device fed (silence between tones), so the program never waits on it and the
// device never runs dry between tones, which would click. The library is
// loaded when a device is first opened, so that a program that never sounds
// never pays for it, and a machine without it is silent.
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/square_wave.h"
#include "platform/audio/tone_sink.h"

namespace plat {

namespace {
// The functions of libasound this sink calls, found when it is first loaded.
#define ZEPO_ALSA_FUNCTIONS(X) \
    X(snd_lib_error_set_handler) \
    X(snd_pcm_avail_update) \
    X(snd_pcm_close) \
    X(snd_pcm_drain) \
    X(snd_pcm_get_params) \
    X(snd_pcm_nonblock) \
    X(snd_pcm_open) \
    X(snd_pcm_prepare) \
    X(snd_pcm_recover) \
    X(snd_pcm_set_params) \
    X(snd_pcm_writei) \

struct AlsaLibrary {
#define ZEPO_ALSA_POINTER(name) decltype(&::name) name = nullptr;
    ZEPO_ALSA_FUNCTIONS(ZEPO_ALSA_POINTER)
#undef ZEPO_ALSA_POINTER
};

// Loading is once per process, not program state to reset.
std::atomic<bool>& LoadedFlag() {
    static std::atomic<bool> loaded{false};
    return loaded;
}

// Null where the library or one of its functions is missing; tried once.
const AlsaLibrary* LoadAlsa() {
    static const AlsaLibrary* loaded = [] () -> const AlsaLibrary* {
        void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return nullptr;
        static AlsaLibrary library;
        bool whole = true;
#define ZEPO_ALSA_FIND(name) \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    whole = whole && library.name != nullptr;
        ZEPO_ALSA_FUNCTIONS(ZEPO_ALSA_FIND)
#undef ZEPO_ALSA_FIND
        if (!whole) {
            dlclose(handle);
            return nullptr;
        }
        LoadedFlag() = true;
        return &library;
    }();
    return loaded;
}

// Only called once a device is open, so the library is there.
const AlsaLibrary& Alsa() { return *LoadAlsa(); }

constexpr std::int16_t kAmplitude = 8192;
// What the device holds: short, so that a stop is heard at once.
constexpr unsigned kBufferUs = 20000;
// From the moment the thread sees a change to the frame it takes effect at:
// room for the changes that follow within one period to keep their spacing.
constexpr unsigned kLeadMs = 15;
// How far writing may run ahead of the steady clock. A real device holds the
// thread back by itself; a device that takes everything at once (a file) would
// otherwise be filled as fast as the thread can render.
constexpr unsigned kAheadMs = 40;
// Silence after which the device is let run out until the next change.
constexpr unsigned kIdleMs = 1000;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

std::int64_t FramesToNs(std::uint64_t frames, unsigned rate) {
    // In two parts, so that days of sound cannot overflow.
    return static_cast<std::int64_t>(frames / rate * 1'000'000'000ull + frames % rate * 1'000'000'000ull / rate);
}

std::int64_t NsToFrames(std::int64_t ns, unsigned rate) { return ns * static_cast<std::int64_t>(rate) / 1'000'000'000; }

class AlsaToneSink : public ToneSink {
public:
    AlsaToneSink(snd_pcm_t* pcm, unsigned rate, unsigned channels, snd_pcm_uframes_t buffer, snd_pcm_uframes_t period)
        : pcm_(pcm), rate_(rate), channels_(channels), buffer_(buffer), period_(period) {
        // Signals are the program's business: the terminal's handlers must run
        // on the main thread, and none may interrupt a write here.
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        thread_ = std::thread([this] { Run(); });
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    ~AlsaToneSink() override {
        Post(0);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        thread_.join();
        Alsa().snd_pcm_close(pcm_);
    }
    AlsaToneSink(const AlsaToneSink&) = delete;
    AlsaToneSink& operator=(const AlsaToneSink&) = delete;

    void Start(unsigned hz) override { Post(hz); }
    void Stop() override { Post(0); }

private:
    struct Posted {
        std::int64_t ns;
        unsigned hz;
    };

    void Post(unsigned hz) {
        const std::int64_t now = SteadyClockNanos();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (dead_) return;
            posted_.push_back({now, hz});
        }
        wake_.notify_one();
    }

    // Places each change at the frame that keeps its distance in time from the
    // change before it; the first after a silence goes kLeadMs ahead of what
    // has been written.
    void Place(const std::vector<Posted>& batch, std::int64_t now) {
        for (const Posted& p : batch) {
            if (!anchored_) {
                anchored_ = true;
                anchorNs_ = now;
                anchorFrame_ = static_cast<std::int64_t>(timeline_.RenderedFrames()) + Lead();
            }
            const std::int64_t frame = anchorFrame_ + NsToFrames(p.ns - anchorNs_, rate_);
            timeline_.Schedule(frame > 0 ? static_cast<std::uint64_t>(frame) : 0, p.hz);
        }
    }

    // Writes one period; false when the device is lost.
    bool WritePeriod() {
        timeline_.Render(mono_.data(), mono_.size());
        const std::int16_t* frames = mono_.data();
        if (channels_ > 1) {
            for (std::size_t i = 0; i < mono_.size(); ++i)
                for (unsigned c = 0; c < channels_; ++c) wide_[i * channels_ + c] = mono_[i];
            frames = wide_.data();
        }
        snd_pcm_uframes_t left = period_;
        while (left > 0) {
            const snd_pcm_sframes_t n = Alsa().snd_pcm_writei(pcm_, frames + (period_ - left) * channels_, left);
            if (n >= 0) {
                left -= static_cast<snd_pcm_uframes_t>(n);
                continue;
            }
            // An underrun or a suspend: start the device again and go on.
            if (Alsa().snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return false;
            ResetPacing();
        }
        return true;
    }

    // The device is gone: the program goes on in silence.
    void Die() {
        std::lock_guard<std::mutex> lock(mutex_);
        dead_ = true;
        posted_.clear();
    }

    // Frames between what is written when a change is seen and the change:
    // more than the one period by which writing may run ahead.
    std::int64_t Lead() const {
        return std::max<std::int64_t>(NsToFrames(kLeadMs * 1'000'000ll, rate_), 2 * static_cast<std::int64_t>(period_));
    }

    void ResetPacing() { originNs_ = SteadyClockNanos() - FramesToNs(timeline_.RenderedFrames(), rate_); }

    // Fills the device before changes are placed, so that what is written runs
    // ahead of the clock by as much as it will from now on; otherwise the
    // first changes would find their frames already written. A real device
    // is full at its buffer; one that takes everything stops at `ahead`.
    bool Prefill(std::int64_t ahead) {
        ResetPacing();
        const std::uint64_t until = timeline_.RenderedFrames() + static_cast<std::uint64_t>(ahead);
        while (timeline_.RenderedFrames() < until) {
            const snd_pcm_sframes_t room = Alsa().snd_pcm_avail_update(pcm_);
            if (room >= 0 && static_cast<snd_pcm_uframes_t>(room) < period_) break;
            if (!WritePeriod()) return false;
        }
        return true;
    }

    void Run() {
        mono_.assign(period_, 0);
        wide_.assign(period_ * channels_, 0);
        const std::int64_t ahead = std::max<std::int64_t>(NsToFrames(kAheadMs * 1'000'000ll, rate_),
                                                          static_cast<std::int64_t>(buffer_ + 2 * period_));
        const std::int64_t periodNs = FramesToNs(period_, rate_);
        const std::int64_t idleFrames = NsToFrames(kIdleMs * 1'000'000ll, rate_);
        if (!Prefill(ahead)) return Die();
        bool stopped = false;  // the device ran out after a long silence
        std::vector<Posted> batch;
        for (;;) {
            bool closing = false;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // While the device is stopped nothing needs doing until a change.
                if (stopped) wake_.wait(lock, [this] { return closing_ || !posted_.empty(); });
                batch.swap(posted_);
                closing = closing_;
            }
            if (stopped && !batch.empty()) {
                if (Alsa().snd_pcm_prepare(pcm_) < 0 || !Prefill(ahead)) return Die();
                stopped = false;
            }
            Place(batch, SteadyClockNanos());
            batch.clear();
            // Everything posted before closing is placed; stop once it has sounded.
            if (closing && (stopped || !timeline_.HasPending())) break;
            if (stopped) continue;
            if (!closing && timeline_.Idle() && timeline_.RenderedFrames() > timeline_.LastScheduledFrame() + idleFrames) {
                // A long silence: let the device play out and sleep until the
                // next change, which is placed afresh, so an idle program
                // costs nothing and the device's clock cannot drift from ours.
                Alsa().snd_pcm_drain(pcm_);
                stopped = true;
                anchored_ = false;
                continue;
            }
            const std::int64_t allowed = NsToFrames(SteadyClockNanos() - originNs_, rate_) + ahead;
            if (!closing && static_cast<std::int64_t>(timeline_.RenderedFrames()) >= allowed) {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait_for(lock, std::chrono::nanoseconds(periodNs), [this] { return closing_; });
                continue;
            }
            if (!WritePeriod()) return Die();
        }
        if (!stopped) Alsa().snd_pcm_drain(pcm_);
    }

    snd_pcm_t* pcm_;
    unsigned rate_;
    unsigned channels_;
    snd_pcm_uframes_t buffer_;
    snd_pcm_uframes_t period_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Posted> posted_;
    bool closing_ = false;
    bool dead_ = false;

    // The thread's own.
    ToneTimeline timeline_{rate_, kAmplitude};
    std::vector<std::int16_t> mono_;
    std::vector<std::int16_t> wide_;
    std::int64_t originNs_ = 0;
    bool anchored_ = false;
    std::int64_t anchorNs_ = 0;
    std::int64_t anchorFrame_ = 0;

    std::thread thread_;
};

// Mono 16-bit at our rate where the device allows it; otherwise the nearest it
// can do. Returns the channels set, or 0.
unsigned Configure(snd_pcm_t* pcm, unsigned& rate) {
    for (unsigned channels : {1u, 2u}) {
        for (unsigned wanted : {kToneSampleRate, 44100u}) {
            if (Alsa().snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, channels, wanted, 1,
                                   kBufferUs) == 0) {
                rate = wanted;
                return channels;
            }
        }
    }
    return 0;
}
}  // namespace

bool AlsaLibraryLoaded() { return LoadedFlag(); }

std::unique_ptr<ToneSink> OpenAlsaToneSink(const std::string& device) {
    if (LoadAlsa() == nullptr) return nullptr;
    // alsa-lib reports its failures on standard error, which would tear the
    // screen; the failure itself is all that matters here.
    static std::once_flag silenced;
    std::call_once(silenced, [] { Alsa().snd_lib_error_set_handler(IgnoreAlsaError); });

    snd_pcm_t* pcm = nullptr;
    // Non-blocking open: a device held by another program fails at once
    // instead of making the program wait for it.
    if (Alsa().snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
    unsigned rate = 0;
    const unsigned channels = Configure(pcm, rate);
    snd_pcm_uframes_t buffer = 0;
    snd_pcm_uframes_t period = 0;
    if (channels == 0 || Alsa().snd_pcm_get_params(pcm, &buffer, &period) < 0 || period == 0 || Alsa().snd_pcm_nonblock(pcm, 0) < 0) {
        Alsa().snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<AlsaToneSink>(pcm, rate, channels, buffer, period);
}

}  // namespace plat
