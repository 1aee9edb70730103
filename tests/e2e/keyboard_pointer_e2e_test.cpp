// The keyboard pointer through the real program: a whole game by keys
// alone with the setting turned on from each of its three places, and the
// same keys with it off doing what they always did (nothing on the main
// menu: the script runs out there and nothing is written).
#include <gtest/gtest.h>

#include <filesystem>

#include "scores/ScorCard.h"
#include "support/expected_bytes.h"
#include "support/keyboard_game.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

struct Turned {
  const char* name;
  std::map<std::string, std::string> env;
  std::vector<std::string> args;
  std::string conf;  // the settings file; none when empty
  bool on;
};

void PrintTo(const Turned& c, std::ostream* os) { *os << c.name; }

class KeyboardGame : public ::testing::TestWithParam<Turned> {};

TEST_P(KeyboardGame, IsPlayedToTheEndOnlyWithTheSettingOn) {
  const Turned& c = GetParam();
  TempDir dir;
  ASSERT_EQ(copy_built_libraries(dir.path()), "");
  std::string words =
      expected::word_record_string(kKeyboardGamePhrase + std::string(80 - kKeyboardGamePhrase.size(), ' '), "a hint");
  dir.write("BASIC.WRD", words);
  if (!c.conf.empty()) {
    fs::create_directories(dir / ".config/zantor");
    dir.write(".config/zantor/zantor.conf", c.conf);
  }
  dir.write("input.txt", keyboard_game_script());
  std::map<std::string, std::string> env = c.env;
  env["ZANTOR_SCRIPT"] = (dir / "input.txt").string();
  env["ZANTOR_CLOCK"] = "10:00:00.00";
  ProgramResult run = run_program(ZANTOR_BIN, dir.path(), env, c.args, 60);
  if (!c.on) {
    EXPECT_EQ(run.exit_code, 3) << "the script did not run out on the main menu";
    EXPECT_FALSE(fs::exists(dir / "BASIC.SCO"));
    EXPECT_EQ(dir.read("BASIC.WRD"), words);
    return;
  }
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ScorCard::ScoreRec r;
  std::string card = dir.read("BASIC.SCO");
  ASSERT_GE(card.size(), ScorCard::ScoreRec::kBytes);
  r.decode(reinterpret_cast<const uint8_t*>(card.data()));
  EXPECT_EQ(r.NameR, "Ann" + std::string(7, ' '));
  EXPECT_EQ(r.WonR, 1);
  EXPECT_EQ(r.TotalR, 1);
  EXPECT_EQ(r.LevelR, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Places, KeyboardGame,
    ::testing::Values(Turned{"variable", {{"ZANTOR_KEYBOARD_POINTER", "1"}}, {}, "", true},
                      Turned{"option", {}, {"--keyboard-pointer"}, "", true},
                      Turned{"settings file", {}, {}, "keyboard-pointer = yes\n", true},
                      Turned{"off by default", {}, {}, "", false},
                      Turned{"turned off", {{"ZANTOR_KEYBOARD_POINTER", "no"}}, {}, "keyboard-pointer = yes\n", false}),
    [](const ::testing::TestParamInfo<Turned>& i) {
      std::string n = i.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

}  // namespace

namespace {

// The same game by a gamepad's buttons alone: with no setting at all, a
// pad is its own choice. The name is a random one of the game's.
TEST(GamepadGame, IsPlayedToTheEndByItsButtons) {
  TempDir dir;
  ASSERT_EQ(copy_built_libraries(dir.path()), "");
  dir.write("BASIC.WRD", expected::word_record_string(
                             kKeyboardGamePhrase + std::string(80 - kKeyboardGamePhrase.size(), ' '), "a hint"));
  dir.write("input.txt", gamepad_game_script());
  ProgramResult run =
      run_program(ZANTOR_BIN, dir.path(),
                  {{"ZANTOR_SCRIPT", (dir / "input.txt").string()}, {"ZANTOR_CLOCK", "10:00:00.00"}}, {}, 60);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ScorCard::ScoreRec r;
  std::string card = dir.read("BASIC.SCO");
  ASSERT_GE(card.size(), ScorCard::ScoreRec::kBytes);
  r.decode(reinterpret_cast<const uint8_t*>(card.data()));
  EXPECT_NE(r.NameR, std::string(10, ' '));
  EXPECT_EQ(r.WonR, 1);
  EXPECT_EQ(r.TotalR, 1);
  EXPECT_EQ(r.LevelR, 8);
}

}  // namespace
