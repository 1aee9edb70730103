// The frame kept up to date by what changed: after every change it holds
// exactly what a fresh render shows, every pixel that changed lies in the
// rectangles it reports (and in its list, when it lists them), and small
// changes cost small rectangles. The widening loops agree with the plain one.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "kit/frame.h"
#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"

namespace {

using kit::FrameChanges;
using kit::FrameRect;

// One change to the machine and what it may cost. The steps of a list build on each other: each
// starts from the machine and the frame as the step before left them, so moving or removing one
// changes what the later ones test.
struct Step {
  const char* what;
  std::function<void(kit::Machine&)> change;
  // How far a dissolve has come, from 0.0 at its start to 1.0 when the new picture is complete. It
  // is handed to both update and render, as is the blink phase.
  double dissolve = 1.0;
  bool blink_on = true;
  int max_area = -1;       // largest area the rectangles may cover; -1: any
  bool scattered = false;  // the changed pixels are listed one by one
};

class ShownFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { kit::install(backend_); }
  void TearDown() override { kit::uninstall(); }

  // Takes one ShownFrame through all steps and compares it after each with a full render of the
  // same machine. The frame has to live across the steps, because its rectangles describe the
  // difference from the previous update.
  void run(const std::vector<Step>& steps) {
    kit::ShownFrame frame;
    std::vector<uint32_t> before;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change(kit::machine());
      const FrameChanges& changes = frame.update(kit::machine(), step.dissolve, step.blink_on);
      std::vector<uint32_t> want;
      int w = 0, h = 0;
      kit::machine().render(want, w, h, step.dissolve, step.blink_on);
      ASSERT_EQ(frame.width(), w);
      ASSERT_EQ(frame.height(), h);
      // The length comes from the fresh render, so the sizes must have been found equal first;
      // otherwise this could read beyond the frame's pixels.
      std::vector<uint32_t> now(frame.pixels(), frame.pixels() + want.size());
      ASSERT_EQ(now, want);
      int area = 0;
      for (const FrameRect& r : changes.rects) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h);
        // Overlapping rectangles count twice, so the limit is on the total work they stand for,
        // not on the area of the screen they cover.
        area += r.w * r.h;
      }
      if (step.max_area >= 0) {
        EXPECT_LE(area, step.max_area);
      }
      std::vector<bool> listed(now.size(), false);
      // at() throws on an index outside the picture, so a wrong entry in the list fails the test
      // instead of writing out of bounds.
      for (uint32_t i : changes.scattered) listed.at(i) = true;
      if (step.scattered) {
        EXPECT_FALSE(changes.scattered.empty());
      }
      // Pixels can only be compared one to one while the size stays the same, so the first step
      // and a change of mode are left out. With changes.all set there is no claim about single
      // places to check.
      if (before.size() == now.size() && !changes.all) {
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y * w + x);
            if (before[i] == now[i]) continue;
            bool inside = false;
            for (const FrameRect& r : changes.rects) inside |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            ASSERT_TRUE(inside) << "pixel " << x << "," << y << " changed outside the rectangles";
            // An empty list means that the rectangles alone describe the change. A list that isn't
            // empty must name every changed pixel; naming an unchanged one is allowed.
            if (!changes.scattered.empty()) {
              ASSERT_TRUE(listed[i]) << "pixel " << x << "," << y << " changed but isn't listed";
            }
          }
      }
      before = std::move(now);
    }
  }

  kit::HeadlessBackend backend_{kit::HeadlessOptions{}};
};

TEST_F(ShownFrameTest, GraphicsChangesCostWhatChanged) {
  run({
      {"a picture with the pointer on it",
       [](kit::Machine& m) {
         fg_setmode(20);
         // The colours are 0 to 6, 40 to 46 and 80 to 86, changing band with each row: pixel 320
         // gets 320 % 7 + 40 = 45. Entries 14, 15 and 200 stay free for the later steps.
         for (int i = 0; i < kit::kPageBytes; ++i)
           m.pages[0][static_cast<size_t>(i)] = static_cast<uint8_t>(i % 7 + (i / 320) % 3 * 40);
         fg_mouseini();
         fg_mousevis(1);
         fg_mousemov(100, 50);
       }},
      {"nothing new", [](kit::Machine&) {}, 1.0, true, 0},
      {"one pixel", [](kit::Machine& m) { m.pages[0][static_cast<size_t>(77 * 320 + 33)] = 200; }, 1.0, true, 8},
      {"one palette entry of few pixels",
       [](kit::Machine& m) {
         // Two pixels show this entry after the step, the one set just before and the new one far
         // from it, so the limit is twice that of a single pixel.
         m.dac[200] = {63, 0, 0};
         m.pages[0][static_cast<size_t>(150 * 320 + 300)] = 200;
       },
       1.0, true, 16},
      {"the pointer moves", [](kit::Machine&) { fg_mousemov(105, 53); }, 1.0, true, 24 * 21},
      // The pointer's outline is colour 0 and its inside 15, which the
      // picture doesn't use: the pointer alone shows the change.
      {"a palette entry only the pointer shows",
       [](kit::Machine& m) {
         m.dac[15] = {10, 20, 30};
       },
       1.0, true, 24 * 16},
      {"the pointer moves off the right edge", [](kit::Machine&) { fg_mousemov(319, 199); }},
      {"the pointer hides", [](kit::Machine&) { fg_mousevis(0); }, 1.0, true, 24 * 16 + 8 * 16},
      {"the whole palette fades",
       [](kit::Machine& m) {
         for (auto& e : m.dac) e = {static_cast<uint8_t>(e[0] / 2), e[1], e[2]};
       }},
      {"panned", [](kit::Machine&) { fg_pan(0, 3); }},
      {"panned back", [](kit::Machine&) { fg_pan(0, 0); }},
      {"a dissolve begins",
       [](kit::Machine& m) {
         // Page 1 becomes a solid 14 and is the picture to come, while the one before it is
         // overwritten with a solid 3 at the end. The dissolve steps that follow thus run between
         // two plain colours, and their changes are scattered pixels that must be listed.
         fg_setpage(1);
         fg_setcolor(14);
         fg_rect(0, 319, 0, 199);
         fg_setpage(0);
         fg_sethpage(1);
         fg_fadein(0);
         m.dissolve_before = m.pages[0];
         m.dissolve_before->fill(3);
       },
       0.0},
      {"a dissolve's step", [](kit::Machine&) {}, 0.05, true, -1, true},
      {"the next step", [](kit::Machine&) {}, 0.1, true, -1, true},
      {"the dissolve's end", [](kit::Machine&) {}, 1.0},
      {"text mode", [](kit::Machine&) { fg_setmode(3); }},
  });
}

TEST_F(ShownFrameTest, TextChangesCostTheirCells) {
  // The pixels of one character cell, 9 wide and 16 high. Steps that leave one cell and enter
  // another may cost two of them.
  constexpr int kCell = 9 * 16;
  run({
      {"a text screen with the cursor",
       [](kit::Machine& m) {
         // The attributes stay below 128, which leaves the blink bit clear everywhere except in
         // cell 500, set afterwards. A change of blink phase therefore touches two cells, that one
         // and the cursor's.
         fg_setmode(3);
         for (int i = 0; i < kit::kTextCols * kit::kTextRows; ++i)
           m.text_pages[0][static_cast<size_t>(i)] =
               kit::TextCell{static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i % 128)};
         m.text_pages[0][500].attr = 0x9E;  // blinking
         m.cursor_visible = true;
         m.cursor_row = 3;
         m.cursor_col = 40;
       }},
      {"nothing new", [](kit::Machine&) {}, 1.0, true, 0},
      {"the blink's off phase", [](kit::Machine&) {}, 1.0, false, 2 * kCell},
      {"the blink's on phase", [](kit::Machine&) {}, 1.0, true, 2 * kCell},
      {"one character typed", [](kit::Machine& m) { m.text_pages[0][1999].ch = 'Z'; }, 1.0, true, kCell},
      {"the cursor moves on", [](kit::Machine& m) { m.cursor_col = 41; }, 1.0, true, 2 * kCell},
      {"the pointer appears",
       [](kit::Machine&) {
         fg_mouseini();
         fg_mousevis(1);
         fg_mousemov(200, 100);
       }},
      {"the pointer moves a cell", [](kit::Machine&) { fg_mousemov(204, 100); }, 1.0, true, 2 * kCell},
      {"another text page shown", [](kit::Machine&) { fg_setvpage(1); }},
      {"graphics mode", [](kit::Machine&) { fg_setmode(20); }},
  });
}

TEST(Widen, EveryWayGivesThePlainLoopsPixels) {
  std::mt19937 rng(7);
  std::vector<uint32_t> colours(256);
  for (auto& c : colours) c = rng();
  // Long enough for the largest count from the start, 64077. From offset 3 that count would run
  // past the end, so the loop skips that one pair.
  std::vector<uint8_t> src(64000 + 77);
  for (auto& p : src) p = static_cast<uint8_t>(rng());
  // Counts on and just beside 64 and 256 try the ends of loops that work in blocks, 0 must write
  // nothing, and 64000 is a full 320 by 200 page. Offset 3 starts the source at an uneven address.
  for (int n : {0, 1, 63, 64, 255, 256, 257, 1000, 64000, 64077}) {
    for (int offset : {0, 3}) {
      if (offset + n > static_cast<int>(src.size())) continue;
      // One element longer than asked for and filled alike, so the comparison of the whole vectors
      // also shows a fast loop that writes past n.
      std::vector<uint32_t> fast(static_cast<size_t>(n) + 1, 0xDEADBEEFu),
          plain(static_cast<size_t>(n) + 1, 0xDEADBEEFu);
      kit::widen(src.data() + offset, fast.data(), n, colours.data());
      kit::widen_plain(src.data() + offset, plain.data(), n, colours.data());
      ASSERT_EQ(fast, plain) << n << " pixels from " << offset;
    }
  }
}

TEST(ListFlags, EveryWayListsTheSetFlagsRising) {
  std::mt19937 rng(11);
  struct Pattern {
    const char* what;
    std::function<bool(int)> set;
  };
  // The run begins and ends inside a group of 16: 1000 is 62 * 16 + 8, and its last flag, 1099, is
  // 68 * 16 + 11.
  const std::vector<Pattern> patterns = {
      {"none", [](int) { return false; }},
      {"the first", [](int i) { return i == 0; }},
      {"the last", [](int i) { return i == kit::kPageBytes - 1; }},
      {"one in twenty at random", [&](int) { return rng() % 20 == 0; }},
      {"a run across 16-flag steps", [](int i) { return i >= 1000 && i < 1100; }},
      {"all", [](int) { return true; }},
  };
  for (const Pattern& p : patterns) {
    SCOPED_TRACE(p.what);
    std::vector<uint8_t> flags(kit::kPageBytes);
    std::vector<uint32_t> want;
    for (int i = 0; i < kit::kPageBytes; ++i) {
      // The pattern is asked once per flag and the stored answer is used below, because the random
      // one draws a new number at each call and a second call could disagree.
      flags[static_cast<size_t>(i)] = p.set(i);
      if (flags[static_cast<size_t>(i)]) want.push_back(static_cast<uint32_t>(i));
    }
    for (auto way : {kit::list_flags, kit::list_flags_plain}) {
      // The buffer has kListSlack entries more than the list needs; whatever is in them is cut off
      // before the comparison.
      std::vector<uint32_t> got(want.size() + kit::kListSlack, 0xDEADBEEFu);
      way(flags.data(), got.data());
      got.resize(want.size());
      ASSERT_EQ(got, want);
    }
  }
}

}  // namespace
