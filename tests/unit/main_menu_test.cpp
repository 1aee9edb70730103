// The main menu driven by scripts: its hot spots' strict edges and order,
// the alternatives an earlier spot hides, the box that stays, the leave
// dialog's zones and keys, Play's choice of word file, the no-word-files
// screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Main.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "support/game_pc.h"

namespace {

namespace L = Layout::Main_Menu;
// Must differ from 0, the colour boxed() looks for, and from 4, the colour dialog_shown() looks
// for; otherwise plain ground would pass for a box or a dialog.
constexpr uint8_t kGround = 7;  // the test's stand-in for the menu picture

class MainMenu : public GamePc {
 protected:
  void SetUp() override {
    GamePc::SetUp();
    fresh_menu();
  }
  // The menu drawn anew on the test's stand-in picture.
  void fresh_menu() {
    // The ground has to be laid before Init_Main draws: the pixels the menu leaves alone keep
    // colour 7, and boxed() needs that colour just inside a frame.
    fg_setcolor(kGround);
    fg_rect(0, 319, 0, 199);
    Main::Init_Main();
  }
  // Walks three pixels down the diagonal from the spot's top left corner. Two of colour 0 followed
  // by ground mean a frame two pixels thick; an area filled with colour 0 would fail at the third.
  bool boxed(const Layout::HotSpot& s) {
    return pixel(0, s.min_x, s.min_y) == 0 && pixel(0, s.min_x + 1, s.min_y + 1) == 0 &&
           pixel(0, s.min_x + 2, s.min_y + 2) == kGround;
  }
  // Which hot spots show a box right now, as their numbers 1 to 8.
  std::vector<int> boxes() {
    std::vector<int> on;
    for (size_t i = 0; i < L::Hot_Spots.size(); ++i)
      if (boxed(L::Hot_Spots[i])) on.push_back(static_cast<int>(i + 1));
    return on;
  }
  // One pixel of page 0 stands for the whole dialog, so this tells what is drawn, not whether the
  // dialog still reads input.
  bool dialog_shown() { return pixel(0, 150, 100) == 4; }
  void write_file(const std::string& name) { dir_.write(name, std::string(162, ' ')); }
};

struct PointerCase {
  int x, y;
  std::vector<int> boxes;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << "pointer at " << c.x << "," << c.y; }

class MainMenuPointer : public MainMenu, public ::testing::WithParamInterface<PointerCase> {};

// The steps are queued first and run inside Do_Main, so the callback may write to locals of this
// test. The closing keys fit both outcomes: off the spots Esc opens the leave dialog and y answers
// it, while over a spot Esc leaves by itself.
TEST_P(MainMenuPointer, BoxesTheFirstSpotStrictlyUnderThePointer) {
  const PointerCase& c = GetParam();
  std::vector<int> seen;
  script("move " + std::to_string(c.x) + " " + std::to_string(c.y));
  at_next_poll([&] { seen = boxes(); });
  script("key Esc\nkey y");
  Main::Do_Main();
  EXPECT_EQ(seen, c.boxes);
}

// Spot 1 shows why the edges count as outside: x 11 and 142 give a box but 10 and 143 don't, and y
// 66 gives one but 67 doesn't. The last point, 160,103, lies between the spots.
INSTANTIATE_TEST_SUITE_P(Edges, MainMenuPointer,
                         ::testing::Values(PointerCase{10, 50, {}}, PointerCase{11, 49, {1}}, PointerCase{142, 66, {1}},
                                           PointerCase{143, 60, {}}, PointerCase{50, 67, {}}, PointerCase{50, 100, {2}},
                                           PointerCase{50, 130, {3}}, PointerCase{50, 170, {4}},
                                           PointerCase{200, 60, {5}}, PointerCase{200, 100, {6}},
                                           PointerCase{200, 130, {7}}, PointerCase{307, 178, {8}},
                                           PointerCase{160, 103, {}}));

// The second look expects box 1 although the pointer is already on spot 2. A box goes away when
// the pointer reaches a place off the spots, here 160,75, and not by entering a neighbour. The
// last step returns to Play so that one Esc ends the run.
TEST_F(MainMenu, MovingStraightOntoAnotherSpotKeepsTheFirstBox) {
  std::vector<int> first, second, after;
  script("move 50 60");
  at_next_poll([&] { first = boxes(); });
  script("move 50 100");
  at_next_poll([&] { second = boxes(); });
  script("move 160 75");
  at_next_poll([&] { after = boxes(); });
  script("move 50 60\nkey Esc");
  Main::Do_Main();
  EXPECT_EQ(first, std::vector<int>{1});
  EXPECT_EQ(second, std::vector<int>{1});
  EXPECT_EQ(after, std::vector<int>{});
}

struct AlternativeCase {
  const char* name;
  std::string steps;
  bool dialog;             // the leave dialog opened
  std::vector<int> boxes;  // boxes just after the key or button
};

void PrintTo(const AlternativeCase& c, std::ostream* os) { *os << c.name; }

class MainMenuAlternatives : public MainMenu, public ::testing::WithParamInterface<AlternativeCase> {};

// The same tail has to end both kinds of case, so the picture is captured at the first poll after
// the steps, before y or the second Esc can change it.
TEST_P(MainMenuAlternatives, CountOnlyWhenNoEarlierSpotIsHit) {
  const AlternativeCase& c = GetParam();
  bool dialog = false;
  std::vector<int> seen;
  script(c.steps);
  at_next_poll([&] {
    dialog = dialog_shown();
    seen = boxes();
  });
  // Leave whatever is open: the dialog takes y, the menu Esc over Play.
  script("key y\nmove 50 60\nkey Esc");
  Main::Do_Main();
  EXPECT_EQ(dialog, c.dialog);
  // With the dialog open the boxes are not compared, so the empty lists in those cases carry no
  // expectation.
  if (!c.dialog) {
    EXPECT_EQ(seen, c.boxes);
  }
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores,
// and they have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuAlternatives,
    ::testing::Values(AlternativeCase{"EscOffTheSpotsOpensTheDialog", "move 160 75\nkey Esc", true, {}},
                      AlternativeCase{"RightButtonOffTheSpotsOpensTheDialog", "click 160 75 right", true, {}},
                      AlternativeCase{"RightButtonOverPlayDoesNothing", "click 50 60 right", false, {1}},
                      AlternativeCase{"RightButtonOverHelpDoesNothing", "click 200 130 right", false, {7}},
                      AlternativeCase{"F1OverAnEditSpotDoesNothing", "move 200 100\nkey F1", false, {6}},
                      AlternativeCase{"LeaveButtonOpensTheDialog", "click 250 170", true, {}}),
    [](const auto& info) { return info.param.name; });

// No y is scripted: over spot 3 a single Esc must be enough to return from Do_Main, with the key
// cleared and the pointer hidden.
TEST_F(MainMenu, EscOverASpotLeavesAtOnce) {
  script("move 50 130\nkey Esc");
  Main::Do_Main();
  EXPECT_FALSE(dialog_shown());
  EXPECT_EQ(DEF::Key, 0);
  EXPECT_FALSE(pc().mouse.visible);
}

// Box 7 is expected although the pointer was at 160,75, off the spots: the key itself puts the box
// on Help. After the viewer closes, the pointer must be at Pointer_Start and not where F1 found
// it.
TEST_F(MainMenu, F1OffTheSpotsOpensHelpAndComesBackToTheMenu) {
  std::vector<int> during;
  script("move 160 75\nkey F1");
  at_next_poll([&] { during = boxes(); });
  script("key Esc");  // leaves the help viewer
  int16_t x = 0, y = 0;
  at_next_poll([&] {
    x = static_cast<int16_t>(pc().mouse.x);
    y = static_cast<int16_t>(pc().mouse.y);
  });
  script("move 50 60\nkey Esc");
  Main::Do_Main();
  EXPECT_EQ(during, std::vector<int>{7});
  EXPECT_EQ(x, L::Pointer_Start.x);
  EXPECT_EQ(y, L::Pointer_Start.y);
}

// When both flags are false the click hit neither answer and the dialog goes on waiting.
struct DialogCase {
  int click_x;
  bool leaves;
  bool back_to_menu;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << "click at x " << c.click_x; }

class LeaveDialogZones : public MainMenu, public ::testing::WithParamInterface<DialogCase> {};

// A poll after the click happens only if Do_Main is still running, so after_click tells leaving
// from staying. The pointer's left limit then tells which screen is waiting: Pointer_Track belongs
// to the menu, Leave_Track to the dialog.
TEST_P(LeaveDialogZones, YesAndNoByTheirRangesOnTheLine) {
  const DialogCase& c = GetParam();
  bool after_click = false;
  int left = 0;
  script("move 160 75\nkey Esc\nclick " + std::to_string(c.click_x) + " 103");
  at_next_poll([&] {
    after_click = true;
    left = pc().mouse.left;
  });
  script("key y\nmove 50 60\nkey Esc");
  Main::Do_Main();
  EXPECT_EQ(after_click, !c.leaves);
  if (!c.leaves) {
    EXPECT_EQ(left, c.back_to_menu ? L::Pointer_Track.left : L::Leave_Track.left);
  }
}

// Yes runs from 159 to 172, and 173 is a gap of one pixel that answers nothing. No begins at 174
// and still holds at 182.
INSTANTIATE_TEST_SUITE_P(Line, LeaveDialogZones,
                         ::testing::Values(DialogCase{158, false, false}, DialogCase{159, true, false},
                                           DialogCase{172, true, false}, DialogCase{173, false, false},
                                           DialogCase{174, false, true}, DialogCase{182, false, true}));

TEST_F(MainMenu, DialogKeysYEscAndN) {
  // Both keys end Do_Main, so the menu is drawn again after each pass to give the next run a clean
  // start.
  for (const char* key : {"y", "Esc"}) {
    script(std::string("move 160 75\nkey Esc\nkey ") + key);
    Main::Do_Main();
    EXPECT_EQ(DEF::Key, 0) << key;
    fresh_menu();
  }
  // n brings the saved screen back with wider pointer limits.
  int limits[4] = {};
  bool dialog_gone = false;
  script("move 160 75\nkey Esc\nkey n");
  at_next_poll([&] {
    limits[0] = pc().mouse.left;
    limits[1] = pc().mouse.right;
    limits[2] = pc().mouse.top;
    limits[3] = pc().mouse.bottom;
    dialog_gone = !dialog_shown();
  });
  script("move 50 60\nkey Esc");
  Main::Do_Main();
  EXPECT_EQ(limits[0], 20);
  EXPECT_EQ(limits[1], 300);
  EXPECT_EQ(limits[2], 50);
  EXPECT_EQ(limits[3], 192);
  EXPECT_TRUE(dialog_gone);
}

// The pointer's top limit of 103 belongs to the dialog's single line. Checking it with the picture
// proves the dialog is still in control, not merely left on the page.
TEST_F(MainMenu, CapitalYIsNoAnswer) {
  bool still_in_dialog = false;
  script("move 160 75\nkey Esc\nkey Y");
  at_next_poll([&] { still_in_dialog = dialog_shown() && pc().mouse.top == 103; });
  script("key y");
  Main::Do_Main();
  EXPECT_TRUE(still_in_dialog);
}

TEST_F(MainMenu, PlayWithoutWordFilesShowsTheScreenAndComesBackUnchanged) {
  bool shaken = false, framed = false;
  // The click starts Play, and the next poll belongs to the no-word-files screen. The x sent after
  // it closes that screen, so the second callback sees the menu again.
  script("click 50 60");
  at_next_poll([&] {
    shaken = true;  // reached only once the shake is over and Wait polls
    framed = pixel(0, 20, 20) == 38 && pixel(0, 22, 100) == 42;
  });
  script("key x");
  std::vector<int> after;
  bool clean = false;
  at_next_poll([&] {
    after = boxes();
    // Comparing both pages whole catches leftovers of the screen that the box probes would miss.
    clean = pc().pages[0] == pc().pages[1];
  });
  script("move 50 60\nkey Esc");
  Main::Do_Main();
  EXPECT_TRUE(shaken);
  EXPECT_TRUE(framed);
  EXPECT_EQ(pc().pan_y, 0);
  EXPECT_EQ(after, std::vector<int>{});  // the pointer is back on no spot: the clean menu
  EXPECT_TRUE(clean);
  EXPECT_EQ(DEF::Words.length(), 0);
}

TEST_F(MainMenu, PlayTakesTheFirstExistingWordFilePassingOverReadOnlyOnes) {
  write_file("BASIC.WRD");
  chmod("BASIC.WRD", 0444);
  write_file("USER2.WRD");
  write_file("USER4.WRD");
  // The name, then Esc quits the configure menu, then Esc over Play leaves.
  script("click 50 60\ntype Kim\nkey Enter\nkey Esc\nmove 50 60\nkey Esc");
  Main::Do_Main();
  EXPECT_EQ(DEF::Words, "USER2.WRD");
  EXPECT_EQ(DEF::Name, "Kim       ");
  EXPECT_EQ(fg_getmode(), 20);
}

}  // namespace
