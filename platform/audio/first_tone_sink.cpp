// A sink opened at the first tone: what opening costs (loading a library,
// probing devices) is paid only by a program that sounds.
#include <utility>

#include "platform/audio/tone_sink.h"

namespace plat {

namespace {
class FirstToneSink : public ToneSink {
public:
    explicit FirstToneSink(std::function<std::unique_ptr<ToneSink>()> open) : open_(std::move(open)) {}

    void Start(unsigned hz) override {
        if (open_) {
            sink_ = open_();
            open_ = nullptr;  // tried once: a device that failed stays silent
        }
        if (sink_) sink_->Start(hz);
    }
    // Nothing has sounded before the first tone: nothing to stop.
    void Stop() override {
        if (sink_) sink_->Stop();
    }

private:
    std::function<std::unique_ptr<ToneSink>()> open_;
    std::unique_ptr<ToneSink> sink_;
};
}  // namespace

std::unique_ptr<ToneSink> OpenToneSinkOnFirstTone(std::function<std::unique_ptr<ToneSink>()> open) {
    return std::make_unique<FirstToneSink>(std::move(open));
}

}  // namespace plat
