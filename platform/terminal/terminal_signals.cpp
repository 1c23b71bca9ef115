#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace plat {

namespace {

// Every signal whose default action ends the process (Linux), so that none
// of them leaves the terminal raw; the real-time ones are added at install.
constexpr int kFatal[] = {SIGTERM, SIGHUP,  SIGQUIT,   SIGINT,  SIGSEGV, SIGABRT, SIGBUS,    SIGFPE,
                          SIGILL,  SIGXCPU, SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGSYS,
                          SIGTRAP, SIGPWR,  SIGSTKFLT, SIGIO};
// A stop from the keyboard, or by a read or write from the background: each
// gives the terminal back before the process stops.
constexpr int kNoted[] = {SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT};
// A write past the file-size limit then fails with EFBIG, and the writer
// handles it as any other failed write, instead of the process dying mid-save.
// A terminal gone away shows up as a failed read, not as a dead process.
constexpr int kIgnored[] = {SIGXFSZ, SIGPIPE};

void (*g_restore)() = nullptr;
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_resize = 0;
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_resume = 0;
bool g_installed = false;
void (*g_afterDrain)() = nullptr;
// The fatal handlers run here, so that a stack overflow still restores the
// terminal: on the overflowed stack the handler itself could not run.
alignas(16) char g_signalStack[64 * 1024];

void OnFatal(int sig) {
    if (g_restore != nullptr) g_restore();
    // The default action, with the signal as the cause the shell reports.
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

void OnNoted(int sig) {
    const int saved = errno;
    if (sig == SIGWINCH) g_resize = 1;
    if (sig == SIGTSTP || sig == SIGTTIN || sig == SIGTTOU) g_stop = sig;
    if (sig == SIGCONT) g_resume = 1;
    if (g_pipe[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] ssize_t n = write(g_pipe[1], &b, 1);
    }
    errno = saved;
}

void Handle(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // A read or a change of modes from the background raises these again as
    // soon as it is restarted: it must fail instead, so the stop is taken.
    const bool fromBackground = sig == SIGTTIN || sig == SIGTTOU;
    sa.sa_flags = (fromBackground ? 0 : SA_RESTART) | flags;
    sigaction(sig, &sa, nullptr);
}

}  // namespace

bool InstallTerminalSignals(void (*restore)()) {
    if (g_installed) return true;
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    g_restore = restore;
    stack_t stack{};
    stack.ss_sp = g_signalStack;
    stack.ss_size = sizeof g_signalStack;
    const bool ownStack = sigaltstack(&stack, nullptr) == 0;
    for (int sig : kFatal) Handle(sig, OnFatal, ownStack ? SA_ONSTACK : 0);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Handle(sig, OnFatal, ownStack ? SA_ONSTACK : 0);
    for (int sig : kNoted) Handle(sig, OnNoted);
    for (int sig : kIgnored) Handle(sig, SIG_IGN);
    g_installed = true;
    return true;
}

void RemoveTerminalSignals() {
    if (!g_installed) return;
    for (int sig : kFatal) Handle(sig, SIG_DFL);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Handle(sig, SIG_DFL);
    for (int sig : kNoted) Handle(sig, SIG_DFL);
    for (int sig : kIgnored) Handle(sig, SIG_DFL);
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_restore = nullptr;
    g_afterDrain = nullptr;
    g_installed = false;
}

int SignalWakeDescriptor() { return g_pipe[0]; }

void SetAfterDrainForTest(void (*probe)()) { g_afterDrain = probe; }

NotedSignals TakeNotedSignals() {
    // The pipe is emptied on every call, flags set or not: a signal between
    // an earlier drain and the flag reads left its byte behind with its flag
    // already taken, and that byte would wake every wait at once for ever.
    // The flags are read after the drain, so a byte written later stays for
    // the next call and its flag is either taken now or then.
    char buf[64];
    while (g_pipe[0] >= 0 && read(g_pipe[0], buf, sizeof buf) > 0) {
    }
    if (g_afterDrain != nullptr) g_afterDrain();
    NotedSignals n;
    n.resize = g_resize != 0;
    n.stop = g_stop != 0;
    n.stopSignal = g_stop != 0 ? static_cast<int>(g_stop) : SIGTSTP;
    n.resume = g_resume != 0;
    g_resize = 0;
    g_stop = 0;
    g_resume = 0;
    return n;
}

void StopNow(int sig) {
    Handle(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    Handle(sig, OnNoted);
}

}  // namespace plat
