#include "platform/tone_sink.h"

namespace plat {

namespace {
class SilentSink : public ToneSink {
public:
    void Start(unsigned) override {}
    void Stop() override {}
};
}  // namespace

// Silence until the sound backends are built.
std::unique_ptr<ToneSink> OpenToneSinkFromEnvironment(std::string* description) {
    if (description != nullptr) *description = "off";
    return std::make_unique<SilentSink>();
}

}  // namespace plat
