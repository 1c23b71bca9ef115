// The real backend: the text buffer on the terminal with the sequences of
// ncursesw's terminfo library, keys decoded from what the terminal sends, the
// speaker through the tone sink.
#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/vt/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/shell.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/text_buffer.h"
#include "platform/audio/tone_sink.h"
#include "platform/terminal/window_size_request.h"

namespace plat {

namespace {

// Esc alone acts after this long; far below ncurses' and tmux's defaults.
constexpr int kEscapeDelayMs = 20;
// Synchronized output, the private mode the screen asks about.
constexpr int kSyncMode = 2026;

// For the signal handlers: the terminal's modes as found, and what to write
// to give it back. The handlers use them only once g_inProgramMode is set.
struct termios g_shellModes;
bool g_haveShellModes = false;
int g_terminalFd = -1;
char g_resetBytes[512];
std::size_t g_resetLength = 0;
volatile std::sig_atomic_t g_inProgramMode = 0;

void RestoreFromSignal() {
    if (g_inProgramMode == 0) return;
    g_inProgramMode = 0;
    if (g_resetLength > 0) {
        [[maybe_unused]] ssize_t n = write(g_terminalFd, g_resetBytes, g_resetLength);
    }
    if (g_haveShellModes) tcsetattr(g_terminalFd, TCSANOW, &g_shellModes);
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

KeyDecoderOptions DecoderOptions(bool utf8) {
    KeyDecoderOptions o;
    o.table = KeyTableFromTerminfo();
    o.utf8 = utf8;
    o.escapeDelayMs = kEscapeDelayMs;
    if (!utf8) {
        // The locale's own single-byte characters (Latin-1 and the like).
        for (int b = 128; b < 256; ++b) {
            const char c = static_cast<char>(b);
            wchar_t w = 0;
            std::mbstate_t state{};
            if (std::mbrtowc(&w, &c, 1, &state) == 1) o.highBytes[static_cast<std::size_t>(b - 128)] = static_cast<char32_t>(w);
        }
    }
    return o;
}

class TerminalHost final : public Host {
public:
    bool Open(std::string& error) {
        std::setlocale(LC_CTYPE, "");
        g_terminalFd = STDOUT_FILENO;
        terminal_.term = Environment("TERM").value_or("");
        terminal_.tmux = Environment("TMUX");
        terminal_.sty = Environment("STY");
        terminal_.lines = Environment("LINES");
        terminal_.columns = Environment("COLUMNS");
        if (!InstallTerminalSignals(RestoreFromSignal)) {
            error = "kan ikkje setje opp signalhandsaming";
            return false;
        }
        if (!screen_.Open(terminal_, stdout, error)) {
            RemoveTerminalSignals();
            return false;
        }
        g_haveShellModes = screen_.SavedModes(g_shellModes);
        modesOff_ = ModesOffBytesFromTerminfo();
        // The modes first: leaving the alternate screen may move the cursor,
        // which the screen's own reset then puts on the last row.
        const std::string reset = modesOff_ + screen_.ResetBytes();
        g_resetLength = reset.size() < sizeof g_resetBytes ? reset.size() : 0;
        if (g_resetLength > 0) reset.copy(g_resetBytes, g_resetLength);
        g_inProgramMode = 1;
        decoder_ = std::make_unique<KeyDecoder>(DecoderOptions(screen_.Utf8()));
        const std::optional<std::string> colours = Environment("ZEPO_COLOURS");
        const std::optional<std::string> colorTerm = Environment("COLORTERM");
        screen_.ChooseColours(ColourWishOf(colours ? colours->c_str() : nullptr, colorTerm ? colorTerm->c_str() : nullptr));
        sink_ = OpenToneSink(Environment("ZEPO_SOUND").value_or(""));
        FollowSize();
        AskForRoom();
        return true;
    }

    void Close() {
        if (!screen_.IsOpen()) return;
        if (sink_) sink_->Stop();
        if (!screen_.Suspended()) {
            // Whatever a program started from here switched on since, and
            // left, is switched off for the shell we return to.
            ModesBack();
            // The last picture stays on the terminal, the cursor where the program left it.
            screen_.Paint(ShownCells(), CursorColumn(), CursorRow(), CursorVisible(), TakeTouchedRows());
            screen_.HandOver(CursorColumn(), CursorRow());
        }
        g_inProgramMode = 0;
        RemoveTerminalSignals();
        closed_ = true;
    }

    bool Closed() const { return closed_; }

    void Present() override {
        if (closed_) return;
        TakeSignals();
        screen_.Paint(ShownCells(), CursorColumn(), CursorRow(), CursorVisible(), TakeTouchedRows());
    }

    void PollInput(int timeoutMs) override { Wait(timeoutMs, true); }

    std::uint64_t SteadyMs() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    // Waits that follow each other closely carry one deadline on, so that the
    // oversleep of each short wait does not add up: the falling error tone's
    // hundred 1 ms steps last 101 ms, not 108.
    void SleepMs(unsigned ms) override {
        const std::int64_t now = SteadyNs();
        if (sleepDeadline_ + kCarryNs < now || sleepDeadline_ > now + kCarryNs) sleepDeadline_ = now;
        sleepDeadline_ += static_cast<std::int64_t>(ms) * 1'000'000;
        WaitUntil(sleepDeadline_, false);
    }

    TimeOfDay Now() override {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::tm local{};
        localtime_r(&ts.tv_sec, &local);
        TimeOfDay t;
        t.hour = local.tm_hour;
        t.minute = local.tm_min;
        t.second = local.tm_sec;
        t.hundredth = static_cast<int>(ts.tv_nsec / 10000000);
        return t;
    }

    void ToneStart(unsigned hz) override {
        // A tone comes before a wait: what it goes with is on the screen first.
        Present();
        if (sink_) sink_->Start(hz);
    }
    void ToneStop() override {
        if (sink_) sink_->Stop();
    }

    bool HasColour() override { return screen_.Depth() != ColourDepth::kNone; }

    // The process's own: this backend is where the program reads it.
    std::optional<std::string> Environment(const std::string& name) override { return ProcessEnvironment(name); }

    ProgramRun RunProgram(const std::string& program) override;

private:
    // Waits up to timeoutMs (negative: without end), reading keys as they
    // come; with untilKey it returns as soon as one is queued.
    void Wait(int timeoutMs, bool untilKey);
    // deadlineNs on the steady clock; negative: no deadline.
    void WaitUntil(std::int64_t deadlineNs, bool untilKey);
    static std::int64_t SteadyNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static constexpr std::int64_t kCarryNs = 20'000'000;
    std::int64_t sleepDeadline_ = 0;
    void ReadInput(std::uint64_t now, bool& gotKey);
    void Deliver(const std::string& keys, bool& gotKey);
    void TakeSignals();
    void FollowSize();
    void ModesBack();
    void TakeBack();
    void AskForRoom();
    void TakeAnswers();
    bool TooSmall() const { return screen_.Rows() < kScreenRows || screen_.Columns() < kScreenColumns; }
    void EndByInterrupt();
    void ReleaseHeld(bool& gotKey);
    void HangUp();

    TerminalEnvironment terminal_;
    TerminalScreen screen_;
    std::unique_ptr<KeyDecoder> decoder_;
    std::unique_ptr<ToneSink> sink_;
    bool closed_ = false;
    std::string modesOff_;
    // Keys typed while the screen cannot be shown: they act once it can.
    std::string held_;
};

// The usual terminal has 24 rows: where the terminal takes the request, it
// is asked once, at the start, for room for the whole screen; its answer
// comes as a resize.
void TerminalHost::AskForRoom() {
    auto text = [](const std::optional<std::string>& value) { return value ? value->c_str() : nullptr; };
    if (!TooSmall() || !TakesSizeRequest(terminal_.term.c_str(), text(terminal_.tmux), text(terminal_.sty))) return;
    const std::string request = SizeRequestBytes(screen_.Rows(), screen_.Columns(), kScreenRows, kScreenColumns);
    std::fwrite(request.data(), 1, request.size(), stdout);
    std::fflush(stdout);
}

// Ctrl-C while the screen cannot be shown: the pupil sees nothing of the
// program, so this is the way out. The terminal is given back, and the
// program ends as an interrupt does.
void TerminalHost::EndByInterrupt() {
    if (sink_) sink_->Stop();
    ModesBack();
    screen_.HandOver(1, kScreenRows);
    g_inProgramMode = 0;
    RemoveTerminalSignals();
    closed_ = true;
    std::signal(SIGINT, SIG_DFL);
    raise(SIGINT);
    std::_Exit(130);
}

// Puts back the modes we expect (see terminal_modes.h); the picture is drawn
// again afterwards, so the cursor may move.
void TerminalHost::ModesBack() {
    if (modesOff_.empty()) return;
    std::fwrite(modesOff_.data(), 1, modesOff_.size(), stdout);
    std::fflush(stdout);
}

void TerminalHost::Deliver(const std::string& keys, bool& gotKey) {
    if (keys.empty()) return;
    if (TooSmall()) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == 0) {
                // An extended key: its scan code goes with it.
                held_ += keys.substr(i, 2);
                ++i;
            } else if (keys[i] == 3) {
                EndByInterrupt();
            } else {
                held_.push_back(keys[i]);
            }
        }
        return;
    }
    ReleaseHeld(gotKey);
    for (char k : keys) PushKey(static_cast<std::uint8_t>(k));
    gotKey = true;
}

void TerminalHost::ReleaseHeld(bool& gotKey) {
    if (held_.empty()) return;
    for (char k : held_) PushKey(static_cast<std::uint8_t>(k));
    held_.clear();
    gotKey = true;
}

void TerminalHost::Wait(int timeoutMs, bool untilKey) {
    WaitUntil(timeoutMs < 0 ? -1 : SteadyNs() + static_cast<std::int64_t>(timeoutMs) * 1'000'000, untilKey);
}

void TerminalHost::WaitUntil(std::int64_t deadlineNs, bool untilKey) {
    if (closed_) return;
    bool gotKey = false;
    for (;;) {
        TakeSignals();
        if (!held_.empty() && !TooSmall()) {
            // The window fits again, the screen is drawn: what was typed meanwhile acts now.
            ReleaseHeld(gotKey);
            if (untilKey) return;
        }
        std::int64_t nowNs = SteadyNs();
        std::int64_t waitNs = -1;
        if (deadlineNs >= 0) waitNs = deadlineNs > nowNs ? deadlineNs - nowNs : 0;
        const int expiry = decoder_->MsUntilExpiry(SteadyMs());
        if (expiry >= 0 && (waitNs < 0 || static_cast<std::int64_t>(expiry) * 1'000'000 < waitNs)) {
            waitNs = static_cast<std::int64_t>(expiry) * 1'000'000;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalWakeDescriptor(), POLLIN, 0}};
        timespec slice{};
        slice.tv_sec = static_cast<time_t>(waitNs / 1'000'000'000);
        slice.tv_nsec = static_cast<long>(waitNs % 1'000'000'000);
        const int ready = ppoll(fds, 2, waitNs < 0 ? nullptr : &slice, nullptr);
        nowNs = SteadyNs();
        const std::uint64_t now = SteadyMs();
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) ReadInput(now, gotKey);
        std::string keys;
        decoder_->Expire(now, keys);
        Deliver(keys, gotKey);
        if (untilKey && gotKey) return;
        if (deadlineNs >= 0 && nowNs >= deadlineNs) return;
    }
}

void TerminalHost::ReadInput(std::uint64_t now, bool& gotKey) {
    char buf[512];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
        std::string keys;
        decoder_->Feed(std::string_view(buf, static_cast<std::size_t>(n)), now, keys);
        TakeAnswers();
        Deliver(keys, gotKey);
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    HangUp();
}

// The terminal is gone: nothing will come, so the program ends as a hang-up.
void TerminalHost::HangUp() {
    RestoreFromSignal();
    RemoveTerminalSignals();
    closed_ = true;
    std::signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
    std::_Exit(129);
}

// The terminal's answers that came in among the keys.
void TerminalHost::TakeAnswers() {
    int value = 0;
    // Set or reset: the mode is known and may be used; 0 unknown, 3 and 4 fixed.
    if (decoder_->TakeModeReport(kSyncMode, value)) screen_.SyncAnswered(value == 1 || value == 2);
}

void TerminalHost::FollowSize() {
    winsize ws{};
    if (ioctl(g_terminalFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != screen_.Rows() || ws.ws_col != screen_.Columns()))
        screen_.Resize(ws.ws_row, ws.ws_col);
}

void TerminalHost::TakeSignals() {
    NotedSignals n = TakeNotedSignals();
    if (n.stop) {
        if (sink_) sink_->Stop();
        // The shell's word about the stop goes below the picture.
        screen_.HandOver(1, kScreenRows);
        g_inProgramMode = 0;
        StopNow(n.stopSignal);
        // Continued in the background, the terminal is not ours yet: a
        // background read or change of modes would stop us anyway.
        while (!screen_.InForeground()) StopNow(SIGTTOU);
        // The continue that ended the stop is this one; a resize meanwhile counts.
        n.resize = n.resize || TakeNotedSignals().resize;
    }
    if (n.stop || n.resume) {
        // Back from a stop: whoever had the terminal may have changed its
        // modes and what it shows.
        if (!screen_.Suspended()) screen_.HandOver(1, kScreenRows);
        TakeBack();
    }
    if (n.resize && !n.stop && !n.resume) {
        FollowSize();
        screen_.Paint(ShownCells(), CursorColumn(), CursorRow(), CursorVisible(), TakeTouchedRows());
    }
}

// The terminal is ours again: what another program left on is switched off,
// our own modes set, the size read afresh and everything drawn again.
void TerminalHost::TakeBack() {
    ModesBack();
    screen_.Retake();
    g_inProgramMode = 1;
    FollowSize();
    screen_.Paint(ShownCells(), CursorColumn(), CursorRow(), CursorVisible(), TakeTouchedRows());
}

namespace {

// In the child: the program with the signals as a new program expects them,
// its start failure (errno) reported on reportFd. Returns in the parent only:
// the child's id, or -1 with errno.
pid_t StartChild(const std::string& program, int reportFd) {
    const pid_t child = fork();
    if (child != 0) return child;
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH, SIGCONT}) sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The name as it is, no shell between: nothing in it is
    // interpreted. A bare name is looked for on PATH, as a shell would.
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execvp(program.c_str(), argv);
    const int e = errno;
    [[maybe_unused]] ssize_t n = write(reportFd, &e, sizeof e);
    _exit(127);
}

// Waits for the child started, and says how it went: a start failure read
// from reportFd (closed on a successful exec), else its exit status.
void WaitForChild(pid_t child, int reportFd, ProgramRun& run) {
    int execError = 0;
    ssize_t got;
    do got = read(reportFd, &execError, sizeof execError);
    while (got < 0 && errno == EINTR);
    int raw = 0;
    pid_t w;
    for (;;) {
        w = waitpid(child, &raw, WUNTRACED);
        if (w < 0 && errno == EINTR) continue;
        if (w != child || !WIFSTOPPED(raw)) break;
        // Stopped from the keyboard (Ctrl-Z): the whole job stops, so
        // the shell that started us gets the terminal back instead of
        // both of us waiting for ever; continued, the program goes on.
        StopNow(SIGTSTP);
        kill(child, SIGCONT);
    }
    if (got > 0) {
        run.failure = StartFailureText(execError);
    } else if (w == child) {
        run.started = true;
        if (WIFEXITED(raw)) run.exitStatus = WEXITSTATUS(raw);
        else if (WIFSIGNALED(raw)) run.exitStatus = 128 + WTERMSIG(raw);
    } else {
        run.started = true;  // it ran; how it ended was lost
    }
}

}  // namespace

ProgramRun TerminalHost::RunProgram(const std::string& program) {
    ProgramRun run;
    if (closed_) {
        run.failure = StartFailureText(EIO);
        return run;
    }
    Present();
    if (sink_) sink_->Stop();
    // The interpreter starts on the screen as the program left it.
    screen_.HandOver(CursorColumn(), CursorRow());
    g_inProgramMode = 0;

    // Ctrl-C and Ctrl-\ at the interpreter are its business, not ours.
    struct sigaction ignore {}, oldInt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        run.failure = StartFailureText(errno);
    } else {
        const pid_t child = StartChild(program, report[1]);
        if (child < 0) run.failure = StartFailureText(errno);
        close(report[1]);
        if (child > 0) WaitForChild(child, report[0], run);
        close(report[0]);
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);

    // A stop or resize noted while the interpreter ran is settled by taking
    // the terminal back: the size is read afresh, everything drawn again.
    TakeNotedSignals();
    TakeBack();
    return run;
}

std::unique_ptr<TerminalHost> g_host;

void CloseAtExit() {
    if (g_host && !g_host->Closed()) g_host->Close();
}

}  // namespace

bool StandardStreamsAreTerminals() { return ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0; }

std::string TerminalType() { return ProcessEnvironment("TERM").value_or(""); }

bool OpenTerminal(std::string& error) {
    if (g_host && !g_host->Closed()) return true;
    auto host = std::make_unique<TerminalHost>();
    if (!host->Open(error)) return false;
    g_host = std::move(host);
    InstallHost(g_host.get());
    static const bool registered = (std::atexit(CloseAtExit), true);
    (void)registered;
    return true;
}

void CloseTerminal() {
    if (g_host) g_host->Close();
}

}  // namespace plat
