// The bonus squares: sixteen squares of prizes and penalties on
// "SPIN.PCX". One spin per visit lights up twenty squares at random and
// applies the last one; then it is paid for, with $10 or a free spin. The
// pointer runs on a line that leaves only the done button once the spin
// is made. Page 3 holds the clean squares screen that each highlight step
// is drawn over.
#include "dos/clock.h"
#include "game/PlayDef.h"
#include "kit/kit.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"

namespace PlayDef {
namespace {

using namespace DEF;
namespace L = Layout::Squares;

constexpr Integer Spin_Steps = 20;

// Two outlines in colour 15: on the square and one pixel inside it.
void Highlight(int Square) {
  Layout::Rect R = L::Square(Square);
  fg_box(R.left, R.right, R.top, R.bottom);
  fg_box(static_cast<int16_t>(R.left + 1), static_cast<int16_t>(R.right - 1), static_cast<int16_t>(R.top + 1),
         static_cast<int16_t>(R.bottom - 1));
}

}  // namespace

void Apply_Square(int Square) {
  using Prize = L::Prize;
  switch (L::Square_Prizes[static_cast<size_t>(Square)]) {
    case Prize::Extra_Turn:
      ++Turns_Left;
      FGUnit::Happy();
      break;
    case Prize::Plus_10:
      Money = static_cast<Integer>(Money + 10);
      FGUnit::Happy();
      break;
    case Prize::Plus_20:
      Money = static_cast<Integer>(Money + 20);
      FGUnit::Happy();
      break;
    case Prize::Plus_50:
      Money = static_cast<Integer>(Money + 50);
      FGUnit::Won_Song();
      break;
    case Prize::Free_Vowel:
      Free_Vowel = true;
      FGUnit::Happy();
      break;
    case Prize::Free_Spin:
      ++Free_Spins;
      Spin_Won_Free = true;
      FGUnit::Happy();
      break;
    case Prize::Lose_Turn:
      --Turns_Left;
      FGUnit::Lost_Song();
      break;
    case Prize::Back_To_10:
      Money = 10;
      FGUnit::Lost_Song();
      break;
  }
}

void Pay_For_Spin() {
  // No free spin in hand before this spin (the one counted may be the one
  // just won): the spin costs $10. A free spin held pays for it, unless the
  // spin won another, when the player keeps both.
  if (Free_Spins < 1 || (Spin_Won_Free && Free_Spins == 1)) Money = static_cast<Integer>(Money - 10);
  else if (!Spin_Won_Free) --Free_Spins;
}

void Play_Squares() {
  Integer Steps = 0;
  bool Done = false;
  fg_mousevis(0);
  FGUnit::Limit_Pointer(L::Track_Before_Spin);
  FGUnit::Show_Picture("SPIN.PCX");
  Button = 0;
  fg_waitfor(2);
  fg_copypage(0, 3);
  fg_mousevis(1);
  do {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    if (L::Spin_Button.contains(X, Y) && Button == 1) {
      fg_mousevis(0);
      fg_setcolor(15);
      dos::randomize();
      for (I = 1; I <= Spin_Steps; ++I) {
        ++Steps;
        int Square = dos::random(16);
        fg_copypage(3, 0);
        Highlight(Square);
        if (Steps == Spin_Steps) Apply_Square(Square);
        fg_waitfor(2);
      }
      FGUnit::Limit_Pointer(L::Track_After_Spin);
      fg_mousevis(1);
    } else if (L::Done_Button.contains(X, Y) && Button == 1) {
      Done = true;
    }
  } while (Key != ESC && !Done);
  FGUnit::Key_Click();
  if (Steps == Spin_Steps) Pay_For_Spin();
  Spin_Won_Free = false;
  Key = 0;
  Button = 0;
  fg_waitfor(5);
}

}  // namespace PlayDef
