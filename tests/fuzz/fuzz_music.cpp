// Fuzzes music strings: starts random text with a random repeat count and
// ticks the player until the tune ends or a bound is reached. The string
// sits in a buffer of exactly its size, so any read past it is caught; the
// speaker must stay on, at a real divisor, for as long as the tune plays.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "resources/music.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte: a repeat count from -2 to 5 (negative: without end).
  const int count = static_cast<int>(data[0] % 8) - 2;
  std::vector<char> music(data + 1, data + size);
  music.shrink_to_fit();

  resources::TunePlayer player;
  const bool started = player.start(std::string_view(music.data(), music.size()), count);
  if (started != (count != 0)) __builtin_trap();
  for (int t = 0; t < 5000 && player.playing(); ++t) {
    player.tick();
    if (player.playing() && !player.speaker_on()) __builtin_trap();
    if (player.speaker_on() && player.divisor() < resources::kInaudibleDivisor) __builtin_trap();
  }
  player.stop();
  return 0;
}
