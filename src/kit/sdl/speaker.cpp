// The speaker's sound (see speaker.h).
#include "kit/sdl/speaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit::sdl {
namespace {

// PolyBLEP: the band-limited step's residual near a jump at phase 0.
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Butterworth: flat, no resonance.
constexpr double kQ = std::numbers::sqrt2 / 2;

}  // namespace

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = static_cast<float>(b0 / a0);
  b1_ = static_cast<float>(b1 / a0);
  b2_ = static_cast<float>(b2 / a0);
  a1_ = static_cast<float>(a1 / a0);
  a2_ = static_cast<float>(a2 / a0);
}

void Biquad::low_pass(double hz, double rate) {
  double w = 2 * std::numbers::pi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * kQ);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::high_pass(double hz, double rate) {
  double w = 2 * std::numbers::pi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * kQ);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::step(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

bool Biquad::settled() const {
  constexpr float kQuiet = 1e-6f;
  return std::fabs(x1_) < kQuiet && std::fabs(x2_) < kQuiet && std::fabs(y1_) < kQuiet && std::fabs(y2_) < kQuiet;
}

SpeakerSynth::SpeakerSynth(int sample_rate)
    : rate_(sample_rate),
      samples_per_tick_(sample_rate / resources::kMusicTicksPerSecond),
      until_tick_(samples_per_tick_) {
  high_pass_.high_pass(kHighPassHz, sample_rate);
  low_pass_.low_pass(kLowPassHz, sample_rate);
}

void SpeakerSynth::tick(resources::TunePlayer* player) {
  ++ticks_;
  if (!player || !player->playing()) return;
  player->tick();
  // The player's speaker is read only here, on the ticking side, right
  // after the tick that set it.
  on_ = player->speaker_on();
  uint16_t divisor = player->divisor();
  hz_ = divisor ? double(resources::kPitClock) / divisor : 0.0;
  if (log_) log_->note(first_tick_ + ticks_, speaker_hz(*player));
}

void SpeakerSynth::speaker_off() {
  on_ = false;
  if (log_) log_->note(first_tick_ + ticks_, 0);
}

float SpeakerSynth::square() {
  // Above half the sample rate (the inaudible divisor's 74.6 kHz) the cone
  // only hovers at its middle: silence.
  if (!on_ || hz_ <= 0.0 || hz_ >= rate_ / 2.0) return 0.0f;
  double dt = hz_ / rate_;
  double v = phase_ < 0.5 ? 1.0 : -1.0;
  v += poly_blep(phase_, dt);
  v -= poly_blep(std::fmod(phase_ + 0.5, 1.0), dt);
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

void SpeakerSynth::render(float* out, int count, resources::TunePlayer* player) {
  int done = 0;
  while (done < count) {
    // Samples up to the next music tick share the speaker's setting.
    auto run = static_cast<int>(std::min<double>(count - done, std::ceil(until_tick_)));
    run = std::max(run, 1);
    bool quiet = (!on_ || hz_ >= rate_ / 2.0) && high_pass_.settled() && low_pass_.settled();
    if (quiet) {
      std::fill(out + done, out + done + run, 0.0f);
    } else {
      for (int i = done; i < done + run; ++i) {
        float s = low_pass_.step(high_pass_.step(square()));
        out[i] = std::clamp(s * gain_, -1.0f, 1.0f);
      }
    }
    done += run;
    until_tick_ -= run;
    while (until_tick_ <= 0) {
      until_tick_ += samples_per_tick_;
      tick(player);
    }
  }
}

float gain_from_volume(int volume) {
  double v = std::clamp(volume, 0, 100) / 100.0;
  return static_cast<float>(0.5 * v * v);
}

}  // namespace kit::sdl
