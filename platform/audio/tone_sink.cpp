/*
 * Turns the sound setting into a ToneSink. An explicit choice is tried at once, and one that is
 * unknown, incomplete or fails to open becomes a silent sink whose description gives the reason.
 * The empty choice defers opening to the first Start.
 */
#include "platform/audio/tone_sink.h"

#include <chrono>
#include <string_view>
#include <utility>

namespace plat {

namespace {
class SilentSink : public ToneSink {
public:
    void Start(unsigned) override {}
    void Stop() override {}
};

std::unique_ptr<ToneSink> Silent(std::string* description, std::string why) {
    if (description != nullptr) *description = std::move(why);
    return std::make_unique<SilentSink>();
}

std::unique_ptr<ToneSink> Chosen(std::unique_ptr<ToneSink> sink, std::string* description, std::string what) {
    if (!sink) return Silent(description, "off: cannot open " + what);
    if (description != nullptr) *description = std::move(what);
    return sink;
}
}  // namespace

std::int64_t SteadyClockNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

#ifndef ZEPO_HAVE_ALSA
// Null here leaves the empty choice silent in this build, since FirstToneSink skips a null sink.
std::unique_ptr<ToneSink> OpenAlsaToneSink(const std::string&) { return nullptr; }
bool AlsaLibraryLoaded() { return false; }
#endif

std::unique_ptr<ToneSink> OpenToneSink(std::string_view choice, std::string* description) {
    if (choice.empty()) {
        // Written before any device is tried, so a later failure to open does not show in it.
        if (description != nullptr) *description = "alsa:default at the first tone";
        return OpenToneSinkOnFirstTone([] { return OpenAlsaToneSink("default"); });
    }
    if (choice == "off") return Silent(description, "off");
    if (choice == "alsa" || choice.starts_with("alsa:")) {
        // "alsa:hw:0" gives "hw:0": only the first colon separates.
        const std::string device = choice == "alsa" ? "default" : std::string(choice.substr(5));
        if (device.empty()) return Silent(description, "off: no ALSA device named");
#ifndef ZEPO_HAVE_ALSA
        return Silent(description, "off: built without ALSA");
#else
        return Chosen(OpenAlsaToneSink(device), description, "alsa:" + device);
#endif
    }
    if (choice.starts_with("wav:")) {
        const std::string path(choice.substr(4));
        if (path.empty()) return Silent(description, "off: no WAV file named");
        // The file is opened now, so an existing one is emptied even if no tone follows.
        return Chosen(OpenWavToneSink(path), description, "wav:" + path);
    }
    return Silent(description, "off: ZEPO_SOUND is not off, alsa, alsa:DEVICE or wav:FILE");
}

}  // namespace plat
