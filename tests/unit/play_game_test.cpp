// Whole games through the play loop, driven by scripted keys and clicks on
// the headless PC: the rules that only show in play (the pay of a guess,
// losing at the level, the price of the squares and of a vowel, the exit
// and next-puzzle dialogs, the end of a puzzle by the squares, a phrase of
// spaces, a phrase that ends in a one-letter word) and the result that
// reaches the score card.
#include <gtest/gtest.h>

#include <ostream>

#include "game/PlayGame.h"
#include "play_fixture.h"

namespace {

using namespace PlayDef;
namespace PS = Layout::Play_Screen;

constexpr int kPlayTrackTop = 141;
constexpr int kLeaveTrackTop = 93;  // the next-puzzle dialog
constexpr int kExitTrackTop = 94;   // the exit dialog

// Leaves a running puzzle: the exit dialog's Yes, then the score board.
const std::string kQuit = "key Esc\nkey y\nkey x\n";
// Leaves from the next-puzzle dialog: No, then the score board.
const std::string kStop = "key n\nkey x\n";

struct Place {
  std::string name;
  int won, total, level;
};

class PlayGameTest : public PlayPc {
 protected:
  void SetUp() override {
    PlayPc::SetUp();
    DEF::Name = "Tester";
  }
  // Plays the scripted game. A game the script didn't end (a rule broken)
  // is ended by a tail of leave keys, so the test fails on its checks.
  void play(int level = 5, bool hints = true) {
    for (int round = 0; round < 6; ++round) script("key Esc\nkey y\nkey x");
    PlayGame::Play_Now(static_cast<Integer>(level), "BASIC.WRD", hints);
  }
  // Place p (1 to 6) of BASIC.SCO as stored.
  Place place(int p) {
    std::string card = dir_.read("BASIC.SCO");
    EXPECT_EQ(card.size(), 180u);
    if (card.size() < 180) return {};
    auto byte = [&](size_t i) { return static_cast<uint8_t>(card[static_cast<size_t>(30 * (p - 1)) + i]); };
    auto number = [&](size_t i) { return static_cast<int16_t>(byte(i) | (byte(i + 1) << 8)); };
    std::string name;
    for (size_t i = 1; i <= std::min<size_t>(byte(0), 10); ++i) name += static_cast<char>(byte(i));
    return {name, number(11), number(13), number(15)};
  }
  bool card_exists() { return std::filesystem::exists(dir_ / "BASIC.SCO"); }
  void check(std::function<void()> f) { at_next_poll(std::move(f)); }
};

TEST_F(PlayGameTest, AGuessFoundThreeTimesPaysTenOnce) {
  word_file({"bbb cc"});
  script("key b");
  check([&] {
    EXPECT_EQ(Letters_Found, 3);
    EXPECT_EQ(Money, 10);
    EXPECT_EQ(Misses, 0);
    EXPECT_EQ(Turns_Left, 5);
  });
  // The same guess again: nothing, neither money nor a miss.
  script("key b");
  check([&] {
    EXPECT_EQ(Money, 10);
    EXPECT_EQ(Misses, 0);
  });
  script("key c");
  check([&] {
    EXPECT_EQ(DEF::Won, 1);
    EXPECT_EQ(DEF::Total, 1);
    EXPECT_EQ(Money, 20);
    EXPECT_EQ(track_top(), kLeaveTrackTop);
  });
  script(kStop);
  play();
  Place first = place(1);
  EXPECT_EQ(first.name, "Tester");
  EXPECT_EQ(first.won, 1);
  EXPECT_EQ(first.total, 1);
  EXPECT_EQ(first.level, 5);
}

TEST_F(PlayGameTest, AMissAtLevelOneLosesThePuzzle) {
  word_file({"bb"});
  FGUnit::Music = true;
  script("key c");
  check([&] {
    EXPECT_EQ(Misses, 1);
    EXPECT_EQ(Turns_Left, 0);
    EXPECT_EQ(DEF::Lost, 1);
    EXPECT_EQ(DEF::Won, 0);
    EXPECT_EQ(DEF::Total, 1);
    EXPECT_EQ(track_top(), kLeaveTrackTop);
  });
  // Esc means nothing in the next-puzzle dialog.
  script("key Esc");
  check([&] { EXPECT_EQ(track_top(), kLeaveTrackTop); });
  script(kStop);
  play(1);
  // The lost tune: A of octave 1, then D.
  bool lost_song = false;
  for (const auto& change : backend().sound_log()) lost_song |= change.hz == 110;
  EXPECT_TRUE(lost_song);
  EXPECT_EQ(place(1).total, 1);
  EXPECT_EQ(place(1).won, 0);
}

// ---- what the squares and a vowel cost ------------------------------------------

struct PriceCase {
  const char* name;
  bool vowel_button;  // else the squares button
  int money, free_spins;
  bool free_vowel;
  int vowels_bought;
  bool opens;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

const PriceCase kPrices[] = {
    {"squares_for_9_dollars", false, 9, 0, false, 0, false},
    {"squares_for_10_dollars", false, 10, 0, false, 0, true},
    {"squares_with_a_free_spin_and_no_money", false, 0, 1, false, 0, true},
    {"squares_with_nothing", false, 0, 0, false, 0, false},
    {"vowel_for_9_dollars", true, 9, 0, false, 0, false},
    {"vowel_for_10_dollars", true, 10, 0, false, 0, true},
    {"vowel_with_a_free_vowel_and_no_money", true, 0, 0, true, 0, true},
    {"vowel_when_all_six_are_bought", true, 100, 0, false, 6, false},
};

class ThePrice : public PlayGameTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ThePrice, OpensOnlyWhenPaidFor) {
  const PriceCase& c = GetParam();
  word_file({"bb cc"});
  check([&] {
    Money = static_cast<Integer>(c.money);
    Free_Spins = static_cast<Integer>(c.free_spins);
    DEF::Free_Vowel = c.free_vowel;
    DEF::Vowel_Times = static_cast<Integer>(c.vowels_bought);
  });
  script(click(c.vowel_button ? PS::Vowel_Button : PS::Squares_Button));
  int open_track = c.vowel_button ? PS::Vowel_Track.top : Layout::Squares::Track_Before_Spin.top;
  check([&] { EXPECT_EQ(track_top(), c.opens ? open_track : kPlayTrackTop); });
  if (c.opens) script("key Esc");  // leave without spinning or buying
  check([&] {
    EXPECT_EQ(track_top(), kPlayTrackTop);
    EXPECT_EQ(Money, c.money);
    EXPECT_EQ(Free_Spins, c.free_spins);
    // A visit to the vowels uses up the free vowel, even without a choice.
    EXPECT_EQ(DEF::Free_Vowel, c.free_vowel && !c.opens);
  });
  script(kQuit);
  play();
}

INSTANTIATE_TEST_SUITE_P(Buttons, ThePrice, ::testing::ValuesIn(kPrices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayGameTest, TheLastVowelBoughtWinsThePuzzle) {
  word_file({"bee"});
  script("key b\n" + click(PS::Vowel_Button) + "key e");
  check([&] {
    EXPECT_EQ(Letters_Found, 3);
    EXPECT_EQ(Money, 0);
    EXPECT_EQ(DEF::Won, 1);
    EXPECT_EQ(track_top(), kLeaveTrackTop);
  });
  script(kStop);
  play();
}

// ---- the exit dialog ------------------------------------------------------------------

class ExitNo : public PlayGameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExitNo, BringsThePlayScreenBackExactly) {
  word_file({"bb cc"});
  kit::Page before{};
  script("key b");
  check([&] { before = page(0); });
  script(GetParam());
  check([&] {
    EXPECT_EQ(track_top(), kExitTrackTop);
    if (have_pictures()) {
      EXPECT_NE(page(0), before);
    }
  });
  script("key n");
  check([&] {
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(track_top(), kPlayTrackTop);
    EXPECT_EQ(pc().mouse.x, PS::Pointer_Start.x);
    EXPECT_EQ(pc().mouse.y, PS::Pointer_Start.y);
    EXPECT_EQ(Money, 10);
    EXPECT_EQ(Letters_Found, 2);
  });
  script(kQuit);
  play();
}

INSTANTIATE_TEST_SUITE_P(Openings, ExitNo, ::testing::Values("key Esc", "down right\nup right", "click 289 159"));

TEST_F(PlayGameTest, YesInMidPuzzleLeavesTheFinishedPuzzlesOnly) {
  word_file({"bb"});
  script("key b\nkey y");  // won, next puzzle
  script("key c");         // a miss in the second puzzle
  script(kQuit);
  play();
  EXPECT_EQ(DEF::Total, 1);
  Place first = place(1);
  EXPECT_EQ(first.won, 1);
  EXPECT_EQ(first.total, 1);
}

TEST_F(PlayGameTest, TwoWonAndOneLostGiveTheCardThreeAndTwo) {
  word_file({"bb"});
  script("key b\nkey y");  // won
  script("key b\nkey y");  // won
  script("key x");         // lost at level 1
  check([&] {
    EXPECT_EQ(DEF::Lost, 1);
    EXPECT_EQ(track_top(), kLeaveTrackTop);
  });
  script(kStop);
  play(1);
  Place first = place(1);
  EXPECT_EQ(first.won, 2);
  EXPECT_EQ(first.total, 3);
  EXPECT_EQ(first.level, 1);
  EXPECT_EQ(place(2).name, "2ND PLACE");
}

TEST_F(PlayGameTest, TheRulesHoldWithoutPictures) {
  // A picture library that can't be read: nothing is drawn from it.
  fgi_close(DEF::Handle);
  DEF::Handle = 0;
  word_file({"bb cc"});
  script("key b\n" + click(PS::Squares_Button) + "key Esc\nkey c\nkey y");  // won
  script("type dfghj");                                                     // lost
  check([&] {
    EXPECT_EQ(DEF::Won, 1);
    EXPECT_EQ(DEF::Lost, 1);
    EXPECT_EQ(track_top(), kLeaveTrackTop);
  });
  script(kStop);
  play();
  EXPECT_EQ(place(1).won, 1);
  EXPECT_EQ(place(1).total, 2);
}

TEST_F(PlayGameTest, TheNextPuzzleStartsAfreshAndKeepsTheMoney) {
  word_file({"bb"});
  script("key c\nkey b\nkey y");
  check([&] {
    EXPECT_EQ(Misses, 0);
    EXPECT_EQ(Letters_Found, 0);
    EXPECT_EQ(Turns_Left, 5);
    EXPECT_EQ(Money, 10);
    EXPECT_EQ(DEF::Letter_End, 1);
    EXPECT_EQ(track_top(), kPlayTrackTop);
  });
  // The b guessed in the last puzzle can be guessed again.
  script("key b");
  check([&] { EXPECT_EQ(Money, 20); });
  script(kStop);
  play();
}

// A capital in a phrase is never found: guesses are small letters, and a
// capital typed is no guess.
TEST_F(PlayGameTest, ACapitalInThePhraseIsNeverFound) {
  word_file({"Bb"});
  script("key b\nkey B");
  check([&] {
    EXPECT_EQ(Letters_Found, 1);
    EXPECT_EQ(Money, 10);
    EXPECT_EQ(track_top(), kPlayTrackTop) << "the puzzle ended";
  });
  script(kQuit);
  play();
}

// Opening the vowel panel spends a free vowel, whatever is chosen: left
// with Esc, it costs no money and the free vowel is gone.
TEST_F(PlayGameTest, LeavingTheVowelPanelSpendsAFreeVowel) {
  word_file({"a cat"});
  check([&] { DEF::Free_Vowel = true; });
  script(click(PS::Vowel_Button) + "key Esc");
  check([&] {
    EXPECT_FALSE(DEF::Free_Vowel);
    EXPECT_EQ(Money, 0);
    EXPECT_EQ(Letters_Found, 0);
  });
  script(kQuit);
  play();
}

// ---- how a puzzle ends --------------------------------------------------------------------

// Sets a clock under which the next spin's twenty steps stop on `square`.
void spin_stops_on(int square) {
  static int64_t now;
  for (now = 0;; ++now) {
    dos::set_time_source([] { return now; });
    dos::randomize();
    int last = 0;
    for (int step = 0; step < 20; ++step) last = dos::random(16);
    if (last == square) break;
  }
}

// A turn won on the squares shows in "Turns left" but does not put the loss
// off: the puzzle is lost when the misses reach the level.
TEST_F(PlayGameTest, ATurnWonOnTheSquaresDoesNotPutOffTheLoss) {
  word_file({"bb cc"});
  spin_stops_on(9);  // an extra turn
  script("key b");   // $10 for the spin
  script(click(PS::Squares_Button) + click(Layout::Squares::Spin_Button) + "click 180 150");
  check([&] {
    EXPECT_EQ(Turns_Left, 4);
    EXPECT_EQ(Money, 0);
  });
  script("key x\nkey z\nkey d");  // three misses at level 3
  check([&] {
    EXPECT_EQ(Misses, 3);
    EXPECT_EQ(Turns_Left, 1) << "the turn won is still shown";
    EXPECT_EQ(DEF::Lost, 1);
    EXPECT_EQ(track_top(), kLeaveTrackTop);
  });
  script(kStop);
  play(3);
}

TEST_F(PlayGameTest, TheSquaresTakingTheLastTurnLoseThePuzzle) {
  word_file({"bb cc"});
  spin_stops_on(3);               // a lost turn
  script("key b\nkey x\nkey z");  // $10, two misses of three: one turn left
  check([&] {
    EXPECT_EQ(Turns_Left, 1);
    EXPECT_EQ(Misses, 2);
  });
  script(click(PS::Squares_Button) + click(Layout::Squares::Spin_Button) + "click 180 150");
  check([&] {
    EXPECT_EQ(Turns_Left, 0);
    EXPECT_EQ(Misses, 2);
    EXPECT_EQ(Money, 0);
    EXPECT_EQ(DEF::Lost, 1);
    EXPECT_EQ(DEF::Total, 1);
    EXPECT_EQ(track_top(), kLeaveTrackTop);
  });
  script(kStop);
  play(3);
}

TEST_F(PlayGameTest, APhraseOfSpacesIsWonAtOnce) {
  word_file({""});
  script("wait 1");  // the first pass goes by before anything is checked
  check([&] {
    EXPECT_EQ(Letter_Count, 0);
    EXPECT_EQ(DEF::Won, 1);
    EXPECT_EQ(DEF::Total, 1);
    EXPECT_EQ(track_top(), kLeaveTrackTop);
  });
  script(kStop);
  play();
  EXPECT_EQ(place(1).won, 1);
}

// A last word of one letter, two spaces in a row, a leading space.
class MeasuredShort : public PlayGameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MeasuredShort, CanBeWon) {
  const std::string phrase = GetParam();
  word_file({phrase});
  std::string keys;
  for (char ch : phrase)
    if (ch != ' ' && keys.find(ch) == std::string::npos) keys += ch;
  script("type " + keys);
  check([&] {
    EXPECT_EQ(DEF::Won, 1);
    EXPECT_EQ(Misses, 0);
  });
  script(kStop);
  play();
}

INSTANTIATE_TEST_SUITE_P(Phrases, MeasuredShort, ::testing::Values("pst z", "brr  shh", " tsk tsk"));

class NothingToPlay : public PlayGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NothingToPlay, EndsTheGameWithAMessageAndRecordsNothing) {
  word_file(GetParam() ? std::vector<std::string>{"blank", ""} : std::vector<std::string>{}, "BASIC.WRD", false);
  bool message = false;
  check([&] {
    // The message in colour 12 on the board, in the kit's own font.
    for (int y = 60; y <= 100 && !message; ++y)
      for (int x = 0; x < 320; ++x) message |= pixel(0, x, y) == 12;
  });
  script("key x");
  PlayGame::Play_Now(5, "BASIC.WRD", true);
  EXPECT_TRUE(message);
  EXPECT_FALSE(card_exists());
  EXPECT_EQ(DEF::Total, 0);
  EXPECT_TRUE(backend().script_done());
}

INSTANTIATE_TEST_SUITE_P(Files, NothingToPlay, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "only_placeholders" : "no_records"); });

// ---- hints, the scores and the help overlay ----------------------------------------------

TEST_F(PlayGameTest, F2AndF3DoNothingWithHintsOffF4ShowsTheScores) {
  word_file({"bb cc"});
  kit::Page before{};
  script("key b");
  check([&] { before = page(0); });
  script("key F2\nkey F3");
  check([&] {
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(track_top(), kPlayTrackTop);
  });
  script("key F4");
  check([&] { EXPECT_EQ(track_top(), Layout::Score_Board::Pointer_Track.top); });
  script("key x");
  check([&] {
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(track_top(), kPlayTrackTop);
    EXPECT_EQ(Money, 10);
  });
  script(kQuit);
  play(5, false);
}

TEST_F(PlayGameTest, HintAndPeekChangeNothing) {
  word_file({"bb cc"});
  kit::Page before{};
  script("key b");
  check([&] { before = page(0); });
  for (const char* look : {"key F2", "key F3"}) {
    script(look);
    check([&] {
      if (have_pictures()) {
        EXPECT_NE(page(0), before) << look;
      }
    });
    script("key x");
    check([&] {
      EXPECT_EQ(page(0), before) << look;
      EXPECT_EQ(Money, 10);
      EXPECT_EQ(Misses, 0);
      EXPECT_EQ(Letters_Found, 2);
    });
  }
  script(kQuit);
  play();
}

TEST_F(PlayGameTest, TheHelpOverlayClosesOnAnyKeyAndLeadsToTheHint) {
  word_file({"bb cc"});
  kit::Page before{};
  check([&] { before = page(0); });
  script(click(PS::Help_Button));
  check([&] {
    EXPECT_FALSE(pc().mouse.visible);
    if (have_pictures()) {
      EXPECT_NE(page(0), before);
    }
  });
  script("key q");  // closes the overlay; no guess is made of it
  check([&] {
    EXPECT_EQ(page(0), before);
    EXPECT_TRUE(pc().mouse.visible);
    EXPECT_EQ(DEF::Letter_End, 1);
  });
  script(click(PS::Help_Button) + "key F2\nkey x");
  check([&] {
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(track_top(), kPlayTrackTop);
  });
  script(kQuit);
  play();
}

}  // namespace
