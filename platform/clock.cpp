/*
 * Draws random numbers from one shared generator, which starts with seed 1 and so repeats its
 * sequence until reseeded.
 */
#include "platform/clock.h"

#include <random>

namespace plat {

namespace {
std::mt19937 g_generator{1};
}  // namespace

void ResetClockState() { g_generator.seed(1); }

TimeOfDay GetTime() { return CurrentHost().Now(); }

void Randomize() {
    TimeOfDay t = GetTime();
    // At 01:02:03.04 the clock part is 372304.
    SeedRandom(static_cast<std::uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredth) ^
               static_cast<std::uint32_t>(CurrentHost().SteadyMs()));
}

void SeedRandom(std::uint32_t seed) { g_generator.seed(seed); }

std::uint32_t Random(std::uint32_t n) {
    if (n == 0) return 0;
    // Both bounds are inclusive, hence n - 1.
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(g_generator);
}

}  // namespace plat
