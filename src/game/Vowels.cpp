// Vowel purchase: the vowel panel over the board, where the player picks
// one of a, e, i, o, u, y not bought yet in this puzzle (by key or click)
// or leaves with Esc or the right button. A bought vowel costs $10 unless
// a free vowel is held; it is found or missed like a guess but earns
// nothing. The panel is not removed here: the play loop puts the saved
// play screen back over it.
#include "game/PlayDef.h"
#include "kit/kit.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"

namespace PlayDef {
namespace {

using namespace DEF;
namespace L = Layout::Play_Screen;

using FGUnit::Show_Sprite;

}  // namespace

void Cross_Out_Vowel(Integer At_X) {
  fg_setcolor(0);
  fg_move(At_X, L::Vowel_Cells[0].cross.y);
  fg_print("X", 1);
}

bool Buy_Vowel() {
  fg_mousevis(0);
  FGUnit::Limit_Pointer(L::Vowel_Track);
  Show_Sprite(L::Vowels_Sprite_At, "VOWELS.SPR");
  Show_Sprite(L::Esc_Help_Sprite_At, "ESCHELP.SPR");
  Button = 0;
  fg_waitfor(1);
  for (int N = 1; N <= 6; ++N)
    if (Picked_Vowel[N] == 1) Cross_Out_Vowel(L::Vowel_Cells[static_cast<size_t>(N - 1)].cross.x);
  fg_mousevis(1);

  bool Picked = false;
  do {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    for (int N = 1; N <= 6 && !Picked; ++N) {
      const L::Vowel_Cell& Cell = L::Vowel_Cells[static_cast<size_t>(N - 1)];
      if (Vowel_Bought[N]) continue;
      if (Key == static_cast<Byte>(Cell.ch) || (Cell.cell.contains(X, Y) && Button == 1)) {
        Chosen_Vowel = static_cast<Char>(Cell.ch);
        Picked = true;
        Vowel_Bought[N] = true;
        Picked_Vowel[N] = 1;
      }
    }
  } while (Button != 2 && Key != ESC && !Picked);
  FGUnit::Key_Click();

  if (Picked) {
    ++Vowel_Times;
    Key = Chosen_Vowel;
    Integer N = static_cast<Integer>(Letter_Count + Spaces);
    Integer Count = 0;
    for (I = 1; I <= N; ++I)
      if (The_Phrase[I] != Chosen_Vowel) ++Count;
    if (Count >= N) {
      fg_waitfor(2);
      FGUnit::Wrong_Key();
      --Turns_Left;
      ++Misses;
      Show_Status();
    } else {
      Letters_Found = static_cast<Integer>(Letters_Found + (N - Count));
    }
    if (!Free_Vowel) Money = static_cast<Integer>(Money - 10);
  }
  Button = 0;
  fg_waitfor(5);
  if (Picked) Temp = Chosen_Vowel;
  return Picked;
}

}  // namespace PlayDef
