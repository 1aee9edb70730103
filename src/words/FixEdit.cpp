// Fix and edit: the records of a word file paged through on the 80x25 text
// screen, and the one shown retyped and rewritten in place. The record
// lines go through the program's plain text output; everything else is
// drawn with the kit's attributes. A file of no records shows that there
// is nothing to fix and lets the player leave with Esc.
#include <cctype>
#include <string>

#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "words/DoWords.h"
#include "words/Share.h"

namespace DoWords {

Integer Rec_Count = 0;
Integer Next_Rec = 0;
Integer Shown_Rec = 0;
bool Went_Back = false;

namespace {

using FGUnit::DT;

Integer Count_Of_Open_File() {
  int32_t Count = Share::Word_Count();
  return static_cast<Integer>(Count > 32767 ? 32767 : Count);
}

bool Record_Shown() { return Shown_Rec >= 0 && Shown_Rec < Rec_Count; }

void Framed_Screen(std::string_view FileName) {
  Border(10);
  DT(28, 0, 15, 5, 0, " Fix & Edit Phrase Menu ");
  DT(29, 2, 11, 0, 0, "***               ***");
  DT(35, 2, 15, 0, 0, FileName);
  DT(2, 24, 15, 5, 0, " (F2)  ");
  DT(7, 24, 14, 5, 0, "to Edit Phrase and Hint ");
  DT(48, 24, 15, 5, 0, " (Pg) or (Arrows) ");
  DT(66, 24, 14, 5, 0, " to Move    ");
  DT(33, 24, 12, 0, 0, " ESC to EXIT ");
}

// The record lines, written as plain text output at the placed cursor.
void Show_Record(std::string_view FileName) {
  using namespace DEF;
  // A file above the record limit is refused before anything is read; its
  // count is still the one its size gives, not the none that were opened.
  const bool Too_Large = !Record_Shown() && Share::Too_Large(FileName);
  DT(31, 20, 14, 0, 0, "Total words: ");
  DT(44, 20, 15, 0, 0, std::to_string(Too_Large ? Share::Records_In(FileName) : Rec_Count));
  fg_locate(5, 4);
  if (!Record_Shown()) {
    crt_writeln(Too_Large ? "This word file is too large to edit."
                          : "No words in this file yet: add some from the menu.");
    return;
  }
  crt_write("# ");
  crt_write(std::to_string(Shown_Rec + 1));
  crt_writeln("    ");
  fg_locate(6, 1);
  crt_writeln(WordR.WordsR.view());
  fg_locate(7, 1);
  crt_writeln(WordR.HintsR.view());
}

// Waits for Esc or a key that moves or edits; others are read and ignored.
void Browse_Key() {
  using namespace DEF;
  for (;;) {
    fg_getkey(Key, Aux);
    if (Key == ESC) return;
    if (Key == 0 && (Aux == UPARROW || Aux == PGUP || Aux == DOWNARROW || Aux == PGDN || Aux == F2)) return;
  }
}

Byte Done_Or_Redo() {
  using namespace DEF;
  for (;;) {
    fg_intkey(Key, Aux);
    Byte Upper = static_cast<Byte>(std::toupper(Key));
    if (Upper == 'D' || Upper == 'R') return Upper;
  }
}

// Retypes record Shown_Rec: the phrase, then the hint, each written when
// entered; R types both again, D ends the edit.
void Edit_Record(std::string_view FileName) {
  using namespace DEF;
  Share::Open_Word_File(FileName);
  for (;;) {
    Useable_Chars(true);
    DT(15, 17, 14, 0, 0, "(1) Type a PHRASE in lower case only.");
    DT(15, 18, 15, 0, 0, "(2) Then press (RETURN) key when correct.");
    DT(15, 22, 12, 0, 0, "While typing the word, BackSpace erases mistakes.");
    DT(1, 10, 14, 0, 0, "Enter PHRASE below:");
    DT(10, 8, 14, 0, 0, "Word #: ");
    DT(18, 8, 15, 0, 0, std::to_string(Shown_Rec + 1));
    fg_setattr(15, 0, 0);
    fg_cursor(1);
    fg_locate(11, 1);
    WordR.WordsR = FGUnit::Read_Key(11, 1, 80);
    FGUnit::Key_Click();
    Save_Note(Share::Write_Word(Shown_Rec));

    Useable_Chars(false);
    DT(15, 17, 0, 0, 0, std::string(44, ' '));
    DT(15, 17, 10, 0, 0, "(1) Now type a HINT sentence in ANY STYLE.");
    DT(1, 12, 14, 0, 0, "Enter HINT below:");
    fg_setattr(15, 0, 0);
    fg_locate(13, 1);
    WordR.HintsR = FGUnit::Read_Key(13, 1, 80);
    FGUnit::Key_Click();
    Save_Note(Share::Write_Word(Shown_Rec));

    fg_setattr(15, 0, 0);
    DT(15, 17, 0, 0, 0, std::string(52, ' '));
    DT(15, 18, 0, 0, 0, std::string(41, ' '));
    DT(28, 18, 14, 5, 0, "   (D)one / (R)edo ?   ");
    DT(17, 20, 15, 0, 0, "(1) Then press \"D\" for Done, or \"R\" to Redo.");
    fg_cursor(0);
    Byte Choice = Done_Or_Redo();
    FGUnit::Key_Click();
    if (Choice == 'D') break;
    DT(28, 18, 0, 0, 0, std::string(23, ' '));
    DT(17, 20, 0, 0, 0, std::string(44, ' '));
    DT(1, 11, 15, 0, 0, std::string(78, ' '));
    DT(1, 13, 15, 0, 0, std::string(78, ' '));
    fg_cursor(1);
  }
  Share::Close_Word_File();
  fg_erase();
  fg_copypage(1, 0);
}

}  // namespace

void Get_Record(std::string_view FileName) {
  Share::Open_Word_File(FileName);
  Rec_Count = Count_Of_Open_File();
  if (Next_Rec == Rec_Count) Next_Rec = static_cast<Integer>(Rec_Count - 1);
  Shown_Rec = Next_Rec;
  Share::Read_Word(Shown_Rec);
  Share::Close_Word_File();
  if (Next_Rec == Rec_Count - 1) Next_Rec = Went_Back ? Rec_Count : -1;
  if (!Went_Back) ++Next_Rec;
  Went_Back = false;
}

void Fix_Edit(std::string_view FileName) {
  using namespace DEF;
  fg_mousevis(0);
  fg_setmode(3);
  fg_setlines(25);
  Went_Back = false;
  Next_Rec = 0;
  Framed_Screen(FileName);
  fg_copypage(0, 1);
  do {
    Get_Record(FileName);
    Show_Record(FileName);
    fg_cursor(0);
    Browse_Key();
    FGUnit::Key_Click();
    if (Key == 0 && (Aux == DOWNARROW || Aux == PGDN)) {
      if (Next_Rec == 1) {
        Went_Back = true;
        Next_Rec = static_cast<Integer>(Rec_Count - 1);
      } else if (0 < Next_Rec && Next_Rec <= Rec_Count) {
        Next_Rec = static_cast<Integer>(Next_Rec - 2);
      }
    } else if (Key == 0 && Aux == F2) {
      // With no record there is nothing to retype.
      if (Record_Shown()) Edit_Record(FileName);
      else FGUnit::Wrong_Key();
    }
    DT(5, 6, 0, 0, 0, std::string(70, ' '));
  } while (Key != ESC);
  fg_setmode(20);
  fg_mouseini();
}

void Reset() {
  Rec_Count = Next_Rec = Shown_Rec = 0;
  Went_Back = false;
}

}  // namespace DoWords
