// A test of 65 535 pairs with 30 000 answered wrong, on the headless backend;
// then the time it takes to build the next "Berre feil" run (the remembered
// pairs in list order) and to remember a run's mistakes. The bound to compare
// with is 10 ms for building the run. Prints figures; never fails.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_program.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "app/state_resets.h"
#include "platform/testing/test_host.h"
#include "practice/missed_pairs.h"
#include "practice/test_options.h"
#include "practice/test_run.h"
#include "screen/primitives.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPairs = 65535;
constexpr int kWrong = 30000;
constexpr int kRepeats = 20;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Row(const char* name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("%-40s %7zu %10.3f %10.3f %10.3f\n", name, ms.size(), sum / static_cast<double>(ms.size()),
                ms[ms.size() / 2], ms.back());
}

}  // namespace

int main() {
    plat::TestHost host;
    const bench::BenchProgram program(host, bench::BenchProgram::kNotStarted);

    for (int i = 0; i < kPairs; ++i) {
        lst::LastNode(lst::WordList);
        lst::AppendNode(lst::WordList);
        lst::SetWord(lst::CurrentPair()->norwegian, "n");
        lst::SetWord(lst::CurrentPair()->foreign, "x");
    }
    core::WordCount = kPairs;

    // Which answers are wrong: 30 000 spread over the list by a fixed shuffle.
    std::vector<bool> wrong(kPairs, false);
    std::fill(wrong.begin(), wrong.begin() + kWrong, true);
    std::mt19937 shuffle(65535);
    std::shuffle(wrong.begin(), wrong.end(), shuffle);
    std::uint64_t at = 0;
    for (int i = 0; i < kPairs; ++i) {
        host.TypeAt(at += 1000, wrong[i] ? "y\r" : "x\r");
        if (wrong[i]) host.TypeAt(at += 1000, " ");
    }
    host.TypeAt(at += 1000, " ");
    practice::TestOptions options = practice::MakeTestOptions(core::WordCount);
    const auto t0 = Clock::now();
    practice::RunTest(options);
    std::printf("test in list order, %d questions, %zu remembered as missed: %.1f ms\n", kPairs,
                practice::MissedPairCount(), Ms(t0, Clock::now()));

    std::printf("%-40s %7s %10s %10s %10s\n", "step", "count", "mean ms", "median ms", "max ms");
    std::vector<double> build;
    std::vector<double> remember;
    std::size_t asked = 0;
    for (int r = 0; r < kRepeats; ++r) {
        const auto b0 = Clock::now();
        const std::vector<lst::Node*> run = practice::MissedPairs();
        build.push_back(Ms(b0, Clock::now()));
        asked = run.size();
        const auto r0 = Clock::now();
        practice::RememberMissedPairs(run);
        remember.push_back(Ms(r0, Clock::now()));
    }
    Row("build the Berre feil run (bound 10 ms)", build);
    Row("remember 30 000 missed pairs", remember);
    std::printf("pairs in the run: %zu\n", asked);
    return 0;
}
