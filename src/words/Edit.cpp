// The word-file menu: one picture with the file's name on it and five hot
// spots found by the pointer alone, F1 and Esc standing in for the last
// two. Add words and Fix and edit run in text mode, so the menu is drawn
// afresh after them; Erase words and the missing-file screen leave page 1
// alone, so its copy comes back.
#include "words/Edit.h"

#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Help.h"
#include "shared/Layout.h"
#include "words/DoWords.h"
#include "words/Warnings.h"

namespace Edit {
namespace {

using namespace DEF;
using FGUnit::Key_Click;

namespace L = Layout::Word_Menu;

// In the order they are tested; the first hit wins.
enum Hot { None, Add, Erase, Fix, Help_Spot, Exit };

bool Box_On = false;

void Menu_Pointer() { FGUnit::Limit_Pointer(L::Pointer_Track, L::Pointer_Start); }

Hot Hit_Spot() {
  if (L::Add.contains(X, Y)) return Add;
  if (L::Erase.contains(X, Y)) return Erase;
  if (L::Fix_Edit.contains(X, Y)) return Fix;
  if (L::Help.contains(X, Y) || Aux == F1) return Help_Spot;
  if (L::Exit.contains(X, Y) || Key == ESC) return Exit;
  return None;
}

const Layout::HotSpot& Spot_Of(Hot Spot) { return L::Hot_Spots[static_cast<size_t>(Spot - Add)]; }

}  // namespace

void Draw_Edit_Menu(std::string_view FileName) {
  if (FGUnit::Read_Only(FileName)) Warning();
  fg_mousevis(0);
  FGUnit::Load_Font("CLASIC12.FGF");
  FGUnit::Show_Picture("EDIT.PCX");
  FGUnit::DG(L::File_Name.x, L::File_Name.y, 0, FileName);
  fg_copypage(0, 1);
  FGUnit::Free_Font();
  FGUnit::Limit_Pointer(L::Pointer_Track);
  fg_mousevis(1);
  FGUnit::Move_Pointer(L::Pointer_Start);
}

void Restore_Edit_Menu() {
  fg_mousevis(0);
  fg_move(0, 0);
  fg_copypage(1, 0);
  Menu_Pointer();
  fg_mousevis(1);
}

void Edit_Menu(std::string_view FileName) {
  Draw_Edit_Menu(FileName);
  bool Leave_Menu = false;
  CopyYes = true;
  fg_setcaps(0);
  Box_On = false;
  while (!Leave_Menu) {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
    Hot Spot = Hit_Spot();
    if (Spot == None) {
      if (!CopyYes) {
        fg_mousevis(0);
        fg_move(0, 0);
        fg_copypage(1, 0);
        fg_mousevis(1);
        CopyYes = true;
        Box_On = false;
      }
      continue;
    }
    const Layout::HotSpot& S = Spot_Of(Spot);
    if (!Box_On) FGUnit::Draw_Hot_Box(S.min_x, S.max_x, S.min_y, S.max_y, Box_On);
    CopyYes = false;
    switch (Spot) {
      case Add:
        if (Button != 1) break;
        Key_Click();
        DoWords::Add_Words(FileName);
        Draw_Edit_Menu(FileName);
        break;
      case Erase:
        if (Button != 1) break;
        Key_Click();
        if (FGUnit::FileExists(FileName)) {
          DoWords::Erase_Words(FileName);
          Restore_Edit_Menu();
        } else if (FGUnit::FileNotExists(FileName)) {
          No_File(FileName);
        }
        break;
      case Fix:
        if (Button != 1) break;
        Key_Click();
        if (FGUnit::FileExists(FileName)) {
          DoWords::Fix_Edit(FileName);
          Draw_Edit_Menu(FileName);
        } else if (FGUnit::FileNotExists(FileName)) {
          No_File(FileName);
        }
        break;
      case Help_Spot:
        if (Button != 1 && Aux != F1) break;
        Key_Click();
        Help::EditHelp();
        Help::Back_To_Clean_Copy();
        Menu_Pointer();
        CopyYes = true;
        Box_On = false;
        fg_mousevis(1);
        break;
      case Exit:
        if (Button != 1 && Key != ESC) break;
        Key_Click();
        Leave_Menu = true;
        break;
      case None:
        break;
    }
  }
  Key = 0;
  Button = 0;
}

void Reset() { Box_On = false; }

}  // namespace Edit
