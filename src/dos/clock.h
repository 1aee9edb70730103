// The time of day and the pseudo-random generator seeded from it. The time
// comes from a source the program installs (the kit's clock, so a headless
// run set to a time of day draws the same numbers every time); without one
// it is the host's local time.
#pragma once

#include <cstdint>

namespace dos {

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Hundredths of a second since midnight.
using TimeSource = int64_t (*)();
void set_time_source(TimeSource source);
TimeOfDay get_time();
// The host's local time of day, in hundredths of a second since midnight.
int64_t host_time_of_day();

// Seeds the generator from the time of day.
void randomize();
// Uniform over 0 to n - 1; 0 when n is 0 or less.
int random(int n);
uint32_t rand_seed();
void set_rand_seed(uint32_t seed);
// No time source and a zero seed, as at the program's start (for tests).
void reset_clock();

}  // namespace dos
