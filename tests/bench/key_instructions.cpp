// The work of one key in the edit window, the screen presented through the
// real terminal writer (xterm-256color, into a file) as on a terminal: Down and
// Up moving the bar at the top and at the end of a list of 65 535 pairs, and
// Down scrolling. Under callgrind (key_instructions.py) only the measured keys
// are counted; run alone it prints the wall time per key. Never fails.
#include <clocale>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "app/startup.h"
#include "app/state_resets.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/console.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/testing/test_host.h"
#include "platform/text_buffer.h"
#include "screen/primitives.h"
#include "support/key_script.h"
#include "words/commands.h"

namespace {

using Clock = std::chrono::steady_clock;

// Presents through the terminal writer; counts the asks for keys, and
// measures from the first measured key to the ask after the last.
class PaintingHost : public plat::TestHost {
public:
    plat::TerminalScreen screen;
    std::size_t asks = 0, from = 0, to = 0;
    Clock::time_point started, ended;

    void Present() override {
        TestHost::Present();
        screen.Paint(plat::ShownCells(), plat::CursorColumn(), plat::CursorRow(), plat::CursorVisible(),
                     plat::TakeTouchedRows());
    }
    void PollInput(int timeoutMs) override {
        if (asks == from) {
            started = Clock::now();
            CALLGRIND_START_INSTRUMENTATION;
        }
        if (asks == to) {
            CALLGRIND_STOP_INSTRUMENTATION;
            ended = Clock::now();
        }
        ++asks;
        TestHost::PollInput(timeoutMs);
    }
};

using zt::keys::Ext;

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::FILE* sink = std::tmpfile();
    struct Phase {
        const char* name;
        const char* what;
    };
    const Phase phases[] = {
        {"top", "Down and Up moving the bar, at pair 1"},
        {"end", "Down and Up moving the bar, at pair 65 535"},
        {"scroll", "Down scrolling the list"},
    };
    for (const Phase& phase : phases) {
        if (!only.empty() && only != phase.name) continue;
        PaintingHost host;
        std::string error;
        plat::TerminalEnvironment environment;
        environment.term = "xterm-256color";
        environment.lines = "25";
        environment.columns = "80";
        if (sink == nullptr || !host.screen.Open(environment, sink, error)) {
            std::printf("no terminal writer: %s\n", error.c_str());
            return 0;
        }
        plat::InstallHost(&host);
        app::ResetProgramState();
        scr::InitScreen();
        app::Startup();
        constexpr int kPairs = 65535;
        for (int i = 1; i <= kPairs; ++i) {
            lst::LastNode(lst::WordList);
            lst::AppendNode(lst::WordList);
            lst::SetWord(lst::CurrentPair()->norwegian, "ord" + std::to_string(i));
            lst::SetWord(lst::CurrentPair()->foreign, "word" + std::to_string(i));
        }
        core::WordCount = kPairs;

        std::uint64_t at = 1;
        std::size_t keys = 0;
        auto key = [&](const std::string& bytes) {
            host.TypeAt(at++, bytes);
            ++keys;
        };
        const std::string down = Ext(plat::ScanDown), up = Ext(plat::ScanUp);
        if (std::strcmp(phase.name, "end") == 0) {
            key(Ext(plat::ScanEnd));
            for (int i = 0; i < 7; ++i) key(up);
        }
        // A few keys first, so that what a first key sets up is not counted.
        for (int i = 0; i < 3; ++i) {
            key(down);
            key(up);
        }
        host.from = keys;
        int measured = 0;
        if (std::strcmp(phase.name, "scroll") == 0) {
            for (int i = 0; i < 8; ++i) key(down);
            host.from = keys;
            for (; measured < 400; ++measured) key(down);
        } else {
            for (int round = 0; round < 50; ++round) {
                for (int i = 0; i < 6; ++i, ++measured) key(down);
                for (int i = 0; i < 6; ++i, ++measured) key(up);
            }
        }
        host.to = keys;
        key("\x1b");
        words::EditWordsInMemory();
        const double us = std::chrono::duration<double, std::micro>(host.ended - host.started).count();
        std::printf("%-8s %-46s %5d keys, %8.2f us a key\n", phase.name, phase.what, measured, us / measured);
        app::Shutdown();
        plat::InstallHost(nullptr);
    }
    return 0;
}
