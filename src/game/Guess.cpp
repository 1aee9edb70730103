// Letter guessing: the key or the letter-grid click of one pass of the play
// loop turned into a guessed character, the memory of the characters
// guessed in this puzzle, and the strike mark on the grid. Vowels are not
// guessed here; they are bought.
#include "game/PlayDef.h"
#include "kit/kit.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"

namespace PlayDef {
namespace {

using namespace DEF;
namespace L = Layout::Play_Screen;

constexpr Char Free_Place = '0';

void Strike_Out(const Layout::Point& Mark) {
  for (int16_t Drop : L::Strike_Offsets) FGUnit::DG(Mark.x, static_cast<Integer>(Mark.y + Drop), 0, "-");
}

}  // namespace

void Mouse_Check(Integer Mx, Integer My) {
  Key = 0;
  No_Letter = true;
  for (const L::Grid_Cell& Cell : L::Letter_Grid) {
    if (Cell.cell.contains(Mx, My)) {
      Key = static_cast<Byte>(Cell.ch);
      No_Letter = false;
      break;
    }
  }
  fg_waitfor(1);
}

bool Is_Guess_Char() {
  for (int K = 1; K <= 28; ++K)
    if (Alphabet3[K] == Key) return true;
  No_Letter = true;
  return false;
}

bool Already_Used() {
  Temp = Key;
  Found = false;
  for (int K = 1; K <= 34; ++K) {
    if (Used_Letters[K] == Temp) {
      Found = true;
      FGUnit::Wrong_Key();
    }
  }
  if (!Found) {
    Used_Letters[Letter_End] = Temp;
    ++Letter_End;
    FGUnit::Key_Click();
  }
  return Found;
}

void Read_Guess() {
  // A click is read before a key of the same pass.
  if (Button == 1) Mouse_Check(X, Y);
  if (Key == 0) return;
  if (!Is_Guess_Char()) return;
  for (const L::Grid_Cell& Cell : L::Letter_Grid) {
    if (static_cast<Byte>(Cell.ch) != Key) continue;
    if (!Already_Used()) {
      fg_mousevis(0);
      Strike_Out(Cell.mark);
      fg_mousevis(1);
    }
    break;
  }
}

void Reset_Puzzle() {
  Vowel_Bought.fill(false);
  Picked_Vowel.fill(0);
  Used_Letters.fill(Free_Place);
  Letter_End = 1;
  Vowel_Times = 0;
}

}  // namespace PlayDef
