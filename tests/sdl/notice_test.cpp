// The window's notice: shown whole for two seconds, then fading in steps
// to nothing in 0.6 s, each step a moment a frame is due; drawn over the
// frame's upper left corner only, the rest of the frame untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/sdl/notice.h"

namespace {

using kit::sdl::Notice;

TEST(Notice, HoldsThenFadesInStepsToNothing) {
  Notice n;
  EXPECT_EQ(n.level(0), 0);
  n.show("Sound on", 1000);
  struct At {
    uint64_t us;
    int level;
  };
  // Five fainter steps of 120 ms after the two seconds.
  for (At at : {At{1000, 6}, At{1999999 + 1000, 6}, At{2000000 + 1000, 5}, At{2119999 + 1000, 5}, At{2120000 + 1000, 4},
                At{2480000 + 1000, 1}, At{2599999 + 1000, 1}, At{2600000 + 1000, 0}, At{9000000, 0}})
    EXPECT_EQ(n.level(at.us), at.level) << at.us;
  // Each change is announced: from any moment, nothing changes before the
  // next one said, and something does at it.
  for (uint64_t t = 1000; t < 2600000 + 1000; t += 37000) {
    uint64_t next = n.next_change_us(t);
    ASSERT_GT(next, t);
    EXPECT_EQ(n.level(next - 1), n.level(t)) << t;
    EXPECT_NE(n.level(next), n.level(t)) << t;
  }
  EXPECT_EQ(n.next_change_us(2600000 + 1000), UINT64_MAX);
}

TEST(Notice, DrawsOnlyInItsCornerAndFainterAsItFades) {
  Notice n;
  n.show("Screenshot saved: zantor-0003.png", 0);
  for (auto [w, h] : {std::pair{320, 200}, std::pair{720, 400}}) {
    const uint32_t grey = 0xFF808080u;
    std::vector<uint32_t> whole(static_cast<size_t>(w * h), grey), faint = whole;
    kit::FrameRect r = n.draw(whole.data(), w, h, Notice::kFadeSteps);
    kit::FrameRect f = n.draw(faint.data(), w, h, 1);
    EXPECT_EQ(r, f);
    // 33 characters of 8 pixels and the margins, within the frame.
    EXPECT_GE(r.w, 33 * 8);
    EXPECT_LE(r.x + r.w, w);
    int darker = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        size_t i = static_cast<size_t>(y * w + x);
        bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        if (!inside) {
          ASSERT_EQ(whole[i], grey) << x << "," << y;
          continue;
        }
        // The faint one is nearer the picture beneath, everywhere.
        int dw = int(whole[i] & 0xFF) - 0x80, df = int(faint[i] & 0xFF) - 0x80;
        EXPECT_LE(std::abs(df), std::abs(dw)) << x << "," << y;
        darker += dw < 0;
      }
    EXPECT_GT(darker, r.w * r.h / 2);  // mostly the dark box
  }
  EXPECT_EQ(n.draw(nullptr, 320, 200, 0), kit::FrameRect{});
}

}  // namespace
