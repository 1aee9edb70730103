// Where the picture goes in the window and how the pointer maps to the
// 320x200 screen and back: the 4:3 letterbox at several window sizes, in
// fullscreen and on HiDPI drawables, and the warp that must map back to the
// very pixel it was aimed at.
#include <gtest/gtest.h>

#include "kit/sdl/layout.h"

namespace {

using kit::sdl::frame_rect;
using kit::sdl::picture_rect;
using kit::sdl::Rect;
using kit::sdl::ScaleMode;
using kit::sdl::ScreenPoint;
using kit::sdl::Viewport;

// On 1920x1080 the limits are 1536x864; the height decides, and 864 * 4 / 3 gives 1152. The size
// is a whole multiple of 4x3: on 1366x768 the height limit of 614.4 allows 204 units of 3, hence
// 816x612. The last case shows the floor of 320x240, which holds even when the desktop itself is
// smaller.
TEST(WindowSize, StartsAtTheLargest4By3ThatFits80PercentOfTheDesktop) {
  struct Case {
    int desktop_w, desktop_h, w, h;
  };
  for (Case c : {Case{1280, 1024, 1024, 768}, Case{1920, 1080, 1152, 864}, Case{3840, 2160, 2304, 1728},
                 Case{1366, 768, 816, 612}, Case{300, 200, 320, 240}}) {
    int w = 0, h = 0;
    kit::sdl::initial_window_size(c.desktop_w, c.desktop_h, w, h);
    EXPECT_EQ(w, c.w) << c.desktop_w << "x" << c.desktop_h;
    EXPECT_EQ(h, c.h) << c.desktop_w << "x" << c.desktop_h;
  }
}

// The spare room is halved: 800x480 leaves 800 - 640 = 160, so x is 80. Fractions are dropped:
// 1600 * 4 / 3 is 2133 and half of the remaining 427 is 213.
TEST(Letterbox, PictureIsTheLargestCentred4By3Rectangle) {
  struct Case {
    int w, h;
    Rect expected;
  };
  for (Case c :
       {Case{640, 480, {0, 0, 640, 480}}, Case{320, 240, {0, 0, 320, 240}}, Case{800, 480, {80, 0, 640, 480}},
        Case{640, 600, {0, 60, 640, 480}}, Case{1920, 1080, {240, 0, 1440, 1080}},  // fullscreen on a 16:9 desktop
        Case{1280, 1024, {0, 32, 1280, 960}},                                       // fullscreen on a 5:4 desktop
        Case{2560, 1600, {213, 0, 2133, 1600}}})                                    // a HiDPI drawable
    EXPECT_EQ(picture_rect(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Letterbox, BothModesFillTheSameRectangleExceptInIntegerMode) {
  EXPECT_EQ(frame_rect(1024, 768, 320, 200, ScaleMode::Sharp), frame_rect(1024, 768, 720, 400, ScaleMode::Sharp));
  EXPECT_EQ(frame_rect(1024, 768, 320, 200, ScaleMode::Nearest), picture_rect(1024, 768));
  // Integer: rows three, six or twice over, the width 4:3 of the height.
  EXPECT_EQ(frame_rect(1024, 768, 320, 200, ScaleMode::Integer), (Rect{112, 84, 800, 600}));
  EXPECT_EQ(frame_rect(1600, 1200, 320, 200, ScaleMode::Integer), (Rect{0, 0, 1600, 1200}));
  EXPECT_EQ(frame_rect(1280, 960, 720, 400, ScaleMode::Integer), (Rect{106, 80, 1067, 800}));
  // A wide window: the bars left and right as well.
  EXPECT_EQ(frame_rect(1920, 1080, 320, 200, ScaleMode::Integer), (Rect{293, 40, 1333, 1000}));
  // Not even one whole multiple fits, or the text screen's 720 columns
  // would be squeezed into 533: the picture rectangle after all.
  EXPECT_EQ(frame_rect(320, 240, 720, 400, ScaleMode::Integer), picture_rect(320, 240));
  EXPECT_EQ(frame_rect(1024, 768, 720, 400, ScaleMode::Integer), picture_rect(1024, 768));
  EXPECT_EQ(frame_rect(320, 240, 320, 200, ScaleMode::Integer), picture_rect(320, 240));
}

// The window size is in the points that mouse events use, the drawable size in real pixels; on
// HiDPI screens they differ. The frame is worked out from the drawable, so it is in pixels.
Viewport view(int window_w, int window_h, int drawable_w, int drawable_h, ScaleMode mode = ScaleMode::Sharp,
              int src_w = 320, int src_h = 200) {
  return Viewport{window_w, window_h, drawable_w, drawable_h, frame_rect(drawable_w, drawable_h, src_w, src_h, mode)};
}

struct ViewCase {
  const char* name;
  Viewport view;
};

// Keeps failure messages to the case's name instead of the bytes of the whole viewport.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class Pointer : public ::testing::TestWithParam<ViewCase> {};

// All 64,000 pixels go to the window and back, since a rounding error may show only in some rows
// or columns. The checks are ASSERTs, so a wrong mapping stops at its first pixel instead of
// reporting thousands.
TEST_P(Pointer, AWarpToAnyPixelMapsBackToThatPixel) {
  const Viewport& v = GetParam().view;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      int wx = 0, wy = 0;
      kit::sdl::screen_to_window(x, y, v, wx, wy);
      ScreenPoint p = kit::sdl::window_to_screen(wx, wy, v);
      ASSERT_TRUE(p.inside) << x << "," << y;
      ASSERT_EQ(p.x, x) << "y " << y;
      ASSERT_EQ(p.y, y) << "x " << x;
    }
  }
}

TEST_P(Pointer, ThePicturesCornersAreTheScreensAndTheBarsClampToItsEdges) {
  const Viewport& v = GetParam().view;
  // The picture's corners, in window coordinates.
  double sx = double(v.window_w) / v.drawable_w, sy = double(v.window_h) / v.drawable_h;
  // The frame is scaled from drawable pixels to window points, and the right and bottom edges lose
  // 1 to land on the last point inside. For 1440x900 at 2x the frame is 2400 wide at x 240, so
  // left is 120 and right is 1319.
  int left = static_cast<int>(v.frame.x * sx), top = static_cast<int>(v.frame.y * sy);
  int right = static_cast<int>((v.frame.x + v.frame.w) * sx) - 1,
      bottom = static_cast<int>((v.frame.y + v.frame.h) * sy) - 1;
  ScreenPoint a = kit::sdl::window_to_screen(left, top, v);
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_TRUE(a.inside);
  ScreenPoint b = kit::sdl::window_to_screen(right, bottom, v);
  EXPECT_EQ(b.x, 319);
  EXPECT_EQ(b.y, 199);
  EXPECT_TRUE(b.inside);
  // Every corner of the window: over a bar (if there is one) it clamps.
  ScreenPoint c = kit::sdl::window_to_screen(0, v.window_h - 1, v);
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 199);
  ScreenPoint d = kit::sdl::window_to_screen(v.window_w - 1, 0, v);
  EXPECT_EQ(d.x, 319);
  EXPECT_EQ(d.y, 0);
  // Only a picture with a bar on this side has a window point just outside it to test.
  if (left > 0) {
    EXPECT_FALSE(kit::sdl::window_to_screen(left - 1, top, v).inside);
  }
  if (top > 0) {
    EXPECT_FALSE(kit::sdl::window_to_screen(left, top - 1, v).inside);
  }
  // Even where the picture fills the window, a pointer beyond the window's edge isn't inside.
  EXPECT_FALSE(kit::sdl::window_to_screen(-5, -5, v).inside);
}

// In IntegerText1024x768 the frame is 720x400, yet it still maps to the 320x200 screen, so a
// screen pixel there is 2.25 points wide and 2 high.
INSTANTIATE_TEST_SUITE_P(
    Windows, Pointer,
    ::testing::Values(ViewCase{"Minimum320x240", view(320, 240, 320, 240)},
                      ViewCase{"Window640x480", view(640, 480, 640, 480)},
                      ViewCase{"Window1024x768", view(1024, 768, 1024, 768)},
                      ViewCase{"WideWindowBarsLeftAndRight", view(1000, 600, 1000, 600)},
                      ViewCase{"TallWindowBarsAboveAndBelow", view(700, 900, 700, 900)},
                      ViewCase{"Fullscreen1920x1080", view(1920, 1080, 1920, 1080)},
                      ViewCase{"Fullscreen1280x1024", view(1280, 1024, 1280, 1024)},
                      ViewCase{"HiDpi800x600At2x", view(800, 600, 1600, 1200)},
                      ViewCase{"HiDpiFullscreen1440x900At2x", view(1440, 900, 2880, 1800)},
                      ViewCase{"IntegerGraphics1024x768", view(1024, 768, 1024, 768, ScaleMode::Integer)},
                      ViewCase{"IntegerText1024x768", view(1024, 768, 1024, 768, ScaleMode::Integer, 720, 400)}),
    [](const auto& info) { return info.param.name; });

TEST(Pointer, EachScreenPixelIsTheSameShareOfTheWindow) {
  // At 640x480 a screen pixel is 2 window points wide and 2.4 high.
  Viewport v = view(640, 480, 640, 480);
  // Counts how many window points land on each column and row. With 480 points for 200 rows the
  // shares can't be equal: 80 rows get 3 and 120 get 2.
  std::vector<int> columns(320), rows(200);
  for (int wx = 0; wx < 640; ++wx) ++columns[static_cast<size_t>(kit::sdl::window_to_screen(wx, 0, v).x)];
  for (int wy = 0; wy < 480; ++wy) ++rows[static_cast<size_t>(kit::sdl::window_to_screen(0, wy, v).y)];
  for (int c : columns) EXPECT_EQ(c, 2);
  for (int r : rows) EXPECT_TRUE(r == 2 || r == 3);
}

// Each accepted name differs from the mode m already holds, so every check proves that the parser
// wrote m. Unknown and empty names are refused with false.
TEST(ScaleSetting, NamesTheThreeModes) {
  ScaleMode m = ScaleMode::Sharp;
  EXPECT_TRUE(kit::sdl::parse_scale_mode("nearest", m));
  EXPECT_EQ(m, ScaleMode::Nearest);
  EXPECT_TRUE(kit::sdl::parse_scale_mode("integer", m));
  EXPECT_EQ(m, ScaleMode::Integer);
  EXPECT_TRUE(kit::sdl::parse_scale_mode("sharp", m));
  EXPECT_EQ(m, ScaleMode::Sharp);
  EXPECT_FALSE(kit::sdl::parse_scale_mode("bilinear", m));
  EXPECT_FALSE(kit::sdl::parse_scale_mode("", m));
}

}  // namespace
