// The music-string player: reads the string's commands as the tune plays
// and drives the speaker, one music tick at a time.
//
// Commands: notes A-G (then "#", then dots), L length 1-64, O octave 0-6 or
// O+ / O-, T tempo 32-255, S articulation 0-2, P rest, "$" end. Anything
// else is ignored. A tick never runs away: reading stops at the string's
// end as at "$", and a pass of the string that takes no time ends the tune
// rather than repeating within one tick.
#include "resources/music.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace resources {
namespace {

constexpr uint32_t kWholeNoteTicks = 17472;  // 239.9 s: a quarter note is 60 / T seconds
constexpr int kOctaves = 7;
constexpr int kLargeNumber = 100000;  // digits beyond it only keep a number out of range

// Semitone of each letter A to G within its octave (C = 0).
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

int note_frequency(int octave, int semitone) {
  static const std::array<uint16_t, kOctaves* 12> table = [] {
    std::array<uint16_t, kOctaves * 12> t{};
    for (int n = 0; n < kOctaves; ++n)
      for (int s = 0; s < 12; ++s)
        t[static_cast<size_t>(n * 12 + s)] =
            static_cast<uint16_t>(std::lround(440.0 * std::exp2(n - 3 + (s - 9) / 12.0)));
    t[1 * 12 + 6] = 93;  // F# of octave 1 sounds at 93 Hz, not 92
    return t;
  }();
  if (octave < 0 || octave >= kOctaves || semitone < 0 || semitone > 11) return 0;
  return table[static_cast<size_t>(octave * 12 + semitone)];
}

bool TunePlayer::start(PText music, int count) {
  if (playing() || count == 0) return false;
  music_ = music;
  pos_ = 0;
  count_ = count;
  started_count_ = count;
  pass_took_time_ = false;
  length_ = 4;
  octave_ = 4;
  tempo_ = 120;
  articulation_ = 1;
  ticks_ = 0;
  ends_at_ = 0;
  phase_ = Phase::Starting;
  // Everything above is written before the ticking side can see the flag.
  playing_.store(true, std::memory_order_release);
  return true;
}

void TunePlayer::tick() {
  if (!playing()) return;
  ++ticks_;
  switch (phase_) {
    case Phase::Starting:
      speaker_on_ = true;
      divisor_ = kInaudibleDivisor;  // on, but silent until the first note
      compute_durations();
      read_commands();
      break;
    case Phase::Sounding:
      if (ticks_ < ends_at_) break;
      divisor_ = kInaudibleDivisor;  // the gap: the speaker stays on, out of hearing
      phase_ = Phase::Gap;
      ends_at_ = ticks_ + silent_;
      if (silent_ == 0) read_commands();
      break;
    case Phase::Gap:
    case Phase::Rest:
      if (ticks_ >= ends_at_) read_commands();
      break;
    case Phase::Idle:
      break;
  }
}

void TunePlayer::stop() {
  speaker_on_ = false;
  phase_ = Phase::Idle;
  playing_.store(false, std::memory_order_release);
}

uint32_t TunePlayer::frequency() const {
  if (!speaker_on_ || divisor_ <= kInaudibleDivisor) return 0;
  return kPitClock / divisor_;
}

void TunePlayer::compute_durations() {
  const uint32_t whole = kWholeNoteTicks / static_cast<uint32_t>(length_ * tempo_);
  silent_ = whole >> (4 - articulation_);
  sounding_ = whole - silent_;
}

int TunePlayer::peek() const { return music_.chars != nullptr && pos_ < music_.capacity ? music_.chars[pos_] : -1; }

int TunePlayer::read_number() {
  int value = 0;
  while (is_digit(peek())) {
    value = std::min(value * 10 + (music_.chars[pos_] - '0'), kLargeNumber);
    ++pos_;
  }
  return value;
}

void TunePlayer::read_commands() {
  for (;;) {
    const int c = peek();
    if (c < 0) {  // the string's end without "$"
      if (!end_of_pass()) return;
      continue;
    }
    ++pos_;
    switch (c) {
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G':
        if (start_note(static_cast<uint8_t>(c))) return;
        break;
      case 'P':
        ends_at_ = ticks_ + sounding_ + silent_;
        phase_ = Phase::Rest;
        pass_took_time_ = true;
        return;
      case 'L':
        if (int v = read_number(); v >= 1 && v <= 64) {
          length_ = v;
          compute_durations();
        }
        break;
      case 'T':
        if (int v = read_number(); v >= 32 && v <= 255) {
          tempo_ = v;
          compute_durations();
        }
        break;
      case 'S':
        if (int v = read_number(); v >= 0 && v <= 2) {
          articulation_ = v;
          compute_durations();
        }
        break;
      case 'O':
        if (peek() == '+') {
          ++pos_;
          if (octave_ < kOctaves - 1) ++octave_;
        } else if (peek() == '-') {
          ++pos_;
          if (octave_ > 0) --octave_;
        } else if (int v = read_number(); v >= 0 && v < kOctaves) {
          octave_ = v;
        }
        break;
      case '$':
        if (!end_of_pass()) return;
        break;
      default:
        break;  // lower case, digits, signs, dots and "#" out of place, spaces
    }
  }
}

bool TunePlayer::start_note(uint8_t letter) {
  int semitone = kLetterSemitone[letter - 'A'];
  if (peek() == '#') {
    ++pos_;
    if (letter == 'B' || letter == 'E') return false;  // not a note: no sound, no time
    ++semitone;
  }
  uint32_t sounding = sounding_;
  for (uint32_t add = sounding_ / 2; peek() == '.'; add /= 2) {
    ++pos_;
    sounding += add;
  }
  divisor_ = static_cast<uint16_t>(kPitClock / static_cast<uint32_t>(note_frequency(octave_, semitone)));
  ends_at_ = ticks_ + sounding;
  phase_ = Phase::Sounding;
  pass_took_time_ = true;
  return true;
}

bool TunePlayer::end_of_pass() {
  ticks_ = 0;
  pos_ = 0;
  // A pass without a note or rest would repeat without end inside this tick.
  const bool took_time = pass_took_time_;
  pass_took_time_ = false;
  if (took_time && (count_ < 0 || --count_ > 0)) return true;
  finish();
  return false;
}

void TunePlayer::finish() {
  speaker_on_ = false;
  phase_ = Phase::Idle;
  playing_.store(false, std::memory_order_release);
}

}  // namespace resources
