// One help viewer, shown with four pairs of pictures.
#include "shared/Help.h"

#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"

namespace Help {
namespace {

// The page state the four viewers share.
bool First_Page = false;
bool Second_Page = false;

// The picture library must already be open in DEF::Handle, which Show_Picture draws from. DEF's X,
// Y, Button, Key and Aux are overwritten here.
void View(const char* First, const char* Second) {
  using namespace DEF;
  First_Page = true;
  Second_Page = false;
  fg_mousevis(0);
  FGUnit::Show_Picture(First);
  do {
    fg_mousepos(X, Y, Button);
    fg_intkey(Key, Aux);
    // One chain allows one page turn a pass: the Down that opens the second page can't also reach
    // the leaving branch in that pass.
    if (First_Page && (Button == 1 || Aux == DOWNARROW)) {
      FGUnit::Key_Click();
      FGUnit::Show_Picture(Second);
      Second_Page = true;
      First_Page = false;
    } else if (Second_Page && (Button == 2 || Aux == UPARROW)) {
      FGUnit::Key_Click();
      FGUnit::Show_Picture(First);
      First_Page = true;
      Second_Page = false;
    } else if (Second_Page && (Button == 1 || Aux == DOWNARROW)) {
      // Ends the loop as a real Esc does, so both ways out share the click and the cleared Key.
      Key = ESC;
    }
  } while (Key != ESC);
  FGUnit::Key_Click();
  Key = 0;
}

}  // namespace

void Back_To_Clean_Copy() {
  fg_mousevis(0);
  // fg_fadein reveals the hidden page, so page 1 must be chosen first.
  fg_sethpage(1);
  fg_fadein(0);
}

void MainHelp() { View("MAINHLP.PCX", "MAINHLP2.PCX"); }
void ConfHelp() { View("CONFHLP.PCX", "CONFHLP2.PCX"); }
void EditHelp() { View("EDITHLP.PCX", "EDITHLP2.PCX"); }
void PlayHelp() { View("PLAYHLP.PCX", "PLAYHLP2.PCX"); }

void Reset() { First_Page = Second_Page = false; }

}  // namespace Help
