// A copy of the game's tune ticked on the clock the game sees, not the
// audio device's: whether a tune still plays, and the speaker's log, are
// then the same in a window and in its replay, which ticks the game's own
// tune on that clock.
#pragma once

#include <cstdint>

#include "kit/clock.h"
#include "kit/speaker_log.h"
#include "resources/music.h"

namespace kit::record {

class VirtualTune {
 public:
  // The game started `tune` at `now_us`.
  void started(const resources::TunePlayer& tune, uint64_t now_us) {
    log_.run_to(&copy_, clock::music_ticks_at(now_us));
    copy_.stop();
    copy_.start(tune.music(), tune.started_count());
  }
  // The game stopped its tune at `now_us`.
  void stopped(uint64_t now_us) {
    log_.run_to(&copy_, clock::music_ticks_at(now_us));
    if (!copy_.playing()) return;
    copy_.stop();
    log_.stopped();
  }
  bool playing(uint64_t now_us) {
    log_.run_to(&copy_, clock::music_ticks_at(now_us));
    return copy_.playing();
  }
  const SpeakerLog& log() const { return log_; }

 private:
  resources::TunePlayer copy_;
  SpeakerLog log_;
};

}  // namespace kit::record
