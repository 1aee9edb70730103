// The table of described screens (Spots.h), from the Layout numbers.
#include "shared/Spots.h"

#include <array>

namespace Spots {
namespace {

// The four numbers are passed by position, x pair first and then y pair, so a swapped pair would
// still compile and only show as a misplaced spot.
constexpr KitHotSpot S(const Layout::HotSpot& h, const char* label) {
  return {h.min_x, h.max_x, h.min_y, h.max_y, label};
}

namespace M = Layout::Main_Menu;
// The array's length is deduced from its entries, and Named reads it from the type, so a spot can
// be added or moved here without touching a count. These lists stay at namespace scope because the
// table keeps pointers into them.
constexpr std::array Main_Menu{S(M::Play, "Play"),
                               S(M::Edit_Basic, "Edit BASIC"),
                               S(M::Edit_User1, "Edit USER 1"),
                               S(M::Edit_User2, "Edit USER 2"),
                               S(M::Edit_User3, "Edit USER 3"),
                               S(M::Edit_User4, "Edit USER 4"),
                               S(M::Help, "Help"),
                               S(M::Leave, "Leave")};
constexpr std::array Leave_Dialog{S(M::Leave_Yes, "Yes, leave"), S(M::Leave_No, "No, stay")};

namespace C = Layout::Config_Menu;
// The button indices run one below the level numbers: Level_Buttons[0] is Level 1 and
// Level_Buttons[7] is Level 8. For the word files index 0 is BASIC, so there index and USER number
// agree.
constexpr std::array Config_Menu{S(C::Level_Buttons[0], "Level 1"),
                                 S(C::Level_Buttons[1], "Level 2"),
                                 S(C::Level_Buttons[2], "Level 3"),
                                 S(C::Level_Buttons[3], "Level 4"),
                                 S(C::Level_Buttons[4], "Level 5"),
                                 S(C::Level_Buttons[5], "Level 6"),
                                 S(C::Level_Buttons[6], "Level 7"),
                                 S(C::Level_Buttons[7], "Level 8"),
                                 S(C::Word_File_Buttons[0], "Word file BASIC"),
                                 S(C::Word_File_Buttons[1], "Word file USER 1"),
                                 S(C::Word_File_Buttons[2], "Word file USER 2"),
                                 S(C::Word_File_Buttons[3], "Word file USER 3"),
                                 S(C::Word_File_Buttons[4], "Word file USER 4"),
                                 S(C::Sound_On, "Sound on"),
                                 S(C::Sound_Off, "Sound off"),
                                 S(C::Hints_On, "Hints on"),
                                 S(C::Hints_Off, "Hints off"),
                                 S(C::Help, "Help"),
                                 S(C::Play, "Play"),
                                 S(C::Quit, "Back")};

namespace P = Layout::Play_Screen;
// The letter grid's two rows, then the buttons row by row.
constexpr const char* Letter_Names[28] = {"B",
                                          "C",
                                          "D",
                                          "F",
                                          "G",
                                          "H",
                                          "J",
                                          "K",
                                          "L",
                                          "M",
                                          "N",
                                          "P",
                                          "Q",
                                          "R",
                                          "S",
                                          "T",
                                          "V",
                                          "W",
                                          "X",
                                          "Z",
                                          "Exclamation mark",
                                          "Question mark",
                                          "Ampersand",
                                          "Slash",
                                          "Hyphen",
                                          "Apostrophe",
                                          "Comma",
                                          "Full stop"};
// Slots 0 to 27 take the letter grid, paired by index with Letter_Names: cell 0 is "B", cell 20
// "Exclamation mark", cell 27 "Full stop". A reordered grid therefore needs its names reordered
// too, or cells are announced under the wrong name.
constexpr std::array<KitHotSpot, 32> Play_Screen_Spots() {
  std::array<KitHotSpot, 32> Out{};
  for (size_t I = 0; I < P::Letter_Grid.size(); ++I) Out[I] = S(P::Letter_Grid[I].cell, Letter_Names[I]);
  // The buttons take the fixed slots straight after the 28 grid cells. Another button would need
  // slot 32, and so a larger array size in both the return type and Out.
  Out[28] = S(P::Help_Button, "Help");
  Out[29] = S(P::Exit_Button, "Exit");
  Out[30] = S(P::Vowel_Button, "Buy a vowel, 10 dollars");
  Out[31] = S(P::Squares_Button, "Spin the squares, 10 dollars");
  return Out;
}
// Being constexpr, this runs the function in the compiler, where an index past the end of Out or
// Letter_Names is a build error instead of a stray write or read.
constexpr std::array Play_Screen = Play_Screen_Spots();
constexpr std::array Exit_Dialog{S(P::Exit_Yes, "Yes, end this game"), S(P::Exit_No, "No, play on")};
// Yes and No answer the question about another puzzle, so by these labels Leave_Yes carries on and
// Leave_No ends the game, the reverse of how the names read.
constexpr std::array Next_Puzzle{S(P::Leave_Yes, "Yes, another puzzle"), S(P::Leave_No, "No, end the game")};
constexpr std::array Vowel_Panel{S(P::Vowel_Cells[0].cell, "A"), S(P::Vowel_Cells[1].cell, "E"),
                                 S(P::Vowel_Cells[2].cell, "I"), S(P::Vowel_Cells[3].cell, "O"),
                                 S(P::Vowel_Cells[4].cell, "U"), S(P::Vowel_Cells[5].cell, "Y")};

namespace Q = Layout::Squares;
constexpr std::array Squares{S(Q::Spin_Button, "Spin"), S(Q::Done_Button, "Done")};

namespace B = Layout::Score_Board;
constexpr std::array Score_Board{S(B::Clear_Zone, "Clear the scores"), S(B::Leave_Zone, "Leave")};

namespace W = Layout::Word_Menu;
// These labels only describe the menu: Edit.cpp tests the same Layout spots itself, so reordering
// this list changes no action there.
constexpr std::array Word_Menu{S(W::Add, "Add words"), S(W::Erase, "Erase words"), S(W::Fix_Edit, "Fix and edit"),
                               S(W::Help, "Help"), S(W::Exit, "Exit")};

namespace E = Layout::Erase_Screen;
constexpr std::array Erase_Choice{S(E::Erase_Button, "Erase the word file"), S(E::Keep_Button, "Keep it")};
constexpr std::array Erase_Confirm{S(E::Confirm_Yes, "Yes, erase it"), S(E::Confirm_No, "No, keep it")};

// The result holds a pointer to the array's elements, not a copy, so the array passed must outlive
// it; a local or temporary one would leave it dangling.
template <size_t N>
constexpr KitScreen Named(const char* Name, const std::array<KitHotSpot, N>& Spots) {
  return {Name, Spots.data(), static_cast<int>(N)};
}

// The search runs from the top and the first equal track wins, so a second row with the same track
// would never be found. One screen may stand under several tracks, as the main menu and bonus
// squares do. Rows with nullptr and 0 have a name but no spots, so a reader must go by the count
// before using the pointer.
const Described Table[] = {
    {M::Pointer_Track, Named("main menu", Main_Menu)},
    {M::Leave_Typed_No_Track, Named("main menu", Main_Menu)},
    {M::Leave_Track, Named("leave dialog", Leave_Dialog)},
    {M::No_Words_Track, {"no word files", nullptr, 0}},
    {C::Pointer_Track, Named("configure menu", Config_Menu)},
    {P::Pointer_Track, Named("play screen", Play_Screen)},
    {P::Exit_Track, Named("exit dialog", Exit_Dialog)},
    {P::Leave_Track, Named("next puzzle dialog", Next_Puzzle)},
    {P::Vowel_Track, Named("vowel panel", Vowel_Panel)},
    {Q::Track_Before_Spin, Named("bonus squares", Squares)},
    {Q::Track_After_Spin, Named("bonus squares", Squares)},
    {B::Pointer_Track, Named("score board", Score_Board)},
    {W::Pointer_Track, Named("word-file menu", Word_Menu)},
    {W::No_File_Track, {"missing word file", nullptr, 0}},
    {E::Choice_Track, Named("erase screen", Erase_Choice)},
    {E::Confirm_Track, Named("erase question", Erase_Confirm)},
};

// All four edges must be equal; a track one pixel off counts as unknown.
bool Same(const Layout::Rect& A, const Layout::Rect& B) {
  return A.left == B.left && A.right == B.right && A.top == B.top && A.bottom == B.bottom;
}

}  // namespace

std::span<const Described> All() { return Table; }

// The result points into the static table, so it stays valid for the whole run and is not the
// caller's to free.
const KitScreen* For_Track(const Layout::Rect& Track) {
  // D must stay a reference: with a copy, the address returned would be that of a loop variable
  // already gone.
  for (const Described& D : Table)
    if (Same(D.track, Track)) return &D.screen;
  return nullptr;
}

}  // namespace Spots
