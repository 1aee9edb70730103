// The configure menu driven by scripts: its twenty hot spots' strict edges
// and order, the keys an earlier spot hides, the settings lines (read back
// from the page in a font whose glyphs spell their codes), the word-file
// buttons and the always-audible refusal, the two teasing remarks, the
// right button, help, play with a stand-in game, quit, and the
// missing-file screen for a word file that vanished.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/State.h"
#include "config/Config.h"
#include "dos/files.h"
#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"
#include "support/code_font.h"

namespace {

namespace L = Layout::Config_Menu;

// The menu picture: colours 16 and up, never one the menu draws with.
uint8_t menu_paint(int x, int y) { return static_cast<uint8_t>(16 + (x + 2 * y) % 200); }
// menu_paint gives 16 to 215, so these three fill colours can't occur in the menu picture, and a
// single pixel is enough to tell which picture is up.
constexpr uint8_t kHelpColour = 230;    // CONFHLP.PCX
constexpr uint8_t kHelp2Colour = 231;   // CONFHLP2.PCX
constexpr uint8_t kNoFileColour = 232;  // NOFILE.PCX

// The headless PC, letting the test look at the screen during fg_waitfor
// (a remark is up only while the menu waits).
class WatchedBackend : public kit::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  // Left empty, it changes nothing. A test that sets it is called from inside the menu's own
  // waits, where queued calls can't look.
  std::function<void()> on_wait;
  // The hook runs before the base class sleeps, so it sees the page as it stands when the wait
  // begins.
  void sleep_us(uint64_t us) override {
    if (on_wait) on_wait();
    HeadlessBackend::sleep_us(us);
  }
};

struct GameCall {
  int level;
  std::string words;
  bool hints;
  bool font_current;
  int key, button;
};
// Global because Config::Start_Game is a plain function pointer, which can't carry a capture.
// SetUp empties it, so calls from one test don't reach the next.
std::vector<GameCall> game_calls;

// Returns at once, so to the menu the game is over as soon as it has started. Key, button and font
// are read here because their values at the start of the game are what the play test checks.
void Stand_In_Game(Integer Level, std::string_view Words, bool Hints) {
  game_calls.push_back({Level, std::string(Words), Hints, kit::machine().current_font != 0, DEF::Key, DEF::Button});
}

// A point on no hot spot and no teasing zone.
const std::string kNeutral = "move 150 190";
// Ends the menu from wherever it is: out of a help viewer, off every spot.
const std::string kLeave = kNeutral + "\nkey Esc\nkey Esc\nkey Esc";

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
// Halves are rounded down: a spot from 10 to 21 gives 15. The point is strictly inside as long as
// the edges are at least two apart.
std::string centre(const Layout::HotSpot& s) { return at((s.min_x + s.max_x) / 2, (s.min_y + s.max_y) / 2); }

// Config_Menu doesn't return until the menu is over, so a test queues its input and its looks at
// the screen beforehand, in the order they should happen, and then runs the menu. Values wanted
// from the middle of a run are copied out by the queued calls and compared afterwards.
class ConfigMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = std::make_unique<WatchedBackend>(kit::HeadlessOptions{});
    kit::install(*backend_);
    Reset_Shared_State();
    ASSERT_TRUE(getcwd(old_cwd_, sizeof old_cwd_));
    // The library and the word files are opened by bare names, so the test directory has to be the
    // current one before any of them is used.
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    write_font_library(dir_);
    write_picture_library(
        dir_, {picture("CONFIG.PCX", menu_paint), picture("CONFHLP.PCX", [](int, int) { return kHelpColour; }),
               picture("CONFHLP2.PCX", [](int, int) { return kHelp2Colour; }),
               picture("NOFILE.PCX", [](int, int) { return kNoFileColour; })});
    // USER3.WRD is left out on purpose: it is the missing file of the refusal tests. USER4.WRD is
    // written here and then made read-only below.
    for (const char* words : {"BASIC.WRD", "USER1.WRD", "USER2.WRD", "USER4.WRD"})
      dir_.write(words, std::string(162, ' '));
    dos::set_read_only("USER4.WRD", true);  // counts as missing
    fg_setmode(20);
    fg_mouseini();
    DEF::Handle = fgi_open("PCXLIB2.FGI");
    DEF::Words = "BASIC.WRD";
    DEF::Name = "Ann       ";
    FGUnit::Music = true;
    // The hook is a global that outlives the fixture, so its old value is kept for TearDown to put
    // back.
    saved_game_ = Config::Start_Game;
    Config::Start_Game = Stand_In_Game;
    game_calls.clear();
  }
  // The picture library is closed and the old directory restored while the headless PC is still
  // installed and the test directory still exists; the members holding those two are destroyed
  // only after this returns.
  void TearDown() override {
    Config::Start_Game = saved_game_;
    fgi_close(DEF::Handle);
    EXPECT_EQ(chdir(old_cwd_), 0);
    kit::uninstall();
    Reset_Shared_State();  // the sound switch among the rest
  }

  // A script that doesn't parse fails the test, but the ASSERT leaves just this helper: the caller
  // goes on without the steps.
  void script(const std::string& text) {
    std::deque<kit::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(kit::parse_script(text, steps, error)) << error;
    backend_->add_steps(std::move(steps));
  }
  // Calls share one queue with the script steps, so `action` sees the screen as the steps queued
  // before it left it. What it captures by reference must live until the menu has returned.
  void at_next_poll(std::function<void()> action) { backend_->add_call(std::move(action)); }
  kit::Machine& pc() { return kit::machine(); }
  // Pages are stored row by row: at a width of 320, (10, 2) is byte 650. Coordinates aren't
  // checked, so callers must stay on the screen.
  uint8_t pixel(int page, int x, int y) {
    return pc().pages[static_cast<size_t>(page)][static_cast<size_t>(y * kit::kWidth + x)];
  }

  // A frame is two pixels of colour 0 at the upper left and lower right corners, with the picture
  // showing again on the third pixel in. menu_paint never gives 0, so the bare picture can't pass
  // for a frame, and the last test keeps a solid black area from counting as one.
  bool boxed(const Layout::HotSpot& s) {
    return pixel(0, s.min_x, s.min_y) == 0 && pixel(0, s.min_x + 1, s.min_y + 1) == 0 &&
           pixel(0, s.max_x, s.max_y) == 0 && pixel(0, s.max_x - 1, s.max_y - 1) == 0 &&
           pixel(0, s.min_x + 2, s.min_y + 2) == menu_paint(s.min_x + 2, s.min_y + 2);
  }
  // The spots showing a frame, by their place in the order (0 to 19).
  std::vector<int> boxes() {
    // A list rather than a single number, so that expecting {0} also proves that no other spot is
    // framed.
    std::vector<int> on;
    for (size_t i = 0; i < L::Hot_Spots.size(); ++i)
      if (boxed(L::Hot_Spots[i])) on.push_back(static_cast<int>(i));
    return on;
  }
  // The strings come in the order level, word file, sound, hints, name, which is also the order of
  // the expected lists in the tests.
  std::vector<std::string> settings() {
    std::vector<std::string> lines;
    for (const auto& p : L::Settings_Lines) lines.push_back(code_text(pc().pages[0], p.x, p.y, 0));
    return lines;
  }
  // Page 0 is the clean picture but for the settings lines' row.
  bool picture_but_settings() {
    for (int y = 0; y < kit::kHeight; ++y)
      for (int x = 0; x < kit::kWidth; ++x) {
        // Just five single pixel rows, from x = 140 to the right edge, are let off: (140, 137) is
        // skipped, while (139, 137) and (140, 138) must match the picture.
        bool settings_row = x >= 140 && (y == 137 || y == 147 || y == 157 || y == 167 || y == 177);
        if (!settings_row && pixel(0, x, y) != menu_paint(x, y)) return false;
      }
    return true;
  }
  bool page_is(int page, const std::function<uint8_t(int, int)>& paint) {
    for (int y = 0; y < kit::kHeight; ++y)
      for (int x = 0; x < kit::kWidth; ++x)
        if (pixel(page, x, y) != paint(x, y)) return false;
    return true;
  }
  // Tunes started in the speaker log from `from` on.
  int tunes(size_t from = 0) {
    // A tune begins where the frequency goes from 0 to something else, so notes that follow each
    // other without a silence count once: 33, 40, 0, 33 makes two tunes. Counting starts as if
    // from silence, so a `from` in the middle of a tune counts the rest of it as one.
    int count = 0;
    uint32_t last = 0;
    const auto& log = backend_->sound_log();
    for (size_t i = from; i < log.size(); ++i) {
      if (log[i].hz != 0 && last == 0) ++count;
      last = log[i].hz;
    }
    return count;
  }
  // Runs the menu with this input, then leaves it. Returns whether the
  // menu was still up after the input.
  bool run(const std::string& input) {
    // Shared, not a plain local: if the input itself ends the menu, the call below is never
    // reached in this run and may still sit in the queue after this function has returned.
    auto up = std::make_shared<bool>(false);
    script(input);
    at_next_poll([up] { *up = true; });
    script(kLeave);
    Config::Config_Menu();
    return *up;
  }

  // Must stay alive until TearDown has called kit::uninstall, since kit::install was given a
  // reference to it.
  std::unique_ptr<WatchedBackend> backend_;
  TempDir dir_;
  char old_cwd_[4096] = {};
  void (*saved_game_)(Integer, std::string_view, bool) = nullptr;
};

// Level and hints start away from what the menu should show, so 5 and YES can come only from
// entering it. Sound and word file are also set to something other than SetUp's values, and must
// come through unchanged.
TEST_F(ConfigMenu, EntersWithLevel5AndHintsOnAndShowsTheFiveLines) {
  DEF::Level = 2;
  DEF::Hints = false;
  FGUnit::Music = false;
  DEF::Words = "USER1.WRD";
  std::vector<std::string> lines;
  bool clean_copy = false, whole_screen = false;
  at_next_poll([&] {
    lines = settings();
    clean_copy = page_is(1, menu_paint);
    const kit::Mouse& m = pc().mouse;
    whole_screen = m.visible && m.left == 0 && m.right == 319 && m.top == 0 && m.bottom == 199;
  });
  // The look queued above comes before anything run adds, so it sees the menu before any input.
  EXPECT_TRUE(run(""));
  EXPECT_EQ(lines, (std::vector<std::string>{"5", "USER1.WRD", "NO SOUND!", "YES", "Ann       "}));
  EXPECT_TRUE(clean_copy);
  EXPECT_TRUE(whole_screen);
  EXPECT_EQ(DEF::Level, 5);
  EXPECT_TRUE(DEF::Hints);
  EXPECT_FALSE(FGUnit::Music);
  EXPECT_EQ(DEF::Words, "USER1.WRD");
  EXPECT_TRUE(game_calls.empty());
  EXPECT_EQ(pc().current_font, 0);  // the font is released on leaving
}

// ---- the settings spots ------------------------------------------------------

struct SettingCase {
  // Also the case's name in gtest's output, through PrintTo.
  const char* name;
  int spot;  // place in the order of testing
  std::vector<std::string> lines;
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class Settings : public ConfigMenu, public ::testing::WithParamInterface<SettingCase> {};

// The word file starts as USER1.WRD so that taking BASIC.WRD or USER2.WRD shows as a change and a
// refused file shows as none. Cases that set what is already set, such as Level5 or SoundOn, prove
// that a click on the current choice doesn't toggle it.
TEST_P(Settings, AClickSetsItAndRedrawsTheLines) {
  const SettingCase& c = GetParam();
  DEF::Words = "USER1.WRD";
  std::vector<std::string> lines;
  script("click " + centre(L::Hot_Spots[static_cast<size_t>(c.spot)]));
  at_next_poll([&] { lines = settings(); });
  EXPECT_TRUE(run(""));
  EXPECT_EQ(lines, c.lines);
}

// The five lines as they stand before the click, with one replaced. Comparing the full list also
// shows that the click left the other four settings alone.
std::vector<std::string> lines_with(int line, const std::string& text) {
  std::vector<std::string> lines{"5", "USER1.WRD", "YES", "YES", "Ann       "};
  lines[static_cast<size_t>(line)] = text;
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Spots, Settings,
    ::testing::Values(SettingCase{"Level1", 0, lines_with(0, "1")}, SettingCase{"Level2", 1, lines_with(0, "2")},
                      SettingCase{"Level3", 2, lines_with(0, "3")}, SettingCase{"Level4", 3, lines_with(0, "4")},
                      SettingCase{"Level5", 4, lines_with(0, "5")}, SettingCase{"Level6", 5, lines_with(0, "6")},
                      SettingCase{"Level7", 6, lines_with(0, "7")}, SettingCase{"Level8", 7, lines_with(0, "8")},
                      SettingCase{"BasicWords", 8, lines_with(1, "BASIC.WRD")},
                      SettingCase{"UserFile1", 9, lines_with(1, "USER1.WRD")},
                      SettingCase{"UserFile2", 10, lines_with(1, "USER2.WRD")},
                      SettingCase{"MissingUserFile3KeepsTheFile", 11, lines_with(1, "USER1.WRD")},
                      SettingCase{"ReadOnlyUserFile4KeepsTheFile", 12, lines_with(1, "USER1.WRD")},
                      SettingCase{"SoundOn", 13, lines_with(2, "YES")},
                      SettingCase{"SoundOff", 14, lines_with(2, "NO SOUND!")},
                      SettingCase{"HintsOn", 15, lines_with(3, "YES")},
                      SettingCase{"HintsOff", 16, lines_with(3, "NO HINTS!")}));

// ---- hot spots: strict edges, order, frames -----------------------------------

class Edges : public ConfigMenu, public ::testing::WithParamInterface<int> {};

// Edges belong to the outside: for a spot from 10 to 20, x = 11 and x = 19 are in, 10 and 20 are
// out. The outside probes expect no frame at all, so they must not fall inside a neighbouring spot
// either.
TEST_P(Edges, FramedFromOneInsideEachEdgeAndNotOnIt) {
  const Layout::HotSpot& s = L::Hot_Spots[static_cast<size_t>(GetParam())];
  int cx = (s.min_x + s.max_x) / 2, cy = (s.min_y + s.max_y) / 2;
  struct Probe {
    int x, y;
    bool inside;
  };
  const Probe probes[] = {{s.min_x + 1, s.min_y + 1, true},
                          {s.max_x - 1, s.max_y - 1, true},
                          {s.min_x, cy, false},
                          {s.max_x, cy, false},
                          {cx, s.min_y, false},
                          {cx, s.max_y, false}};
  // Sized before the calls are queued, because each writes its own slot later, while the menu
  // runs.
  std::vector<std::vector<int>> seen(std::size(probes));
  std::string input;
  for (size_t i = 0; i < std::size(probes); ++i) {
    // Going by way of the neutral point takes down the previous probe's frame; one left standing
    // would otherwise be read as this probe's result.
    script(kNeutral + "\nmove " + at(probes[i].x, probes[i].y));
    // `i` is copied because the loop is over by the time the call runs; `seen` can be a reference
    // because it outlives the menu.
    at_next_poll([&, i] { seen[i] = boxes(); });
  }
  EXPECT_TRUE(run(""));
  for (size_t i = 0; i < std::size(probes); ++i)
    EXPECT_EQ(seen[i], probes[i].inside ? std::vector<int>{GetParam()} : std::vector<int>{})
        << probes[i].x << "," << probes[i].y;
  EXPECT_TRUE(game_calls.empty());
}

// The end of Range is left out, so this gives places 0 to 19.
INSTANTIATE_TEST_SUITE_P(AllTwenty, Edges, ::testing::Range(0, 20));

TEST_F(ConfigMenu, AFrameStaysWhenThePointerJumpsToANeighbour) {
  const auto& level1 = L::Level_Buttons[0];
  const auto& level2 = L::Level_Buttons[1];
  const auto& level3 = L::Level_Buttons[2];
  std::vector<int> jumped, after_click, after_next_jump, after_leaving;
  // The pointer goes from one spot straight into the next, with no stop outside, so the first
  // frame stays up and the second spot gets none.
  script("move " + centre(level1) + "\nmove " + centre(level2));
  at_next_poll([&] { jumped = boxes(); });
  // The click's redraw wipes the frame; none comes back until the pointer
  // has been off every spot.
  script("click " + centre(level2));
  at_next_poll([&] { after_click = boxes(); });
  script("move " + centre(level3));
  at_next_poll([&] { after_next_jump = boxes(); });
  script(kNeutral + "\nmove " + centre(level3));
  at_next_poll([&] { after_leaving = boxes(); });
  EXPECT_TRUE(run(""));
  EXPECT_EQ(jumped, std::vector<int>{0});
  EXPECT_EQ(after_click, std::vector<int>{});
  EXPECT_EQ(after_next_jump, std::vector<int>{});
  EXPECT_EQ(after_leaving, std::vector<int>{2});
}

struct KeyCase {
  const char* name;
  std::string input;
  bool help_shown;
  bool still_up;
  // Compared just when the menu is still up and help didn't open; in the other cases the list is
  // left empty and means nothing.
  std::vector<int> boxes;  // after the key (when no help came up)
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public ConfigMenu, public ::testing::WithParamInterface<KeyCase> {};

// F1 is tested along with the help spot, place 17, and Esc along with quit, place 19. A spot
// earlier in the order that holds the pointer is served first and the key is lost: play, place 18,
// hides Esc but not F1.
TEST_P(Keys, AnEarlierSpotUnderThePointerHidesTheKey) {
  const KeyCase& c = GetParam();
  // Shared for the same reason as in run: in the cases where Esc quits, the queued calls don't get
  // their turn before the menu returns.
  auto help = std::make_shared<bool>(false);
  auto framed = std::make_shared<std::vector<int>>();
  script(c.input);
  at_next_poll([this, help, framed] {
    *help = pixel(0, 100, 100) == kHelpColour;
    *framed = boxes();
  });
  // Out of the help viewer, if it came up, but not yet off the spot.
  if (c.help_shown) script("key Esc");
  auto up = std::make_shared<bool>(false);
  at_next_poll([up] { *up = true; });
  script(kLeave);
  Config::Config_Menu();
  EXPECT_EQ(*help, c.help_shown);
  EXPECT_EQ(*up, c.still_up);
  if (!c.help_shown && c.still_up) {
    EXPECT_EQ(*framed, c.boxes);
  }
  EXPECT_TRUE(game_calls.empty());
  // Resting on a level's spot while a key is pressed must not choose that level.
  EXPECT_EQ(DEF::Level, 5);
}

const std::string kOnLevel1 = "move " + centre(L::Level_Buttons[0]);
const std::string kOnPlay = "move " + centre(L::Play);
const std::string kOnHelp = "move " + centre(L::Help);
const std::string kOnQuit = "move " + centre(L::Quit);

INSTANTIATE_TEST_SUITE_P(
    F1AndEsc, Keys,
    ::testing::Values(KeyCase{"F1OverALevelDoesNothing", kOnLevel1 + "\nkey F1", false, true, {0}},
                      KeyCase{"F1AnywhereElseOpensHelp", kNeutral + "\nkey F1", true, true, {}},
                      KeyCase{"F1OverQuitOpensHelpWhichIsTestedFirst", kOnQuit + "\nkey F1", true, true, {}},
                      KeyCase{"EscOverPlayDoesNothing", kOnPlay + "\nkey Esc", false, true, {18}},
                      KeyCase{"EscOverHelpDoesNothing", kOnHelp + "\nkey Esc", false, true, {17}},
                      KeyCase{"EscOverALevelDoesNothing", kOnLevel1 + "\nkey Esc", false, true, {0}},
                      KeyCase{"EscAnywhereElseQuits", kNeutral + "\nkey Esc", false, false, {}},
                      KeyCase{"EscOverQuitQuits", kOnQuit + "\nkey Esc", false, false, {}},
                      KeyCase{"OtherKeysDoNothing", kNeutral + "\nkey x\nkey F2\nkey Enter", false, true, {}}));

TEST_F(ConfigMenu, EscFramesTheQuitSpotWhereverThePointerIs) {
  // Esc quits at once; the frame it drew is what's left on the screen.
  script(kNeutral + "\nkey Esc");
  // Called directly instead of through run, because the script already ends the menu and no
  // further input should touch the screen it leaves.
  Config::Config_Menu();
  EXPECT_EQ(boxes(), std::vector<int>{19});
}

// The count of sounds starts after the pointer has arrived, so just those made while the button is
// down are counted. The expected number is a lower bound, since it depends on how many passes fit
// into the wait.
TEST_F(ConfigMenu, AHeldButtonRepeatsTheActionEveryPass) {
  size_t before = 0;
  script("move " + centre(L::Level_Buttons[1]));
  at_next_poll([&] { before = backend_->sound_log().size(); });
  script("down left\nwait 12\nup left");
  EXPECT_TRUE(run(""));
  EXPECT_GE(tunes(before), 4);
  EXPECT_EQ(DEF::Level, 2);
}

// ---- word files -----------------------------------------------------------

TEST_F(ConfigMenu, AMissingWordFileSoundsTheRefusalEvenWithTheSoundOff) {
  FGUnit::Music = false;
  int refused = 0, taken = 0;
  bool music_after_refusal = true;
  std::string words_after_refusal;
  script("click " + centre(L::Word_File_Buttons[3]) + "\n" + kNeutral);  // USER3.WRD, missing
  at_next_poll([&] {
    refused = tunes();
    music_after_refusal = FGUnit::Music;
    words_after_refusal = settings()[1];
  });
  script("click " + centre(L::Word_File_Buttons[2]) + "\n" + kNeutral);  // USER2.WRD, there
  // This counts from the start of the log, so the expected 1 is the earlier refusal alone: taking
  // USER2.WRD added no tune while the sound was off.
  at_next_poll([&] { taken = tunes(); });
  EXPECT_TRUE(run(""));
  EXPECT_EQ(refused, 1);
  EXPECT_FALSE(music_after_refusal);
  EXPECT_EQ(words_after_refusal, "BASIC.WRD");
  EXPECT_EQ(taken, 1);  // the click of a file taken stays silent
  EXPECT_EQ(DEF::Words, "USER2.WRD");
  // The refusal is the wrong sound's tune: its low C three times.
  const auto& log = backend_->sound_log();
  ASSERT_FALSE(log.empty());
  EXPECT_LT(log.front().hz, 40u);
}

// ---- teasing zones ----------------------------------------------------------

struct TeaseCase {
  const char* name;
  L::Tease zone;
  std::string text;
};

void PrintTo(const TeaseCase& c, std::ostream* os) { *os << c.name; }

class Teases : public ConfigMenu, public ::testing::WithParamInterface<TeaseCase> {};

// The remark is gone again by the time a queued call runs, so it is caught from on_wait, while the
// checks before and after it use queued calls. Comparing the whole of page 0 shows that the box,
// its frame and its text were all taken away.
TEST_P(Teases, ARemarkComesUpAndTheScreenUnderItComesBack) {
  const TeaseCase& c = GetParam();
  const L::Tease& t = c.zone;
  std::optional<kit::Page> remark;
  // -1 means not seen yet. Once set, neither is changed, so later remarks in the same rest don't
  // disturb the timing of the first.
  int64_t up_at = -1, down_at = -1;  // the clock when the first remark came and went
  backend_->on_wait = [&] {
    // One pixel just inside the box's corner tells whether a remark is up: 11 is below the
    // picture's lowest colour, 16.
    const bool up = pixel(0, t.box.left + 1, t.box.top + 1) == 11;
    if (!remark && up) remark = pc().pages[0];
    if (up && up_at < 0) up_at = pc().ticks();
    if (!up && up_at >= 0 && down_at < 0) down_at = pc().ticks();
  };
  kit::Page before{};
  size_t sounds_before = 0;
  script(kNeutral);
  at_next_poll([&] {
    before = pc().pages[0];
    sounds_before = backend_->sound_log().size();
  });
  // Resting in the zone, with a right click there: no quitting.
  script("move " + at(t.zone.min_x + 1, t.zone.max_y - 1) + "\nclick " + at(t.zone.max_x - 1, t.zone.min_y + 1) +
         " right\nwait 40");
  bool restored = false;
  at_next_poll([&] { restored = pc().pages[0] == before; });
  EXPECT_TRUE(run(""));
  // Stops here if no remark was caught, because the checks below read the copied page.
  ASSERT_TRUE(remark);
  auto at_remark = [&](int x, int y) { return (*remark)[static_cast<size_t>(y * kit::kWidth + x)]; };
  EXPECT_EQ(at_remark(t.box.right - 1, t.box.bottom), 11);
  EXPECT_EQ(at_remark(t.frame.left, t.frame.top), 1);
  EXPECT_EQ(at_remark(t.frame.right, t.frame.bottom), 1);
  EXPECT_EQ(code_text(*remark, t.text.x, t.text.y, 0), c.text);
  EXPECT_TRUE(restored);
  // Each remark stays up for 18 clock ticks.
  ASSERT_GE(down_at, 0);
  // Both are read at waits, in clock ticks: a remark first seen at tick 100 must first be seen
  // gone at tick 118.
  EXPECT_EQ(down_at - up_at, 18);
  // The wrong-key cue with every remark while the pointer rests there.
  EXPECT_GE(tunes(sounds_before), 2);
}

INSTANTIATE_TEST_SUITE_P(Both, Teases,
                         ::testing::Values(TeaseCase{"Fresh", L::Fresh_Tease, "FRESH !"},
                                           TeaseCase{"Name", L::Name_Tease, "LIKE YOUR NAME ?"}));

// Jumping from level 8's spot leaves its frame standing, so the screen that the remark covers and
// gives back includes that frame. Place 7 in the order is level 8.
TEST_F(ConfigMenu, ARemarkLeavesAStandingFrameAsItWas) {
  std::vector<int> after;
  script("move " + centre(L::Level_Buttons[7]) + "\nmove " + at(221, 170));
  at_next_poll([&] { after = boxes(); });
  EXPECT_TRUE(run(""));
  EXPECT_EQ(after, std::vector<int>{7});
}

// ---- the right button ---------------------------------------------------------

struct RightCase {
  const char* name;
  std::string where;
  bool quits;
};

void PrintTo(const RightCase& c, std::ostream* os) { *os << c.name; }

class RightButton : public ConfigMenu, public ::testing::WithParamInterface<RightCase> {};

// run tells whether the menu outlived the click, hence the negation. Key and button must be 0
// afterwards, so the click that quit isn't seen again by whatever reads them next.
TEST_P(RightButton, QuitsOnlyOffEverySpotAndZone) {
  const RightCase& c = GetParam();
  EXPECT_EQ(run("click " + c.where + " right"), !c.quits);
  EXPECT_TRUE(game_calls.empty());
  EXPECT_EQ(DEF::Key, 0);
  EXPECT_EQ(DEF::Button, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RightButton,
    ::testing::Values(RightCase{"OffEverything", "150 190", true}, RightCase{"JustOutsideLevel1", "65 30", true},
                      RightCase{"OnLevel1", centre(L::Level_Buttons[0]), false},
                      RightCase{"OnPlay", centre(L::Play), false}, RightCase{"OnQuit", centre(L::Quit), false},
                      RightCase{"InTheFreshZone", "230 160", false}, RightCase{"InTheNameZone", "150 175", false}));

// ---- help, play, quit ----------------------------------------------------------

TEST_F(ConfigMenu, HelpShowsTheConfigureHelpThenTheMenuDissolvesBack) {
  bool help = false, back = false;
  std::vector<std::string> lines;
  // The button still held when the viewer starts turns its first page.
  script("click " + centre(L::Help));
  // Either help picture will do, since which one is up depends on whether the held button has
  // already turned the page.
  at_next_poll([&] { help = pixel(0, 10, 10) == kHelpColour || pixel(0, 10, 10) == kHelp2Colour; });
  script("key Esc\n" + kNeutral);
  at_next_poll([&] {
    // This also proves that no frame is left, because a frame's black pixels would differ from the
    // picture.
    back = picture_but_settings();
    lines = settings();
  });
  EXPECT_TRUE(run(""));
  EXPECT_TRUE(help);
  EXPECT_TRUE(back);
  EXPECT_EQ(lines, (std::vector<std::string>{"5", "BASIC.WRD", "YES", "YES", "Ann       "}));
}

TEST_F(ConfigMenu, PlayStartsTheGameWithTheSettings) {
  struct Case {
    std::string clicks;
    GameCall call;
  };
  // The fields of each expected call are level, words, hints, font_current, key and button. The
  // first case clicks nothing and so checks the values the menu starts with.
  const Case cases[] = {
      {"", {5, "BASIC.WRD", true, false, 0, 0}},
      {"click " + centre(L::Level_Buttons[2]) + "\nclick " + centre(L::Hints_Off) + "\nclick " +
           centre(L::Word_File_Buttons[1]),
       {3, "USER1.WRD", false, false, 0, 0}},
  };
  for (const Case& c : cases) {
    game_calls.clear();
    // The log keeps growing over both rounds, so each one needs its own starting count.
    size_t sounds = backend_->sound_log().size();
    script(c.clicks);
    script("click " + centre(L::Play));
    Config::Config_Menu();  // returns when the game is over
    // Must stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(game_calls.size(), 1u);
    const GameCall& g = game_calls[0];
    EXPECT_EQ(g.level, c.call.level);
    EXPECT_EQ(g.words, c.call.words);
    EXPECT_EQ(g.hints, c.call.hints);
    EXPECT_FALSE(g.font_current);  // the menu's font is released first
    EXPECT_EQ(g.key, 0);
    EXPECT_EQ(g.button, 0);
    // The game starts with a click.
    EXPECT_GE(backend_->sound_log().size(), sounds + 1);
  }
}

TEST_F(ConfigMenu, PlayWithAVanishedWordFileShowsTheMissingFileScreen) {
  DEF::Words = "USER2.WRD";
  // The file goes at the first poll, when the menu is already running with it as the chosen file,
  // so it is the click on play that finds it missing.
  at_next_poll([&] { std::filesystem::remove(dir_ / "USER2.WRD"); });
  std::string name_shown;
  bool no_file_up = false, still_up_after_f2 = false;
  script("click " + centre(L::Play));
  at_next_poll([&] {
    no_file_up = pixel(0, 5, 5) == kNoFileColour;
    name_shown = code_text(pc().pages[0], 125, 36, 0);
  });
  script("key F2");  // an extended key alone doesn't end it
  at_next_poll([&] { still_up_after_f2 = pixel(0, 5, 5) == kNoFileColour; });
  script("key x");
  Config::Config_Menu();
  EXPECT_TRUE(no_file_up);
  EXPECT_EQ(name_shown, "USER2.WRD");
  EXPECT_TRUE(still_up_after_f2);
  EXPECT_TRUE(game_calls.empty());
  // The clean menu from page 1, the pointer on the word-file menu's track.
  EXPECT_TRUE(page_is(0, menu_paint));
  const kit::Mouse& m = pc().mouse;
  // In order: the pointer's left, right, top and bottom limits, then its position, so it stands at
  // (158, 74) within x 95 to 226 and y 48 to 185.
  EXPECT_EQ(std::vector<int>({m.left, m.right, m.top, m.bottom, m.x, m.y}),
            std::vector<int>({95, 226, 48, 185, 158, 74}));
  EXPECT_EQ(DEF::Key, 0);
  EXPECT_EQ(DEF::Button, 0);
  EXPECT_EQ(pc().current_font, 0);
}

TEST_F(ConfigMenu, QuitGoesBackWithoutAGame) {
  size_t sounds = 0;
  // Taken at the first poll, so sounds made before any input don't count as the click's.
  at_next_poll([&] { sounds = backend_->sound_log().size(); });
  script("click " + centre(L::Quit));
  Config::Config_Menu();
  EXPECT_TRUE(game_calls.empty());
  EXPECT_GT(backend_->sound_log().size(), sounds);  // its click
  EXPECT_EQ(DEF::Key, 0);
  EXPECT_EQ(DEF::Button, 0);
}

}  // namespace
