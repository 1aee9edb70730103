// The sound switch of the command line and the shared state's start.
#include <gtest/gtest.h>

#include "app/Main.h"
#include "config/Config.h"
#include "dos/clock.h"
#include "dos/files.h"
#include "game/PlayDef.h"
#include "game/PlayGame.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "support/headless_pc.h"

namespace {

struct SwitchCase {
  std::vector<std::string> args;
  bool music;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << "args";
  for (const auto& a : c.args) *os << " '" << a << "'";
}

class SoundSwitch : public HeadlessPc, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitch, OnlyExactlyNOrLowerNTurnsSoundOff) {
  // The program's name takes slot 0, as in a real argv, so the case's own arguments start at slot
  // 1. The pointers lead into strings the parameter owns, which outlive the call.
  std::vector<char*> argv = {const_cast<char*>("zantor")};
  for (auto& a : GetParam().args) argv.push_back(const_cast<char*>(a.c_str()));
  dos::set_command_line(static_cast<int>(argv.size()), argv.data());
  // Starts on, so a false result can only come from DoStartup having seen the switch.
  FGUnit::Music = true;
  Main::DoStartup();
  EXPECT_EQ(FGUnit::Music, GetParam().music);
}

// The pairs show that the first argument alone decides: "n" then "x" turns the sound off, "x" then
// "n" leaves it on. "no" and "-n" show that the whole argument has to match.
INSTANTIATE_TEST_SUITE_P(Args, SoundSwitch,
                         ::testing::Values(SwitchCase{{}, true}, SwitchCase{{"N"}, false}, SwitchCase{{"n"}, false},
                                           SwitchCase{{"no"}, true}, SwitchCase{{"-n"}, true},
                                           SwitchCase{{"x", "n"}, true}, SwitchCase{{"n", "x"}, false},
                                           SwitchCase{{""}, true}));

TEST_F(HeadlessPc, SharedStateStartsZeroFilled) {
  // Everything set here differs from its start value, so a variable the reset skipped would show
  // up below.
  DEF::Level = 5;
  DEF::Name = "someone";
  DEF::Save.assign(1200, true);
  FGUnit::Music = true;
  PlayDef::Money = 120;
  PlayDef::Stop_Game = true;
  Config::Start_Game = [](Integer, std::string_view, bool) {};
  dos::set_rand_seed(77);
  Reset_Shared_State();
  EXPECT_EQ(PlayDef::Money, 0);
  EXPECT_FALSE(PlayDef::Stop_Game);
  // The reset does not leave this pointer null.
  EXPECT_EQ(Config::Start_Game, &PlayGame::Play_Now);
  EXPECT_EQ(dos::rand_seed(), 0u);
  EXPECT_EQ(DEF::Level, 0);
  EXPECT_EQ(DEF::Name.length(), 0);
  EXPECT_TRUE(DEF::Save.empty());
  EXPECT_FALSE(FGUnit::Music);
  EXPECT_EQ(DEF::Alphabet.length(), 60);
  EXPECT_EQ(DEF::Alphabet3[1], 'b');
  EXPECT_EQ(DEF::Alphabet3[28], '.');
  EXPECT_EQ(FGUnit::Hollow[0], 0xE03F);
  EXPECT_EQ(FGUnit::Hollow[22], 0x0200);
}

}  // namespace
