// The keyboard pointer in the kit, on a small described screen of four hot
// spots: where each hop key puts the pointer (order, direction, the
// pointer's limits), the buttons Space and Backspace press and let go, and
// the keys passed on unchanged where the aid has nothing to do: turned off,
// the pointer hidden, text mode, no hot spot that way.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "support/headless_pc.h"

namespace {

// A and B side by side at the top, C under A, D far down on the right.
constexpr KitHotSpot kSpots[] = {
    {10, 30, 10, 30, "A"}, {50, 70, 10, 30, "B"}, {10, 30, 50, 70, "C"}, {200, 220, 150, 170, "D"}};
constexpr KitScreen kScreen{"four spots", kSpots, 4};

struct Seen {
  std::vector<std::pair<int, int>> keys;  // what the program read
  std::vector<int> buttons;               // each change of the buttons it read
  int x = 0, y = 0;
};

class KeyboardPointer : public HeadlessPc {
 protected:
  void SetUp() override {
    HeadlessPc::SetUp();
    fg_setmode(20);
    fg_mouseini();
    fg_mousevis(1);
    fg_mousemov(100, 100);
    kit_keyboard_pointer(true);
    kit_describe_screen(&kScreen);
  }
  // The program's side: a screen's pass reading the keyboard, then the
  // mouse, until the script is used up.
  Seen run(const std::string& steps) {
    script(steps);
    Seen seen;
    int held = 0;
    for (int pass = 0; pass < 400; ++pass) {
      uint8_t key = 0, aux = 0;
      int16_t x = 0, y = 0, b = 0;
      fg_intkey(key, aux);
      fg_mousepos(x, y, b);
      if (key || aux) seen.keys.emplace_back(key, aux);
      if (b != held) seen.buttons.push_back(held = b);
      seen.x = x;
      seen.y = y;
    }
    return seen;
  }
};

struct HopCase {
  const char* name;
  std::array<int16_t, 4> limits;  // left, right, top, bottom
  const char* steps;
  int x, y;                               // where the pointer ends
  std::vector<std::pair<int, int>> keys;  // what reached the program
};

void PrintTo(const HopCase& c, std::ostream* os) { *os << c.name; }

class Hops : public KeyboardPointer, public ::testing::WithParamInterface<HopCase> {};

TEST_P(Hops, LandInTheHotSpotTheKeyNames) {
  const HopCase& c = GetParam();
  fg_mouselim(c.limits[0], c.limits[1], c.limits[2], c.limits[3]);
  fg_mousemov(100, 100);
  Seen seen = run(c.steps);
  EXPECT_EQ(seen.x, c.x);
  EXPECT_EQ(seen.y, c.y);
  EXPECT_EQ(seen.keys, c.keys);
  EXPECT_TRUE(seen.buttons.empty());
}

constexpr std::array<int16_t, 4> kWhole{0, 319, 0, 199};
const std::pair<int, int> kLeftArrow{0, 75}, kTab{9, 0};

INSTANTIATE_TEST_SUITE_P(
    Keys, Hops,
    ::testing::Values(
        HopCase{"tab from no spot goes to the first", kWhole, "key Tab", 20, 20, {}},
        HopCase{"tab twice, the second", kWhole, "key Tab\nkey Tab", 60, 20, {}},
        HopCase{"shift+tab from no spot, the last", kWhole, "key Shift+Tab", 210, 160, {}},
        HopCase{"tab goes round", kWhole, "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab", 20, 20, {}},
        HopCase{"shift+tab goes back", kWhole, "key Tab\nkey Tab\nkey Shift+Tab", 20, 20, {}},
        HopCase{"right from A is B", kWhole, "key Tab\nkey Right", 60, 20, {}},
        HopCase{"down from A is C", kWhole, "key Tab\nkey Down", 20, 60, {}},
        HopCase{"down from C is D, far aside", kWhole, "key Shift+Tab\nkey Shift+Tab\nkey Down", 210, 160, {}},
        HopCase{"up from no spot, the nearest above", kWhole, "key Up", 60, 20, {}},
        HopCase{"left from A: nothing there, the key goes on", kWhole, "key Tab\nkey Left", 20, 20, {kLeftArrow}},
        HopCase{"the limits shut D out", {0, 100, 0, 100}, "key Shift+Tab", 20, 60, {}},
        // On a line the spots are met where it crosses them: A and B only.
        HopCase{"on a line: A", {0, 319, 25, 25}, "key Tab", 20, 25, {}},
        HopCase{"on a line: round A and B", {0, 319, 25, 25}, "key Tab\nkey Tab\nkey Tab", 20, 25, {}},
        HopCase{"on a line nothing is below", {0, 319, 25, 25}, "key Tab\nkey Down", 20, 25, {{0, 80}}},
        HopCase{"the limits reach a spot's edge only", {25, 319, 0, 199}, "key Tab", 25, 20, {}}),
    [](const ::testing::TestParamInfo<HopCase>& i) { return "case" + std::to_string(i.index); });

struct PressCase {
  const char* steps;
  std::vector<int> buttons;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.steps; }

class Presses : public KeyboardPointer, public ::testing::WithParamInterface<PressCase> {};

// A press is read by the program, then let go at its next poll.
TEST_P(Presses, ClickAButtonAndNoKeyReachesTheProgram) {
  Seen seen = run(GetParam().steps);
  EXPECT_EQ(seen.buttons, GetParam().buttons);
  EXPECT_TRUE(seen.keys.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, Presses,
                         ::testing::Values(PressCase{"key Space", {1, 0}}, PressCase{"key Enter", {1, 0}},
                                           PressCase{"key Backspace", {2, 0}},
                                           PressCase{"key Space\nkey Backspace", {1, 0, 2, 0}}));

TEST_F(KeyboardPointer, IsOffUnlessTurnedOn) {
  kit_keyboard_pointer(false);
  Seen seen = run("key Tab\nkey Space\nkey Right");
  EXPECT_EQ(seen.keys, (std::vector<std::pair<int, int>>{kTab, {32, 0}, {0, 77}}));
  EXPECT_TRUE(seen.buttons.empty());
  EXPECT_EQ(seen.x, 100);
}

TEST_F(KeyboardPointer, LeavesTheKeysAloneWhileThePointerIsHiddenOrInTextMode) {
  fg_mousevis(0);
  EXPECT_EQ(run("key Tab\nkey Space").keys, (std::vector<std::pair<int, int>>{kTab, {32, 0}}));
  fg_setmode(3);
  fg_mousevis(1);
  EXPECT_EQ(run("key Tab\nkey Space").keys, (std::vector<std::pair<int, int>>{kTab, {32, 0}}));
}

TEST_F(KeyboardPointer, WithoutAHotSpotHopsAreKeysAndSpaceStillClicks) {
  kit_describe_screen(nullptr);
  Seen seen = run("key Tab\nkey Space");
  EXPECT_EQ(seen.keys, (std::vector<std::pair<int, int>>{kTab}));
  EXPECT_EQ(seen.buttons, (std::vector<int>{1, 0}));
}

TEST_F(KeyboardPointer, LettersAndTheOtherKeysStillReachTheProgram) {
  Seen seen = run("key y\nkey N\nkey Esc\nkey F1");
  EXPECT_EQ(seen.keys, (std::vector<std::pair<int, int>>{{'y', 0}, {'N', 0}, {27, 0}, {0, 59}}));
}

}  // namespace

namespace {

// A gamepad's buttons hop and click the pointer whatever the keyboard
// pointer's setting; where the pointer is hidden or in text mode they are
// the PC keys they stand for.
struct PadCase {
  const char* name;
  bool text_mode, hidden;
  const char* steps;
  int x, y;
  std::vector<std::pair<int, int>> keys;
  std::vector<int> buttons;
};

void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

class Pad : public KeyboardPointer, public ::testing::WithParamInterface<PadCase> {};

TEST_P(Pad, HopsAndClicksOrIsThePcKeysItStandsFor) {
  const PadCase& c = GetParam();
  kit_keyboard_pointer(false);
  if (c.hidden) fg_mousevis(0);
  if (c.text_mode) fg_setmode(3);
  Seen seen = run(c.steps);
  EXPECT_EQ(seen.keys, c.keys);
  EXPECT_EQ(seen.buttons, c.buttons);
  if (!c.text_mode) {
    EXPECT_EQ(seen.x, c.x);
    EXPECT_EQ(seen.y, c.y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Pad,
    ::testing::Values(
        PadCase{"right from no spot", false, false, "key PadRight", 210, 160, {}, {}},
        PadCase{"up then left", false, false, "key PadUp\nkey PadLeft", 20, 20, {}, {}},
        PadCase{"next, next, previous", false, false, "key PadNext\nkey PadNext\nkey PadPrevious", 20, 20, {}, {}},
        PadCase{"A clicks the left button", false, false, "key PadA", 100, 100, {}, {1, 0}},
        PadCase{"B the right", false, false, "key PadB", 100, 100, {}, {2, 0}},
        PadCase{"nothing that way: the arrow", false, false, "key PadUp\nkey PadUp", 60, 20, {{0, 72}}, {}},
        PadCase{"hidden pointer: arrows, Enter, Esc",
                false,
                true,
                "key PadDown\nkey PadA\nkey PadB",
                100,
                100,
                {{0, 80}, {13, 0}, {27, 0}},
                {}},
        PadCase{"text mode: the same",
                true,
                false,
                "key PadLeft\nkey PadRight\nkey PadA\nkey PadB\nkey PadNext",
                0,
                0,
                {{0, 75}, {0, 77}, {13, 0}, {27, 0}, {9, 0}},
                {}}),
    [](const ::testing::TestParamInfo<PadCase>& i) { return "case" + std::to_string(i.index); });

}  // namespace
