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

void Hint_Layout(const PString<80>& Hint, const Pen_Step& Each) {
  Pen At{H::Hint_Start.x, H::Hint_Start.y, 0};
  size_t Line_Breaks = 0;
  // Only the characters the field holds: the bytes behind its length are
  // no part of the hint.
  for (At.J = 1; At.J <= Hint.length(); ++At.J) {
    Char Ch = Hint[At.J];
    if (At.X >= H::Hint_Break_At && Ch == SPACE) {
      At.X = L::Board_Break_X;
      if (Line_Breaks + 1 < H::Hint_Baselines.size()) At.Y = H::Hint_Baselines[Line_Breaks + 1];
      ++Line_Breaks;
    }
    Each(Ch, At);
    At.X = static_cast<Integer>(At.X + L::Board_Pitch);
  }
}

void Hint_Walk(const PString<80>& Hint, const std::function<void(Char)>& Each) {
  // The pen in the shared state, left one step past the last character.
  X = H::Hint_Start.x;
  Y = H::Hint_Start.y;
  Hint_Layout(Hint, [&](Char Ch, const Pen& At) {
    X = At.X;
    Y = At.Y;
    J = At.J;
    Each(Ch);
    X = static_cast<Integer>(X + L::Board_Pitch);
  });
  J = static_cast<Integer>(Hint.length() + 1);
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
