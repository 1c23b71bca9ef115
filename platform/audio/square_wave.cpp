/*
 * Turns queued tone changes into samples. Schedule keeps the queue in frame order; Render cuts the
 * requested block at each queued frame and sets the new frequency between pieces.
 */
#include "platform/audio/square_wave.h"

#include <algorithm>

namespace plat {

SquareWave::SquareWave(unsigned sampleRate, std::int16_t amplitude) : rate_(sampleRate), amplitude_(amplitude) {}

void SquareWave::SetFrequency(unsigned hz) {
    hz_ = hz;
    // A zero rate_ also ends here, before the division below.
    if (hz == 0 || hz >= kHighestAudibleHz || 2 * static_cast<std::uint64_t>(hz) >= rate_) {
        step_ = 0;
        return;
    }
    // 12000 Hz at 48000 gives 0x40000000: two frames high, two low, then phase_ wraps.
    step_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(hz) << 32) / rate_);
}

void SquareWave::Render(std::int16_t* out, std::size_t frames) {
    if (step_ == 0) {
        std::fill_n(out, frames, std::int16_t{0});
        return;
    }
    const auto low = static_cast<std::int16_t>(-amplitude_);
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = phase_ < 0x80000000u ? amplitude_ : low;
        phase_ += step_;
    }
}

void ToneTimeline::Schedule(std::uint64_t frame, unsigned hz) {
    frame = std::max({frame, rendered_, lastFrame_});
    // The subtraction cannot wrap, as frame is at least lastFrame_. At 48000 a stop at 1000
    // absorbs a start at 1023, not 1024.
    if (hz != 0 && !pending_.empty() && pending_.back().hz == 0 && frame - pending_.back().frame < joinFrames_) {
        pending_.back().hz = hz;
        return;
    }
    lastFrame_ = frame;
    pending_.push_back({frame, hz});
}

void ToneTimeline::Render(std::int16_t* out, std::size_t frames) {
    const std::uint64_t end = rendered_ + frames;
    while (rendered_ < end) {
        // Of several changes due by this frame the last wins; the next piece then has at least one
        // frame.
        while (!pending_.empty() && pending_.front().frame <= rendered_) {
            wave_.SetFrequency(pending_.front().hz);
            pending_.pop_front();
        }
        std::uint64_t until = end;
        if (!pending_.empty()) until = std::min(until, pending_.front().frame);
        const auto count = static_cast<std::size_t>(until - rendered_);
        wave_.Render(out, count);
        out += count;
        rendered_ = until;
    }
}

}  // namespace plat
