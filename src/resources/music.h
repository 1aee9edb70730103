// Music strings for the PC speaker and the player that sounds them.
//
// The player is a state machine advanced one music tick at a time (72.83 a
// second, the timer's rate while a tune plays). Whatever advances it (the
// audio callback, or virtual time in tests) reads the speaker after each
// tick. The only state shared with the game's side is the playing flag:
// start() refuses while it is set, and only the ticking side clears it.
#pragma once

#include <atomic>
#include <cstdint>

#include "resources/pstring.h"

namespace resources {

// The PC's timer input clock and the divisors the player uses.
constexpr uint32_t kPitClock = 1193180;
constexpr uint32_t kMusicDivisor = 16383;  // 72.83 ticks a second
constexpr double kMusicTicksPerSecond = double(kPitClock) / kMusicDivisor;
constexpr uint16_t kInaudibleDivisor = 16;  // the gap between notes: ~74.6 kHz

// Frequency in hertz of semitone 0-11 (C..B) of octave 0-6.
int note_frequency(int octave, int semitone);

class TunePlayer {
 public:
  // Game side. Starts `music` (count times; negative: without end; 0:
  // nothing). Returns false and changes nothing while a tune plays.
  bool start(PText music, int count);
  bool playing() const { return playing_.load(std::memory_order_acquire); }
  // Game side: what the last start() was given (so a copy can be started).
  PText music() const { return music_; }
  int started_count() const { return started_count_; }

  // Ticking side. One music tick of the player.
  void tick();
  // Silences the speaker and ends the tune (ticking side, or with it held).
  void stop();
  // The speaker after the last tick: off, or on with the timer's channel-2
  // divisor (frequency = kPitClock / divisor).
  bool speaker_on() const { return speaker_on_; }
  uint16_t divisor() const { return divisor_; }
  // Audible frequency in hertz, 0 when off or inaudible.
  uint32_t frequency() const;
  // Music ticks since the tune (or its current repeat) started.
  uint32_t tick_count() const { return ticks_; }

 private:
  // Reading commands is not a phase of its own: it happens within a tick and
  // always ends in one of these.
  enum class Phase { Idle, Starting, Sounding, Gap, Rest };
  void read_commands();
  bool start_note(uint8_t letter);
  bool end_of_pass();  // "$" or the string's end; true: read on
  void finish();
  int peek() const;
  int read_number();
  void compute_durations();

  std::atomic<bool> playing_{false};
  PText music_;
  int pos_ = 0;
  int count_ = 0;
  int started_count_ = 0;
  bool pass_took_time_ = false;  // a note or rest since the string (re)started
  int length_ = 4, octave_ = 4, tempo_ = 120, articulation_ = 1;
  uint32_t sounding_ = 0, silent_ = 0;
  uint32_t ticks_ = 0, ends_at_ = 0;
  Phase phase_ = Phase::Idle;
  bool speaker_on_ = false;
  uint16_t divisor_ = 0;
};

}  // namespace resources
