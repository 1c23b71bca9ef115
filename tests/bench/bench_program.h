// The program as a figure runs it: the host installed, every module's state
// fresh, the screen set up and, when asked, started; all undone at the end of
// the scope.
#pragma once

#include "app/startup.h"
#include "app/state_resets.h"
#include "platform/host.h"
#include "screen/primitives.h"

namespace bench {

class BenchProgram {
public:
    enum Start { kNotStarted, kStarted };
    BenchProgram(plat::Host& host, Start start) : started_(start == kStarted) {
        plat::InstallHost(&host);
        app::ResetProgramState();
        scr::InitScreen();
        if (started_) app::Startup();
    }
    ~BenchProgram() {
        if (started_) app::Shutdown();
        plat::InstallHost(nullptr);
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

private:
    bool started_;
};

}  // namespace bench
