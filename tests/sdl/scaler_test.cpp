// The one-pass scaler: whole multiples copy pixels exactly, sharp bilinear
// blends only across a source pixel's edge, nearest never blends, and
// scaling just the changed rectangle, or just the changed pixels, gives the
// same picture as scaling it all.
#include <gtest/gtest.h>

#include <random>

#include "kit/sdl/scaler.h"

namespace {

using kit::sdl::Rect;
using kit::sdl::ScaleMode;
using kit::sdl::Scaler;

// The tests make source frames, scale them and compare the output pixel by pixel. scale_all is the
// yardstick: a new Scaler, configured and run over the full frame into a cleared buffer. The
// partial-update tests instead keep one Scaler and one output buffer through several calls, and
// require the buffer to equal what scale_all makes of the same source. configure() has to come
// before any scaling. Frames are row-major with alpha 0xFF, and fixed seeds make the random ones
// repeat from run to run.
std::vector<uint32_t> random_frame(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> f(static_cast<size_t>(w * h));
  for (auto& p : f) p = 0xFF000000u | (rng() & 0xFFFFFFu);
  return f;
}

// The output starts as 0, alpha included, while source pixels have alpha 0xFF, so a pixel the
// scaler failed to write cannot pass for a right one.
std::vector<uint32_t> scale_all(const std::vector<uint32_t>& src, int sw, int sh, int dw, int dh, ScaleMode mode) {
  Scaler s;
  s.configure(sw, sh, dw, dh, mode);
  std::vector<uint32_t> out(static_cast<size_t>(dw * dh), 0);
  s.scale(src.data(), out.data(), dw, Rect{0, 0, sw, sh});
  return out;
}

// At three to one, output pixel (7, 4) must equal source pixel (2, 1), in each of the modes.
TEST(Scaler, AWholeMultipleCopiesEachPixelExactly) {
  auto src = random_frame(320, 200, 1);
  for (ScaleMode mode : {ScaleMode::Sharp, ScaleMode::Nearest, ScaleMode::Integer}) {
    auto out = scale_all(src, 320, 200, 960, 600, mode);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 960; ++x)
        ASSERT_EQ(out[static_cast<size_t>(y * 960 + x)], src[static_cast<size_t>((y / 3) * 320 + x / 3)])
            << x << "," << y;
  }
}

// One row through an edge: black left of column 160, white from it on.
std::vector<uint32_t> edge_frame() {
  std::vector<uint32_t> f(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) f[static_cast<size_t>(y * 320 + x)] = x < 160 ? 0xFF000000u : 0xFFFFFFFFu;
  return f;
}

int greys_in_row(const std::vector<uint32_t>& out, int w, int y) {
  int greys = 0;
  for (int x = 0; x < w; ++x) {
    uint32_t p = out[static_cast<size_t>(y * w + x)];
    // Counts whatever is not exactly the black or the white of edge_frame, however slight the
    // blend.
    greys += p != 0xFF000000u && p != 0xFFFFFFFFu;
  }
  return greys;
}

TEST(Scaler, SharpBlendsAtMostOneColumnAtAnEdgeAndNearestNone) {
  auto src = edge_frame();
  // At width 533 the edge falls at 160 * 533 / 320 = 266.5, inside output column 266, which may
  // turn grey. At 1024 it falls on 512 exactly and nothing needs blending, hence "at most one".
  for (int w : {533, 1024, 1440, 2133}) {
    int h = w * 3 / 4;
    EXPECT_LE(greys_in_row(scale_all(src, 320, 200, w, h, ScaleMode::Sharp), w, h / 2), 1) << w;
    EXPECT_EQ(greys_in_row(scale_all(src, 320, 200, w, h, ScaleMode::Nearest), w, h / 2), 0) << w;
  }
}

TEST(Scaler, SharpShowsEverySourceColumnUnblended) {
  // 320 columns to 1024 (3.2 each): every source column keeps at least two
  // output columns of its own colour; only the edges between them blend.
  std::vector<uint32_t> src(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      src[static_cast<size_t>(y * 320 + x)] = 0xFF000000u | static_cast<uint32_t>(x * 0x10101 % 0xFFFFFF);
  auto out = scale_all(src, 320, 200, 1024, 768, ScaleMode::Sharp);
  std::vector<int> seen(320);
  for (int x = 0; x < 1024; ++x)
    for (int c = 0; c < 320; ++c)
      if (out[static_cast<size_t>(100 * 1024 + x)] == src[static_cast<size_t>(c)]) ++seen[static_cast<size_t>(c)];
  // Source column 1, for example, covers 3.2 to 6.4 of the output, so columns 4 and 5 lie wholly
  // inside it.
  for (int c = 0; c < 320; ++c) EXPECT_GE(seen[static_cast<size_t>(c)], 2) << c;
}

struct UpdateCase {
  int sw, sh, dw, dh;
  ScaleMode mode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in UpdateCase's namespace.
// The names are indexed by the mode's numeric value and must keep the enum's order.
void PrintTo(const UpdateCase& c, std::ostream* os) {
  static const char* const kModes[] = {"sharp", "nearest", "integer"};
  *os << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh << " " << kModes[static_cast<int>(c.mode)];
}

class PartialUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(PartialUpdate, ScalingTheChangedRectangleEqualsScalingTheWholeFrame) {
  const UpdateCase& c = GetParam();
  auto before = random_frame(c.sw, c.sh, 2);
  Scaler s;
  s.configure(c.sw, c.sh, c.dw, c.dh, c.mode);
  std::vector<uint32_t> shown(static_cast<size_t>(c.dw * c.dh), 0);
  s.scale(before.data(), shown.data(), c.dw, Rect{0, 0, c.sw, c.sh});
  std::mt19937 rng(3);
  auto now = before;
  // Two opposite corners, a block in the interior and a strip of full height. The changes pile up
  // in both `now` and `shown`, so an error left by one rectangle also fails the comparisons after
  // it.
  for (Rect r : {Rect{0, 0, 1, 1}, Rect{c.sw - 1, c.sh - 1, 1, 1}, Rect{37, 11, 16, 16}, Rect{100, 0, 5, c.sh}}) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) now[static_cast<size_t>(y * c.sw + x)] = 0xFF000000u | (rng() & 0xFFFFFF);
    // In sharp mode an output pixel on an edge mixes in a neighbour from outside r, so the redraw
    // has to cover those blended pixels too.
    Rect out = s.scale(now.data(), shown.data(), c.dw, r);
    EXPECT_GT(out.w, 0);
    // Comparing the whole buffer catches stray writes outside the rectangle as well as pixels left
    // stale inside it.
    ASSERT_EQ(shown, scale_all(now, c.sw, c.sh, c.dw, c.dh, c.mode)) << r.x << "," << r.y;
  }
}

TEST_P(PartialUpdate, RedrawingScatteredPixelsEqualsScalingTheWholeFrame) {
  const UpdateCase& c = GetParam();
  auto now = random_frame(c.sw, c.sh, 4);
  Scaler s;
  s.configure(c.sw, c.sh, c.dw, c.dh, c.mode);
  std::vector<uint32_t> shown(static_cast<size_t>(c.dw * c.dh), 0);
  s.scale(now.data(), shown.data(), c.dw, Rect{0, 0, c.sw, c.sh});
  // One pixel in twenty changes, as in a dissolve's step, corners included.
  std::mt19937 rng(5);
  std::vector<uint32_t> changed;
  for (size_t i = 0; i < now.size(); ++i) {
    // The first and last pixels are always changed, so the area redrawn must span the whole
    // output, as the check on `out` expects.
    bool corner = i == 0 || i == now.size() - 1;
    if (corner || rng() % 20 == 0) {
      // Each entry is an index y * sw + x; the list comes out ascending and without duplicates.
      changed.push_back(static_cast<uint32_t>(i));
      now[i] = 0xFF000000u | (rng() & 0xFFFFFF);
    }
  }
  Rect out = s.scale_pixels(now.data(), shown.data(), c.dw, changed.data(), changed.size());
  EXPECT_EQ(out, (Rect{0, 0, c.dw, c.dh}));
  ASSERT_EQ(shown, scale_all(now, c.sw, c.sh, c.dw, c.dh, c.mode));
}

// The ratios differ by axis: 320x200 to 533x400 is about 1.67 across but exactly 2 down, and
// 720x400 to 533x400 shrinks the width while the height stays as it is.
INSTANTIATE_TEST_SUITE_P(Sizes, PartialUpdate,
                         ::testing::Values(UpdateCase{320, 200, 533, 400, ScaleMode::Sharp},
                                           UpdateCase{320, 200, 1024, 768, ScaleMode::Sharp},
                                           UpdateCase{720, 400, 533, 400, ScaleMode::Sharp},
                                           UpdateCase{720, 400, 1440, 1080, ScaleMode::Sharp},
                                           UpdateCase{320, 200, 1024, 768, ScaleMode::Nearest},
                                           UpdateCase{320, 200, 960, 600, ScaleMode::Integer}));

// The weight is the second colour's share out of 256, and fractions are dropped: at 64, red is 255
// * 192 / 256 = 191.25, so 0xBF, and blue is 255 * 64 / 256 = 63.75, so 0x3F.
TEST(Scaler, BlendIsPerChannel) {
  EXPECT_EQ(kit::sdl::blend(0xFF000000u, 0xFFFFFFFFu, 128), 0xFF7F7F7Fu);
  EXPECT_EQ(kit::sdl::blend(0xFF102030u, 0xFF302010u, 0), 0xFF102030u);
  EXPECT_EQ(kit::sdl::blend(0xFFFF0000u, 0xFF0000FFu, 64), 0xFFBF003Fu);
}

}  // namespace
