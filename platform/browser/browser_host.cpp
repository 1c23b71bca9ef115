#include "platform/browser/browser_host.h"

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>

#include "platform/browser/browser_calls.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/text_buffer.h"
#include "platform/vt/key_decoder.h"
#include "platform/vt/terminal_writer.h"
#include "platform/vt/xterm_js_profile.h"

namespace plat {

namespace {

// Where the page keeps the word files (IndexedDB behind it) and the shipped ones.
constexpr const char* kWordFolder = "/zepo";
constexpr const char* kDataFolder = "/data";

// xterm.js hands over a whole key sequence at once: nothing waits for the
// rest of one, so Esc acts at once.
KeyDecoderOptions DecoderOptions() {
    KeyDecoderOptions o;
    o.utf8 = true;
    o.escapeDelayMs = 0;
    o.sequenceDelayMs = 0;
    o.composeDelayMs = 0;
    return o;
}

class BrowserHost final : public Host {
public:
    BrowserHost() : writer_(profile_), decoder_(DecoderOptions()) {
        LoadXtermJsProfile(profile_);
        writer_.Prepare();
        writer_.SetSize(kScreenRows, kScreenColumns);
        writer_.SetBareLineFeed(true);
        writer_.Clear();
        Flush();
    }

    void Present() override {
        const std::uint8_t* cells = TextBuffer();
        writer_.DrawCells(cells);
        int column = CursorColumn(), row = CursorRow();
        column = column < 1 ? 1 : column > kScreenColumns ? kScreenColumns : column;
        row = row < 1 ? 1 : row > kScreenRows ? kScreenRows : row;
        writer_.PlaceCursor(CursorVisible(), row - 1, column - 1, cells);
        Flush();
    }

    void PollInput(int timeoutMs) override {
        if (TakeInput()) return;
        zepo_wait(timeoutMs, 1);
        TakeInput();
    }

    std::uint64_t SteadyMs() override { return static_cast<std::uint64_t>(emscripten_get_now()); }

    // As on the terminal, waits that follow each other closely carry one
    // deadline on, so that the short steps of a tone do not add up.
    void SleepMs(unsigned ms) override {
        const double now = emscripten_get_now();
        if (deadline_ + kCarryMs < now || deadline_ > now + kCarryMs) deadline_ = now;
        deadline_ += ms;
        const double left = deadline_ - emscripten_get_now();
        // Even a wait already over goes round the event loop once: the page
        // draws and takes keys meanwhile.
        zepo_wait(left > 0 ? static_cast<int>(left + 0.5) : 0, 0);
        TakeInput();
    }

    TimeOfDay Now() override {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
    }

    // The tone is placed at the program's own moment (the carried deadline),
    // which the page maps onto the audio clock: lengths stay exact even when
    // the event loop is late.
    void ToneStart(unsigned hz) override {
        Present();
        zepo_tone(static_cast<int>(hz), Moment());
    }
    void ToneStop() override { zepo_tone(0, Moment()); }

    bool HasColour() override { return true; }

    std::optional<std::string> Environment(const std::string& name) override {
        if (name == "ZEPO_DATA") return std::string(kDataFolder);
        return std::nullopt;
    }

    bool RunsPrograms() override { return false; }
    ProgramRun RunProgram(const std::string&) override { return {}; }

    bool KeepFiles() override { return syncsHeld_ || zepo_sync_files() == 1; }
    void HoldSyncs(bool held) { syncsHeld_ = held; }

private:
    // A page's event loop is late by more than a terminal's poll: drawing a
    // frame can hold it for tens of milliseconds.
    static constexpr double kCarryMs = 150;

    // The end of the last wait while the program keeps to its own time (the
    // wait woke late, or has not begun): else now.
    double Moment() const {
        const double now = emscripten_get_now();
        return deadline_ + kCarryMs >= now ? deadline_ : now;
    }

    void Flush() {
        std::string& bytes = writer_.Bytes();
        if (bytes.empty()) return;
        zepo_write(bytes.data(), bytes.size());
        bytes.clear();
    }

    // All the page has, then settled at once: with no delays, a sequence cut
    // between two reads would otherwise be settled half.
    bool TakeInput() {
        std::string bytes;
        char buf[512];
        for (int n; (n = zepo_take_input(buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
        if (bytes.empty()) return false;
        std::string keys;
        const std::uint64_t now = SteadyMs();
        decoder_.Feed(bytes, now, keys);
        decoder_.Expire(now, keys);
        for (char k : keys) PushKey(static_cast<std::uint8_t>(k));
        return !keys.empty();
    }

    TerminalProfile profile_;
    TerminalWriter writer_;
    KeyDecoder decoder_;
    double deadline_ = 0;
    bool syncsHeld_ = false;
};

std::unique_ptr<BrowserHost> g_host;

}  // namespace

bool PrepareWordFolder() {
    // The C library starts with a mask of 0777: files saved would get mode 0
    // and could not be read again after a reload.
    umask(022);
    return chdir(kWordFolder) == 0;
}

bool OpenBrowser(std::string& error) {
    if (!PrepareWordFolder()) {
        error = "finn ikkje mappa for glosefilene";
        return false;
    }
    g_host = std::make_unique<BrowserHost>();
    InstallHost(g_host.get());
    return true;
}

void HoldFileSyncs(bool held) {
    if (g_host) g_host->HoldSyncs(held);
}

void CloseBrowser(int status) {
    if (g_host) g_host->Present();
    zepo_program_ended(status);
}

}  // namespace plat
