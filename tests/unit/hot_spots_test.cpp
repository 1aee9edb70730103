// Every hot spot of every graphics screen against the rectangles written
// out in tests/support/hot_spots.h: each of the four edge pixels inside a
// spot is hit and the pixel beside it is not, in the program's numbers and,
// for the menus, through the screen itself (the spot's box is drawn).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "app/Main.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "support/game_pc.h"
#include "support/hot_spots.h"

namespace {

using expected::Spot;
namespace L = Layout;

// The program's rectangle for a spot of the table.
const L::HotSpot* program_spot(const Spot& s) {
  // Ties a screen and spot name of the expected table to the program's own rectangle. It holds a
  // pointer, so the test measures the rectangle the program uses and not a copied set of numbers.
  struct Named {
    std::string_view screen, name;
    const L::HotSpot* spot;
  };
  namespace M = L::Main_Menu;
  namespace C = L::Config_Menu;
  namespace P = L::Play_Screen;
  namespace S = L::Squares;
  namespace B = L::Score_Board;
  namespace W = L::Word_Menu;
  namespace E = L::Erase_Screen;
  // The names have to match the expected table letter for letter. A spot that is added or renamed
  // there without a row here ends in nullptr and fails its test. Built once, as the function runs
  // again for each spot tested.
  static const Named named[] = {
      {"main menu", "Play", &M::Play},
      {"main menu", "Edit BASIC.WRD", &M::Edit_Basic},
      {"main menu", "Edit USER1.WRD", &M::Edit_User1},
      {"main menu", "Edit USER2.WRD", &M::Edit_User2},
      {"main menu", "Edit USER3.WRD", &M::Edit_User3},
      {"main menu", "Edit USER4.WRD", &M::Edit_User4},
      {"main menu", "Help", &M::Help},
      {"main menu", "Leave", &M::Leave},
      {"leave dialog", "Y", &M::Leave_Yes},
      {"leave dialog", "N", &M::Leave_No},
      {"configure menu", "basic words", &C::Word_File_Buttons[0]},
      {"configure menu", "user file 1", &C::Word_File_Buttons[1]},
      {"configure menu", "user file 2", &C::Word_File_Buttons[2]},
      {"configure menu", "user file 3", &C::Word_File_Buttons[3]},
      {"configure menu", "user file 4", &C::Word_File_Buttons[4]},
      {"configure menu", "sound on", &C::Sound_On},
      {"configure menu", "sound off", &C::Sound_Off},
      {"configure menu", "hints on", &C::Hints_On},
      {"configure menu", "hints off", &C::Hints_Off},
      {"configure menu", "help", &C::Help},
      {"configure menu", "play", &C::Play},
      {"configure menu", "quit", &C::Quit},
      {"configure menu", "fresh zone", &C::Fresh_Tease.zone},
      {"configure menu", "name zone", &C::Name_Tease.zone},
      {"play screen", "squares button", &P::Squares_Button},
      {"play screen", "help button", &P::Help_Button},
      {"play screen", "vowel button", &P::Vowel_Button},
      {"play screen", "exit button", &P::Exit_Button},
      {"exit dialog", "Y", &P::Exit_Yes},
      {"exit dialog", "N", &P::Exit_No},
      {"next-puzzle dialog", "Y", &P::Leave_Yes},
      {"next-puzzle dialog", "N", &P::Leave_No},
      {"bonus squares", "spin", &S::Spin_Button},
      {"bonus squares", "done", &S::Done_Button},
      {"score board", "clear", &B::Clear_Zone},
      {"score board", "leave", &B::Leave_Zone},
      {"word-file menu", "add", &W::Add},
      {"word-file menu", "erase", &W::Erase},
      {"word-file menu", "fix and edit", &W::Fix_Edit},
      {"word-file menu", "help", &W::Help},
      {"word-file menu", "exit", &W::Exit},
      {"erase screen", "erase", &E::Erase_Button},
      {"erase screen", "keep", &E::Keep_Button},
      {"erase confirmation", "Y", &E::Confirm_Yes},
      {"erase confirmation", "N", &E::Confirm_No},
  };
  // Both names must match, since screens share spot names: "help" is on the configure menu and on
  // the word-file menu.
  for (const Named& n : named)
    if (n.screen == s.screen && n.name == s.name) return n.spot;
  // The last character picks the button, counted from 1: "level 3" gives index 2. The name
  // therefore has to end in a single digit from 1 up.
  if (s.screen == "configure menu" && s.name.rfind("level ", 0) == 0)
    return &C::Level_Buttons[static_cast<size_t>(s.name.back() - '1')];
  // The spot's name is the letter itself. The loop variable must stay a reference, because the
  // address returned has to point into Letter_Grid and not at a copy that ends with the loop.
  if (s.screen == "letter grid")
    for (const auto& cell : P::Letter_Grid)
      if (cell.ch == s.name[0]) return &cell.cell;
  if (s.screen == "vowel panel")
    for (const auto& cell : P::Vowel_Cells)
      if (cell.ch == s.name[0]) return &cell.cell;
  return nullptr;
}

// A pointer place by an edge of a spot, and whether it is inside.
struct Probe {
  // Names the edge in the failure message.
  const char* where;
  int x, y;
  bool inside;
};

// The four numbers of a spot are its border, and the border itself is not hit. For x 10 to 143 and
// y 48 to 67 the middle is (76, 57): (11, 57) is inside and (10, 57) is not, (142, 57) is inside
// and (143, 57) is not. Keeping the other coordinate in the middle tests one edge at a time; this
// needs max to be at least min + 2.
std::vector<Probe> probes(const Spot& s) {
  const int mid_x = (s.min_x + s.max_x) / 2, mid_y = (s.min_y + s.max_y) / 2;
  return {{"left edge", s.min_x + 1, mid_y, true},   {"left of it", s.min_x, mid_y, false},
          {"right edge", s.max_x - 1, mid_y, true},  {"right of it", s.max_x, mid_y, false},
          {"top edge", mid_x, s.min_y + 1, true},    {"above it", mid_x, s.min_y, false},
          {"bottom edge", mid_x, s.max_y - 1, true}, {"below it", mid_x, s.max_y, false}};
}

class HotSpotEdges : public ::testing::TestWithParam<Spot> {};

TEST_P(HotSpotEdges, HitOnEachEdgePixelAndNotBesideIt) {
  const Spot& s = GetParam();
  const L::HotSpot* spot = program_spot(s);
  // Has to stop the test here, because the loop below reads through the pointer.
  ASSERT_NE(spot, nullptr) << "the program has no such hot spot";
  for (const Probe& p : probes(s))
    EXPECT_EQ(spot->contains(p.x, p.y), p.inside) << p.where << " (" << p.x << ", " << p.y << ")";
}

// GoogleTest takes only letters, digits and underscores in these names, and no name twice. The
// index keeps names apart that become equal once their signs are replaced.
std::string spot_name(const ::testing::TestParamInfo<Spot>& info) {
  std::string name = std::string(info.param.screen) + "_" + std::string(info.param.name);
  // The cast is needed because std::isalnum is undefined for a negative char.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, HotSpotEdges, ::testing::ValuesIn(expected::hot_spots()), spot_name);

// The main menu's own test of its spots: the pointer on an edge pixel
// draws the spot's box on the spot's four numbers; beside it (on no other
// spot) nothing is drawn.
class MainMenuEdges : public GamePc, public ::testing::WithParamInterface<Spot> {};

// Runs the whole menu once for each of the eight probes: paint, move the pointer, look at the
// screen, leave.
TEST_P(MainMenuEdges, TheBoxAppearsOnEachEdgePixelAndNotBesideIt) {
  constexpr uint8_t kGround = 7;  // the test's stand-in for the menu picture
  const Spot& s = GetParam();
  for (const Probe& p : probes(s)) {
    // Painted afresh each time, so that a box left by the previous probe cannot count for this
    // one.
    fg_setcolor(kGround);
    fg_rect(0, 319, 0, 199);
    Main::Init_Main();
    // Both start false, so a look that never takes place fails the probe, whether a box was
    // expected or not.
    bool framed = false, untouched = false;
    script("move " + std::to_string(p.x) + " " + std::to_string(p.y));
    at_next_poll([&] {
      // Two opposite corners lie exactly on the spot's numbers, the second pixel in is still box
      // and the third is ground again, which makes the frame two pixels thick.
      framed = pixel(0, s.min_x, s.min_y) == 0 && pixel(0, s.max_x, s.max_y) == 0 &&
               pixel(0, s.min_x + 1, s.min_y + 1) == 0 && pixel(0, s.min_x + 2, s.min_y + 2) == kGround;
      untouched = true;
      // The whole screen is compared, not just this spot, so a box drawn around any other spot is
      // noticed too.
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) untouched = untouched && pixel(0, x, y) == kGround;
    });
    // Esc asks to leave and y confirms it; without them Do_Main would not return. They are queued
    // after the look, which must happen while the menu is still up.
    script("key Esc\nkey y");
    Main::Do_Main();
    if (p.inside) EXPECT_TRUE(framed) << p.where << " (" << p.x << ", " << p.y << ")";
    else EXPECT_TRUE(untouched) << p.where << " (" << p.x << ", " << p.y << ")";
  }
}

// Keeps the table's order. The two iterators come from separate calls, so hot_spots() has to
// return the same container each time.
std::vector<Spot> screen_spots(std::string_view screen) {
  std::vector<Spot> out;
  std::copy_if(expected::hot_spots().begin(), expected::hot_spots().end(), std::back_inserter(out),
               [&](const Spot& s) { return s.screen == screen; });
  return out;
}

// The index in a test's name counts within this shorter list, so a spot may carry a different
// number here than in HotSpotEdges.
INSTANTIATE_TEST_SUITE_P(Spots, MainMenuEdges, ::testing::ValuesIn(screen_spots("main menu")), spot_name);

}  // namespace
