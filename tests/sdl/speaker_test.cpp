// The speaker's sound: music ticks at 72.83 a second counted in samples,
// a note at its pitch, the inaudible divisor and the speaker switched off
// as silence, and the volume setting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/sdl/speaker.h"

namespace {

using kit::sdl::SpeakerSynth;
using resources::TunePlayer;

constexpr int kRate = 48000;

PString<255> music(const std::string& text) { return PString<255>(text); }

// Renders `seconds` of the tune into a buffer.
std::vector<float> play(SpeakerSynth& synth, TunePlayer* player, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  for (size_t done = 0; done < out.size(); done += 512) {
    int n = static_cast<int>(std::min<size_t>(512, out.size() - done));
    synth.render(out.data() + done, n, player);
  }
  return out;
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

// Rising zero crossings per second between two sample positions.
double pitch(const std::vector<float>& s, size_t from, size_t to) {
  int rising = 0;
  for (size_t i = from + 1; i < to; ++i) rising += s[i - 1] < 0 && s[i] >= 0;
  return rising * double(kRate) / double(to - from);
}

TEST(Speaker, TheSampleClockTicksTheTuneAt72Point83ASecond) {
  SpeakerSynth synth(kRate);
  TunePlayer player;
  auto tune = music("T32 L1 O0 CCCCCCCC$");  // long enough to play throughout
  ASSERT_TRUE(player.start(tune, -1));
  play(synth, &player, 10.0);
  EXPECT_NEAR(static_cast<double>(synth.music_ticks()), 728.3, 1.0);
  EXPECT_TRUE(player.playing());
}

TEST(Speaker, ANoteSoundsAtItsPitchAndTheKeyClickEndsAfterOneTick) {
  SpeakerSynth synth(kRate);
  synth.set_gain(0.5f);
  TunePlayer player;
  auto tune = music("T120 L4 O3 A$");  // 440 Hz for 32 ticks (0.44 s)
  ASSERT_TRUE(player.start(tune, 1));
  auto s = play(synth, &player, 0.6);
  EXPECT_NEAR(pitch(s, 4800, 19200), 440.0, 8.0);
  EXPECT_GT(rms(s, 4800, 19200), 0.1);
  EXPECT_LT(rms(s, 26400, 28800), 1e-3) << "silent after the note";

  auto click = music("T255 O6 L64 C$");
  ASSERT_TRUE(player.start(click, 1));
  auto c = play(synth, &player, 0.1);
  EXPECT_GT(rms(c, 0, 1440), 0.05);  // within the first 30 ms
  EXPECT_FALSE(player.playing());
  EXPECT_LT(rms(c, 3840, 4800), 1e-3);
}

TEST(Speaker, TheInaudibleDivisorAndTheStoppedSpeakerAreSilent) {
  SpeakerSynth synth(kRate);
  synth.set_gain(0.5f);
  TunePlayer player;
  auto rest = music("T32 L1 PPPP$");  // the speaker on, at divisor 16, throughout
  ASSERT_TRUE(player.start(rest, 1));
  auto s = play(synth, &player, 1.0);
  ASSERT_TRUE(player.playing());
  ASSERT_GT(synth.frequency(), 70000.0);
  EXPECT_LT(rms(s, 0, s.size()), 1e-4);

  TunePlayer note;
  auto a = music("T32 L1 O4 A$");
  ASSERT_TRUE(note.start(a, 1));
  play(synth, &note, 0.2);
  note.stop();
  synth.speaker_off();
  auto after = play(synth, &note, 0.3);
  EXPECT_LT(rms(after, 4800, after.size()), 1e-4);
}

TEST(Speaker, VolumeFollowsLoudnessFromSilenceToFull) {
  EXPECT_EQ(kit::sdl::gain_from_volume(0), 0.0f);
  EXPECT_LT(kit::sdl::gain_from_volume(25), kit::sdl::gain_from_volume(50) / 2);
  EXPECT_FLOAT_EQ(kit::sdl::gain_from_volume(100), 0.5f);
  EXPECT_FLOAT_EQ(kit::sdl::gain_from_volume(250), 0.5f);
}

}  // namespace
