// Hint and peek: the hint kept with the phrase, written on "HINT.PCX" in
// lines of about thirty characters, and the whole phrase in the board's
// layout on "PEEK.PCX". Neither changes any game state; the caller saves
// and restores the play screen around them.
#include "game/PlayDef.h"
#include "kit/kit.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"

namespace PlayDef {
namespace {

using namespace DEF;
namespace H = Layout::Hint_Peek;
namespace L = Layout::Play_Screen;

using FGUnit::Show_Picture;

}  // namespace

void Hint_Walk(const PString<80>& Hint, const std::function<void(Char)>& Each) {
  X = H::Hint_Start.x;
  Y = H::Hint_Start.y;
  size_t Line_Breaks = 0;
  // Only the characters the field holds: the bytes behind its length are
  // no part of the hint.
  for (J = 1; J <= Hint.length(); ++J) {
    Char Ch = Hint[J];
    if (X >= H::Hint_Break_At && Ch == SPACE) {
      X = L::Board_Break_X;
      if (Line_Breaks + 1 < H::Hint_Baselines.size()) Y = H::Hint_Baselines[Line_Breaks + 1];
      ++Line_Breaks;
    }
    Each(Ch);
    X = static_cast<Integer>(X + L::Board_Pitch);
  }
}

void Hint() {
  Show_Picture("HINT.PCX");
  fg_setcolor(15);
  Hint_Walk(WordR.HintsR, [](Char Ch) { Draw_Char(X, Y, Ch); });
}

void Peek(Integer Letters, Integer Gaps) {
  Show_Picture("PEEK.PCX");
  fg_setcolor(15);
  Board_Walk(WordR.WordsR, static_cast<Integer>(Letters + Gaps), [](Char Ch) {
    Draw_Char(X, Y, Upper(Ch));
    if (Ch != SPACE) Draw_Char(X, static_cast<Integer>(Y + L::Underscore_Drop), '_');
  });
}

}  // namespace PlayDef
