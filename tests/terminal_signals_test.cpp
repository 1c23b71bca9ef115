// The fatal-signal path: the terminal is restored before the signal takes its
// course, even when the signal is a stack overflow; a file-size limit makes a
// write fail instead; the wake-up pipe never stays readable with nothing noted.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_signals.h"

namespace {

int g_reportFd = -1;

void ReportRestored() {
    const char mark = 'R';
    [[maybe_unused]] ssize_t n = write(g_reportFd, &mark, 1);
}

// Recursion the compiler cannot turn into a loop, deeper than any stack.
volatile int g_limit = 1 << 30;
int Deeper(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth >= g_limit) return frame[0];
    return Deeper(depth + 1) + frame[0];
}

struct Outcome {
    bool restored = false;
    int signal = 0;
    int exitCode = -1;
};

// Runs `crash` in a child with the terminal signals installed.
template <typename Crash>
Outcome RunChild(Crash crash) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // Signals that dump core by default: no core files from these tests.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        g_reportFd = fds[1];
        if (!plat::InstallTerminalSignals(ReportRestored)) _exit(3);
        crash();
        _exit(0);
    }
    close(fds[1]);
    Outcome out;
    char mark = 0;
    out.restored = read(fds[0], &mark, 1) == 1 && mark == 'R';
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
    if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
    return out;
}

TEST(TerminalSignals, AFatalSignalRestoresFirstAndThenTakesItsCourse) {
    const Outcome terminated = RunChild([] { raise(SIGTERM); });
    EXPECT_TRUE(terminated.restored);
    EXPECT_EQ(terminated.signal, SIGTERM);
}

// Each signal whose default action ends the process, the rarely thought of
// ones too: none may leave the terminal raw.
TEST(TerminalSignals, EverySignalThatEndsTheProcessRestoresFirst) {
    const int signals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGXCPU,   SIGUSR1, SIGUSR2, SIGALRM,  SIGVTALRM,
                           SIGPROF, SIGSYS,  SIGTRAP, SIGPWR,  SIGSTKFLT, SIGIO,   SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
    for (const int sig : signals) {
        const Outcome out = RunChild([sig] { raise(sig); });
        EXPECT_TRUE(out.restored) << strsignal(sig);
        EXPECT_EQ(out.signal, sig) << strsignal(sig);
    }
    // Signals 32 and 33, below SIGRTMIN, are the C library's own: no program
    // can catch them, so they are not in the table.
    for (const int sig : {32, 33}) {
        ASSERT_LT(sig, SIGRTMIN);
        struct sigaction sa {};
        sa.sa_handler = SIG_IGN;
        EXPECT_NE(sigaction(sig, &sa, nullptr), 0) << sig;
    }
}

// A stop from the keyboard and one by a read or write from the background
// are noted alike, with the signal that stops; the background ones interrupt
// the read or write instead of restarting it, which would raise them again.
TEST(TerminalSignals, StopsFromTheBackgroundAreNotedLikeAKeyboardStop) {
    const Outcome out = RunChild([] {
        int code = 20;
        for (const int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) {
            ++code;
            raise(sig);
            const plat::NotedSignals n = plat::TakeNotedSignals();
            if (!n.stop || n.stopSignal != sig) _exit(code);
            struct sigaction now {};
            sigaction(sig, nullptr, &now);
            const bool restarts = (now.sa_flags & SA_RESTART) != 0;
            if (restarts != (sig == SIGTSTP)) _exit(code + 10);
        }
        _exit(0);
    });
    EXPECT_EQ(out.signal, 0) << strsignal(out.signal);
    EXPECT_EQ(out.exitCode, 0) << "21-23: TSTP, TTIN, TTOU not noted; 31-33: restarted or not as they should";
}

// Under a file-size limit the write that crosses it fails with EFBIG and the
// program goes on; the terminal is not touched.
TEST(TerminalSignals, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    char path[] = "/tmp/zepo-fsize.XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string file = path;
    const Outcome out = RunChild([&file] {
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        const int f = open(file.c_str(), O_WRONLY | O_TRUNC);
        if (f < 0) _exit(5);
        char block[1024] = {};
        int failure = 0;
        for (int i = 0; i < 8 && failure == 0; ++i) {
            if (write(f, block, sizeof block) < 0) failure = errno;
        }
        close(f);
        _exit(failure == EFBIG ? 0 : 6);
    });
    unlink(file.c_str());
    EXPECT_FALSE(out.restored);
    EXPECT_EQ(out.signal, 0) << strsignal(out.signal);
    EXPECT_EQ(out.exitCode, 0) << "4: no limit, 5: no file, 6: the write did not fail with EFBIG";
}

bool WakeReadable() {
    pollfd p{plat::SignalWakeDescriptor(), POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

// A resize that arrives just after the pipe was emptied and before its flag is
// read: its flag is taken in this call, its byte must not outlive the next
// one, or every wait afterwards returns at once and the idle program spins.
TEST(TerminalSignals, ASignalBetweenDrainAndFlagsLeavesNoWakeUpBehind) {
    const Outcome out = RunChild([] {
        raise(SIGWINCH);
        if (!WakeReadable()) _exit(10);
        plat::SetAfterDrainForTest([] { raise(SIGWINCH); });
        const plat::NotedSignals first = plat::TakeNotedSignals();
        plat::SetAfterDrainForTest(nullptr);
        if (!first.resize) _exit(11);
        // The late byte is still there, with no flag behind it.
        if (!WakeReadable()) _exit(12);
        const plat::NotedSignals second = plat::TakeNotedSignals();
        if (second.resize || second.stop || second.resume) _exit(13);
        if (WakeReadable()) _exit(14);
        // And a signal afterwards still wakes and is noted.
        raise(SIGWINCH);
        if (!WakeReadable() || !plat::TakeNotedSignals().resize || WakeReadable()) _exit(15);
        _exit(0);
    });
    EXPECT_EQ(out.signal, 0);
    EXPECT_EQ(out.exitCode, 0) << "14: the wake-up pipe stays readable with nothing noted";
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(TerminalSignals, AStackOverflowStillRestoresTheTerminal) {
    const Outcome overflowed = RunChild([] { Deeper(0); });
    EXPECT_TRUE(overflowed.restored);
    EXPECT_EQ(overflowed.signal, SIGSEGV);
}
#endif

}  // namespace
