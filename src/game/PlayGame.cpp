// The play loop: a game of puzzles with one word file, one level and one
// hints setting. Each puzzle is drawn, then played in a polling loop whose
// cases are tested in a fixed order (squares, help, vowel, exit, F1 to F4,
// a guess); after every pass that did something the puzzle is checked for
// its end, and a dialog asks whether to go on. When the player stops, the
// result goes to the word file's score card and the score board is shown.
//
// Pages: 0 is shown; 1 holds the play screen behind the exit dialog and the
// play help; 2 holds it while the squares or the vowel panel are up; 3
// while the help overlay, the hint, the peek or the score board are up.
#include "game/PlayGame.h"

#include <string>

#include "game/PlayDef.h"
#include "kit/kit.h"
#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Help.h"
#include "shared/Layout.h"
#include "words/Share.h"

namespace PlayGame {
namespace {

using namespace DEF;
using namespace PlayDef;
using FGUnit::Key_Click;
using FGUnit::Wrong_Key;

namespace L = Layout::Play_Screen;

// The game's own copies of Play_Now's arguments and its score card.
std::string Word_File;
Integer Game_Level = 0;
bool Hints_On = false;
ScorCard::PCard Card = nullptr;
bool Hit = false;   // the guess being scored found its character
bool Stay = false;  // the exit dialog was answered No

void Pointer_To_Board() { FGUnit::Limit_Pointer(L::Pointer_Track); }
void Pointer_Home() { FGUnit::Move_Pointer(L::Pointer_Start); }

using FGUnit::Show_Sprite;

// ---- starting --------------------------------------------------------------

void Start_Session() {
  Won = 0;
  Lost = 0;
  Store = 1;
  Money = 0;
  Letters_Found = 0;
  Misses = 0;
  Total = 0;
  Quit_Help = false;
  Free_Vowel = false;
  Puzzle_Over = false;
  No_Letter = false;
  Turns_Left = Game_Level;
  Next_Puzzle = false;
  Spin_Won_Free = false;
  Free_Spins = 0;
  fg_mouseptr(FGUnit::Hollow.begin(), 6, 6);
  FGUnit::Load_Font("CLASIC08.FGF");
  // No record played yet in this game, and no phrase of it in hand: a
  // game plays only what it draws from its own word file.
  Save.clear();
  WordR = WordRec{};
  Reset_Puzzle();
  Stay = false;
}

void Draw_Play_Screen() {
  fg_mousevis(0);
  Pointer_To_Board();
  FGUnit::Show_Picture("PLAYGAM5.PCX");
  FGUnit::DG(L::Dollar_Label.x, L::Dollar_Label.y, 32, "$");
  FGUnit::DG(L::Turns_Label.x, L::Turns_Label.y, 32, "Turns left:");
  FGUnit::DG(L::Word_File_Name.x, L::Word_File_Name.y, 0, std::string_view(Word_File).substr(0, 9));
  Show_Status();
}

// The word file has nothing to play: said on the play screen in the
// kit's own character font, which is there even when a font entry is not.
void No_Phrase() {
  fg_setcolor(0);
  fg_rect(L::No_Phrase_Band.left, L::No_Phrase_Band.right, L::No_Phrase_Band.top, L::No_Phrase_Band.bottom);
  fg_setcolor(12);
  fg_move(L::No_Phrase_Line.x, L::No_Phrase_Line.y);
  // A file above the record limit is refused before anything is read.
  std::string_view Why =
      Share::Too_Large(Word_File) ? "This word file is too large to play." : "This word file has no phrase to play.";
  fg_print(Why, static_cast<int16_t>(Why.size()));
  fg_move(L::No_Phrase_Prompt.x, L::No_Phrase_Prompt.y);
  fg_print("Press a key or click.", 21);
  // A button still held from the click that got here is no answer.
  do {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
  } while (Button != 0);
  FGUnit::Wait();
  Key_Click();
}

// Draws the play screen and the next phrase. False when there is no
// phrase to play: the game is then over.
bool Start_Puzzle() {
  Hit = false;
  Reset_Puzzle();
  Turns_Left = Game_Level;
  Draw_Play_Screen();
  if (!Pick_Phrase(Word_File)) {
    No_Phrase();
    Stop_Game = true;
    return false;
  }
  The_Phrase = WordR.WordsR;
  Draw_Board();
  fg_setcaps(0);
  Stop_Game = false;
  Pointer_Home();
  fg_mousevis(1);
  X = 0;
  Y = 0;
  return true;
}

// ---- the cases of a pass ------------------------------------------------------

void Back_To_Board() {
  fg_mousevis(0);
  fg_copypage(2, 0);
  Pointer_To_Board();
  Show_Status();
  Pointer_Home();
  fg_mousevis(1);
}

// A refusal in colour 12 on the board, then wiped with the band under it.
void Board_Message(const Layout::Point& At, std::string_view Text, Integer Ticks, const Layout::Rect& Band,
                   bool Twice) {
  Wrong_Key();
  fg_setcolor(12);
  fg_move(At.x, At.y);
  fgf_print(Text, static_cast<int16_t>(Text.size()));
  if (Twice) {
    fg_waitfor(5);
    Wrong_Key();
  }
  fg_waitfor(Ticks);
  fg_setcolor(0);
  fg_rect(Band.left, Band.right, Band.top, Band.bottom);
}

void Squares_Case() {
  Key = 0;
  Button = 0;
  if (Free_Spins > 0 || Money >= 10) {
    Key_Click();
    fg_mousevis(0);
    fg_copypage(0, 2);
    Play_Squares();
    Back_To_Board();
  } else {
    Board_Message(L::Squares_Message, "It takes a minimum of $10 to play the squares.", 30, L::Squares_Message_Clear,
                  false);
  }
}

void Vowel_Case() {
  if (Vowel_Times >= 6) {
    Board_Message(L::All_Vowels_Message, "All 6 vowels have been picked!", 30, L::Vowel_Message_Clear, true);
  } else if (Free_Vowel || Money >= 10) {
    Key_Click();
    fg_mousevis(0);
    fg_copypage(0, 2);
    bool Picked = Buy_Vowel();
    Free_Vowel = false;
    Back_To_Board();
    if (Picked) Show_Letter();
    Key = 0;
  } else {
    Board_Message(L::Vowel_Message, "It takes a minimum of $10 to buy a vowel.", 35, L::Vowel_Message_Clear, false);
  }
}

void Play_Help() {
  Key_Click();
  fg_copypage(0, 1);
  Help::PlayHelp();
  Help::Back_To_Clean_Copy();
  fg_mousevis(1);
}

void Show_Hint() {
  Key_Click();
  Hint();
  FGUnit::Wait();
  Key_Click();
}

void Show_Peek() {
  Key_Click();
  Peek(Letter_Count, Spaces);
  FGUnit::Wait();
  Key_Click();
}

// Hint or peek straight from the play screen.
void Look(void (*Show)()) {
  fg_mousevis(0);
  fg_copypage(0, 3);
  Show();
  fg_copypage(3, 0);
  Pointer_Home();
  fg_mousevis(1);
}

void Scores_Case() {
  fg_mousevis(0);
  fg_copypage(0, 3);
  Key_Click();
  Card->Get_Scores(Word_File);
  fg_mousevis(0);
  Pointer_To_Board();
  fg_copypage(3, 0);
  Pointer_Home();
  fg_mousevis(1);
}

void Help_Overlay() {
  Key_Click();
  Key = 0;
  Button = 0;
  Quit_Help = false;
  fg_mousevis(0);
  fg_copypage(0, 3);
  Show_Sprite(L::Help_Sprite_At, "HELP.SPR");
  fg_waitfor(5);
  do {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    if (Aux == F1) Play_Help();
    if (Hints_On && Aux == F2) {
      Show_Hint();
      Quit_Help = true;
    } else if (Hints_On && Aux == F3) {
      Show_Peek();
      Quit_Help = true;
    } else if (Aux == F4) {
      Key_Click();
      Card->Get_Scores(Word_File);
      Quit_Help = true;
    }
  } while (Button == 0 && Key == 0 && !Quit_Help);
  Quit_Help = false;
  Pointer_To_Board();
  Pointer_Home();
  fg_mousevis(0);
  fg_copypage(3, 0);
  fg_mousevis(1);
}

void Exit_Dialog() {
  Key_Click();
  fg_mousevis(0);
  fg_copypage(0, 1);
  Key = 0;
  Button = 0;
  fg_waitfor(2);
  FGUnit::Limit_Pointer(L::Exit_Track);
  Show_Sprite(L::Exit_Sprite_At, "EXIT.SPR");
  fg_mousevis(1);
  do {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    if (Key == BigN || Key == Litn || (L::Exit_No.contains(X, Y) && Button == 1)) {
      Key_Click();
      fg_mousevis(0);
      fg_copypage(1, 0);
      Pointer_To_Board();
      fg_mousevis(1);
      Pointer_Home();
      Stay = true;
    } else if (Key == BigY || Key == Lity || Key == ESC || (L::Exit_Yes.contains(X, Y) && Button == 1)) {
      Key_Click();
      Stop_Game = true;
    }
  } while (!Stay && !Stop_Game);
  // Yes abandons the puzzle: it counts neither as won, lost nor finished.
  Stay = false;
}

// Scores one guess. False when the pass named no guessable character:
// then the puzzle is not checked either.
bool Evaluate_Guess() {
  Read_Guess();
  if (No_Letter) {
    No_Letter = false;
    return false;
  }
  Integer N = static_cast<Integer>(Letter_Count + Spaces);
  Integer Count = 0;
  for (I = 1; I <= N; ++I) {
    if (Temp == The_Phrase[I] && !Found) {
      Show_Letter();
      ++Letters_Found;
      Hit = true;
    } else if (!Found) {
      ++Count;
    }
  }
  // $10 a character, however often it occurs.
  if (Hit) {
    Money = static_cast<Integer>(Money + 10);
    Hit = false;
  }
  if (Count >= N) {
    --Turns_Left;
    ++Misses;
    Wrong_Key();
    Wrong_Key();
  }
  Show_Status();
  return true;
}

// ---- the end of a puzzle ------------------------------------------------------

void Next_Puzzle_Dialog() {
  fg_mousevis(0);
  Show_Sprite(L::Leave_Sprite_At, "LEAVE.SPR");
  FGUnit::Limit_Pointer(L::Leave_Track);
  fg_mousevis(1);
  fg_waitfor(2);
  do {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    if (Key == BigY || Key == Lity || (L::Leave_Yes.contains(X, Y) && Button == 1)) {
      Key_Click();
      Next_Puzzle = true;
      Letters_Found = 0;
      Misses = 0;
      Puzzle_Over = false;
      Start_Puzzle();
    } else if (Key == BigN || Key == Litn || (L::Leave_No.contains(X, Y) && Button == 1)) {
      Key_Click();
      Stop_Game = true;
    }
  } while (!Next_Puzzle && !Stop_Game);
}

void End_Of_Puzzle_Checks() {
  // The loss is counted against the level, not the turns shown: turns won
  // on the squares don't put it off.
  if (Misses == Game_Level) {
    FGUnit::Lost_Song();
    ++Lost;
    Puzzle_Over = true;
  }
  if (Letters_Found >= Letter_Count) {
    FGUnit::Won_Song();
    ++Won;
    Puzzle_Over = true;
  }
  if (!Puzzle_Over && Turns_Left != 0) return;
  // The squares took the last turn: lost, without a song.
  if (Letters_Found < Letter_Count && Misses != Game_Level && Turns_Left == 0) ++Lost;
  Show_Won_Lost();
  Key = 0;
  Button = 0;
  ++Total;
  Next_Puzzle = false;
  Next_Puzzle_Dialog();
}

// ---- the loop -------------------------------------------------------------------

// The window closed during the game: its result so far is recorded as
// leaving by the exit dialog records it (the puzzle under way abandoned).
void Record_On_Close() { Card->Write_Card(Name.view(), Word_File, Game_Level, Total, Won); }

// False when the game found no phrase to play at all.
bool Play_Puzzles() {
  if (!Start_Puzzle()) return false;
  kit_on_close(Record_On_Close);
  for (;;) {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    bool Check = true;
    if (L::Squares_Button.contains(X, Y) && Button == 1) {
      Squares_Case();
    } else if (L::Help_Button.contains(X, Y) && Button == 1) {
      Help_Overlay();
    } else if (L::Vowel_Button.contains(X, Y) && Button == 1) {
      Vowel_Case();
    } else if (Button == 2 || (L::Exit_Button.contains(X, Y) && Button == 1) || Key == ESC) {
      Exit_Dialog();
    } else if (Aux == F1) {
      Play_Help();
    } else if (Aux == F2 && Hints_On) {
      Look(Show_Hint);
    } else if (Aux == F3 && Hints_On) {
      Look(Show_Peek);
    } else if (Aux == F4) {
      Scores_Case();
    } else if (Key != 0 || Button == 1) {
      Check = Evaluate_Guess();
    }
    if (Check) End_Of_Puzzle_Checks();
    if (Stop_Game) return true;
  }
}

void End_Game(bool Record) {
  kit_on_close(nullptr);  // recorded below, if at all: a close now only ends
  Key = 0;
  Button = 0;
  fg_mouseini();
  if (Record) {
    Card->Write_Card(Name.view(), Word_File, Game_Level, Total, Won);
    Card->Get_Scores(Word_File);
  }
  FGUnit::Free_Font();
  Card->Done();
  Card = nullptr;
}

}  // namespace

void Play_Now(Integer Level, std::string_view Words, bool Hints) {
  Word_File = std::string(Words);
  Game_Level = Level;
  Hints_On = Hints;
  Card = ScorCard::TCard::Init();
  Start_Session();
  // A game that found nothing to play has no result to record.
  End_Game(Play_Puzzles());
}

void Reset() {
  Word_File.clear();
  Game_Level = 0;
  Hints_On = false;
  if (Card) Card->Done();
  Card = nullptr;
  Hit = Stay = false;
}

}  // namespace PlayGame
