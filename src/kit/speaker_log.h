// The speaker's changes as a log: a tune player ticked in virtual time, one
// line a change, the music tick (72.83 a second, counted from the start)
// and the frequency in hertz or "off". The headless PC keeps one for every
// run; a recording keeps one for the tunes of the run it records, on the
// clock the game saw, so both logs of one session can be compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/music.h"

namespace kit {

// The frequency a tick left the player's speaker at, 0 for silence.
uint32_t speaker_hz(const resources::TunePlayer& player);

class SpeakerLog {
 public:
  struct Change {
    uint64_t tick;
    uint32_t hz;  // 0: off
  };

  // Ticks `player` up to music tick `due`, noting each change; with no
  // player, or once it has stopped, the ticks pass in silence.
  void run_to(resources::TunePlayer* player, uint64_t due);
  // The player was stopped at the tick reached: the speaker is off.
  void stopped();
  // The speaker sounds `hz` (0: off) from music tick `tick` on (a change
  // only is noted), for a player ticked elsewhere.
  void note(uint64_t tick, uint32_t hz);
  uint64_t ticks() const { return ticks_; }
  const std::vector<Change>& changes() const { return changes_; }
  // The log's text: "<tick> <hz>" or "<tick> off", a line each.
  std::string text() const;

 private:
  uint64_t ticks_ = 0;
  uint32_t last_hz_ = 0;
  std::vector<Change> changes_;
};

}  // namespace kit
