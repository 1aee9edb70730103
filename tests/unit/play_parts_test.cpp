// The parts of a puzzle on their own: the bonus squares (every outcome
// with its payment, and a whole visit with its spin), the vowel panel,
// letter guessing from keys and grid clicks, and hint and peek.
#include <gtest/gtest.h>

#include <ostream>

#include "play_fixture.h"
#include "resources/music.h"

namespace {

using namespace PlayDef;
namespace PS = Layout::Play_Screen;
namespace SQ = Layout::Squares;

// ---- the status line -------------------------------------------------------------

class StatusLine : public PlayPc {
 protected:
  // Page 0 grey, then the status line over it.
  void show(int money, int turns, int spins, bool free_vowel, int won, int lost) {
    // Grey 7 is a colour that field() never accepts, so any pixel Show_Status fails to clear makes
    // the check fail.
    fg_setcolor(7);
    fg_rect(0, 319, 0, 199);
    Money = static_cast<Integer>(money);
    Turns_Left = static_cast<Integer>(turns);
    Free_Spins = static_cast<Integer>(spins);
    DEF::Free_Vowel = free_vowel;
    DEF::Won = static_cast<Integer>(won);
    DEF::Lost = static_cast<Integer>(lost);
    Show_Status();
  }
  // Every pixel of the rectangle is 0 or `colour`; `colour` is there when
  // the field has a text and the fonts are built.
  void field(const Layout::Rect& r, int colour, const char* what) {
    // A colour of 0 asks for an empty field: any other pixel fails, and no text is looked for.
    bool drawn = false;
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) {
        uint8_t p = pixel(0, x, y);
        // A failed ASSERT returns from field() only, so the caller goes on to the next field and
        // one bad field yields one message instead of thousands.
        ASSERT_TRUE(p == 0 || p == colour) << what << " at " << x << "," << y << ": " << int(p);
        drawn |= p == colour && colour != 0;
      }
    }
    // Without the fonts no text can appear, so only the clearing is checked.
    if (colour != 0 && have_fonts()) {
      EXPECT_TRUE(drawn) << what;
    }
  }
};

TEST_F(StatusLine, EveryFieldIsClearedThenWrittenInItsColour) {
  FGUnit::Load_Font("CLASIC08.FGF");
  show(120, 5, 2, true, 3, 12);
  field(PS::Money.clear, 14, "money");
  field(PS::Turns_Left.clear, 10, "turns");
  field(PS::Free_Spins.clear, 9, "free spins");
  field(PS::Won.clear, 15, "won");
  field(PS::Lost.clear, 15, "lost");
  if (have_fonts()) {
    // The label in colour 32 and the free vowel text in colour 14 have no single clear rectangle
    // to pass to field(), so their ink is searched for in fixed bounds.
    bool label = false, vowel = false;
    for (int y = 5; y <= 14; ++y)
      for (int x = 89; x < 167; ++x) label |= pixel(0, x, y) == 32;
    for (int y = 19; y <= 29; ++y)
      for (int x = 130; x <= 200; ++x) vowel |= pixel(0, x, y) == 14;
    EXPECT_TRUE(label);
    EXPECT_TRUE(vowel);
  }
  // Without free spins or a free vowel their bands are wiped.
  show(0, 1, 0, false, 0, 0);
  // show() has painted the page grey again, so these bands are black only if this second call
  // wipes them itself.
  field(PS::Free_Spins_Band, 0, "no free spins");
  field(PS::Free_Vowel_Band, 0, "no free vowel");
  field(PS::Money.clear, 14, "money");
}

// ---- the squares' payment ----------------------------------------------------

struct SpinCase {
  // The name doubles as the test's suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int free_before, money_before, square;
  int free_after, money_after, turns_after;
  bool free_vowel_after;
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

// Five turns before each spin.
const SpinCase kSpins[] = {
    {"plus_50_paid_with_money", 0, 10, 11, 0, 50, 5, false},
    {"lost_turn_paid_with_a_free_spin", 2, 0, 3, 1, 0, 4, false},
    {"free_spin_won_while_holding_one", 1, 30, 14, 2, 30, 5, false},
    {"free_spin_won_while_holding_none", 0, 10, 14, 1, 0, 5, false},
    {"free_spin_won_while_holding_two", 2, 0, 14, 3, 0, 5, false},
    {"back_to_10_then_paid_with_money", 0, 40, 13, 0, 0, 5, false},
    {"back_to_10_paid_with_a_free_spin", 1, 40, 13, 0, 10, 5, false},
    {"free_vowel_paid_with_money", 0, 10, 2, 0, 0, 5, true},
    {"extra_turn_paid_with_money", 0, 20, 9, 0, 10, 6, false},
    {"plus_20_paid_with_a_free_spin", 2, 0, 7, 1, 20, 5, false},
    {"plus_10_paid_with_money", 0, 10, 5, 0, 10, 5, false},
    {"lost_turn_paid_with_money", 0, 10, 15, 0, 0, 4, false},
};

// A free spin in hand pays before money does. The free spin square is the special case: with none
// held the $10 is still charged and the won spin is kept (0 and $10 become 1 and $0), while with
// some held the visit costs nothing (2 become 3).
class SpinPayment : public ::testing::TestWithParam<SpinCase> {};

TEST_P(SpinPayment, OutcomeFirstThenThePrice) {
  const SpinCase& c = GetParam();
  Free_Spins = static_cast<Integer>(c.free_before);
  Money = static_cast<Integer>(c.money_before);
  Turns_Left = 5;
  DEF::Free_Vowel = false;
  Spin_Won_Free = false;
  // The order decides the result. On the reset square $40 becomes $10 and then $0; paying first
  // would give $30 and then $10. It also lets the prize square 11 turn $10 into $60 before the
  // price brings it to $50.
  Apply_Square(c.square);
  Pay_For_Spin();
  EXPECT_EQ(Free_Spins, c.free_after);
  EXPECT_EQ(Money, c.money_after);
  EXPECT_EQ(Turns_Left, c.turns_after);
  EXPECT_EQ(DEF::Free_Vowel, c.free_vowel_after);
}

INSTANTIATE_TEST_SUITE_P(Squares, SpinPayment, ::testing::ValuesIn(kSpins),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SquareOutcomes, SixteenSquaresAsTheBoardShowsThem) {
  // Lost turns 5 in 16, money 6 (10 twice, 20 three times, 50 once), extra
  // turns twice, a free vowel, a free spin and the reset to $10 once each.
  int lost = 0, extra = 0, vowel = 0, spin = 0, reset = 0, money_squares = 0, money_sum = 0;
  for (int r = 0; r < 16; ++r) {
    // The start values keep the outcomes apart: a reset gives exactly 10, a prize gives more than
    // 100, and a turn won or lost gives 6 or 4. They are set again for each square so that nothing
    // adds up between squares.
    Money = 100;
    Turns_Left = 5;
    Free_Spins = 0;
    DEF::Free_Vowel = false;
    // Pay_For_Spin is left out on purpose, since its price would blur the amounts counted below.
    Apply_Square(r);
    lost += Turns_Left == 4;
    extra += Turns_Left == 6;
    vowel += DEF::Free_Vowel;
    spin += Free_Spins == 1;
    reset += Money == 10;
    if (Money > 100) {
      ++money_squares;
      money_sum += Money - 100;
    }
  }
  EXPECT_EQ(lost, 5);
  EXPECT_EQ(extra, 2);
  EXPECT_EQ(vowel, 1);
  EXPECT_EQ(spin, 1);
  EXPECT_EQ(reset, 1);
  EXPECT_EQ(money_squares, 6);
  EXPECT_EQ(money_sum, 10 + 10 + 20 + 20 + 20 + 50);
}

// ---- a visit to the squares ------------------------------------------------------

// A time of day whose seed makes the spin stop on `square`.
int64_t time_for_square(int square) {
  // The search has no upper bound and ends only when a seed fits. The time is static because a
  // lambda without captures can still read it.
  for (int64_t t = 0;; ++t) {
    static int64_t now;
    now = t;
    dos::set_time_source([] { return now; });
    dos::randomize();
    int last = 0;
    // Only the twentieth draw decides where the light stops. The count must match the draws of a
    // real spin, or the time found here would lead to another square.
    for (int step = 0; step < 20; ++step) last = dos::random(16);
    if (last == square) return t;
  }
}

class SquaresVisit : public PlayPc {
 protected:
  void fix_clock(int square) {
    static int64_t now;
    now = time_for_square(square);
    // The search leaves its own time source installed; this one replaces it and holds the clock at
    // the time found, so the game seeds itself the same way.
    dos::set_time_source([] { return now; });
  }
  void hold(int money, int free_spins) {
    Money = static_cast<Integer>(money);
    Free_Spins = static_cast<Integer>(free_spins);
    Turns_Left = 3;
    Spin_Won_Free = false;
    DEF::Free_Vowel = false;
  }
};

TEST_F(SquaresVisit, LeavingWithoutASpinChangesNothing) {
  for (const char* leave : {"key Esc", "click 180 150"}) {
    // With both $10 and a free spin in hand, a charge made by mistake would show whichever way it
    // was paid.
    hold(10, 1);
    script(leave);
    Play_Squares();
    EXPECT_EQ(Money, 10) << leave;
    EXPECT_EQ(Free_Spins, 1) << leave;
    EXPECT_EQ(Turns_Left, 3) << leave;
    // The key or click that leaves must be used up, so that the caller doesn't find it still
    // waiting.
    EXPECT_EQ(DEF::Key, 0);
    EXPECT_EQ(DEF::Button, 0);
  }
}

TEST_F(SquaresVisit, OneSpinTwentyStepsThenOnlyDoneIsLeft) {
  fix_clock(11);
  hold(10, 0);
  int32_t before = 0, after = 0;
  Layout::Rect lit = SQ::Square(11);
  // Callbacks and input are queued in the order they are to happen, before Play_Squares starts:
  // read the clock, click Spin, inspect the screen, click Done. Moving one of them changes what is
  // measured.
  at_next_poll([&] { before = fg_getclock(); });
  script("click " + at(SQ::Spin_Button));
  at_next_poll([&] {
    after = fg_getclock();
    EXPECT_EQ(pc().mouse.left, SQ::Track_After_Spin.left);
    EXPECT_EQ(pc().mouse.top, 149);
    // The last step's highlight stays: two outlines in colour 15.
    EXPECT_EQ(pixel(0, lit.left, lit.top), 15);
    EXPECT_EQ(pixel(0, lit.left + 1, lit.top + 1), 15);
    EXPECT_EQ(pixel(0, lit.right, lit.bottom), 15);
    EXPECT_EQ(Money, 60);  // the prize is in; the price comes when leaving
  });
  script("click 180 150");
  Play_Squares();
  // Twenty steps in 40 to 44 clock ticks is about two ticks a step, with a little room for the
  // polls on either side.
  EXPECT_GE(after - before, 40);
  EXPECT_LE(after - before, 44);
  EXPECT_EQ(Money, 50);  // 10 + 50 - 10
  EXPECT_EQ(Free_Spins, 0);
  EXPECT_FALSE(Spin_Won_Free);
}

// ---- the vowel panel -----------------------------------------------------------

class VowelPanel : public PlayPc {
 protected:
  void puzzle(const std::string& phrase, int money, bool free_vowel) {
    DEF::The_Phrase = padded(phrase);
    // The counts are taken from the padded phrase, the same text the game holds, so they agree
    // with its positions.
    Board_Measure m = Measure_Phrase(DEF::The_Phrase);
    Letter_Count = m.Letter_Count;
    DEF::Spaces = m.Spaces;
    Letters_Found = 0;
    Misses = 0;
    Turns_Left = 4;
    Money = static_cast<Integer>(money);
    DEF::Free_Vowel = free_vowel;
    // Guesses and bought vowels live in globals, so they have to be forgotten before each puzzle.
    Reset_Puzzle();
  }
  // Page 0 grey, so a cross-out shows even without the panel's picture.
  void grey() {
    fg_setcolor(7);
    fg_rect(0, 319, 0, 199);
  }
};

TEST_F(VowelPanel, ABoughtVowelIsFoundWithoutEarningAndCostsTen) {
  puzzle("tee shed", 10, false);
  script("key e");
  EXPECT_TRUE(Buy_Vowel());
  EXPECT_EQ(DEF::Temp, 'e');
  EXPECT_EQ(Money, 0);
  // "tee shed" holds three e's. Had they earned anything, Money would be above 0 after the price
  // of 10.
  EXPECT_EQ(Letters_Found, 3);
  EXPECT_EQ(Misses, 0);
  EXPECT_EQ(DEF::Vowel_Times, 1);
  // Picked_Vowel counts from 1, so e is entry 2, while in Vowel_Cells, which counts from 0, it is
  // entry 1.
  EXPECT_EQ(DEF::Picked_Vowel[2], 1);
}

TEST_F(VowelPanel, AVowelNotInThePhraseIsAMissAndIsPaidAllTheSame) {
  puzzle("tee shed", 20, false);
  script("click 202 112");  // the y cell
  // The result tells that a vowel was chosen, not that it was found: a miss also returns true,
  // takes a turn (4 to 3) and costs 10.
  EXPECT_TRUE(Buy_Vowel());
  EXPECT_EQ(DEF::Temp, 'y');
  EXPECT_EQ(Turns_Left, 3);
  EXPECT_EQ(Misses, 1);
  EXPECT_EQ(Money, 10);
  EXPECT_EQ(Letters_Found, 0);
}

TEST_F(VowelPanel, AFreeVowelCostsNothing) {
  puzzle("a cat", 0, true);
  script("key a");
  EXPECT_TRUE(Buy_Vowel());
  EXPECT_EQ(Money, 0);
  EXPECT_EQ(Letters_Found, 2);
}

TEST_F(VowelPanel, EscRightButtonCapitalsAndBoughtVowelsChooseNothing) {
  puzzle("tee shed", 30, false);
  script("key e");
  ASSERT_TRUE(Buy_Vowel());
  // A refused letter doesn't close the panel, so those two scripts need an Esc after it to end the
  // visit.
  const char* refusals[] = {"key Esc", "down right\nup right", "key E\nkey Esc", "key e\nkey Esc"};
  for (const char* r : refusals) {
    script(r);
    EXPECT_FALSE(Buy_Vowel()) << r;
    EXPECT_EQ(Money, 20) << r;
    EXPECT_EQ(DEF::Vowel_Times, 1) << r;
    EXPECT_EQ(Letters_Found, 3) << r;
  }
}

TEST_F(VowelPanel, ABoughtVowelIsCrossedOutOnTheNextVisit) {
  puzzle("tee shed", 30, false);
  grey();
  script("key Esc");
  Buy_Vowel();
  kit::Page none_bought = page(0);
  script("key e");
  Buy_Vowel();
  // Both snapshots start from the same grey page and end with Esc, so the cross is the only thing
  // that can differ between them.
  grey();
  script("key Esc");
  Buy_Vowel();
  kit::Page e_bought = page(0);
  // Only the e's cell changed: an "X" in colour 0 over it.
  const auto& cross = PS::Vowel_Cells[1].cross;
  int changed_inside = 0, changed_outside = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      size_t i = static_cast<size_t>(y * 320 + x);
      if (none_bought[i] == e_bought[i]) continue;
      // The X fills an 8 by 8 cell whose bottom row is cross.y, so it covers the rows from cross.y
      // - 7 to cross.y.
      bool inside = x >= cross.x && x < cross.x + 8 && y > cross.y - 8 && y <= cross.y;
      if (!inside) {
        ++changed_outside;
        continue;
      }
      ++changed_inside;
      EXPECT_EQ(e_bought[i], 0);
    }
  }
  // Without this, a panel that draws no cross at all would pass, because the loop would find
  // nothing to object to.
  EXPECT_GT(changed_inside, 0);
  EXPECT_EQ(changed_outside, 0);
}

// ---- letter guessing ---------------------------------------------------------------

class Guessing : public PlayPc {
 protected:
  void SetUp() override {
    PlayPc::SetUp();
    Reset_Puzzle();
    FGUnit::Load_Font("CLASIC08.FGF");
  }
  void key(Char k) {
    DEF::Key = k;
    DEF::Button = 0;
    // No_Letter starts false, so a true value afterwards must come from Read_Guess.
    DEF::No_Letter = false;
    Read_Guess();
  }
  // Passing `k` as well puts a key and a click into the same pass, to show which one wins.
  void click(int x, int y, Char k = 0) {
    DEF::Key = k;
    DEF::Button = 1;
    DEF::X = static_cast<Integer>(x);
    DEF::Y = static_cast<Integer>(y);
    DEF::No_Letter = false;
    Read_Guess();
  }
};

TEST_F(Guessing, TheGridHoldsTheGuessingCharactersInOrder) {
  for (int n = 1; n <= 28; ++n) {
    const auto& cell = PS::Letter_Grid[static_cast<size_t>(n - 1)];
    EXPECT_EQ(static_cast<Byte>(cell.ch), DEF::Alphabet3[n]);
    // Cells are 18 pixels apart and the second row starts again at n = 18: cell 17 is at 13 + 18 *
    // 16 = 301, cell 18 back at 13. The last two marks, 27 and 28, sit two pixels lower than the
    // rest of their row.
    int x = n <= 17 ? 13 + 18 * (n - 1) : 13 + 18 * (n - 18);
    int y = n <= 17 ? 142 : n <= 26 ? 159 : 161;
    EXPECT_EQ(cell.mark.x, x) << cell.ch;
    EXPECT_EQ(cell.mark.y, y) << cell.ch;
  }
}

TEST_F(Guessing, OnlyTheTwentyEightCharactersAreGuessed) {
  // Vowels, y among them, are refused here because they are bought on the vowel panel.
  for (Char k : {'e', 'a', 'y', 'B', '1', '\r', ' '}) {
    key(k);
    EXPECT_TRUE(DEF::No_Letter) << k;
  }
  for (Char k : {'b', '!', '\'', '.'}) {
    key(k);
    EXPECT_FALSE(DEF::No_Letter) << k;
    EXPECT_EQ(DEF::Temp, k);
    EXPECT_FALSE(DEF::Found);
  }
  // Letter_End is the next free place, starting at 1: four accepted guesses bring it to 5, and the
  // seven refused keys don't move it.
  EXPECT_EQ(DEF::Letter_End, 5);
}

TEST_F(Guessing, AClickNeedsACellAndComesBeforeAKey) {
  click(20, 142);  // just right of b's cell
  EXPECT_TRUE(DEF::No_Letter);
  EXPECT_EQ(DEF::Key, 0);
  click(19, 142);
  EXPECT_FALSE(DEF::No_Letter);
  EXPECT_EQ(DEF::Temp, 'b');
  click(25, 142, 'c');  // between two cells, with c typed in the same pass
  EXPECT_TRUE(DEF::No_Letter);
  // Only b was stored. The click between cells used up the pass, so the c typed with it was
  // dropped and not guessed.
  EXPECT_EQ(DEF::Letter_End, 2);
}

TEST_F(Guessing, AFirstGuessIsStruckOutASecondOnlySoundsWrong) {
  FGUnit::Music = true;
  fg_setcolor(7);
  fg_rect(0, 319, 130, 170);
  key('t');
  EXPECT_FALSE(DEF::Found);
  if (have_fonts()) {
    // "-" in colour 0 three times, from (283, 142) down to (283, 146).
    int struck = 0;
    // t is the sixteenth cell, so its mark starts at 13 + 18 * 15 = 283. The ground was painted
    // grey, so colour 0 here can only be the strike.
    for (int y = 130; y <= 146; ++y)
      for (int x = 283; x < 291; ++x) struck += pixel(0, x, y) == 0;
    EXPECT_GT(struck, 0);
  }
  kit::Page once = page(0);
  // The log's length now is the index of the first sound the second guess will make.
  size_t sounds = backend().sound_log().size();
  EXPECT_GT(sounds, 0u);
  fg_waitfor(10);  // the click's tune ends
  key('t');
  // Found means that the letter was guessed before, not that the phrase contains it. A repeat
  // takes no new place, so Letter_End stays at 2.
  EXPECT_TRUE(DEF::Found);
  EXPECT_EQ(DEF::Letter_End, 2);
  EXPECT_EQ(page(0), once);
  fg_waitfor(10);
  ASSERT_GT(backend().sound_log().size(), sounds);
  // The wrong-key cue is low, the click high.
  EXPECT_LT(backend().sound_log()[sounds].hz, 100u);
  EXPECT_GT(backend().sound_log()[0].hz, 400u);

  // A new puzzle forgets every guess.
  Reset_Puzzle();
  key('t');
  EXPECT_FALSE(DEF::Found);
}

// ---- hint and peek -------------------------------------------------------------------

class HintPeek : public PlayPc {
 protected:
  void SetUp() override {
    PlayPc::SetUp();
    // A skip in SetUp also keeps the test body from running, so the tests below can count on the
    // fonts.
    if (!have_fonts()) GTEST_SKIP() << "FONTLIB2.FGI not built";
    FGUnit::Load_Font("CLASIC08.FGF");
  }
  bool inked(int x0, int x1, int y0, int y1, uint8_t colour = 15) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (pixel(0, x, y) == colour) return true;
    return false;
  }
};

TEST_F(HintPeek, TheHintEndsAtItsStoredLength) {
  // "F1" is what the line editor stores when F1 ends the entry; the bytes
  // behind it are whatever the file held.
  DEF::WordR.HintsR = "F1";
  Hint();
  kit::Page clean = page(0);
  // Writing single characters leaves the string's length at 2, so these W's lie behind the end and
  // would show only if Hint ignored the length.
  for (int i = 3; i <= 80; ++i) DEF::WordR.HintsR[i] = 'W';
  Hint();
  EXPECT_EQ(page(0), clean);
  EXPECT_TRUE(inked(12, 27, 57, 66));
}

TEST_F(HintPeek, ALongHintIsBrokenIntoLinesOfAboutThirty) {
  std::string hint;
  while (hint.size() < 80) hint += "word ";
  // Sixteen times "word " is exactly 80 characters, the full length of a hint, which at about
  // thirty a line needs three lines.
  DEF::WordR.HintsR = hint.substr(0, 80);
  Hint();
  for (int baseline : {65, 80, 95}) EXPECT_TRUE(inked(4, 250, baseline - 8, baseline)) << baseline;
  EXPECT_FALSE(inked(300, 319, 0, 199));
}

TEST_F(HintPeek, ThePeekShowsTheWholePhraseInCapitals) {
  DEF::WordR.WordsR = padded("this is a");
  Board_Measure m = Measure_Phrase(DEF::WordR.WordsR);
  // Peek gets two of the measured values as arguments; the third goes through this global, so it
  // is set before the call.
  DEF::Test = m.Test;
  Peek(m.Letter_Count, m.Spaces);
  // The last word of one letter is there too, above its underscore.
  EXPECT_TRUE(inked(76, 83, 36, 44));
  EXPECT_TRUE(inked(76, 83, 45, 47));
  kit::Page whole = page(0);
  DEF::WordR.WordsR = padded("THIS IS A");
  // The measurements still hold, since capitals change neither the length nor the spaces. An equal
  // page shows that the case of the stored phrase makes no difference.
  Peek(m.Letter_Count, m.Spaces);
  EXPECT_EQ(page(0), whole);
}

}  // namespace
