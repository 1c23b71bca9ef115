// A test of 65 535 pairs in random order: the time of each draw at the start
// and at the tail of the list, and the whole run on the headless backend.
// Prints figures; never fails.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/bench_program.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/clock.h"
#include "app/state_resets.h"
#include "platform/testing/test_host.h"
#include "practice/random_order.h"
#include "practice/test_options.h"
#include "practice/test_run.h"
#include "screen/primitives.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPairs = 65535;

double Us(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// Sorts its own copy, so the caller's order is kept. Needs at least one value; with 1000 values
// the median is the one at index 500, and the last is the maximum.
void Row(const char* name, std::vector<double> us) {
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double v : us) sum += v;
    std::printf("%-34s %7zu %10.3f %10.3f %10.3f\n", name, us.size(), sum / static_cast<double>(us.size()),
                us[us.size() / 2], us.back());
}

}  // namespace

int main() {
    plat::TestHost host;
    const bench::BenchProgram program(host, bench::BenchProgram::kNotStarted);

    std::printf("random order over %d positions\n", kPairs);
    std::printf("%-34s %7s %10s %10s %10s\n", "draws", "count", "mean us", "median us", "max us");
    std::vector<std::uint8_t> flags(kPairs + 1, 0);
    practice::RandomOrder order(flags);
    std::vector<double> draws;
    // Reserved at once, so no growing of the vector comes between the draws.
    draws.reserve(kPairs);
    for (int i = 0; i < kPairs; ++i) {
        // Each draw is timed alone, so the figure includes the cost of reading the clock.
        const auto t0 = Clock::now();
        order.Next();
        draws.push_back(Us(t0, Clock::now()));
    }
    Row("first 1000", {draws.begin(), draws.begin() + 1000});
    Row("last 1000", {draws.end() - 1000, draws.end()});

    for (int i = 0; i < kPairs; ++i) {
        lst::LastNode(lst::WordList);
        lst::AppendNode(lst::WordList);
        lst::SetWord(lst::CurrentPair()->norwegian, "n");
        lst::SetWord(lst::CurrentPair()->foreign, "x");
    }
    // Set by hand after the list is filled; MakeTestOptions is given this count below.
    core::WordCount = kPairs;
    // The whole script is laid down before RunTest starts. Every pair has the same foreign word,
    // "x", so the same answer is right whichever pair is drawn. The answers stand at 1000, 2000
    // and on to 65 535 000, and the closing space at 65 536 000.
    for (int i = 0; i < kPairs; ++i) host.TypeAt(1000ull * (i + 1), "x\r");
    host.TypeAt(1000ull * (kPairs + 1), " ");
    practice::TestOptions options = practice::MakeTestOptions(core::WordCount);
    options.QuestionOrder = 2;
    const auto t0 = Clock::now();
    practice::RunTest(options);
    // Microseconds to milliseconds. The row turns it back per question: 655.35 ms over 65 535
    // questions is 10 us each.
    const double ms = Us(t0, Clock::now()) / 1000.0;
    std::printf("whole test, %d questions answered: %.1f ms (%.2f us a question)\n", kPairs, ms,
                ms * 1000.0 / kPairs);
    return 0;
}
