// Time per key in the edit window at the end of a list of 65 535 pairs: moving,
// scrolling and paging there, editing the last word and deleting pairs. Prints
// figures; never fails.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_program.h"
#include "app/startup.h"
#include "words/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "app/state_resets.h"
#include "platform/testing/test_host.h"
#include "screen/keys.h"
#include "screen/primitives.h"
#include "support/key_script.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each key arrives at its own virtual millisecond, so the program asks the
// backend once per key; the wall time between two asks is the work of one key.
class TimingHost : public plat::TestHost {
public:
    std::vector<Clock::time_point> asks;
    // The time is taken before the base call hands over input, so the span from one ask to the
    // next covers delivering a key as well as handling it.
    void PollInput(int timeoutMs) override {
        asks.push_back(Clock::now());
        TestHost::PollInput(timeoutMs);
    }
};

// A run of consecutive keys, given as an index into all the keys queued, not into the asks; the
// offset is added when the figures are worked out.
struct Phase {
    const char* name;
    std::size_t firstKey = 0;
    std::size_t keys = 0;
};

using zt::keys::Ext;

}  // namespace

int main() {
    TimingHost host;
    // Declared after the host so that it is destroyed first: its destructor shuts the program down
    // while the host still exists. The list is filled below it because the constructor resets the
    // program state.
    const bench::BenchProgram program(host, bench::BenchProgram::kStarted);

    constexpr int kPairs = 65535;
    for (int i = 1; i <= kPairs; ++i) {
        lst::LastNode(lst::WordList);
        lst::AppendNode(lst::WordList);
        lst::SetWord(lst::CurrentPair()->norwegian, "ord" + std::to_string(i));
        lst::SetWord(lst::CurrentPair()->foreign, "word" + std::to_string(i));
    }
    core::WordCount = kPairs;

    std::vector<Phase> phases;
    std::uint64_t at = 1;
    std::size_t keyCount = 0;
    // This only queues a key; the program handles none until the edit window is run below.
    auto key = [&](const std::string& bytes) {
        host.TypeAt(at++, bytes);
        ++keyCount;
    };
    // Phases are cut out by key count: the first has keys 0 to 65533, the second starts at 65534
    // and has 400. Each begin needs its end, which fills in the newest phase.
    auto begin = [&](const char* name) { phases.push_back({name, keyCount, 0}); };
    auto end = [&] { phases.back().keys = keyCount - phases.back().firstKey; };

    const std::string down = Ext(plat::ScanDown);
    const std::string up = Ext(plat::ScanUp);
    const std::string right = Ext(plat::ScanRight);
    const std::string del = Ext(plat::ScanDel);

    begin("Down to the end (scrolling every key)");
    for (int i = 1; i < kPairs; ++i) key(down);
    end();
    const std::string pageDown = Ext(plat::ScanPageDown);
    const std::string pageUp = Ext(plat::ScanPageUp);
    begin("Home and End across the whole list");
    for (int round = 0; round < 200; ++round) {
        key(Ext(plat::ScanHome));
        key(Ext(plat::ScanEnd));
    }
    end();
    // Counted as a key but in no phase, so it moves later indexes on without entering a figure.
    key(Ext(plat::ScanHome));
    begin("Page Down from the first pair to the last");
    // 65535 / 8 + 1 is 8192 keys, enough to cover the 65534 steps if a page moves at least eight
    // pairs.
    for (int i = 0; i < kPairs / 8 + 1; ++i) key(pageDown);
    end();
    begin("Page Up and Page Down at the end");
    for (int round = 0; round < 500; ++round) {
        key(pageUp);
        key(pageDown);
    }
    end();
    begin("Up and Down across the last view's top edge");
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 9; ++i) key(up);
        for (int i = 0; i < 9; ++i) key(down);
    }
    end();
    begin("Right and Left across the last pairs");
    for (int round = 0; round < 500; ++round) {
        key(Ext(plat::ScanLeft));
        key(right);
    }
    end();
    begin("editing the last word (Enter, a letter, Enter)");
    for (int round = 0; round < 300; ++round) {
        key("\r");
        key("x");
        key("\r");
    }
    end();
    begin("Del at the end of the list");
    for (int round = 0; round < 500; ++round) key(del);
    end();
    // This key also gives the last Del a following ask, which closes its interval.
    key("\x1b");

    // Asks made before the edit window opens are skipped, so key k pairs with ask offset + k.
    const std::size_t offset = host.asks.size();
    words::EditWordsInMemory();

    std::printf("edit window, list of %d pairs (%d left after the deletes)\n", kPairs, core::WordCount);
    std::printf("%-48s %7s %10s %10s %10s\n", "keys", "count", "mean us", "median us", "max us");
    for (const Phase& p : phases) {
        std::vector<double> us;
        // An interval needs the next ask too; keys without one are dropped, and the printed count
        // shows it.
        for (std::size_t k = offset + p.firstKey; k < offset + p.firstKey + p.keys && k + 1 < host.asks.size(); ++k) {
            us.push_back(std::chrono::duration<double, std::micro>(host.asks[k + 1] - host.asks[k]).count());
        }
        // An empty phase would divide by zero and read past an empty vector.
        if (us.empty()) continue;
        double sum = 0;
        for (double v : us) sum += v;
        // With an even count the median is the upper middle value: of 400, the 201st smallest.
        std::vector<double> sorted = us;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-48s %7zu %10.2f %10.2f %10.2f\n", p.name, us.size(), sum / static_cast<double>(us.size()),
                    sorted[sorted.size() / 2], sorted.back());
    }
    return 0;
}
