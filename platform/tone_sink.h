// Where the speaker's square wave goes: a sound device, a WAV file, or nowhere.
#pragma once

#include <memory>
#include <string>

namespace plat {

class ToneSink {
public:
    virtual ~ToneSink() = default;
    // Starts (or changes to) a square wave of hz; it sounds until Stop.
    virtual void Start(unsigned hz) = 0;
    virtual void Stop() = 0;
};

// Chosen by the environment variable ZEPO_SOUND: "off"; "alsa" or "alsa:DEVICE";
// "wav:FILE". Unset: the default sound device when it opens, else silence.
// Never null; never prints to the terminal. description says what was chosen.
std::unique_ptr<ToneSink> OpenToneSinkFromEnvironment(std::string* description = nullptr);

}  // namespace plat
