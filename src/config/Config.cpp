// The configure menu: twenty hot spots over "CONFIG.PCX" (eight levels,
// five word files, sound on and off, hints on and off, help, play, quit),
// the five settings lines written over the picture in CLASIC08, and two
// teasing zones that pop up a remark. Page 1 holds the clean picture
// without the settings lines; page 3 the screen under a remark.
#include "config/Config.h"

#include <string>

#include "game/PlayGame.h"
#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Help.h"
#include "shared/Layout.h"
#include "words/Warnings.h"

namespace Config {

void (*Start_Game)(Integer Level, std::string_view Words, bool Hints) = PlayGame::Play_Now;

namespace {

using namespace DEF;
using FGUnit::DG;
using FGUnit::Key_Click;

namespace L = Layout::Config_Menu;

// Hot spots by their place in the order of testing; the first hit wins.
enum Spot {
  No_Spot = -1,
  Level_1 = 0,
  Level_8 = 7,
  Basic_Words = 8,
  User_File_4 = 12,
  Sound_On = 13,
  Sound_Off,
  Hints_On,
  Hints_Off,
  Help_Spot,
  Play_Spot,
  Quit_Spot,
};
const char* const Word_Files[] = {"BASIC.WRD", "USER1.WRD", "USER2.WRD", "USER3.WRD", "USER4.WRD"};

bool Box_On = false;
bool Play_Chosen = false;
bool Quit_Chosen = false;

// The first spot whose condition holds: the pointer inside it, or, for
// help and quit, their key wherever the pointer is.
int Hit_Spot() {
  for (int S = Level_1; S <= Quit_Spot; ++S) {
    if (L::Hot_Spots[static_cast<size_t>(S)].contains(X, Y)) return S;
    if (S == Help_Spot && Aux == F1) return S;
    if (S == Quit_Spot && Key == ESC) return S;
  }
  return No_Spot;
}

void Show_Settings() {
  std::string Level_Text = std::to_string(Level);
  fg_mousevis(0);
  fg_copypage(1, 0);  // also wipes any highlight frame
  DG(L::Level_Line.x, L::Level_Line.y, 0, Level_Text);
  DG(L::Word_File_Line.x, L::Word_File_Line.y, 0, Words.view());
  DG(L::Sound_Line.x, L::Sound_Line.y, 0, FGUnit::Music ? "YES" : "NO SOUND!");
  DG(L::Hints_Line.x, L::Hints_Line.y, 0, Hints ? "YES" : "NO HINTS!");
  DG(L::Player_Line.x, L::Player_Line.y, 0, Name.view());
  fg_mousevis(1);
}

void Choose_Word_File(const char* File) {
  if (FGUnit::FileExists(File)) {
    Key_Click();
    Words = File;
  } else {
    FGUnit::Wrong_Sound_Always();  // heard even with the sound off
  }
  Show_Settings();
}

// A remark over the screen for 18 ticks; the screen under it comes back.
void Tease(const L::Tease& Zone, std::string_view Text) {
  fg_mousevis(0);
  fg_copypage(0, 3);
  FGUnit::Wrong_Key();
  fg_setcolor(11);
  fg_rect(Zone.box.left, Zone.box.right, Zone.box.top, Zone.box.bottom);
  fg_setcolor(1);
  fg_box(Zone.frame.left, Zone.frame.right, Zone.frame.top, Zone.frame.bottom);
  DG(Zone.text.x, Zone.text.y, 0, Text);
  fg_mousevis(1);
  fg_waitfor(18);
  fg_mousevis(0);
  fg_copypage(3, 0);
  fg_mousevis(1);
}

void Act(int S) {
  if (S >= Level_1 && S <= Level_8) {
    if (Button != 1) return;
    Key_Click();
    Level = static_cast<Integer>(S - Level_1 + 1);
    Show_Settings();
  } else if (S >= Basic_Words && S <= User_File_4) {
    if (Button == 1) Choose_Word_File(Word_Files[S - Basic_Words]);
  } else if (S >= Sound_On && S <= Hints_Off) {
    if (Button != 1) return;
    Key_Click();
    if (S == Sound_On || S == Sound_Off) FGUnit::Music = S == Sound_On;
    else Hints = S == Hints_On;
    Show_Settings();
  } else if (S == Help_Spot) {
    if (Button != 1 && Aux != F1) return;
    Key_Click();
    Help::ConfHelp();
    Help::Back_To_Clean_Copy();
    Show_Settings();
  } else if (S == Play_Spot) {
    if (Button != 1) return;
    Show_Settings();  // no click: it sounds when the game starts
    Play_Chosen = true;
  } else if (S == Quit_Spot) {
    if (Button != 1 && Key != ESC) return;
    Key_Click();
    Quit_Chosen = true;
  }
}

}  // namespace

void Config_Menu() {
  Font_Handle = FGUnit::Load_Font("CLASIC08.FGF");
  fg_mousevis(0);
  FGUnit::Show_Picture("CONFIG.PCX");
  FGUnit::Limit_Pointer(L::Pointer_Track);
  fg_copypage(0, 1);
  fg_mousevis(1);

  Play_Chosen = false;
  Quit_Chosen = false;
  CopyYes = true;
  fg_setcaps(0);
  Level = 5;
  Hints = true;
  Show_Settings();
  Box_On = false;

  while (!Quit_Chosen && !Play_Chosen) {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    int S = Hit_Spot();
    if (S != No_Spot) {
      const Layout::HotSpot& R = L::Hot_Spots[static_cast<size_t>(S)];
      if (!Box_On) FGUnit::Draw_Hot_Box(R.min_x, R.max_x, R.min_y, R.max_y, Box_On);
      CopyYes = false;
      Act(S);
    } else if (L::Fresh_Tease.zone.contains(X, Y)) {
      Tease(L::Fresh_Tease, "FRESH !");
    } else if (L::Name_Tease.zone.contains(X, Y)) {
      Tease(L::Name_Tease, "LIKE YOUR NAME ?");
    } else if (Button == 2) {
      Key_Click();
      Quit_Chosen = true;
    } else if (!CopyYes) {
      fg_mousevis(0);
      fg_move(0, 0);
      fg_copypage(1, 0);
      Show_Settings();
      fg_mousevis(1);
      CopyYes = true;
      Box_On = false;
    }
  }

  FGUnit::Free_Font();
  Key = 0;
  Button = 0;
  if (Play_Chosen) {
    if (FGUnit::FileExists(Words.view())) {
      Key_Click();
      Start_Game(Level, Words.view(), Hints);
    } else if (FGUnit::FileNotExists(Words.view())) {
      Edit::No_File(Words.view());
    }
  }
}

void Reset() {
  Box_On = Play_Chosen = Quit_Chosen = false;
  Start_Game = PlayGame::Play_Now;
}

}  // namespace Config
