// The missing-file screen, for the word-file menu and the configure menu:
// the name of the word file that isn't there over "NOFILE.PCX". The screen
// it covers must be the clean copy on page 1, which it puts back.
#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"
#include "words/Warnings.h"

namespace Edit {

void No_File(std::string_view FileName) {
  using namespace DEF;
  namespace L = Layout::Word_Menu;
  fg_mousevis(0);
  FGUnit::Load_Font("CLASIC12.FGF");
  fg_move(0, 0);
  fgi_display("NOFILE.PCX", 0, Handle);
  FGUnit::DG(L::Missing_File_Name.x, L::Missing_File_Name.y, 0, FileName);
  fg_mousevis(1);
  fg_mouselim(L::No_File_Track.left, L::No_File_Track.right, L::No_File_Track.top, L::No_File_Track.bottom);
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
  fg_mouselim(L::Pointer_Track.left, L::Pointer_Track.right, L::Pointer_Track.top, L::Pointer_Track.bottom);
  fg_mousemov(L::Pointer_Start.x, L::Pointer_Start.y);
  fg_mousevis(1);
}

}  // namespace Edit
