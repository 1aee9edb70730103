// The headless backend as a test client: its script's screenshots and text
// dumps show what the kit drew, and bad scripts are refused with the line.
#include <gtest/gtest.h>

#include "support/headless_pc.h"
#include "support/png_reader.h"
#include "support/run_program.h"

namespace {

using Script = HeadlessPc;

// Makes a single fg_intkey call and drops the key. The tests queue a script first and read its
// output file straight after, so this one poll is what gives the queued step its chance to run.
void poll_once() {
  uint8_t key = 0, aux = 0;
  fg_intkey(key, aux);
}

TEST_F(Script, ShotShowsTheDrawnPixelsThroughThePalette) {
  TempDir dir;
  fg_setmode(20);
  // Components are on the palette's 0 to 63 scale; the three entries become colours 100 to 102.
  uint8_t rgb[3 * 3] = {63, 0, 0, 0, 33, 0, 5, 10, 60};
  fg_setdacs(100, 3, rgb);
  // Each row gets a 51-pixel bar starting at the column equal to its row number: row 199 covers
  // columns 199 to 249 in colour 101. The slant and the three alternating colours expose swapped
  // axes, shifted rows or a wrong palette entry.
  for (int y = 0; y < 200; ++y) {
    fg_setcolor(static_cast<int16_t>(100 + y % 3));
    fg_rect(static_cast<int16_t>(y), static_cast<int16_t>(y + 50), static_cast<int16_t>(y), static_cast<int16_t>(y));
  }
  fg_setcolor(15);
  fg_move(20, 190);
  fg_print("ZANTOR", 6);
  script("shot " + (dir / "screen.png").string());
  poll_once();
  PngImage shot;
  ASSERT_TRUE(read_stored_png(dir.read("screen.png"), shot));
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const auto& c = pc().dac[pixel(0, x, y)];
      // Opaque alpha, then red, green and blue. The widening to eight bits uses the kit's own
      // widen6, so this checks the palette lookup and pixel layout, not the widening itself.
      uint32_t expected =
          0xFF000000u | (uint32_t(kit::widen6(c[0])) << 16) | (uint32_t(kit::widen6(c[1])) << 8) | kit::widen6(c[2]);
      ASSERT_EQ(shot.argb[static_cast<size_t>(y * 320 + x)], expected) << x << "," << y;
    }
}

TEST_F(Script, TextDumpShowsTheCellsWritten) {
  TempDir dir;
  fg_setmode(3);
  fg_locate(11, 37);
  fg_text("Hello", 5);
  // The bottom row gets two codes above ASCII, and the dump must give them back as UTF-8
  // characters at the very start of that line.
  fg_locate(24, 0);
  const uint8_t shade[2] = {178, 205};
  fg_text(std::string_view(reinterpret_cast<const char*>(shade), 2), 2);
  script("text " + (dir / "screen.txt").string());
  poll_once();
  std::vector<std::string> rows;
  std::stringstream lines(dir.read("screen.txt"));
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[11].substr(37, 5), "Hello");
  EXPECT_EQ(rows[24].rfind("▓═", 0), 0u);
}

TEST_F(Script, TextModeShotIsNineBySixteenCells) {
  TempDir dir;
  fg_setmode(3);
  script("shot " + (dir / "text.png").string());
  poll_once();
  PngImage shot;
  ASSERT_TRUE(read_stored_png(dir.read("text.png"), shot));
  // 80 columns of 9 pixels make 720, and 25 rows of 16 make 400.
  EXPECT_EQ(shot.width, 720);
  EXPECT_EQ(shot.height, 400);
}

TEST_F(Script, WaitLetsTicksPassBeforeTheNextStep) {
  script("wait 18\nkey a");
  uint8_t key = 0, aux = 0;
  int32_t start = fg_getclock();
  // fg_intkey returns with key 0 when nothing is pressed, so the loop polls through the wait; the
  // bounds below allow one tick of slack.
  do fg_intkey(key, aux);
  while (key == 0);
  EXPECT_EQ(key, 'a');
  EXPECT_GE(fg_getclock() - start, 18);
  EXPECT_LE(fg_getclock() - start, 19);
}

TEST_F(Script, TypeGivesOneKeystrokeAChar) {
  script("type Hi you!");
  std::string typed;
  // Seven reads match the seven characters, with the blank and the "!" counted as keystrokes too.
  for (int i = 0; i < 7; ++i) {
    uint8_t key = 0, aux = 0;
    fg_getkey(key, aux);
    typed += static_cast<char>(key);
  }
  EXPECT_EQ(typed, "Hi you!");
}

class Waits : public HeadlessPc, public ::testing::WithParamInterface<int> {};

// However long the wait, the next step comes on the tick it ends (the
// program polling all the while), and a wait of years is over at once.
TEST_P(Waits, EndOnTheirTickWhileTheProgramPolls) {
  script("wait " + std::to_string(GetParam()) + "\nkey a\nkey b");
  uint8_t key = 0, aux = 0;
  int16_t x = 0, y = 0, buttons = 0;
  do {
    fg_intkey(key, aux);
    fg_mousepos(x, y, buttons);
  } while (key == 0);
  int64_t waited = pc().ticks();
  EXPECT_EQ(key, 'a');
  EXPECT_GE(waited, GetParam());
  // Widened before adding, because the longest case, 2147483647, plus 1 would overflow an int.
  EXPECT_LE(waited, int64_t{GetParam()} + 1);
  fg_getkey(key, aux);
  EXPECT_EQ(key, 'b');
}

INSTANTIATE_TEST_SUITE_P(Lengths, Waits, ::testing::Values(1, 12, 1000000, 2147483647));

TEST_F(Script, TypedKeysComeInOrderBetweenTheOtherSteps) {
  script("key Esc\ntype Ab\nkey F1\ntype c");
  std::vector<std::pair<int, int>> keys;
  for (int i = 0; i < 5; ++i) {
    uint8_t key = 0, aux = 0;
    fg_getkey(key, aux);
    keys.push_back({key, aux});
  }
  // Keys with a character arrive in the first value with 0 in the second; F1 has none, so its
  // first value is 0 and its code 59 comes in the second.
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{27, 0}, {'A', 0}, {'b', 0}, {0, 59}, {'c', 0}}));
}

struct BadLine {
  const char* text;
  const char* line;
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << b.text; }

class BadScripts : public ::testing::TestWithParam<BadLine> {};

// Calls the parser directly, without a machine, and looks for the expected "line N" anywhere in
// the message.
TEST_P(BadScripts, AreRefusedNamingTheLine) {
  std::deque<kit::ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(kit::parse_script(GetParam().text, steps, error));
  EXPECT_NE(error.find(GetParam().line), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScripts,
                         ::testing::Values(BadLine{"key a\nkey Escape", "line 2"}, BadLine{"# fine\nmove 10", "line 2"},
                                           BadLine{"click 1 2 middle", "line 1"}, BadLine{"wait -1", "line 1"},
                                           BadLine{"shot", "line 1"}, BadLine{"key", "line 1"},
                                           BadLine{"jump 3", "line 1"}));

}  // namespace
