// The fatal-signal path: the terminal is restored before the signal takes its
// course, even when the signal is a stack overflow.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/terminal_signals.h"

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
};

// Runs `crash` in a child with the terminal signals installed.
template <typename Crash>
Outcome RunChild(Crash crash) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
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
    return out;
}

TEST(TerminalSignals, AFatalSignalRestoresFirstAndThenTakesItsCourse) {
    const Outcome terminated = RunChild([] { raise(SIGTERM); });
    EXPECT_TRUE(terminated.restored);
    EXPECT_EQ(terminated.signal, SIGTERM);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(TerminalSignals, AStackOverflowStillRestoresTheTerminal) {
    const Outcome overflowed = RunChild([] { Deeper(0); });
    EXPECT_TRUE(overflowed.restored);
    EXPECT_EQ(overflowed.signal, SIGSEGV);
}
#endif

}  // namespace
