// The PC's clocks, all counted from the timer chip's 1193180 Hz input: the
// BIOS tick every 65536 counts (18.2 a second, what fg_getclock and
// fg_waitfor count) and the music tick every 16383 counts (72.83 a second,
// what advances the tune player). The one place where time in microseconds
// becomes ticks; the Machine and every backend count with it.
//
// Exact integer arithmetic, split so that nothing overflows 64 bits: a tick
// starts on the first microsecond at which the timer has counted all of it,
// so a wait that sleeps to a tick's start sees that tick at once.
#pragma once

#include <cstdint>

#include "resources/music.h"

namespace kit::clock {

constexpr uint64_t kTimerHz = resources::kPitClock;
constexpr uint64_t kBiosDivisor = 65536;
constexpr uint64_t kMusicDivisor = resources::kMusicDivisor;
constexpr uint64_t kUsPerSecond = 1000000;

// Whole ticks of `divisor` timer counts that have passed after `us`
// microseconds: floor(us * kTimerHz / divisor / 10^6).
constexpr uint64_t ticks_at(uint64_t us, uint64_t divisor) {
  uint64_t counts = us / kUsPerSecond * kTimerHz;  // in the whole seconds
  uint64_t rest = (counts % divisor) * kUsPerSecond + (us % kUsPerSecond) * kTimerHz;
  return counts / divisor + rest / (divisor * kUsPerSecond);
}

// The first microsecond at which `tick` ticks of `divisor` counts have
// passed: ceil(tick * divisor * 10^6 / kTimerHz).
constexpr uint64_t tick_start_us(uint64_t tick, uint64_t divisor) {
  uint64_t counts = tick * divisor;
  return counts / kTimerHz * kUsPerSecond + ((counts % kTimerHz) * kUsPerSecond + kTimerHz - 1) / kTimerHz;
}

constexpr uint64_t bios_ticks_at(uint64_t us) { return ticks_at(us, kBiosDivisor); }
constexpr uint64_t bios_tick_start_us(uint64_t tick) { return tick_start_us(tick, kBiosDivisor); }
constexpr uint64_t music_ticks_at(uint64_t us) { return ticks_at(us, kMusicDivisor); }
constexpr uint64_t music_tick_start_us(uint64_t tick) { return tick_start_us(tick, kMusicDivisor); }

}  // namespace kit::clock
