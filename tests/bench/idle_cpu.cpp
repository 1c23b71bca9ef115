// Figure: processor seconds the program uses while it sits idle in the main
// menu for 10 s, with screen blanking off, on (the idle watch), and with the
// screen blanked.
//
//   bench_idle_cpu                      the menu loop in this process, on a
//                                       backend that really sleeps on a pipe
//   bench_idle_cpu ZEPO DATA [blanked]  also the real program in tmux at 80 x 25;
//                                       "blanked" waits the two minutes until the
//                                       real screen blanks and measures that too
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_program.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "app/state_resets.h"
#include "screen/primitives.h"

namespace {

constexpr int kIdleSeconds = 10;

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A backend that waits the way the terminal does: on a file descriptor, with
// real time. Keys come through a pipe; the time of day can be moved on so the
// blanker's two minutes pass at once.
class SleepingHost : public plat::Host {
public:
    SleepingHost() {
        if (pipe(fds_) != 0) std::abort();
    }
    ~SleepingHost() override {
        close(fds_[0]);
        close(fds_[1]);
    }
    void Send(const std::string& bytes) {
        if (write(fds_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    }
    std::atomic<int> clockAheadSeconds{0};
    long presents = 0;

    void Present() override { ++presents; }
    void PollInput(int timeoutMs) override {
        pollfd p{fds_[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return;
        char buffer[64];
        const ssize_t n = read(fds_[0], buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i) plat::PushKey(static_cast<std::uint8_t>(buffer[i]));
    }
    std::uint64_t SteadyMs() override {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    void SleepMs(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    plat::TimeOfDay Now() override {
        const auto now = std::chrono::system_clock::now() + std::chrono::seconds(clockAheadSeconds.load());
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
                        (24LL * 3600 * 1000);
        return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                static_cast<int>(ms / 10 % 100)};
    }
    void ToneStart(unsigned) override {}
    void ToneStop() override {}
    bool HasColour() override { return true; }
    plat::ProgramRun RunProgram(const std::string&) override { return {}; }

private:
    int fds_[2] = {-1, -1};
};

// Runs the menu loop for kIdleSeconds without a key, then leaves it with Esc
// and J; returns the processor seconds the loop used meanwhile.
double IdleInProcess(bool blanking, bool blanked) {
    SleepingHost host;
    const bench::BenchProgram program(host, bench::BenchProgram::kStarted);
    core::Settings.ScreenBlanking = blanking;
    std::thread typist([&] {
        if (blanked) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            host.clockAheadSeconds = 130;  // the watch finds its two minutes past
            std::this_thread::sleep_for(std::chrono::milliseconds(kIdleSeconds * 1000 - 300));
            host.Send("w");  // wakes the screen
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } else {
            std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
        }
        host.Send("\x1b");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        host.Send("j");
    });
    const double before = ProcessCpuSeconds();
    app::MainMenuLoop();
    const double used = ProcessCpuSeconds() - before;
    typist.join();
    std::printf("  in process, %-22s %2d s idle: %.4f s processor time, %ld screen updates\n",
                blanked ? "screen blanked:" : blanking ? "blanking on (watch):" : "blanking off:", kIdleSeconds,
                used, host.presents);
    return used;
}

// The real program in tmux.
class TmuxRun {
public:
    TmuxRun(const std::string& zepo, const std::string& data) : socket_("zepo_idle_cpu_" + std::to_string(getpid())) {
        Tmux("new-session -d -s s -x 80 -y 25 'cd \"" + data + "\" && TERM=tmux-256color LANG=C.UTF-8 ZEPO_SOUND=off exec \"" +
             zepo + "\"'");
        Tmux("set-option -g escape-time 10");
        pid_ = std::atol(Capture("display-message -p -t s '#{pane_pid}'").c_str());
    }
    ~TmuxRun() { Tmux("kill-server"); }
    bool Started() const { return pid_ > 0; }
    void Keys(const std::string& keys) { Tmux("send-keys -t s " + keys); }
    bool WaitFor(const std::string& text, int seconds) {
        for (int i = 0; i < seconds * 20; ++i) {
            if (Capture("capture-pane -p -t s").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Processor time of the program: schedstat counts it in nanoseconds; stat's
    // utime + stime only in clock ticks.
    double CpuSeconds() const {
        std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
        unsigned long long runNs = 0;
        if (schedstat >> runNs) return static_cast<double>(runNs) / 1e9;
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) stime = std::stoull(field);
        }
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    double IdleCpu(int seconds) const {
        const double before = CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        return CpuSeconds() - before;
    }

private:
    void Tmux(const std::string& args) const {
        const std::string command = "tmux -L " + socket_ + " -f /dev/null " + args + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            // kill-server at the end may find the server gone; nothing to do
        }
    }
    std::string Capture(const std::string& args) const {
        const std::string command = "tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
            pclose(pipe);
        }
        return out;
    }
    std::string socket_;
    long pid_ = 0;
};

void IdleRealProgram(const std::string& zepo, const std::string& data, bool blanked) {
    TmuxRun run(zepo, data);
    if (!run.Started() || !run.WaitFor("ZEPO - Gloseprogrammet", 10)) {
        std::printf("  the real program did not start in tmux; no figure\n");
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("  zepo in tmux, blanking off:          %2d s idle: %.4f s processor time\n", kIdleSeconds,
                run.IdleCpu(kIdleSeconds));
    // The setup menu is item 3; F3 there turns blanking on.
    run.Keys("Down Down Enter");
    if (!run.WaitFor("Skjermsløkking", 5)) {
        std::printf("  the setup menu did not open; no figure with blanking on\n");
        return;
    }
    run.Keys("F3");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.Keys("Escape");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("  zepo in tmux, blanking on (watch):   %2d s idle: %.4f s processor time\n", kIdleSeconds,
                run.IdleCpu(kIdleSeconds));
    if (!blanked) return;
    if (!run.WaitFor("Trykk ein tast for", 140)) {
        std::printf("  the screen did not blank within 140 s; no figure\n");
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("  zepo in tmux, screen blanked:        %2d s idle: %.4f s processor time\n", kIdleSeconds,
                run.IdleCpu(kIdleSeconds));
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known
    std::printf("Processor time of an idle main menu (target: under 0.05 s each)\n");
    IdleInProcess(false, false);
    IdleInProcess(true, false);
    IdleInProcess(true, true);
    if (argc >= 3) IdleRealProgram(argv[1], argv[2], argc >= 4 && std::string(argv[3]) == "blanked");
    return 0;
}
