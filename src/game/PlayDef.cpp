// The play module's variables and the status line along the top of the
// play screen. Each field is wiped in colour 0 before it is written, so a
// shorter number never leaves digits of a longer one behind.
#include "game/PlayDef.h"

#include <string>

#include "kit/kit.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"

namespace PlayDef {

Integer Money;
Integer Turns_Left;
Integer Misses;
Integer Letters_Found;
Integer Letter_Count;
Integer Free_Spins;
bool Spin_Won_Free;
bool Puzzle_Over;
bool Next_Puzzle;
bool Stop_Game;
PArray<bool, 1, 6> Vowel_Bought;
Char Chosen_Vowel;

namespace {

namespace L = Layout::Play_Screen;

void Clear(const Layout::Rect& R) {
  fg_setcolor(0);
  fg_rect(R.left, R.right, R.top, R.bottom);
}

void Number_Field(const L::Status_Field& Field, Integer Colour, Integer Value) {
  Clear(Field.clear);
  FGUnit::DG(Field.text.x, Field.text.y, Colour, std::to_string(Value));
}

}  // namespace

void Show_Won_Lost() {
  Number_Field(L::Won, 15, DEF::Won);
  Number_Field(L::Lost, 15, DEF::Lost);
}

void Show_Status() {
  Number_Field(L::Money, 14, Money);
  Number_Field(L::Turns_Left, 10, Turns_Left);
  if (Free_Spins > 0) {
    Clear(L::Free_Spins.clear);
    FGUnit::DG(L::Free_Spins_Label.x, L::Free_Spins_Label.y, 32, "Free spins:");
    FGUnit::DG(L::Free_Spins.text.x, L::Free_Spins.text.y, 9, std::to_string(Free_Spins));
  } else {
    Clear(L::Free_Spins_Band);
  }
  if (DEF::Free_Vowel) FGUnit::DG(L::Free_Vowel_Label.x, L::Free_Vowel_Label.y, 14, "Free Vowel");
  else Clear(L::Free_Vowel_Band);
  Show_Won_Lost();
}

void Reset() {
  Money = Turns_Left = Misses = Letters_Found = Letter_Count = Free_Spins = 0;
  Spin_Won_Free = Puzzle_Over = Next_Puzzle = Stop_Game = false;
  Vowel_Bought.fill(false);
  Chosen_Vowel = 0;
}

}  // namespace PlayDef
