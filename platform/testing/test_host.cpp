/*
 * Simulates a terminal and clock for a program under test. Script bytes wait in time order in
 * script_, and PollInput moves those that are due into the keyboard queue, jumping nowMs_ forward
 * instead of sleeping. SleepMs advances the same clock, and Now and the tone log read it, so a
 * run's timing does not depend on the machine's speed. A blocking read on a used-up script is
 * counted, then either answered with Esc or ends the process with a dump of the screen.
 */
#include "platform/testing/test_host.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp865.h"
#include "platform/keyboard.h"
#include "platform/text_buffer.h"

namespace plat {

namespace {
// A scenario that waits for a key its script never gives would hang; after this
// many blocking reads on an empty script the test program is stopped.
constexpr int kStarvationLimit = 200;

std::string ScreenAsText() {
    // Read through ShownCells, because TextBuffer would mark all rows as touched and change what a
    // backend takes next.
    const std::uint8_t* cells = ShownCells();
    std::string text;
    for (int r = 1; r <= kScreenRows; ++r) {
        std::string line;
        for (int c = 1; c <= kScreenColumns; ++c) line.push_back(static_cast<char>(cells[CellOffset(c, r)]));
        char number[8];
        std::snprintf(number, sizeof number, "%2d|", r);
        text += number + cp865::ToUtf8(line) + "|\n";
    }
    return text;
}
}  // namespace

TestHost::TestHost() = default;

void TestHost::Type(std::string_view bytes) { TypeAt(0, bytes); }

void TestHost::TypeExtended(std::uint8_t scanCode) {
    const char seq[2] = {0, static_cast<char>(scanCode)};
    // The length is passed explicitly, since the leading 0 would end a C string at once.
    Type(std::string_view(seq, 2));
}

void TestHost::TypeAt(std::uint64_t atMs, std::string_view bytes) {
    // Keys queue behind what is already scripted; time never runs backwards.
    std::uint64_t at = atMs;
    // Keeps script_ sorted by time, which PollInput relies on as it looks only at next_. After
    // TypeAt(500, ...), a plain Type is queued at 500, not 0.
    if (!script_.empty() && script_.back().atMs > at) at = script_.back().atMs;
    for (char b : bytes) script_.push_back({at, static_cast<std::uint8_t>(b)});
}

void TestHost::SetStartTime(TimeOfDay t) {
    startOfDayMs_ = ((static_cast<std::uint64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 +
                    static_cast<std::uint64_t>(t.hundredth) * 10;
}

void TestHost::Present() {
    ++presents_;
    if (onPresent) onPresent();
}

void TestHost::SleepMs(unsigned ms) {
    if (onSleep) onSleep(ms);
    nowMs_ += ms;
}

// A negative timeout blocks, 0 takes only what is due, and a positive one may advance the clock.
// With the clock at 100 and the next byte at 250, a timeout of 200 jumps to 250 and delivers it; a
// timeout of 100 ends at 200 with nothing.
void TestHost::PollInput(int timeoutMs) {
    if (timeoutMs < 0 && QueuedKeys() == 0 && onBlockingRead) {
        onBlockingRead();
        if (QueuedKeys() > 0) return;
    }
    auto deliverDue = [this] {
        bool any = false;
        while (next_ < script_.size() && script_[next_].atMs <= nowMs_) {
            PushKey(script_[next_++].byte);
            any = true;
        }
        return any;
    };
    if (deliverDue()) return;
    if (next_ < script_.size()) {
        const std::uint64_t due = script_[next_].atMs;
        if (timeoutMs < 0 || due <= nowMs_ + static_cast<std::uint64_t>(timeoutMs)) {
            nowMs_ = due;
            deliverDue();
            return;
        }
    }
    if (timeoutMs > 0) nowMs_ += static_cast<std::uint64_t>(timeoutMs);
    if (timeoutMs < 0 && next_ >= script_.size()) {
        ++starved_;
        // The limit holds even when waits are expected, so a program that ignores Esc cannot loop
        // forever.
        if (starved_ >= kStarvationLimit || (!waitsExpected_ && !onUnexpectedWait)) {
            std::fprintf(stderr, "test backend: the program waits for a key the script does not give\n%s",
                         ScreenAsText().c_str());
            std::abort();
        }
        // Reported once; Esc then lets the program back out so the test ends.
        if (!waitsExpected_ && !reported_) {
            reported_ = true;
            onUnexpectedWait(ScreenAsText());
        }
        // Pushed straight into the queue, so the script still counts as done.
        PushKey(27);
    }
}

void TestHost::SetEnvironment(const std::string& name, std::optional<std::string> value) {
    if (value) {
        environment_[name] = *value;
    } else {
        environment_.erase(name);
    }
}

std::optional<std::string> TestHost::Environment(const std::string& name) {
    const auto it = environment_.find(name);
    if (it == environment_.end()) return std::nullopt;
    return it->second;
}

TimeOfDay TestHost::Now() {
    // Wraps at midnight: a start of 23:59:59 plus 2000 ms reads 00:00:01.
    const std::uint64_t ms = (startOfDayMs_ + nowMs_) % (24ull * 3600 * 1000);
    TimeOfDay t;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.hundredth = static_cast<int>(ms / 10 % 100);
    return t;
}

void TestHost::ToneStart(unsigned hz) {
    tone_ = hz;
    tones_.push_back({nowMs_, hz});
}

void TestHost::ToneStop() {
    // Only a sounding tone logs an end, so repeated stops add no events.
    if (tone_ != 0) tones_.push_back({nowMs_, 0});
    tone_ = 0;
}

ProgramRun TestHost::RunProgram(const std::string& program) {
    if (onRunProgram) return onRunProgram(program);
    return {};
}

}  // namespace plat
