// PlayDef: the state of a game in play and the parts the play loop calls:
// the phrase choice and the board (Board.cpp), letter guessing (Guess.cpp),
// vowel purchase (Vowels.cpp), the bonus squares (Squares.cpp), hint and
// peek (HintPeek.cpp) and the status line (PlayDef.cpp). The loop itself is
// PlayGame.cpp. Everything works on the shared state of DEF and on the
// variables below, which live for the whole run and are set again when a
// game or a puzzle starts.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "shared/DEF.h"
#include "shared/Types.h"

namespace PlayDef {

// ---- state of the game -------------------------------------------------
extern Integer Money;          // dollars held
extern Integer Turns_Left;     // shown after "Turns left:"
extern Integer Misses;         // misses in this puzzle
extern Integer Letters_Found;  // positions of the phrase found in this puzzle
extern Integer Letter_Count;   // positions to be found in this puzzle
extern Integer Free_Spins;
extern bool Spin_Won_Free;  // the spin just made won a free spin
extern bool Puzzle_Over;
extern bool Next_Puzzle;
extern bool Stop_Game;
// a, e, i, o, u, y bought in this puzzle (they gate the vowel panel).
extern PArray<bool, 1, 6> Vowel_Bought;
extern Char Chosen_Vowel;

// The status line: money, turns left, free spins, free vowel, won, lost.
void Show_Status();
// The won and lost counters of the status line alone.
void Show_Won_Lost();

// ---- phrase choice and board (Board.cpp) -------------------------------

// What the board measures of a phrase. The word slots W, Measured_Spaces,
// Measured_N and Test are the board's own measurement; Letter_Count and
// Spaces are what the game plays: every character up to the last one that
// is not a space gets an underscore and lies in the guessing range 1 to
// Letter_Count + Spaces. For a phrase the slots measure whole, the two
// agree (Measured_Spaces = Spaces, the underscores are the same).
struct Board_Measure {
  std::array<Integer, 23> W{};  // W[1] ... W[22]; W[0] unused
  Integer Measured_Spaces = 0;
  Integer Measured_N = 0;
  Integer Test = 0;
  Integer Last = 0;  // position of the last character that is not a space
  Integer Letter_Count = 0;
  Integer Spaces = 0;
};
// The character at position I (1 to 80) of a phrase: positions behind the
// stored length read as spaces, as the editor pads its phrases.
Char Phrase_Char(const PString<80>& Phrase, Integer I);
Board_Measure Measure_Phrase(const PString<80>& Phrase);
// Where a layout walk puts a character: the pen and the character's
// position in its field.
struct Pen {
  Integer X = 0;
  Integer Y = 0;
  Integer J = 0;
};
using Pen_Step = std::function<void(Char, const Pen&)>;
// The board's layout over positions 1 to Bound of Phrase, lines breaking at
// a space once the pen has reached Break_Test; Each gets every character
// with its place. No game state is read or changed.
void Board_Layout(const PString<80>& Phrase, Integer Bound, Integer Break_Test, const Pen_Step& Each);
// The board's layout walk over positions 1 to Bound of Phrase: the pen
// (DEF::X, DEF::Y) and the position DEF::J stand where the character goes
// when Each is called; lines break at a space once X has reached DEF::Test.
void Board_Walk(const PString<80>& Phrase, Integer Bound, const std::function<void(Char)>& Each);
// One character of the board's font at (At_X, At_Y) in the current colour.
void Draw_Char(Integer At_X, Integer At_Y, Char Ch);
// a to z in capitals; every other character as it is.
Char Upper(Char Ch);

// A record of the word file not played yet in this cycle into WordR. False
// when the file holds no record that can be played ("blank" and empty
// phrases never are) and there is no phrase of this game in hand.
bool Pick_Phrase(std::string_view Word_File);
// Measures WordR's phrase, draws its underscores, copies page 0 to page 1.
void Draw_Board();
// Draws every occurrence of Temp in the guessing range, in upper case.
void Show_Letter();

// ---- letter guessing (Guess.cpp) ---------------------------------------
void Read_Guess();
void Mouse_Check(Integer Mx, Integer My);
bool Is_Guess_Char();
bool Already_Used();
void Reset_Puzzle();

// ---- vowel purchase (Vowels.cpp) ---------------------------------------
// The vowel panel; true when a vowel was chosen (it is then in Temp).
bool Buy_Vowel();
void Cross_Out_Vowel(Integer At_X);

// ---- bonus squares (Squares.cpp) ---------------------------------------
void Play_Squares();
// Square r's outcome (0 to 15) and its cue.
void Apply_Square(int Square);
// The price of a spin just made, taken after its outcome.
void Pay_For_Spin();

// ---- hint and peek (HintPeek.cpp) --------------------------------------
void Hint();
// The hint screen's layout walk over the characters Hint holds: the pen
// (DEF::X, DEF::Y) and the position DEF::J stand where the character goes
// when Each is called; lines break at a space once X has reached the
// break column, and from the fourth line on they share the last baseline.
void Hint_Walk(const PString<80>& Hint, const std::function<void(Char)>& Each);
// The same layout without game state: Each gets every character with its
// place.
void Hint_Layout(const PString<80>& Hint, const Pen_Step& Each);
// Shows positions 1 to Letters + Gaps of the phrase: the play loop passes
// Letter_Count and Spaces, the guessing range.
void Peek(Integer Letters, Integer Gaps);

// Back to the program's start, for tests (the one reset calls it).
void Reset();

}  // namespace PlayDef
