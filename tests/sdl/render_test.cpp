// What the window is given to show: the DAC's 6-bit components widened to
// 8 bits as VGA's DAC does, and text mode's ninth column, which repeats the
// eighth only for the line-drawing characters 0xC0-0xDF.
#include <gtest/gtest.h>

#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"

namespace {

// The tests here set the machine's state, partly through fg_ calls and partly by writing its pages
// and text cells directly, then call render() and compare single pixels. The fixture installs a
// headless backend before each test and uninstalls it after, so no window is needed. render()
// fills frame_, width_ and height_ together, and at() reads from all three, so it has meaning only
// after a render. Set the mode first, then the contents, then render.
class Shown : public ::testing::Test {
 protected:
  void SetUp() override { kit::install(backend_); }
  void TearDown() override { kit::uninstall(); }
  kit::Machine& pc() { return kit::machine(); }
  // Row-major and without a range check: in the 720-wide text frame, at(8, 15) reads element 15 *
  // 720 + 8 = 10808.
  uint32_t at(int x, int y) const { return frame_[static_cast<size_t>(y * width_ + x)]; }
  void render(bool blink_on = true) { pc().render(frame_, width_, height_, 1.0, blink_on); }

  kit::HeadlessBackend backend_{kit::HeadlessOptions{}};
  std::vector<uint32_t> frame_;
  int width_ = 0, height_ = 0;
};

TEST_F(Shown, PaletteComponentsWidenAsVgasDacDoes) {
  // The top two bits repeat in the low two: 0 -> 0, 63 -> 255, evenly between.
  const int expected[][2] = {{0, 0}, {1, 4}, {16, 65}, {21, 85}, {32, 130}, {42, 170}, {62, 251}, {63, 255}};
  // For example 42 is 101010 in binary: shifted left by two it gives 168, and its top two bits
  // (10) add 2, which makes 170.
  for (const auto& e : expected) EXPECT_EQ(kit::widen6(static_cast<uint8_t>(e[0])), e[1]) << e[0];
  for (int v = 1; v < 64; ++v)
    EXPECT_GT(kit::widen6(static_cast<uint8_t>(v)), kit::widen6(static_cast<uint8_t>(v - 1)));
  fg_setmode(20);
  for (int entry = 0; entry < 256; ++entry) {
    // The three components follow different formulas, so a swapped channel shows: entry 100 gets
    // 36, 60 and 27.
    uint8_t rgb[3] = {static_cast<uint8_t>(entry & 63), static_cast<uint8_t>((entry * 7) & 63),
                      static_cast<uint8_t>(63 - (entry & 63))};
    fg_setdacs(static_cast<int16_t>(entry), 1, rgb);
    // Pixel n of the top row holds colour n, so at(entry, 0) shows that entry's DAC colour. All
    // 256 fit in the 320-pixel row.
    pc().pages[0][static_cast<size_t>(entry)] = static_cast<uint8_t>(entry);
  }
  render();
  ASSERT_EQ(width_, 320);
  for (int entry = 0; entry < 256; ++entry) {
    const auto& dac = pc().dac[static_cast<size_t>(entry)];
    uint32_t want =
        0xFF000000u | uint32_t(kit::widen6(dac[0])) << 16 | uint32_t(kit::widen6(dac[1])) << 8 | kit::widen6(dac[2]);
    EXPECT_EQ(at(entry, 0), want) << entry;
  }
}

class NinthColumn : public Shown {
 protected:
  // Puts `ch` white on blue at row 0, column 0 and renders.
  void show(uint8_t ch) {
    fg_setmode(3);
    pc().text_pages[0][0] = kit::TextCell{ch, 0x1F};
    // The cursor would lie over this same cell and put ink in columns the glyph leaves empty.
    pc().cursor_visible = false;
    render();
    ASSERT_EQ(width_, 720);
    ASSERT_EQ(height_, 400);
  }
  uint32_t ink() const { return at(0, 0) == background() ? 0xFFFFFFFFu : at(0, 0); }
  static uint32_t background() { return 0xFF0000AAu; }
};

TEST_F(NinthColumn, RepeatsTheEighthForLineDrawingCharactersOnly) {
  for (int ch = 0; ch < 256; ++ch) {
    show(static_cast<uint8_t>(ch));
    bool line = ch >= 0xC0 && ch <= 0xDF;
    for (int gy = 0; gy < 16; ++gy) {
      // Bit 7 is a glyph row's leftmost pixel, so bit 0 is its eighth, at x = 7.
      bool eighth = kit::kVgaFont8x16[ch][gy] & 1;
      ASSERT_EQ(at(7, gy), eighth ? 0xFFFFFFFFu : background()) << ch << " row " << gy;
      ASSERT_EQ(at(8, gy), line && eighth ? 0xFFFFFFFFu : background()) << ch << " row " << gy;
    }
  }
}

TEST_F(NinthColumn, HorizontalLinesJoinAcrossCellsButLettersStaySeparate) {
  for (uint8_t line : {uint8_t(0xC4), uint8_t(0xCD)}) {  // single and double horizontal lines
    show(line);
    // Counts the rows that reach the edge; without it a blank glyph would pass, as the check
    // inside the loop would never run.
    int joined = 0;
    for (int gy = 0; gy < 16; ++gy) {
      if (at(7, gy) == 0xFFFFFFFFu) {
        EXPECT_EQ(at(8, gy), 0xFFFFFFFFu) << int(line) << " row " << gy;
        ++joined;
      }
    }
    EXPECT_GE(joined, line == 0xC4 ? 1 : 2) << "the line reaches the cell's edge";
  }
  // Whatever a letter's eighth column holds, its ninth stays background.
  for (uint8_t letter : {uint8_t('M'), uint8_t('W'), uint8_t('m'), uint8_t('#')}) {
    show(letter);
    for (int gy = 0; gy < 16; ++gy) EXPECT_EQ(at(8, gy), background()) << letter << " row " << gy;
  }
}

TEST_F(NinthColumn, TheCursorUnderlineSpansAllNineColumnsWhenItsPhaseIsOn) {
  fg_setmode(3);
  pc().text_pages[0][0] = kit::TextCell{'a', 0x07};
  pc().cursor_visible = true;
  render(true);
  // Row 15 is the last of the cell's 16. An 'a' never repeats its eighth column, so ink at x = 8
  // can come only from the cursor.
  for (int x = 0; x < 9; ++x) EXPECT_EQ(at(x, 15), 0xFFAAAAAAu) << x;
  render(false);
  EXPECT_EQ(at(8, 15), 0xFF000000u);
}

}  // namespace
