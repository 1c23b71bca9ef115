// The speaker's tone as samples: a square wave whose phase runs on across
// frequency changes, and a timeline of tone changes placed at sample frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace plat {

// Frequencies at or above this are inaudible; rendering them at the usual
// sample rates would only fold them back into audible whistles.
inline constexpr unsigned kHighestAudibleHz = 20000;

class SquareWave {
public:
    SquareWave(unsigned sampleRate, std::int16_t amplitude);

    // 0 (or an inaudible frequency) is silence. The phase is kept, so a change
    // of frequency continues the wave where it stands instead of restarting it.
    void SetFrequency(unsigned hz);
    unsigned Frequency() const { return hz_; }
    bool Sounding() const { return step_ != 0; }

    void Render(std::int16_t* out, std::size_t frames);

private:
    unsigned rate_;
    std::int16_t amplitude_;
    unsigned hz_ = 0;
    std::uint32_t phase_ = 0;  // one cycle is 2^32
    std::uint32_t step_ = 0;   // phase advance per frame; 0 is silence
};

// Tone changes waiting for the frame at which they take effect, rendered
// through one SquareWave in frame order.
class ToneTimeline {
public:
    ToneTimeline(unsigned sampleRate, std::int16_t amplitude)
        : wave_(sampleRate, amplitude), joinFrames_(sampleRate / 2000) {}

    // hz takes effect at frame. A frame earlier than one already scheduled or
    // rendered is moved up to it, so changes never overtake one another.
    // A tone that starts less than JoinFrames() after a stop still waiting
    // takes the stop's place: the program cannot wait less than a
    // millisecond, so so short a silence is only its own running time between
    // two notes, and rendering it would put a gap between them.
    void Schedule(std::uint64_t frame, unsigned hz);
    std::uint64_t JoinFrames() const { return joinFrames_; }
    // Renders the next frames, applying every change that falls inside them.
    void Render(std::int16_t* out, std::size_t frames);

    std::uint64_t RenderedFrames() const { return rendered_; }
    // The frame of the last change scheduled (0 before any).
    std::uint64_t LastScheduledFrame() const { return lastFrame_; }
    bool HasPending() const { return !pending_.empty(); }
    // Silent now and nothing waiting.
    bool Idle() const { return pending_.empty() && !wave_.Sounding(); }

private:
    struct Change {
        std::uint64_t frame;
        unsigned hz;
    };
    SquareWave wave_;
    std::uint64_t joinFrames_;  // half a millisecond
    std::deque<Change> pending_;
    std::uint64_t rendered_ = 0;
    std::uint64_t lastFrame_ = 0;
};

}  // namespace plat
