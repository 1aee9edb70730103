// Erase words: the whole word file deleted after a confirmation, on the
// graphics screen "ERASE.PCX" with the font "TRADIT08.FGF". The pointer
// runs on a vertical track between the two buttons, then on a horizontal
// one between yes and no. The palette found on entry is put back on
// leaving; a file that will not go away is reported, never left silently.
#include <string>

#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"
#include "words/DoWords.h"
#include "words/Share.h"

namespace DoWords {
namespace {

namespace L = Layout::Erase_Screen;

// How often a deletion is tried before the player is told it failed.
constexpr int kDelete_Attempts = 10;

void Print(std::string_view Text) { fgf_print(Text, static_cast<int16_t>(Text.size())); }

// A button's highlight: two boxes in colour 1 along the inside of its edges.
void Frame(const Layout::HotSpot& S) {
  fg_setcolor(1);
  fg_mousevis(0);
  fg_box(S.min_x, S.max_x, S.min_y, S.max_y);
  fg_box(S.min_x + 1, S.max_x - 1, S.min_y + 1, S.max_y - 1);
  fg_mousevis(1);
}

bool Still_There(std::string_view FileName) { return FGUnit::FileExists(FileName) || FGUnit::Read_Only(FileName); }

// Shown instead of the dots when the file is still there; stays until the
// player has let go of the button and then pressed a key or a button.
void Not_Deleted() {
  using namespace DEF;
  fg_move(L::Deleting_Text.x, L::Deleting_Text.y);
  fg_setcolor(15);
  Print("Could not delete it !");
  fg_mousevis(1);
  do fg_mousepos(X, Y, Button);
  while (Button != 0);
  FGUnit::Wait();
  fg_mousevis(0);
}

void Delete(std::string_view FileName) {
  using namespace DEF;
  FGUnit::Key_Click();
  for (int Attempt = 1;; ++Attempt) {
    fg_mousevis(0);
    fg_setcolor(0);
    fg_rect(L::Question_Clear.left, L::Question_Clear.right, L::Question_Clear.top, L::Question_Clear.bottom);
    Share::Delete_Word_File(FileName);
    if (!Still_There(FileName)) break;
    if (Attempt == kDelete_Attempts) {
      Not_Deleted();
      return;
    }
    fg_waitfor(1);
  }
  fg_move(L::Deleting_Text.x, L::Deleting_Text.y);
  fg_setcolor(15);
  Print("Deleting");
  for (I = 1; I <= 5; ++I) {
    fg_move(L::Dot_X[static_cast<size_t>(I - 1)], L::Deleting_Text.y);
    Print(".");
    fg_waitfor(5);
  }
}

// The question under the buttons, until it is answered; true ends the screen.
void Confirm(std::string_view FileName, bool& First_Click, bool& Done) {
  using namespace DEF;
  do {
    if (First_Click) {
      FGUnit::Key_Click();
      First_Click = false;
    }
    fg_waitfor(1);
    Button = 0;
    fg_move(L::Question.x, L::Question.y);
    fg_setcolor(15);
    fg_mousevis(0);
    Print("Are you sure Y / N");
    fg_mousevis(1);
    FGUnit::Limit_Pointer(L::Confirm_Track);
    fg_move(L::Confirm_Track.left, L::Confirm_Track.top);
    Byte Answer = 0, Ext = 0;
    fg_intkey(Answer, Ext);
    fg_mousepos(X, Y, Button);
    if (Button == 1 && L::Confirm_Yes.contains(X, Y)) {
      Delete(FileName);
      Done = true;
    } else if (Button == 1 && L::Confirm_No.contains(X, Y)) {
      fg_waitfor(1);
      Done = true;
    } else if (Answer == BigY || Answer == Lity) {
      Delete(FileName);
      Done = true;
    } else if (Answer == BigN || Answer == Litn) {
      FGUnit::Key_Click();
      fg_waitfor(1);
      Done = true;
    }
  } while (!Done);
}

}  // namespace

void Erase_Words(std::string_view FileName) {
  using namespace DEF;
  uint8_t Palette[256 * 3];
  fg_getdacs(0, 256, Palette);
  bool First_Click = true, Done = false, Clean = true;
  fg_mousevis(0);
  FGUnit::Show_Picture("ERASE.PCX");
  FGUnit::Load_Font("TRADIT08.FGF");
  fg_setcolor(15);
  fg_move(L::File_Name.x, L::File_Name.y);
  Print(FileName.substr(0, 9));
  fg_copypage(0, 3);
  fg_mousevis(1);
  while (!Done) {
    fg_waitfor(1);
    FGUnit::Limit_Pointer(L::Choice_Track);
    Byte Ext = 0;
    fg_intkey(Key, Ext);
    fg_mousepos(X, Y, Button);
    if (L::Erase_Button.contains(X, Y)) {
      Frame(L::Erase_Button);
      Clean = false;
      if (Button == 1) Confirm(FileName, First_Click, Done);
    } else if (L::Keep_Button.contains(X, Y)) {
      Frame(L::Keep_Button);
      Clean = false;
      if (Button == 1) {
        fg_waitfor(1);
        Done = true;
      }
    } else if (Key == ESC) {
      Frame(L::Keep_Button);
      Clean = false;
      fg_waitfor(1);
      Done = true;
    } else if (!Clean) {
      fg_mousevis(0);
      fg_copypage(3, 0);
      fg_mousevis(1);
      Clean = true;
    }
  }
  FGUnit::Key_Click();
  FGUnit::Free_Font();
  fg_setdacs(0, 256, Palette);
}

}  // namespace DoWords
