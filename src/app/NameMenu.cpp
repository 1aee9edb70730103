// The player's name: the text-mode name menu built on page 2, its help
// page, and the fifty names drawn when no usable name is typed.
#include "app/Main.h"
#include "dos/clock.h"
#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "words/DoWords.h"

namespace Main {
namespace {

using FGUnit::DT;

// The count must match the 50 in Random_Name and in the help text. The longest names, such as
// "NINCOMPOOP", have 10 letters, the same limit as a typed name.
const char* const Names[50] = {
    "BLOCKHEAD", "HOMEY",      "HEADCHEESE", "TWIT",      "TWANG",     "DIMTWIT",   "POKEY",    "GUMBY",     "BEAVIS",
    "BEAUFORD",  "PEABODY",    "DORK",       "DINGUS",    "PORKY",     "DAFFY",     "KNUCKLE",  "DELBERT",   "DOOFUS",
    "DRUID",     "PLUTO",      "FREAK",      "MILKTOAST", "JERKO",     "MOUSEY",    "DWEEB",    "DUMBO",     "JERKY",
    "DUDD",      "NINCOMPOOP", "CRAWDAD",    "FISHHEAD",  "BADBREATH", "TOOTHLESS", "HEADLESS", "BIRDBRAIN", "WIMPY",
    "POPEYE",    "WALDORF",    "DUMPY",      "SLINKY",    "SLIMEY",    "PODUNK",    "LUNKHEAD", "GOOFBALL",  "TOOTHROT",
    "FATLIP",    "FRUMPY",     "GRUMPY",     "CROSSEYED", "GUMROTT"};

const std::string Version_Notice = std::string("Version ") + ZANTOR_VERSION + " for today's PCs";

// Draws on whichever page is current; Name_Menu selects page 2 first.
void Draw_Name_Menu() {
  DoWords::Border(13);
  DT(25, 2, 12, 0, 1, "***");
  DT(51, 2, 12, 0, 1, "***");
  DT(30, 2, 15, 0, 0, " N A M E   M E N U ");
  DT(20, 11, 15, 0, 0, "Enter your name:");
  DT(48, 11, 15, 0, 0, "<-- End");
  // The gap of eight blanks covers columns 42 to 49, and RETURN is written over it in another
  // colour at 43 to 48. Changing the wording moves the gap.
  DT(16, 18, 10, 0, 0, "Up to 10 characters. Press        key when done.");
  DT(43, 18, 12, 0, 0, "RETURN");
  DT(26, 19, 10, 0, 0, "key erases previous character entered.");
  DT(16, 19, 12, 0, 0, "BACKSPACE");
  DT(16, 20, 10, 0, 0, "If you don't enter a name then press");
  DT(53, 20, 12, 0, 0, "ESC.");
  DT(32, 22, 12, 0, 0, "***");
  DT(45, 22, 12, 0, 0, "***");
  DT(37, 22, 15, 0, 0, "ZANTOR");
  DT(27, 23, 14, 0, 0, Version_Notice);
}

void Name_Help() {
  fg_erase();
  FGUnit::T_Border(10);
  DT(30, 0, 15, 5, 0, " N A M E   H E L P ");
  DT(5, 5, 14, 0, 0, "Type in a name up to 10 characters and when it is correct press the");
  DT(5, 6, 14, 0, 0, "RETURN or ENTER key.  The scorecard file must have some kind of name");
  DT(5, 7, 14, 0, 0, "to keep the records of scores.  If you do not enter a name then one");
  DT(5, 8, 14, 0, 0, "will be randomly chosen from 50 funny names.");
  DT(5, 10, 14, 0, 0, "If you make a mistake, the BACKSPACE key erases previous entered letters.");
  DT(5, 11, 14, 0, 0, "If you do not enter a name then pressing the ESC key moves to the play");
  DT(5, 12, 14, 0, 0, "configure menu.");
  fg_cursor(0);
  fg_waitkey();
  // Page 2 still holds the finished menu, so it comes back without being drawn again. What was
  // typed before F1 is not on that page.
  fg_copypage(2, 0);
  fg_cursor(1);
}

}  // namespace

bool Name_Has_Letter() {
  using namespace DEF;
  // One letter anywhere is enough: "7UP" passes, while "123", blanks or an empty name do not.
  bool Has = false;
  for (int Ch = 1; Ch <= Name.length(); ++Ch)
    for (I = 1; I <= 52; ++I)
      if (Name[Ch] == Alphabet[I]) Has = true;
  return Has;
}

void Random_Name() {
  dos::randomize();
  DEF::Name = Names[dos::random(50)];
}

void Name_Menu() {
  fg_mousevis(0);
  // Remembered because the menu runs in text mode 3 and the caller's graphics mode has to be put
  // back at the end.
  Integer Mode = fg_getmode();
  fg_setmode(3);
  fg_setpage(2);
  Draw_Name_Menu();
  fg_copypage(2, 0);
  fg_setpage(0);
  for (;;) {
    // Help is recognised by the text "F1" coming back as the name, so the loop asks again after
    // the help page and that text is never kept.
    DEF::Name = FGUnit::Read_Key(11, 37, 10).view().substr(0, 10);
    if (!(DEF::Name == "F1")) break;
    Name_Help();
  }
  FGUnit::Key_Click();
  // Runs after the loop, so leaving with an empty entry also ends with a usable name.
  if (!Name_Has_Letter()) Random_Name();
  fg_setmode(Mode);
  // The mouse is set up again after the mode changes; the next screen sets its own pointer limits.
  fg_mouseini();
}

}  // namespace Main
