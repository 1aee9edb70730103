// The PC's clocks: microseconds to BIOS and music ticks and back, checked
// against 128-bit arithmetic, near the edges where a tick begins and far out
// where a 64-bit product would overflow.
#include "kit/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A product such as 2^50 microseconds times 1193180 needs 71 bits, so the reference arithmetic is
// done in this type.
__extension__ typedef unsigned __int128 Wide;

// Rounds down to the ticks completed by `us`. With divisor 65536, 54926 us gives 65536604680 /
// 65536000000, so 1; 54925 us gives 65535411500 over the same number, so 0.
uint64_t wide_ticks(uint64_t us, uint64_t divisor) {
  return static_cast<uint64_t>(Wide(us) * 1193180u / (Wide(divisor) * 1000000u));
}

struct Divisor {
  const char* name;
  uint64_t divisor;
};

void PrintTo(const Divisor& d, std::ostream* os) { *os << d.name; }

class Ticks : public ::testing::TestWithParam<Divisor> {};

TEST_P(Ticks, AgreeWithWideArithmeticAndBeginOnTheirFirstMicrosecond) {
  const uint64_t d = GetParam().divisor;
  // 59659 is a twentieth of 1193180, so that tick begins on a whole microsecond (3276800000 for
  // divisor 65536), where rounding up must add nothing.
  for (uint64_t tick :
       {uint64_t{1}, uint64_t{2}, uint64_t{18}, uint64_t{59659}, uint64_t{1} << 31, uint64_t{1} << 40}) {
    uint64_t start = kit::clock::tick_start_us(tick, d);
    EXPECT_EQ(wide_ticks(start, d), tick) << tick;
    // The list starts at tick 1, so `start - 1` can't wrap below zero.
    EXPECT_EQ(wide_ticks(start - 1, d), tick - 1) << tick;
    EXPECT_EQ(kit::clock::ticks_at(start, d), tick) << tick;
    EXPECT_EQ(kit::clock::ticks_at(start - 1, d), tick - 1) << tick;
  }
  for (uint64_t us = 0; us < 3000000; us += 997) EXPECT_EQ(kit::clock::ticks_at(us, d), wide_ticks(us, d)) << us;
  const uint64_t far = uint64_t{1} << 50;  // 35 years
  EXPECT_EQ(kit::clock::ticks_at(far, d), wide_ticks(far, d));
}

INSTANTIATE_TEST_SUITE_P(Clocks, Ticks,
                         ::testing::Values(Divisor{"Bios", kit::clock::kBiosDivisor},
                                           Divisor{"Music", kit::clock::kMusicDivisor}));

TEST(Clock, TheFirstTicksBeginWhereTheTimerHasCountedThem) {
  // 65536 / 1193180 s = 54925.4 us; 16383 / 1193180 s = 13730.5 us.
  EXPECT_EQ(kit::clock::bios_tick_start_us(1), 54926u);
  EXPECT_EQ(kit::clock::bios_ticks_at(54925), 0u);
  EXPECT_EQ(kit::clock::bios_ticks_at(54926), 1u);
  // 1193180 / 65536 = 18.2, rounded down.
  EXPECT_EQ(kit::clock::bios_ticks_at(1000000), 18u);
  EXPECT_EQ(kit::clock::music_tick_start_us(1), 13731u);
  // 1193180 / 16383 = 72.8, rounded down.
  EXPECT_EQ(kit::clock::music_ticks_at(1000000), 72u);
}

}  // namespace
