// The speaker's log (see speaker_log.h).
#include "kit/speaker_log.h"

namespace kit {

// A zero divisor counts as silence, which also keeps the division from failing.
uint32_t speaker_hz(const resources::TunePlayer& player) {
  return player.speaker_on() && player.divisor() ? resources::kPitClock / player.divisor() : 0;
}

// Repeats are dropped: 440, 440, 0 adds two changes. Silence at the very start adds none, as
// last_hz_ begins at 0.
void SpeakerLog::note(uint64_t tick, uint32_t hz) {
  if (hz == last_hz_) return;
  changes_.push_back({tick, hz});
  last_hz_ = hz;
}

void SpeakerLog::run_to(resources::TunePlayer* player, uint64_t due) {
  while (ticks_ < due) {
    if (!player || !player->playing()) {
      ticks_ = due;  // silence: nothing to tick
      return;
    }
    // Counted before the player ticks, so the first tick is logged as 1.
    ++ticks_;
    player->tick();
    note(ticks_, speaker_hz(*player));
  }
}

void SpeakerLog::stopped() { note(ticks_, 0); }

std::string SpeakerLog::text() const {
  std::string text;
  for (const Change& c : changes_)
    text += std::to_string(c.tick) + " " + (c.hz ? std::to_string(c.hz) : std::string("off")) + "\n";
  return text;
}

}  // namespace kit
