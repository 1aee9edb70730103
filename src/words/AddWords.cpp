// Add words: new records typed on the 80x25 text screen, a phrase and a
// hint at a time, appended to the word file (created when it is missing).
// Each field goes into the file as soon as it is entered, so a record is
// there before the next screen appears; a field that could not be stored
// (a read-only file, a full disk) is said on the screen, and the next
// record then takes the number of the one that was not stored.
#include <cctype>
#include <string>

#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "words/DoWords.h"
#include "words/Share.h"

namespace DoWords {
namespace {

using FGUnit::DT;

void Phrase_Screen(std::string_view FileName, int32_t N) {
  DT(28, 0, 15, 5, 0, " Add-Words Phrase Menu ");
  Useable_Chars(true);
  DT(26, 2, 10, 0, 0, "*****                 *****");
  DT(35, 2, 15, 0, 0, FileName);
  DT(15, 17, 14, 0, 0, "(1) Type in PHRASE. LOWER CASE ONLY!");
  DT(15, 18, 15, 0, 0, "(2) Then press (RETURN) key when correct.");
  DT(15, 22, 12, 0, 0, "While typing the phrase, BackSpace erases mistakes.");
  DT(1, 10, 14, 0, 0, "Enter PHRASE below:");
  DT(10, 7, 14, 0, 0, "Word #: ");
  DT(18, 7, 15, 0, 0, std::to_string(N + 1));
}

void Hint_Instructions() {
  DT(15, 17, 0, 0, 0, std::string(45, ' '));
  DT(15, 17, 10, 0, 0, "(1) Now type a HINT or sentence in ANY STYLE.");
  Useable_Chars(false);
}

void Question() {
  DT(15, 17, 0, 0, 0, std::string(52, ' '));
  DT(15, 18, 0, 0, 0, std::string(41, ' '));
  DT(25, 18, 14, 5, 0, " Another (Y)es / (N)o or (C)hange ");
  DT(12, 20, 15, 0, 0, "(1) Then press \"Y\" for more, \"N\" to quit, or \"C\" to change.");
  fg_cursor(0);
}

// The answer to the question, in upper case: C, Y or N.
Byte Answer() {
  using namespace DEF;
  for (;;) {
    fg_intkey(Key, Aux);
    Byte Upper = static_cast<Byte>(std::toupper(Key));
    if (Upper == 'C' || Upper == 'Y' || Upper == 'N') return Upper;
  }
}

}  // namespace

void Add_Words(std::string_view FileName) {
  using namespace DEF;
  fg_mousevis(0);
  fg_setmode(3);
  fg_setlines(25);
  // A file that can't be opened for writing counts as missing; creating it
  // then fails too for a read-only one, and nothing is stored.
  if (FGUnit::FileExists(FileName)) Share::Open_Word_File(FileName);
  else Share::Create_Word_File(FileName);
  // 0 when neither worked: the screen then counts from record 1.
  int32_t N = Share::Word_Count();
  Border(13);
  fg_copypage(0, 1);
  for (;;) {
    fg_copypage(1, 0);
    Phrase_Screen(FileName, N);
    fg_waitfor(2);
    fg_setattr(15, 0, 0);
    fg_locate(11, 1);
    fg_cursor(1);
    WordR.WordsR = FGUnit::Read_Key(11, 1, 80);
    FGUnit::Key_Click();
    // The hint written with it is the one WordR held; it is replaced below.
    Save_Note(Share::Write_Word(N));
    Hint_Instructions();
    fg_waitfor(1);
    DT(1, 12, 14, 0, 0, "Enter HINT below:");
    fg_setattr(10, 0, 0);
    fg_cursor(1);
    WordR.HintsR = FGUnit::Read_Key(13, 1, 80);
    FGUnit::Key_Click();
    // The record is whole in the file once its hint is written.
    bool Stored = Share::Write_Word(N);
    Save_Note(Stored);
    Question();
    Byte Choice = Answer();
    FGUnit::Key_Click();
    if (Choice == 'N') break;
    fg_erase();
    // A record that could not be stored is typed again at the same number.
    if (Choice == 'Y' && Stored) ++N;
  }
  Share::Close_Word_File();
  fg_setmode(20);
  fg_mouseini();
}

}  // namespace DoWords
