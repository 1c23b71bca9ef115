// The machine the program believes it runs on. Everything above platform/ talks
// to the screen buffer, console, keyboard, speaker, clock and shell through the
// small modules beside this file; they in turn reach the real world only through
// the one Host installed here (a terminal, or the headless test backend).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

// How a program run with the terminal handed over went.
struct ProgramRun {
    bool started = false;
    int exitStatus = -1;  // its exit code, or 128 + the signal that ended it
    std::string failure;  // when it did not start: why, in code page 865
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredth = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Show the text buffer and cursor; called whenever the program is about to wait.
    virtual void Present() = 0;
    // Wait at most timeoutMs (negative: without limit) for input and push what
    // arrives into the key queue (plat::PushKey). May return with nothing.
    virtual void PollInput(int timeoutMs) = 0;
    // Milliseconds on a steady clock (virtual on the test backend).
    virtual std::uint64_t SteadyMs() = 0;
    virtual void SleepMs(unsigned ms) = 0;
    virtual TimeOfDay Now() = 0;

    // The speaker: a square wave that sounds until stopped.
    virtual void ToneStart(unsigned hz) = 0;
    virtual void ToneStop() = 0;

    // Whether the display shows colours.
    virtual bool HasColour() = 0;

    // A variable of the program's environment; empty when it is not set. The
    // backend reads it (the terminal's is the process's own); a host without
    // one has none.
    virtual std::optional<std::string> Environment(const std::string& name);

    // Hands the terminal to the program named (no arguments; a name without a
    // slash is looked for on PATH), waits for it and takes the screen back.
    virtual ProgramRun RunProgram(const std::string& program) = 0;
    // Whether there is a system to run programs on at all (not in a browser).
    virtual bool RunsPrograms() { return true; }

    // Makes files just put in place last: a browser writes its folder to
    // IndexedDB here. False when that failed; the folder is then as it was
    // before the files went in.
    virtual bool KeepFiles() { return true; }
};

// The installed backend; never null once the program or a test has started.
Host& CurrentHost();
// Whether a backend is installed (the command-line modes run without one).
bool HostInstalled();
void InstallHost(Host* host);
// Whether a backend is installed (the command-line modes run without one).
bool HostInstalled();

}  // namespace plat
