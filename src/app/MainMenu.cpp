// The main menu: eight hot spots over "MAIN.PCX" (play, five word files to
// edit, help, leave), the no-word-files screen and the leave dialog.
#include "app/Main.h"
#include "config/Config.h"
#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Help.h"
#include "shared/Layout.h"
#include "words/Edit.h"

namespace Main {
namespace {

using namespace DEF;
using FGUnit::Key_Click;

namespace L = Layout::Main_Menu;

// Hot spot numbers in the order they are tested; the first hit wins.
enum Hot { Play = 1, Edit_Basic, Edit_User1, Edit_User2, Edit_User3, Edit_User4, Help_Spot, Leave };
// Spot numbers start at 1 and the table at 0. The 0 that Hit_Spot returns for no hit must not be
// passed here.
const Layout::HotSpot& Spot_Of(int Spot_No) { return L::Hot_Spots[static_cast<size_t>(Spot_No - 1)]; }
// Same order as Edit_Basic to Edit_User4 in Hot, since Do_Main indexes by the difference:
// Edit_User2 is 4, less Edit_Basic's 2 gives entry 2, "USER2.WRD".
const char* const Edit_Files[] = {"BASIC.WRD", "USER1.WRD", "USER2.WRD", "USER3.WRD", "USER4.WRD"};
// In order of preference: play starts with the first of these that exists.
const char* const Play_Files[] = {"BASIC.WRD", "ADVCD.WRD", "USER1.WRD", "USER2.WRD", "USER3.WRD", "USER4.WRD"};

// True while a highlight frame is up; Do_Main draws no second one until it is false again.
bool Box_On = false;

// The first hot spot hit this pass: by the pointer, or by a key or button
// alternative that no earlier spot hid. 0 for none.
int Hit_Spot() {
  // The order matters for the keys as well: F1 with the pointer on Leave gives Help_Spot, because
  // spot 7 is tested before spot 8.
  for (int Spot_No = Play; Spot_No <= Leave; ++Spot_No) {
    if (Spot_Of(Spot_No).contains(X, Y)) return Spot_No;
    if (Spot_No == Help_Spot && Aux == F1) return Spot_No;
    if (Spot_No == Leave && (Key == ESC || Button == 2)) return Spot_No;
  }
  return 0;
}

void Menu_Pointer() { FGUnit::Limit_Pointer(L::Pointer_Track, L::Pointer_Start); }

void Fade_Back_Saved_Screen() {
  // Page 2 must still hold the menu that Leave_Dialog saved there, as the fade brings in the
  // hidden page chosen here.
  fg_mousevis(0);
  fg_move(0, 0);
  fg_sethpage(2);
  fg_fadein(0);
}

// One box on each rectangle, each in its colour.
void Frames(const std::array<Layout::Rect, 3>& Boxes, const std::array<Integer, 3>& Colours) {
  for (size_t I = 0; I < Boxes.size(); ++I) {
    fg_setcolor(Colours[I]);
    fg_box(Boxes[I].left, Boxes[I].right, Boxes[I].top, Boxes[I].bottom);
  }
}

// No: the saved menu fades back and the pointer goes on the track given.
void Back_From_Dialog(const Layout::Rect& Track) {
  Key_Click();
  Fade_Back_Saved_Screen();
  fg_mousevis(1);
  FGUnit::Limit_Pointer(Track, L::Leave_Back_Pointer);
}

// Tells Do_Main whether to start a new pass at once, with fresh input, or to go on to its test for
// leaving.
enum class After_Dialog { Next_Pass, End_Of_Pass };

// Polls the keyboard and mouse until there is an answer. Yes leaves Quit true for the end of the
// pass; No restores the menu and leaves it false.
After_Dialog Leave_Dialog(bool& Quit) {
  Key_Click();
  fg_mousevis(0);
  // The menu is saved before the box is drawn over it, with the pointer hidden so that it is not
  // part of the copy.
  fg_copypage(0, 2);
  fg_setcolor(4);
  fg_rect(L::Leave_Box.left, L::Leave_Box.right, L::Leave_Box.top, L::Leave_Box.bottom);
  Frames(L::Leave_Frames, {13, 14, 0});  // from the inside out
  FGUnit::Load_Font("BLOCK05.FGF");
  FGUnit::DG(L::Leave_Text.x, L::Leave_Text.y, 15, "LEAVE Y / N ?");
  FGUnit::Free_Font();
  FGUnit::Limit_Pointer(L::Leave_Track, L::Leave_Pointer_Start);
  for (;;) {
    fg_mousepos(X, Y, Button);
    fg_intkey(Key, Aux);
    fg_mousevis(1);
    if (L::Leave_Yes.contains(X, Y)) {
      if (Button == 1) {
        Quit = true;
        // A click on Yes is turned into the typed letter, so that both leave through the one key
        // test below.
        Key = Lity;
      }
    } else if (L::Leave_No.contains(X, Y) && Button == 1) {
      Back_From_Dialog(L::Pointer_Track);
      Quit = false;
      Button = 0;
      Key = 0;
      // Five ticks pass before the next pass reads the mouse again.
      fg_waitfor(5);
      return After_Dialog::Next_Pass;
    }
    fg_setcaps(0);
    // ESC means Yes here, so pressing it in the menu and again in the dialog leaves the game.
    if (Key == ESC || Key == Lity) {
      Key_Click();
      Quit = true;
      return After_Dialog::End_Of_Pass;
    }
    if (Key == Litn) {
      // Not the menu's usual limits: they hold until the menu is redrawn.
      Back_From_Dialog(L::Leave_Typed_No_Track);
      Quit = false;
      return After_Dialog::Next_Pass;
    }
  }
}

}  // namespace

void No_Word_Files() {
  fg_erase();
  FGUnit::Load_Font("BLOCK05.FGF");
  Frames(L::No_Words_Frames, {38, 40, 42});  // from the outside in
  const char* const Lines[] = {"THERE ARE NO WORD FILES .", "YOU MUST CREATE AT LEAST", "1 BEFORE THE GAME CAN PLAY .",
                               "PRESS ANY KEY TO GO BACK . . ."};
  const int Line_Colours[] = {14, 14, 14, 15};
  for (size_t I = 0; I < L::No_Words_Lines.size(); ++I)
    FGUnit::DG(L::No_Words_Lines[I].x, L::No_Words_Lines[I].y, Line_Colours[I], Lines[I]);
  // Ten shakes of 2 + 2 ticks make 40 ticks. Each ends back at 0, 0, so the screen is left in its
  // proper place.
  for (int Shake = 0; Shake < 10; ++Shake) {
    fg_pan(0, 3);
    fg_waitfor(2);
    fg_pan(0, 0);
    fg_waitfor(2);
  }
  fg_mousevis(1);
  FGUnit::Limit_Pointer(L::No_Words_Track);
  FGUnit::Wait();
  Key_Click();
  Key = 0;
  Button = 0;
  fg_mousevis(0);
  FGUnit::Free_Font();
  FGUnit::Limit_Pointer(L::Pointer_Track);
}

void Init_Main() {
  fg_mousevis(0);
  FGUnit::Show_Picture("MAIN.PCX");
  Menu_Pointer();
  // Page 1 keeps the clean menu. The copy is made before the pointer is shown and before a
  // highlight is drawn, or either would be saved in it.
  fg_copypage(0, 1);
  fg_mousevis(1);
  CopyYes = true;
  Box_On = false;
}

// Needs Init_Main first. Each pass reads the input into the shared DEF variables, finds the spot
// and acts on it; the dialogs read into the same variables, so Key and Button may have changed
// after a call.
void Do_Main() {
  bool Quit = false;
  CopyYes = true;
  fg_setcaps(0);
  Box_On = false;
  for (;;) {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    int Spot_No = Hit_Spot();
    if (Spot_No == 0) {
      FGUnit::Clear_Hot_Box(Box_On);
    } else {
      const Layout::HotSpot& S = Spot_Of(Spot_No);
      if (!Box_On) FGUnit::Draw_Hot_Box(S.min_x, S.max_x, S.min_y, S.max_y, Box_On);
      CopyYes = false;
      if (Spot_No == Play && Button == 1) {
        Key_Click();
        const char* Chosen = nullptr;
        for (const char* Name : Play_Files)
          if (!Chosen && FGUnit::FileExists(Name)) Chosen = Name;
        if (!Chosen) {
          fg_mousevis(0);
          No_Word_Files();
          FGUnit::Clear_Hot_Box(Box_On);
          Menu_Pointer();
          continue;
        }
        Words = Chosen;
        // The name comes first because the configure menu displays it. Both screens replace the
        // menu, so Init_Main then has to draw it and set the pointer limits again.
        Name_Menu();
        Config::Config_Menu();
        Init_Main();
      } else if (Spot_No >= Edit_Basic && Spot_No <= Edit_User4 && Button == 1) {
        Key_Click();
        Edit::Edit_Menu(Edit_Files[Spot_No - Edit_Basic]);
        Init_Main();
      } else if (Spot_No == Help_Spot && (Button == 1 || Aux == F1)) {
        Key_Click();
        Help::MainHelp();
        Help::Back_To_Clean_Copy();
        Menu_Pointer();
        CopyYes = true;
        // The clean copy has no frame, so the flag has to go down with it or the next spot would
        // not be highlighted.
        Box_On = false;
        fg_mousevis(1);
      } else if (Spot_No == Leave && (Button == 1 || Button == 2 || Key == ESC)) {
        // After a No, the end of the pass is skipped: the ESC that opened the dialog may still be
        // in Key and would end the menu.
        if (Leave_Dialog(Quit) == After_Dialog::Next_Pass) continue;
      }
    }
    if (Key == ESC || Quit) {
      fg_mousevis(0);
      // Cleared so that the input that ended the menu is not left in the shared variables.
      Key = 0;
      Button = 0;
      return;
    }
  }
}

void Reset() { Box_On = false; }

}  // namespace Main
