// Whole games through the real program: from the main menu through the
// name and the configure menu, puzzles won and lost, to the score board
// and out, leaving a score card that holds exactly the ranking of the
// games played.
#include <gtest/gtest.h>

#include <filesystem>

#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/run_program.h"
#include "support/script.h"

namespace {

using script::at;

class PlayProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(copy_built_libraries(dir_.path()), "");
    // One phrase, so every puzzle is the same whatever the draw.
    dir_.write("BASIC.WRD", expected::word_record_string("bb cc" + std::string(75, ' '), "two pairs"));
  }
  // Main menu, name, configure menu (level 5, hints on), the puzzles, the
  // score board, the configure menu's way back and the main menu's leave.
  ProgramResult game(const std::string& name, const std::string& puzzles) {
    dir_.write("input.txt", "click " + at(Layout::Main_Menu::Play) + "\ntype " + name + "\nkey Enter\nclick " +
                                at(Layout::Config_Menu::Play) + "\n" + puzzles + "key x\nkey Esc\nkey y\n");
    return run_program(ZANTOR_BIN, dir_.path(),
                       {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()}, {"ZANTOR_CLOCK", "09:30:00.00"}});
  }
  static ScorCard::ScoreRec result(const std::string& name, int won, int total) {
    ScorCard::ScoreRec r;
    r.NameR = name + std::string(10 - name.size(), ' ');  // the name menu pads to 10
    r.WonR = static_cast<Integer>(won);
    r.TotalR = static_cast<Integer>(total);
    r.LevelR = 5;
    r.FileR = "BASIC.WRD";
    return r;
  }
  // The card's bytes from the test support's own writer, not the game's encoder.
  static std::string card(const std::vector<ScorCard::ScoreRec>& places) {
    std::string out;
    for (const auto& p : places) {
      expected::Bytes bytes =
          expected::score_record(std::string(p.NameR.view()), p.WonR, p.TotalR, p.LevelR, std::string(p.FileR.view()));
      out.append(bytes.begin(), bytes.end());
    }
    return out;
  }
  static ScorCard::ScoreRec placeholder(int place) {
    ScorCard::ScoreRec r = result("", 0, 0);
    r.NameR = ScorCard::Place_Label(place);
    return r;
  }
  TempDir dir_;
};

const std::string kWon = "key b\nkey c\n";
const std::string kLost = "type dfghj\n";  // five misses at level 5

TEST_F(PlayProgram, GamesWonAndLostAreRankedIntoTheCard) {
  ProgramResult first = game("Ann", kWon + "key y\n" + kLost + "key y\n" + kWon + "key n\n");
  ASSERT_EQ(first.exit_code, 0) << first.out;
  EXPECT_EQ(dir_.read("BASIC.SCO"), card({result("Ann", 2, 3), placeholder(2), placeholder(3), placeholder(4),
                                          placeholder(5), placeholder(6)}));

  // As many wins go below; a game without a win doesn't enter the card.
  ProgramResult second = game("Bob", kWon + "key y\n" + kWon + "key n\n");
  ASSERT_EQ(second.exit_code, 0) << second.out;
  ProgramResult third = game("Cy", kLost + "key n\n");
  ASSERT_EQ(third.exit_code, 0) << third.out;
  EXPECT_EQ(dir_.read("BASIC.SCO"), card({result("Ann", 2, 3), result("Bob", 2, 2), placeholder(3), placeholder(4),
                                          placeholder(5), placeholder(6)}));
}

// A script that runs out ends the program as a closed window does: in the
// middle of a game the result is recorded as the exit dialog's Yes would
// record it (the puzzle under way abandoned), and only once.
TEST_F(PlayProgram, ClosingDuringAGameRecordsWhatLeavingItWould) {
  struct Case {
    const char* when;
    std::string puzzles;
    int won, total;
  };
  const Case cases[] = {
      {"in the first puzzle", "key b\n", 0, 0},
      {"in the next-puzzle dialog", kWon, 1, 1},
      {"in the second puzzle", kWon + "key y\nkey b\n", 1, 1},
      {"in the exit dialog", kWon + "key y\nkey Esc\n", 1, 1},
      {"on the squares", kWon + "key y\n" + "click " + at(Layout::Play_Screen::Squares_Button) + "\n", 1, 1},
      {"on the score board after the game", kWon + "key n\n", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    std::filesystem::remove(dir_ / "BASIC.SCO");
    dir_.write("input.txt", "click " + at(Layout::Main_Menu::Play) + "\ntype Ann\nkey Enter\nclick " +
                                at(Layout::Config_Menu::Play) + "\n" + c.puzzles);
    ProgramResult r = run_program(ZANTOR_BIN, dir_.path(),
                                  {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()}, {"ZANTOR_CLOCK", "09:30:00.00"}});
    EXPECT_EQ(r.exit_code, 3) << r.out;
    EXPECT_EQ(dir_.read("BASIC.SCO"), card({result("Ann", c.won, c.total), placeholder(2), placeholder(3),
                                            placeholder(4), placeholder(5), placeholder(6)}));
  }
}

}  // namespace
