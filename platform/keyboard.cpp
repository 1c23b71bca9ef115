#include "platform/keyboard.h"

#include <deque>

#include "platform/host.h"

namespace plat {

namespace {
// Sleeping this long on the input when the program polls in a tight loop keeps
// an idle program near zero processor time while keys still feel immediate.
constexpr int kPollSliceMs = 10;

std::deque<std::uint8_t> g_queue;
int g_testsWithoutWait = 0;
}  // namespace

void ResetKeyboardState() {
    g_queue.clear();
    g_testsWithoutWait = 0;
}

std::uint8_t ReadKeyByte() {
    g_testsWithoutWait = 0;
    if (g_queue.empty()) {
        Host& host = CurrentHost();
        host.Present();
        while (g_queue.empty()) host.PollInput(-1);
    }
    std::uint8_t b = g_queue.front();
    g_queue.pop_front();
    return b;
}

bool KeyWaiting() {
    if (!g_queue.empty()) return true;
    Host& host = CurrentHost();
    host.Present();
    // The first test after a wait looks without sleeping; a loop of tests sleeps.
    host.PollInput(g_testsWithoutWait > 0 ? kPollSliceMs : 0);
    ++g_testsWithoutWait;
    return !g_queue.empty();
}

bool KeyWithin(std::uint64_t ms) {
    if (!g_queue.empty()) return true;
    Host& host = CurrentHost();
    host.Present();
    const std::uint64_t deadline = host.SteadyMs() + ms;
    for (;;) {
        const std::uint64_t now = host.SteadyMs();
        if (now >= deadline) break;
        host.PollInput(static_cast<int>(deadline - now));
        if (!g_queue.empty()) break;
    }
    NoteWaited();
    return !g_queue.empty();
}

void PushKey(std::uint8_t byte) { g_queue.push_back(byte); }

int QueuedKeys() { return static_cast<int>(g_queue.size()); }

void NoteWaited() { g_testsWithoutWait = 0; }

}  // namespace plat
