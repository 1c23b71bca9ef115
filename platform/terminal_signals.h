// Signals while the program owns the terminal. Fatal ones restore the terminal
// first and then take their course; a resize, a stop and a continue are noted
// here and handled by the backend at its next wait.
#pragma once

namespace plat {

struct NotedSignals {
    bool resize = false;
    bool stop = false;
    bool resume = false;
};

// restore is called from the signal handler: it may use async-signal-safe
// calls only. Returns false when the wake-up pipe cannot be made.
bool InstallTerminalSignals(void (*restore)());
void RemoveTerminalSignals();

// Readable while a noted signal waits to be taken: poll it beside the input.
int SignalWakeDescriptor();
NotedSignals TakeNotedSignals();

// Stops the process as SIGTSTP would have (the terminal already given back);
// returns once it is continued.
void StopNow();

}  // namespace plat
