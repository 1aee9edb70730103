// The word-file menu driven by scripts: its five hot spots' strict edges
// and order, the F1 and Esc alternatives that an earlier spot hides, what
// each spot opens and how the menu comes back after it, the missing-file
// screen, and the read-only warning with its shake.
#include <gtest/gtest.h>

#include "app/State.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "word_screens.h"
#include "words/Edit.h"

namespace {

namespace L = Layout::Word_Menu;
constexpr uint8_t kGround = 7;  // the test's stand-in for the menu picture

class WordMenu : public WordScreen {
 protected:
  void SetUp() override {
    WordScreen::SetUp();
    paint_ground();
  }
  void paint_ground() {
    fg_setcolor(kGround);
    fg_rect(0, 319, 0, 199);
  }
  bool boxed(const Layout::HotSpot& s) {
    return pixel(0, s.min_x, s.min_y) == 0 && pixel(0, s.min_x + 1, s.min_y + 1) == 0 &&
           pixel(0, s.min_x + 2, s.min_y + 2) == kGround;
  }
  // Which spots show a box, as their numbers 1 (add) to 5 (exit).
  std::vector<int> boxes() {
    std::vector<int> on;
    for (size_t i = 0; i < L::Hot_Spots.size(); ++i)
      if (boxed(L::Hot_Spots[i])) on.push_back(static_cast<int>(i + 1));
    return on;
  }
  bool pointer_at_start() { return pc().mouse.x == L::Pointer_Start.x && pc().mouse.y == L::Pointer_Start.y; }
  bool menu_limits() {
    const auto& m = pc().mouse;
    return m.left == L::Pointer_Track.left && m.right == L::Pointer_Track.right && m.top == L::Pointer_Track.top &&
           m.bottom == L::Pointer_Track.bottom;
  }
  bool clean() { return pc().pages[0] == pc().pages[1]; }
  // Where the program stands when it next polls.
  std::string screen() {
    if (pc().mode == 3) return "text";
    const auto& m = pc().mouse;
    if (m.left == 160 && m.right == 160) return "erase";
    if (m.left == 0 && m.right == 319 && m.top == 0 && m.bottom == 199) return "no file";
    if (!m.visible) return "help";
    return "menu";
  }
};

struct PointerCase {
  int x, y;
  std::vector<int> boxes;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << "pointer at " << c.x << "," << c.y; }

class WordMenuPointer : public WordMenu, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(WordMenuPointer, BoxesTheFirstSpotStrictlyUnderThePointer) {
  const PointerCase& c = GetParam();
  std::vector<int> seen;
  script("move " + std::to_string(c.x) + " " + std::to_string(c.y));
  at_next_poll([&] { seen = boxes(); });
  script("click 160 175");
  Edit::Edit_Menu("USER1.WRD");
  EXPECT_EQ(seen, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, WordMenuPointer,
    ::testing::Values(PointerCase{158, 74, {}}, PointerCase{96, 49, {1}}, PointerCase{225, 68, {1}},
                      PointerCase{90, 60, {}} /* held at x 95 */, PointerCase{230, 60, {}} /* held at 226 */,
                      PointerCase{160, 69, {}}, PointerCase{160, 77, {}}, PointerCase{160, 78, {2}},
                      PointerCase{160, 97, {2}}, PointerCase{160, 98, {}}, PointerCase{160, 107, {3}},
                      PointerCase{160, 126, {3}}, PointerCase{160, 127, {}}, PointerCase{160, 136, {4}},
                      PointerCase{160, 155, {4}}, PointerCase{160, 156, {}}, PointerCase{160, 165, {5}},
                      PointerCase{160, 184, {5}}, PointerCase{160, 199, {}} /* held at 185 */));

struct AlternativeCase {
  const char* name;
  std::string steps;
  std::string screen;      // where the program is next: "" when the menu has returned
  std::vector<int> boxes;  // the boxes then
};

void PrintTo(const AlternativeCase& c, std::ostream* os) { *os << c.name; }

class WordMenuAlternatives : public WordMenu, public ::testing::WithParamInterface<AlternativeCase> {};

TEST_P(WordMenuAlternatives, KeysAndButtonsInTheSpotsOrder) {
  const AlternativeCase& c = GetParam();
  std::string where;
  std::vector<int> seen;
  script(c.steps);
  at_next_poll([&] {
    where = screen();
    seen = boxes();
  });
  // Out of the help viewer if it is open, then out of the menu.
  script("move 158 74\nkey Esc\nclick 160 175");
  Edit::Edit_Menu("USER1.WRD");
  EXPECT_EQ(where, c.screen);
  EXPECT_EQ(seen, c.boxes);
  EXPECT_EQ(DEF::Key, 0);
  EXPECT_EQ(DEF::Button, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordMenuAlternatives,
    ::testing::Values(AlternativeCase{"F1OverAddIsIgnored", "move 150 60\nkey F1", "menu", {1}},
                      AlternativeCase{"EscOverEraseIsIgnored", "move 150 88\nkey Esc", "menu", {2}},
                      AlternativeCase{"F1OverFixAndEditIsIgnored", "move 150 115\nkey F1", "menu", {3}},
                      AlternativeCase{"EscOverHelpIsIgnored", "move 150 145\nkey Esc", "menu", {4}},
                      AlternativeCase{"F1OffTheSpotsOpensHelpWithItsBox", "key F1", "help", {4}},
                      AlternativeCase{"F1OverExitOpensHelp", "move 150 175\nkey F1", "help", {5}},
                      AlternativeCase{"LeftClickOnHelpOpensHelp", "click 150 145", "help", {4}},
                      AlternativeCase{"EscOffTheSpotsLeaves", "key Esc", "", {}},
                      AlternativeCase{"EscOverExitLeaves", "move 150 175\nkey Esc", "", {}},
                      AlternativeCase{"LeftClickOnExitLeaves", "click 150 175", "", {}},
                      AlternativeCase{"RightClickOnAddOnlyBoxes", "click 150 60 right", "menu", {1}},
                      AlternativeCase{"RightClickOnEraseOnlyBoxes", "click 150 88 right", "menu", {2}},
                      AlternativeCase{"RightClickOnExitOnlyBoxes", "click 150 175 right", "menu", {5}},
                      AlternativeCase{"OtherKeysDoNothing", "key a\nkey Enter\nkey F2", "menu", {}}),
    [](const auto& info) { return info.param.name; });

// What each spot opens, and the menu as it stands when the program polls
// again after it.
struct ActionCase {
  const char* name;
  bool file_exists;
  std::string click;   // on the spot
  std::string opened;  // the screen it opens
  std::string leave;   // the steps that end that screen
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class WordMenuActions : public WordMenu, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(WordMenuActions, OpenTheirScreenAndComeBackToTheCleanMenu) {
  const ActionCase& c = GetParam();
  if (c.file_exists) dir_.write("USER2.WRD", record_bytes("kept", "as it was"));
  std::string opened;
  bool back_at_start = false, limits = false, cleaned = false;
  int mode = 0;
  script(c.click);
  at_next_poll([&] { opened = screen(); });
  script(c.leave);
  at_next_poll([&] {
    mode = pc().mode;
    back_at_start = pointer_at_start();
    limits = menu_limits();
  });
  // The pointer stands on no spot, so the next pass puts the clean copy back.
  script("wait 1");
  at_next_poll([&] { cleaned = clean() && boxes().empty(); });
  script("click 160 175");
  Edit::Edit_Menu("USER2.WRD");
  EXPECT_EQ(opened, c.opened);
  EXPECT_EQ(mode, 20);
  EXPECT_TRUE(back_at_start);
  EXPECT_TRUE(limits);
  EXPECT_TRUE(cleaned);
  if (c.file_exists) {
    EXPECT_EQ(dir_.read("USER2.WRD"), record_bytes("kept", "as it was"));
  } else {
    EXPECT_FALSE(std::filesystem::exists(dir_ / "USER2.WRD"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, WordMenuActions,
    ::testing::Values(ActionCase{"EraseOpensTheEraseScreen", true, "click 150 88", "erase", "move 160 85\nkey Esc"},
                      ActionCase{"EraseOfAMissingFileSaysSo", false, "click 150 88", "no file", "key x"},
                      ActionCase{"FixAndEditOpensItsTextScreen", true, "click 150 115", "text", "key Esc"},
                      ActionCase{"FixAndEditOfAMissingFileSaysSo", false, "click 150 115", "no file", "click 10 10"},
                      ActionCase{"HelpOpensTheViewer", false, "click 150 145", "help", "key Esc"}),
    [](const auto& info) { return info.param.name; });

TEST_F(WordMenu, AddCreatesTheFileAndTheMenuIsDrawnAfresh) {
  std::string opened;
  bool back = false;
  script("click 150 60");
  at_next_poll([&] { opened = screen(); });
  script("type hello world\nkey Enter\ntype greeting\nkey Enter\nkey n");
  at_next_poll([&] { back = pc().mode == 20 && pointer_at_start() && menu_limits() && pc().mouse.visible; });
  script("click 160 175");
  Edit::Edit_Menu("USER3.WRD");
  EXPECT_EQ(opened, "text");
  EXPECT_TRUE(back);
  EXPECT_EQ(dir_.read("USER3.WRD"), record_bytes(field80("hello world"), field80("greeting")));
}

TEST_F(WordMenu, AfterErasingTheFileIsMissingForEraseAndFixButAddMakesItAgain) {
  dir_.write("USER4.WRD", record_bytes("old", "one"));
  std::vector<std::string> opened;
  auto note = [&] { opened.push_back(screen()); };
  script("click 150 88");  // erase
  at_next_poll(note);
  script("click 160 70\nkey y");
  script("click 150 88");  // erase again: missing
  at_next_poll(note);
  script("key x\nclick 150 115");  // fix and edit: missing
  at_next_poll(note);
  script("key x\nclick 150 60");  // add
  at_next_poll(note);
  script("type new\nkey Enter\ntype one\nkey Enter\nkey n\nclick 160 175");
  Edit::Edit_Menu("USER4.WRD");
  EXPECT_EQ(opened, (std::vector<std::string>{"erase", "no file", "no file", "text"}));
  EXPECT_EQ(dir_.read("USER4.WRD"), record_bytes(field80("new"), field80("one")));
}

// The kit's shown pan offset, noted whenever a frame changes.
class PanLog : public kit::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void frame_changed() override {
    if (!kit::installed()) return;
    int pan = kit::machine().pan_y;
    if (pans.empty() || pans.back().second != pan) pans.push_back({kit::machine().ticks(), pan});
  }
  std::vector<std::pair<int64_t, int>> pans;
};

TEST_F(WordMenu, AReadOnlyFileIsWarnedAboutWithAShakeOnEveryDrawing) {
  PanLog pan_log{kit::HeadlessOptions{}};
  kit::install(pan_log);
  Reset_Shared_State();
  fg_setmode(20);
  fg_mouseini();
  paint_ground();
  dir_.write("USER1.WRD", record_bytes("read", "only"));
  dos::set_read_only("USER1.WRD", true);
  std::deque<kit::ScriptStep> steps;
  std::string error;
  // Esc ends the warning, so the menu sees only the second one; fix and
  // edit of the file shows the missing-file screen; add stores nothing and
  // the warning comes again when the menu is drawn afresh.
  bool in_menu = false, pointer_hidden_in_warning = false;
  ASSERT_TRUE(kit::parse_script("key Esc\nclick 150 115\nkey x\nclick 150 60\ntype abc\nkey Enter\nkey Enter\nkey n",
                                steps, error));
  pan_log.add_steps(std::move(steps));
  pan_log.add_call([&] { pointer_hidden_in_warning = !kit::machine().mouse.visible; });
  ASSERT_TRUE(kit::parse_script("key Esc", steps, error));
  pan_log.add_steps(std::move(steps));
  pan_log.add_call([&] { in_menu = kit::machine().mouse.visible; });
  ASSERT_TRUE(kit::parse_script("key Esc", steps, error));
  pan_log.add_steps(std::move(steps));
  Edit::Edit_Menu("USER1.WRD");
  kit::uninstall();
  EXPECT_TRUE(pointer_hidden_in_warning);
  EXPECT_TRUE(in_menu);
  EXPECT_EQ(dir_.read("USER1.WRD"), record_bytes("read", "only"));
  // Two warnings, each five jumps of three rows, a clock tick up and one down.
  std::vector<int> offsets;
  for (const auto& [tick, pan] : pan_log.pans) offsets.push_back(pan);
  std::vector<int> five_shakes;
  for (int i = 0; i < 5; ++i) five_shakes.insert(five_shakes.end(), {3, 0});
  std::vector<int> expected{0};
  expected.insert(expected.end(), five_shakes.begin(), five_shakes.end());
  expected.insert(expected.end(), five_shakes.begin(), five_shakes.end());
  EXPECT_EQ(offsets, expected);
  for (size_t i = 1; i + 1 < pan_log.pans.size() && i < 10; ++i)
    EXPECT_EQ(pan_log.pans[i + 1].first - pan_log.pans[i].first, 1) << "change " << i;
}

}  // namespace
