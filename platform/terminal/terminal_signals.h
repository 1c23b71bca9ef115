// Signals while the program owns the terminal. Fatal ones (every signal whose
// default ends the process) restore the terminal first and then take their
// course. A file-size limit and a broken pipe are ignored, so that the write
// fails instead. A resize, a stop and a continue are noted here and handled by
// the backend at its next wait.
#pragma once

namespace plat {

struct NotedSignals {
    bool resize = false;
    bool stop = false;
    int stopSignal = 0;  // the signal that asked for the stop
    bool resume = false;
};

// restore is called from the signal handler: it may use async-signal-safe
// calls only. Returns false when the wake-up pipe cannot be made.
bool InstallTerminalSignals(void (*restore)());
void RemoveTerminalSignals();

// Readable while a noted signal waits to be taken: poll it beside the input.
int SignalWakeDescriptor();
NotedSignals TakeNotedSignals();
// For tests: called inside TakeNotedSignals between emptying the pipe and
// reading the flags, where a signal may arrive. Cleared by RemoveTerminalSignals.
void SetAfterDrainForTest(void (*probe)());

// Stops the process as sig (SIGTSTP, SIGTTIN or SIGTTOU) would have, the
// terminal already given back; returns once it is continued.
void StopNow(int sig);

}  // namespace plat
