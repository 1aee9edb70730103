// Music strings: the command language, note frequencies and durations in
// music ticks, checked through the speaker's state after every tick of the
// player; then the same through fg_musicb, the headless backend's virtual
// time and its sound log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources/music.h"
#include "support/headless_pc.h"

namespace {

using resources::TunePlayer;

constexpr int kGap = -1;  // the speaker on with the inaudible divisor

// A stretch of ticks with the speaker in one state: a pitch in hertz (as
// the timer makes it: kPitClock / divisor) or kGap.
struct Run {
  int hz;
  int ticks;
  bool operator==(const Run&) const = default;
};

void PrintTo(const Run& r, std::ostream* os) { *os << "{" << r.hz << " Hz, " << r.ticks << " ticks}"; }

struct Played {
  std::vector<Run> runs;  // the speaker while the tune plays; it is off after
  bool ended = false;
};

// Ticks the player until its tune ends or `max_ticks` have passed.
Played play(const char* music, int count, int max_ticks) {
  TunePlayer player;
  Played out;
  EXPECT_TRUE(player.start(music, count));
  for (int t = 0; t < max_ticks; ++t) {
    player.tick();
    if (!player.playing()) {
      EXPECT_FALSE(player.speaker_on());
      out.ended = true;
      break;
    }
    EXPECT_TRUE(player.speaker_on());  // on from the first tick to the end
    const int hz = player.divisor() == resources::kInaudibleDivisor
                       ? kGap
                       : static_cast<int>(resources::kPitClock / player.divisor());
    EXPECT_EQ(player.frequency(), hz == kGap ? 0u : static_cast<uint32_t>(hz));
    if (!out.runs.empty() && out.runs.back().hz == hz) ++out.runs.back().ticks;
    else out.runs.push_back({hz, 1});
  }
  return out;
}

struct TuneCase {
  const char* what;
  const char* music;
  int count;
  std::vector<Run> runs;
  bool forever = false;  // still playing after 1000 ticks
};

void PrintTo(const TuneCase& c, std::ostream* os) { *os << c.what << ": \"" << c.music << "\" x" << c.count; }

class Tunes : public ::testing::TestWithParam<TuneCase> {};

TEST_P(Tunes, SoundTheirNotesForTheirTicks) {
  const TuneCase& c = GetParam();
  Played p = play(c.music, c.count, 1000);
  EXPECT_EQ(p.runs, c.runs);
  EXPECT_EQ(p.ended, !c.forever);
}

// Defaults L4 O4 T120 S1: a quarter note is 36 ticks, 32 sounding and 4
// silent; C of octave 4 is 523 Hz. T255 L10 gives 6 ticks, T255 L64 one.
const TuneCase kTunes[] = {
    {"key click", "T255 O6 L64 C$", 1, {{2093, 1}}},
    {"wrong key", "T255 O0 L10 C$", 1, {{33, 6}}},
    {"rests as long as the notes", "T255 O0 L10 CPCPC$", 1, {{33, 6}, {kGap, 6}, {33, 6}, {kGap, 6}, {33, 6}}},
    {"default note", "C$", 1, {{523, 32}, {kGap, 4}}},
    {"one dot", "C.$", 1, {{523, 32 + 16}, {kGap, 4}}},
    {"two dots", "C..$", 1, {{523, 32 + 16 + 8}, {kGap, 4}}},
    {"a sharp after the dots is ignored", "C.#$", 1, {{523, 48}, {kGap, 4}}},
    {"L0 keeps the length", "T255 O0 L10 L0 C$", 1, {{33, 6}}},
    {"L65 keeps the length", "T255 O0 L10 L65 C$", 1, {{33, 6}}},
    {"a huge number keeps the length", "T255 O0 L10 L99999999999 C$", 1, {{33, 6}}},
    {"T31 keeps the tempo", "T255 O0 L10 T31 C$", 1, {{33, 6}}},
    {"T256 keeps the tempo", "T255 O0 L10 T256 C$", 1, {{33, 6}}},
    {"L and T alone change nothing", "L T C$", 1, {{523, 32}, {kGap, 4}}},
    {"O7 keeps the octave", "T255 L64 O0 O7 C$", 1, {{33, 1}}},
    {"O+ from octave 6 stays", "T255 L64 O6 O+ C$", 1, {{2093, 1}}},
    {"O- from octave 0 stays", "T255 L64 O0 O- C$", 1, {{33, 1}}},
    {"O- from the default", "T255 L64 O- C$", 1, {{262, 1}}},
    {"O alone is octave 0", "T255 L64 O C$", 1, {{33, 1}}},
    {"S0 leaves 1/16 silent", "S0 C$", 1, {{523, 34}, {kGap, 2}}},
    {"S2 leaves 1/4 silent", "S2 C$", 1, {{523, 27}, {kGap, 9}}},
    {"S alone is S0", "S C$", 1, {{523, 34}, {kGap, 2}}},
    {"S3 keeps the articulation", "S3 C$", 1, {{523, 32}, {kGap, 4}}},
    {"sharp", "T255 L64 C#$", 1, {{554, 1}}},
    {"a sharp apart from its note is ignored", "T255 L64 C #$", 1, {{523, 1}}},
    {"F sharp of octave 1 is 93 Hz", "T255 L64 O1 F#$", 1, {{93, 1}}},
    {"lower case plays nothing", "T255 O6 L64 cC$", 1, {{2093, 1}}},
    {"lower case only", "c$", 1, {}},
    {"B# and E# skipped with their dots", "T255 O6 L64 B#E#..C$", 1, {{2093, 1}}},
    {"a rest first", "T255 O0 L10 P.C$", 1, {{kGap, 6}, {33, 6}}},
    {"06 is not an octave",
     "T255 06 L15  CDEFGAB O5 CCCCCC$",
     1,
     {{523, 4}, {587, 4}, {659, 4}, {698, 4}, {784, 4}, {880, 4}, {988, 4}, {1047, 24}}},
    {"no $: the string's end", "T255 O6 L64 C", 1, {{2093, 1}}},
    {"no $, twice", "T255 O6 L64 C", 2, {{2093, 2}}},
    {"twice, the tick counter restarted", "C$", 2, {{523, 32}, {kGap, 4}, {523, 32}, {kGap, 4}}},
    {"settings go on into the repeat", "C O5$", 2, {{523, 32}, {kGap, 4}, {1047, 32}, {kGap, 4}}},
    {"forever", "T255 O6 L64 C$", -1, {{2093, 1000}}, true},
    {"forever without a note ends", "T255 L64 O6$", -1, {}},
    {"empty", "", 1, {}},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, Tunes, ::testing::ValuesIn(kTunes));

TEST(Notes, FrequenciesFollowEqualTemperamentFromA440) {
  EXPECT_EQ(resources::note_frequency(3, 9), 440);
  EXPECT_EQ(resources::note_frequency(0, 0), 33);
  EXPECT_EQ(resources::note_frequency(0, 11), 62);
  EXPECT_EQ(resources::note_frequency(3, 0), 262);
  EXPECT_EQ(resources::note_frequency(3, 11), 494);
  EXPECT_EQ(resources::note_frequency(6, 0), 2093);
  EXPECT_EQ(resources::note_frequency(6, 11), 3951);
  EXPECT_EQ(resources::note_frequency(1, 6), 93);
  EXPECT_EQ(resources::note_frequency(5, 0), 1047);  // 1046.50 rounds up
  EXPECT_EQ(resources::note_frequency(7, 0), 0);
  EXPECT_EQ(resources::note_frequency(0, 12), 0);
}

TEST(Player, RefusesANewTuneWhilePlayingAndStartsFreshAfterStop) {
  TunePlayer player;
  ASSERT_TRUE(player.start("O0 L10 T255 C$", 1));
  EXPECT_FALSE(player.start("C$", 1));
  player.tick();
  EXPECT_EQ(player.frequency(), 33u);
  player.stop();
  EXPECT_FALSE(player.playing());
  EXPECT_FALSE(player.speaker_on());
  EXPECT_FALSE(player.start("C$", 0));  // count 0 plays nothing
  ASSERT_TRUE(player.start("C$", 1));   // the defaults again
  player.tick();
  EXPECT_EQ(player.frequency(), 523u);
}

// Through the kit: fg_musicb, virtual time and the headless sound log.
using Speaker = HeadlessPc;

// The log's lines with their ticks made relative to the first one.
std::vector<std::pair<uint64_t, uint32_t>> relative_log(kit::HeadlessBackend& backend) {
  std::vector<std::pair<uint64_t, uint32_t>> out;
  for (const auto& c : backend.sound_log()) out.emplace_back(c.tick - backend.sound_log().front().tick, c.hz);
  return out;
}

using Log = std::vector<std::pair<uint64_t, uint32_t>>;

TEST_F(Speaker, KeyClickSoundsOneMusicTick) {
  fg_musicb("T255 O6 L64 C$", 1);
  EXPECT_EQ(fg_playing(), 1);
  fg_waitfor(2);
  EXPECT_EQ(fg_playing(), 0);
  EXPECT_EQ(relative_log(backend()), (Log{{0, 2093}, {1, 0}}));
}

TEST_F(Speaker, ASecondTuneWhileOnePlaysIsIgnoredAndPlaysAfterItsEnd) {
  fg_musicb("T255 O0 L10 C$", 1);
  fg_musicb("T255 O6 L64 C$", 1);  // ignored: not queued
  fg_waitfor(3);                   // 12 music ticks
  EXPECT_EQ(relative_log(backend()), (Log{{0, 33}, {6, 0}}));
  fg_musicb("T255 O6 L64 C$", 1);
  fg_waitfor(1);
  ASSERT_EQ(backend().sound_log().size(), 4u);
  EXPECT_EQ(backend().sound_log()[2].hz, 2093u);
  EXPECT_EQ(backend().sound_log()[3].tick - backend().sound_log()[2].tick, 1u);
}

TEST_F(Speaker, StoppingAtTheEndOfTheProgramSilencesATuneWithoutEnd) {
  fg_musicb("T255 O6 L64 C$", -1);
  fg_waitfor(10);
  EXPECT_EQ(fg_playing(), 1);
  backend().stop_tune(pc().tune);  // what the kit does when the program ends
  EXPECT_EQ(fg_playing(), 0);
  ASSERT_EQ(backend().sound_log().size(), 2u);
  EXPECT_EQ(backend().sound_log()[1].hz, 0u);
  fg_waitfor(2);
  EXPECT_EQ(backend().sound_log().size(), 2u);
}

TEST_F(Speaker, TheSoundLogFileHasOneLinePerChange) {
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("zantor-sound-" + std::to_string(::getpid()) + ".log");
  kit::HeadlessOptions options;
  options.sound_log = log.string();
  start(options);
  fg_musicb("T255 O0 L10 CPC$", 1);
  fg_waitfor(10);
  backend().shutdown();
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(log);
  const uint64_t t = backend().sound_log().front().tick;
  // The rest keeps the speaker on at the inaudible divisor 16 (74573 Hz).
  std::ostringstream expected;
  expected << t << " 33\n" << t + 6 << " 74573\n" << t + 12 << " 33\n" << t + 18 << " off\n";
  EXPECT_EQ(text.str(), expected.str());
}

}  // namespace
