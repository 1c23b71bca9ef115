// Where the speaker's square wave goes: a sound device, a WAV file, or nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

class ToneSink {
public:
    virtual ~ToneSink() = default;
    // Starts (or changes to) a square wave of hz; it sounds until Stop.
    virtual void Start(unsigned hz) = 0;
    virtual void Stop() = 0;
};

// Chosen by choice, the value of ZEPO_SOUND: "off"; "alsa" or "alsa:DEVICE";
// "wav:FILE". Empty (unset): the default sound device, opened at the first
// tone, or silence where it does not open. Never null; never prints to the
// terminal. description says what was chosen.
std::unique_ptr<ToneSink> OpenToneSink(std::string_view choice, std::string* description = nullptr);

// The sinks behind that choice; each is null when it cannot be opened. Neither
// blocks the caller nor prints anything.

// Samples per second of the square wave both sinks make.
inline constexpr unsigned kToneSampleRate = 48000;
// Nanoseconds on a steady clock; the sinks time tones by it.
using SteadyNanos = std::function<std::int64_t()>;
std::int64_t SteadyClockNanos();

// Everything sounded from the first tone on goes into a WAV file (16-bit mono
// PCM at kToneSampleRate), timed by clock; the file is complete after every
// stop and is closed with the sink. A silence of more than two seconds is
// shortened to two seconds so that a long session gives a small file.
std::unique_ptr<ToneSink> OpenWavToneSink(const std::string& path, SteadyNanos clock = SteadyClockNanos);

// An ALSA playback device ("default", "hw:0", "file:FILE=out.raw,FORMAT=raw"...),
// kept fed by a thread of its own. Null as well in a build without ALSA and
// where libasound cannot be loaded; the library is loaded on the first call.
std::unique_ptr<ToneSink> OpenAlsaToneSink(const std::string& device);
// Whether libasound has been loaded by this process (false until a device is
// first opened).
bool AlsaLibraryLoaded();

// A sink that open() makes at the first Start, not before; null from open()
// means silence from then on.
std::unique_ptr<ToneSink> OpenToneSinkOnFirstTone(std::function<std::unique_ptr<ToneSink>()> open);

}  // namespace plat
