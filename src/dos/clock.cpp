// Time of day and the generator: a 32-bit linear congruential generator
// (multiplier 134775813, increment 1) whose draw over 0..n-1 takes the high
// half of seed * n, so every value is equally likely to within 2^-32.
#include "dos/clock.h"

#include <ctime>

namespace dos {
namespace {

TimeSource g_source = nullptr;
uint32_t g_seed = 0;

}  // namespace

int64_t host_time_of_day() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100LL + now.tv_nsec / 10000000;
}

void set_time_source(TimeSource source) { g_source = source; }

TimeOfDay get_time() {
  int64_t h = g_source ? g_source() : host_time_of_day();
  h %= 24LL * 60 * 60 * 100;
  if (h < 0) h += 24LL * 60 * 60 * 100;
  TimeOfDay t;
  t.hundredths = static_cast<int>(h % 100);
  h /= 100;
  t.second = static_cast<int>(h % 60);
  h /= 60;
  t.minute = static_cast<int>(h % 60);
  t.hour = static_cast<int>(h / 60);
  return t;
}

void randomize() {
  TimeOfDay t = get_time();
  g_seed = (static_cast<uint32_t>(t.hour) << 24) | (static_cast<uint32_t>(t.minute) << 16) |
           (static_cast<uint32_t>(t.second) << 8) | static_cast<uint32_t>(t.hundredths);
}

int random(int n) {
  if (n <= 0) return 0;
  g_seed = g_seed * 134775813u + 1u;
  return static_cast<int>((static_cast<uint64_t>(g_seed) * static_cast<uint32_t>(n)) >> 32);
}

uint32_t rand_seed() { return g_seed; }
void set_rand_seed(uint32_t seed) { g_seed = seed; }

void reset_clock() {
  g_source = nullptr;
  g_seed = 0;
}

}  // namespace dos
