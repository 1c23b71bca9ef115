// The headless backend for tests: no terminal, a script of key bytes on a
// virtual clock, recorded tones, and a stand-in for the command interpreter.
// It is strict: a blocking read that finds the script used up is a fault of
// the test (reported through onUnexpectedWait) unless the test said it expects
// the program to wait on after its keys.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace plat {

struct ToneEvent {
    std::uint64_t atMs;  // virtual time
    unsigned hz;         // 0: the tone stopped
};

class TestHost : public Host {
public:
    TestHost();

    // Bytes that arrive as soon as the program looks for them.
    void Type(std::string_view bytes);
    // One extended key: 0, then its scan code.
    void TypeExtended(std::uint8_t scanCode);
    // Bytes that arrive at a virtual time (ms since the host was made).
    void TypeAt(std::uint64_t atMs, std::string_view bytes);
    bool ScriptDone() const { return next_ >= script_.size(); }

    // The time of day the virtual clock starts from.
    void SetStartTime(TimeOfDay t);

    const std::vector<ToneEvent>& Tones() const { return tones_; }
    unsigned CurrentTone() const { return tone_; }
    int Presents() const { return presents_; }
    // Blocking reads that found the script empty (each was answered with Esc).
    int Starved() const { return starved_; }
    // The test expects the program to wait for keys once the script is used
    // up: each such read is answered with Esc (which backs out of most
    // screens) instead of failing the test.
    void ExpectWaitsAfterScript() { waitsExpected_ = true; }
    std::uint64_t ElapsedMs() const { return nowMs_; }
    void SetColour(bool colour) { colour_ = colour; }

    // The environment the program sees: only what the test sets (nullopt:
    // not set).
    void SetEnvironment(const std::string& name, std::optional<std::string> value);
    std::optional<std::string> Environment(const std::string& name) override;

    // What RunProgram does instead of starting a process.
    std::function<ProgramRun(const std::string&)> onRunProgram;

    // Observers for the test support (the screen recorder): after each
    // Present; before each SleepMs; at each blocking read that finds no key
    // queued, before the script is looked at (keys pushed there are read).
    std::function<void()> onPresent;
    std::function<void(unsigned ms)> onSleep;
    std::function<void()> onBlockingRead;
    // Told about a blocking read on a used-up script the test did not expect,
    // with the screen as text. Without it the test program stops there.
    std::function<void(const std::string& screen)> onUnexpectedWait;

    void Present() override;
    void PollInput(int timeoutMs) override;
    std::uint64_t SteadyMs() override { return nowMs_; }
    void SleepMs(unsigned ms) override;
    TimeOfDay Now() override;
    void ToneStart(unsigned hz) override;
    void ToneStop() override;
    bool HasColour() override { return colour_; }
    ProgramRun RunProgram(const std::string& program) override;

private:
    struct Timed {
        std::uint64_t atMs;
        std::uint8_t byte;
    };
    std::vector<Timed> script_;
    std::size_t next_ = 0;
    std::uint64_t nowMs_ = 0;
    std::uint64_t startOfDayMs_ = 10ull * 3600 * 1000;  // 10:00:00
    std::vector<ToneEvent> tones_;
    unsigned tone_ = 0;
    int presents_ = 0;
    int starved_ = 0;
    bool waitsExpected_ = false;
    std::map<std::string, std::string> environment_;
    bool reported_ = false;
    bool colour_ = true;
};

}  // namespace plat
