// The phrase of a puzzle and its board: the random choice of a record not
// played yet in this cycle through the word file, the measurement of the
// phrase (word slots, spaces, the line-break threshold), and the layout
// walk that places the underscores, the found letters and the peek.
//
// The chooser always ends: a record it has refused once is not read again
// in the same choice, a cycle with nothing left to play starts a new one,
// and a file without a playable record gives up instead of drawing for
// ever.
#include <algorithm>
#include <string>

#include "dos/clock.h"
#include "game/PlayDef.h"
#include "kit/kit.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"
#include "words/Share.h"

namespace PlayDef {
namespace {

using namespace DEF;
namespace L = Layout::Play_Screen;

constexpr Integer Positions = 80;
constexpr int Slots = 22;

// "blank" marks a record the editor keeps free; an empty phrase has
// nothing to guess.
bool Playable(const PString<80>& Phrase) { return Phrase.length() > 0 && !(Phrase == "blank"); }

// A new cycle through a file of Count records: none of them played.
void New_Cycle(int32_t Count) {
  Save.assign(static_cast<size_t>(Count), false);
  Store = 1;
}

// The record number of the Nth (from 0) record neither played nor refused.
int32_t Nth_Left(int32_t Nth, const std::vector<bool>& Refused) {
  for (size_t R = 0; R < Save.size(); ++R) {
    if (Save[R] || Refused[R]) continue;
    if (Nth-- == 0) return static_cast<int32_t>(R);
  }
  return 0;  // not reached: the caller draws Nth below the count left
}

}  // namespace

void Draw_Char(Integer At_X, Integer At_Y, Char Ch) {
  fg_move(At_X, At_Y);
  fgf_print(std::string_view(reinterpret_cast<const char*>(&Ch), 1), 1);
}

Char Upper(Char Ch) { return Ch >= 'a' && Ch <= 'z' ? static_cast<Char>(Ch - 'a' + 'A') : Ch; }

Char Phrase_Char(const PString<80>& Phrase, Integer I) {
  return I >= 1 && I <= Phrase.length() ? Phrase[I] : Char{SPACE};
}

Board_Measure Measure_Phrase(const PString<80>& Phrase) {
  Board_Measure M;
  // Every space closes the first open word slot; its length is the count
  // of characters since the space that closed the slot before it.
  for (Integer Pos = 1; Pos <= Positions; ++Pos) {
    if (Phrase_Char(Phrase, Pos) != SPACE) continue;
    int K = 1;
    while (K <= Slots && M.W[static_cast<size_t>(K)] != 0) ++K;
    if (K > Slots) continue;
    Integer Before = 0;
    for (int B = 1; B < K; ++B) Before = static_cast<Integer>(Before + M.W[static_cast<size_t>(B)]);
    Integer Length = static_cast<Integer>(Pos - K - Before);
    M.W[static_cast<size_t>(K)] = Length;
    if (K == 1) M.Measured_Spaces = 0;
    else if (Length > 1) M.Measured_Spaces = static_cast<Integer>(K - 1);
  }
  auto P = [&M](int Upto) {
    Integer Sum = 0;
    for (int B = 1; B <= Upto; ++B) Sum = static_cast<Integer>(Sum + M.W[static_cast<size_t>(B)]);
    return Sum;
  };
  M.Measured_N = static_cast<Integer>(P(Slots) + M.Measured_Spaces);
  M.Test = static_cast<Integer>(6 * M.W[1]);
  for (int Upto = 7; Upto >= 2; --Upto) {
    if (6 * (P(Upto) + M.Measured_Spaces) <= 260) {
      M.Test = static_cast<Integer>(6 * (P(Upto - 1) + Upto - 1));
      break;
    }
  }
  // What is played: every character up to the last one that is not a
  // space, whatever the slots made of it.
  for (Integer Pos = 1; Pos <= Positions; ++Pos) {
    if (Phrase_Char(Phrase, Pos) == SPACE) continue;
    M.Last = Pos;
    ++M.Letter_Count;
  }
  M.Spaces = static_cast<Integer>(M.Last - M.Letter_Count);
  return M;
}

void Board_Layout(const PString<80>& Phrase, Integer Bound, Integer Break_Test, const Pen_Step& Each) {
  Pen At{L::Board_First_X, L::Board_Baselines[0], 0};
  size_t Line_Breaks = 0;
  for (At.J = 1; At.J <= std::min(Bound, Positions); ++At.J) {
    Char Ch = Phrase_Char(Phrase, At.J);
    if (At.X >= Break_Test && Ch == SPACE) {
      At.X = L::Board_Break_X;
      // From the sixth break on, the lines stand on the last baseline.
      if (Line_Breaks + 1 < L::Board_Baselines.size()) At.Y = L::Board_Baselines[Line_Breaks + 1];
      ++Line_Breaks;
    }
    Each(Ch, At);
    At.X = static_cast<Integer>(At.X + L::Board_Pitch);
  }
}

void Board_Walk(const PString<80>& Phrase, Integer Bound, const std::function<void(Char)>& Each) {
  // The game's screens read the pen from the shared state; it is left one
  // step past the last character, as the walk's loop leaves it.
  X = L::Board_First_X;
  Y = L::Board_Baselines[0];
  Board_Layout(Phrase, Bound, Test, [&](Char Ch, const Pen& At) {
    X = At.X;
    Y = At.Y;
    J = At.J;
    Each(Ch);
    X = static_cast<Integer>(X + L::Board_Pitch);
  });
  J = static_cast<Integer>(std::clamp<Integer>(Bound, 0, Positions) + 1);
}

bool Pick_Phrase(std::string_view Word_File) {
  // A file gone since the game began: the phrase in hand is played again,
  // if this game has one.
  if (!FGUnit::FileExists(Word_File)) return Playable(WordR.WordsR);
  dos::randomize();
  // Open once for the whole choice: a file of many refused records costs
  // one read each, not an open each.
  if (!Share::Open_Word_File(Word_File)) return Playable(WordR.WordsR);
  int32_t Count = Share::Word_Count();
  struct Closer {
    ~Closer() { Share::Close_Word_File(); }
  } Close_At_End;

  if (Save.size() != static_cast<size_t>(Count)) Save.resize(static_cast<size_t>(Count), false);
  int32_t Played = static_cast<int32_t>(std::count(Save.begin(), Save.end(), true));
  Store = Played + 1;
  // Records found unplayable (placeholders, unreadable) in this choice.
  std::vector<bool> Refused(static_cast<size_t>(Count), false);
  int32_t Refused_Count = 0;
  // Drawing at random is the rule; when the records left are so few that
  // a draw keeps missing them, one of them is taken directly instead.
  const int64_t Patience = 16LL * Count + 1000;
  int64_t ToManyTimes = 0;
  for (;;) {
    int32_t Left = Count - Played - Refused_Count;
    if (Left == 0) {
      if (Played == 0) return false;  // nothing in the file can be played
      New_Cycle(Count);
      Played = 0;
      continue;
    }
    ++ToManyTimes;
    int32_t R = dos::random(Count);
    if (ToManyTimes > Patience) R = Nth_Left(dos::random(Left), Refused);
    if (Save[static_cast<size_t>(R)] || Refused[static_cast<size_t>(R)]) continue;
    bool Read = Share::Read_Word(R);
    if (!Read || !Playable(WordR.WordsR)) {
      Refused[static_cast<size_t>(R)] = true;
      ++Refused_Count;
      continue;
    }
    Save[static_cast<size_t>(R)] = true;
    ++Store;
    // Every record played: the next puzzle may draw any of them again.
    if (Store > Count) New_Cycle(Count);
    return true;
  }
}

void Draw_Board() {
  Board_Measure M = Measure_Phrase(WordR.WordsR);
  Spaces = M.Spaces;
  Test = M.Test;
  ULines = 0;
  fg_setcolor(15);
  Board_Walk(WordR.WordsR, M.Last, [](Char Ch) {
    if (Ch == SPACE) return;
    Draw_Char(X, static_cast<Integer>(Y + L::Underscore_Drop), '_');
    ++ULines;
  });
  Letter_Count = ULines;
  fg_move(0, 0);
  fg_copypage(0, 1);
}

void Show_Letter() {
  fg_setcolor(15);
  Board_Walk(The_Phrase, static_cast<Integer>(Letter_Count + Spaces), [](Char Ch) {
    if (Ch == Temp) Draw_Char(X, Y, Upper(Ch));
  });
}

}  // namespace PlayDef
