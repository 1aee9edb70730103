// The score board: the six places of a word file's card over
// "SCORCARD.PCX", one row each in its own colour, with the pointer held on
// a line along the bottom: its left end clears the card, its right end (or
// any key) leaves. It draws in the font current when it is called and
// loads none; the shared Key, Aux, X, Y and Button are left alone.
#include <string>

#include "kit/kit.h"
#include "scores/CardFile.h"
#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"

namespace ScorCard {
namespace {

namespace L = Layout::Score_Board;

void Draw_Row(int Place, std::string_view WordName) {
  auto Colour = static_cast<Integer>(L::Row_Colours[static_cast<size_t>(Place - 1)]);
  Integer Y = L::Row_Y[static_cast<size_t>(Place - 1)];
  FGUnit::DG(L::Name_X, Y, Colour, ScoreR.NameR.view());
  FGUnit::DG(L::Won_X, Y, Colour, std::to_string(ScoreR.WonR));
  FGUnit::DG(L::Played_X, Y, Colour, std::to_string(ScoreR.TotalR));
  FGUnit::DG(L::Level_X, Y, Colour, std::to_string(ScoreR.LevelR));
  // The word file it is shown for, not the one stored in the record.
  FGUnit::DG(L::File_X, Y, Colour, WordName.substr(0, 5));
}

// Six placeholders over the first six records of the open card; their
// level and word file are what the buffer holds: the sixth row as the
// board showed it. Then anything past the sixth record (more records, a
// cut-off tail) is cut, so the card is the six placeholders alone, as a
// card deleted and made again would be. Each step is whole on its own: a
// kill between them leaves the cleared six in front, which is all the game
// reads, and the next clearing cuts the rest.
void Clear_Card(std::string_view File) {
  // A card made since the board was drawn is not open yet.
  if (!ScoreFile.is_open() && ScoreFile.open(File) != dos::kOk) return;
  Card Places;
  ScoreR.WonR = 0;
  ScoreR.TotalR = 0;
  for (int P = 1; P <= kPlaces; ++P) {
    ScoreR.NameR = Place_Label(P);
    Places[static_cast<size_t>(P - 1)] = ScoreR;
  }
  if (Store_Card(Places)) Save_Fault = ScoreFile.cut(kPlaces);
  ScoreFile.close();
}

// A result or a clearing that could not be stored is said over the
// subtitle band (nothing the player needs), in the kit's own 8x8 font in
// light red on black, until the board is left.
void Show_Save_Fault() {
  if (Save_Fault == dos::kOk) return;
  std::string_view Text = Save_Fault == dos::kDiskFull ? "Score not saved: the disk is full."
                          : Save_Fault == dos::kAccessDenied || Save_Fault == dos::kFileNotFound
                              ? "Score not saved: card not writable."
                              : "Score not saved: a disk error.";
  fg_setcolor(0);
  fg_rect(L::Fault_Band.left, L::Fault_Band.right, L::Fault_Band.top, L::Fault_Band.bottom);
  fg_setcolor(12);
  fg_move(static_cast<Integer>(160 - 4 * static_cast<int>(Text.size())), L::Fault_Baseline);
  fg_print(Text, static_cast<int16_t>(Text.size()));
}

}  // namespace

void TCard::Get_Scores(std::string_view WordName) {
  FileToGet = Card_File_Of(WordName);
  const PString<12> File = FileToGet;
  for (;;) {
    fg_move(0, 0);
    fg_erase();
    fg_mousevis(0);
    fgi_display("SCORCARD.PCX", 0, DEF::Handle);
    if (FGUnit::FileExists(File.view()) && ScoreFile.open(File.view()) == dos::kOk) {
      for (int P = 1; P <= kPlaces; ++P) {
        Read_Place(P);
        Draw_Row(P, WordName);
      }
    }
    Show_Save_Fault();
    FGUnit::Limit_Pointer(L::Pointer_Track);
    fg_mousevis(1);

    bool Cleared = false;
    while (!Cleared) {
      Integer Mouse_X = 0, Mouse_Y = 0, Buttons = 0;
      Byte Ch = 0, Ext = 0;
      fg_mousepos(Mouse_X, Mouse_Y, Buttons);
      fg_intkey(Ch, Ext);
      if (Buttons == 1 && L::Clear_Zone.contains(Mouse_X, Mouse_Y) && FGUnit::FileExists(File.view())) {
        FGUnit::Key_Click();
        Clear_Card(File.view());
        Cleared = true;
      } else if ((Buttons == 1 && L::Leave_Zone.contains(Mouse_X, Mouse_Y)) || Ch != 0 || Ext != 0) {
        FGUnit::Key_Click();
        ScoreFile.close();
        Save_Fault = dos::kOk;
        return;
      }
    }
  }
}

}  // namespace ScorCard
