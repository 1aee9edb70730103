// The small screens shown around the word files when one can't be used:
// the missing-file screen (the name of the word file that isn't there over
// "NOFILE.PCX"), for the word-file menu and the configure menu, whose
// covered screen must be the clean copy on page 1, which it puts back; and
// the read-only warning ("FLOPPY.PCX", shaken five times, until a key or a
// button), which leaves the pointer hidden for the word-file menu to show.
#include "words/Warnings.h"

#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"

namespace Edit {

void No_File(std::string_view FileName) {
  using namespace DEF;
  namespace L = Layout::Word_Menu;
  fg_mousevis(0);
  FGUnit::Load_Font("CLASIC12.FGF");
  FGUnit::Show_Picture("NOFILE.PCX");
  FGUnit::DG(L::Missing_File_Name.x, L::Missing_File_Name.y, 0, FileName);
  fg_mousevis(1);
  FGUnit::Limit_Pointer(L::No_File_Track);
  // An extended key alone (Key 0) does not end the wait.
  do {
    fg_intkey(Key, Aux);
    fg_mousepos(X, Y, Button);
  } while (Button == 0 && Key == 0);
  FGUnit::Key_Click();
  Key = 0;
  Button = 0;
  fg_mousevis(0);
  fg_move(0, 0);
  fg_copypage(1, 0);
  FGUnit::Free_Font();
  FGUnit::Limit_Pointer(L::Pointer_Track, L::Pointer_Start);
  fg_mousevis(1);
}

void Warning() {
  fg_mousevis(0);
  FGUnit::Show_Picture("FLOPPY.PCX");
  // The picture jumps up three rows and back, a clock tick each way.
  for (int Shake = 0; Shake < 5; ++Shake) {
    fg_pan(0, 3);
    fg_waitfor(1);
    fg_pan(0, 0);
    fg_waitfor(1);
  }
  FGUnit::Wait();
  FGUnit::Key_Click();
}

}  // namespace Edit
