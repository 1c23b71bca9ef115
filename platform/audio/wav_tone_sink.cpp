// The speaker into a WAV file, for checking tones by ear or with a sound tool.
#include <array>
#include <cstdio>

#include "platform/audio/square_wave.h"
#include "platform/audio/tone_sink.h"

namespace plat {

namespace {
constexpr std::int16_t kAmplitude = 8192;
constexpr std::uint32_t kHeaderBytes = 44;
// The data chunk's size field is 32 bits; the file stops growing before it.
constexpr std::uint64_t kMostDataBytes = 0xFFFFFFFFull - kHeaderBytes;
constexpr std::uint64_t kLongestSilenceFrames = 2ull * kToneSampleRate;
constexpr std::size_t kChunkFrames = 4096;

void PutLe(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::array<std::uint8_t, kHeaderBytes> Header(std::uint32_t dataBytes) {
    std::array<std::uint8_t, kHeaderBytes> h{};
    auto text = [&h](std::size_t at, const char* four) {
        for (std::size_t i = 0; i < 4; ++i) h[at + i] = static_cast<std::uint8_t>(four[i]);
    };
    text(0, "RIFF");
    PutLe(&h[4], 36 + dataBytes, 4);
    text(8, "WAVE");
    text(12, "fmt ");
    PutLe(&h[16], 16, 4);                    // size of the format chunk
    PutLe(&h[20], 1, 2);                     // PCM
    PutLe(&h[22], 1, 2);                     // mono
    PutLe(&h[24], kToneSampleRate, 4);
    PutLe(&h[28], kToneSampleRate * 2, 4);   // bytes per second
    PutLe(&h[32], 2, 2);                     // bytes per frame
    PutLe(&h[34], 16, 2);                    // bits per sample
    text(36, "data");
    PutLe(&h[40], dataBytes, 4);
    return h;
}

class WavToneSink : public ToneSink {
public:
    WavToneSink(std::FILE* file, SteadyNanos clock) : file_(file), clock_(std::move(clock)) {}
    ~WavToneSink() override {
        Change(0);
        std::fclose(file_);
    }
    WavToneSink(const WavToneSink&) = delete;
    WavToneSink& operator=(const WavToneSink&) = delete;

    bool WriteHeader() {
        const auto h = Header(static_cast<std::uint32_t>(dataBytes_));
        return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size() &&
               std::fseek(file_, 0, SEEK_END) == 0 && std::fflush(file_) == 0;
    }

    void Start(unsigned hz) override { Change(hz); }
    void Stop() override { Change(0); }

private:
    // Changes the tone at the frame for now.
    void Change(unsigned hz) {
        if (failed_) return;
        const std::int64_t now = clock_();
        if (!started_) {
            if (hz == 0) return;  // the file begins with the first tone
            started_ = true;
            originNs_ = now;
        }
        std::uint64_t frame = FrameAt(now);
        const std::uint64_t written = timeline_.RenderedFrames();
        if (hz_ == 0 && frame > written + kLongestSilenceFrames) {
            // Shorten the silence by moving the origin, so later tones keep
            // their timing relative to this one.
            const std::uint64_t cut = frame - written - kLongestSilenceFrames;
            originNs_ += static_cast<std::int64_t>(cut * 1'000'000'000ull / kToneSampleRate);
            frame = FrameAt(now);
        }
        // The frames are written at each stop, the cheapest moment: a run of
        // quick steps costs nothing until its end, and a start that follows
        // at once can still join the stop before it.
        timeline_.Schedule(frame, hz);
        if (hz == 0) {
            if (frame > written) WriteFrames(frame - written);
            if (!failed_ && !WriteHeader()) failed_ = true;
        }
        hz_ = hz;
    }

    std::uint64_t FrameAt(std::int64_t ns) const {
        const std::int64_t since = ns > originNs_ ? ns - originNs_ : 0;
        return static_cast<std::uint64_t>(since) * kToneSampleRate / 1'000'000'000ull;
    }

    void WriteFrames(std::uint64_t frames) {
        while (frames > 0 && !failed_) {
            const std::size_t n = frames < kChunkFrames ? static_cast<std::size_t>(frames) : kChunkFrames;
            if (dataBytes_ + 2 * n > kMostDataBytes) {
                failed_ = true;
                return;
            }
            timeline_.Render(chunk_.data(), n);
            std::array<std::uint8_t, 2 * kChunkFrames> bytes;
            for (std::size_t i = 0; i < n; ++i) PutLe(&bytes[2 * i], static_cast<std::uint16_t>(chunk_[i]), 2);
            if (std::fwrite(bytes.data(), 1, 2 * n, file_) != 2 * n) failed_ = true;
            dataBytes_ += 2 * n;
            frames -= n;
        }
    }

    std::FILE* file_;
    SteadyNanos clock_;
    ToneTimeline timeline_{kToneSampleRate, kAmplitude};
    std::array<std::int16_t, kChunkFrames> chunk_{};
    unsigned hz_ = 0;  // the tone since the last change
    bool started_ = false;
    bool failed_ = false;
    std::int64_t originNs_ = 0;
    std::uint64_t dataBytes_ = 0;
};
}  // namespace

std::unique_ptr<ToneSink> OpenWavToneSink(const std::string& path, SteadyNanos clock) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return nullptr;
    auto sink = std::make_unique<WavToneSink>(file, std::move(clock));
    if (!sink->WriteHeader()) return nullptr;
    return sink;
}

}  // namespace plat
