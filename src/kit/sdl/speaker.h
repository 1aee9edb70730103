// The PC speaker as sound: the tune player stepped by the sample clock at
// its 72.83 music ticks a second, as the timer interrupt stepped it, and the
// speaker's square wave at the timer's frequency, band-limited (PolyBLEP)
// and then shaped like a small speaker: a gentle high-pass near 120 Hz and
// low-pass near 4.3 kHz. No SDL: the audio callback pulls samples from it,
// and tests do the same.
//
// Only the ticking side touches the player's state; the game's side starts
// tunes through the playing flag alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/speaker_log.h"
#include "resources/music.h"

namespace kit::sdl {

// A second-order filter section (RBJ's cookbook), direct form I.
class Biquad {
 public:
  void low_pass(double hz, double rate);
  void high_pass(double hz, double rate);
  float step(float x);
  void reset() { x1_ = x2_ = y1_ = y2_ = 0; }
  bool settled() const;

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Every change of the speaker with the music tick it came on, written as
// the headless PC writes its sound log.
using SoundLog = SpeakerLog;

class SpeakerSynth {
 public:
  static constexpr double kHighPassHz = 120.0;
  static constexpr double kLowPassHz = 4300.0;

  explicit SpeakerSynth(int sample_rate);

  // Output level: 0 silent, 1 full scale for the square wave's peaks.
  void set_gain(float gain) { gain_ = gain; }
  // Fills `out` with `count` mono samples, ticking `player` (may be null)
  // at every music tick that falls within them while it plays.
  void render(float* out, int count, resources::TunePlayer* player);
  // The speaker goes quiet at once (the tune was stopped from outside).
  void speaker_off();
  // Each change from now on goes into `log` (may be null), its tick counted
  // from `first_tick`.
  void log_to(SoundLog* log, uint64_t first_tick) {
    log_ = log;
    first_tick_ = first_tick;
  }

  int sample_rate() const { return rate_; }
  // The speaker as the last tick left it: audible frequency, 0 for none.
  double frequency() const { return on_ ? hz_ : 0.0; }
  uint64_t music_ticks() const { return ticks_; }

 private:
  void tick(resources::TunePlayer* player);
  float square();

  int rate_;
  double samples_per_tick_;
  double until_tick_;  // samples to the next music tick
  uint64_t ticks_ = 0;
  bool on_ = false;
  double hz_ = 0;
  double phase_ = 0;  // of the square wave, 0 to 1; high in the first half
  float gain_ = 0.1f;
  SoundLog* log_ = nullptr;
  uint64_t first_tick_ = 0;
  Biquad high_pass_, low_pass_;
};

// The volume setting (0 to 100) as a gain; the scale follows loudness.
float gain_from_volume(int volume);

}  // namespace kit::sdl
