// Time of day and the random generator.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace plat {

TimeOfDay GetTime();
// Seeds the generator from the time of day.
void Randomize();
// Seeds the generator with a fixed value (tests).
void SeedRandom(std::uint32_t seed);
// A random integer 0..n-1; 0 when n is 0.
std::uint32_t Random(std::uint32_t n);

// Back to the initial state (called from app::ResetProgramState).
void ResetClockState();

}  // namespace plat
