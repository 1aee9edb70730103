// The kit's keyboard, mouse, pointer and clock, driven by the headless
// backend's script and virtual time.
#include <gtest/gtest.h>

#include "shared/FGUnit.h"
#include "support/headless_pc.h"

namespace {

using Input = HeadlessPc;

// Takes one keystroke with the waiting call and returns it as (character, code). For keys without
// a character the first number is 0 and the second tells them apart, so F1 comes back as {0, 59}
// and Enter as {13, 0}.
std::pair<int, int> next_key() {
  uint8_t key = 0, aux = 0;
  fg_getkey(key, aux);
  return {key, aux};
}

// The kit's Caps Lock state at the start, the script to run, and the character the first keystroke
// must then give. A step may hold several script lines, so it can turn Caps Lock over before the
// letter.
struct CapsCase {
  int caps;
  const char* step;
  int expected;
};

void PrintTo(const CapsCase& c, std::ostream* os) { *os << "caps " << c.caps << " " << c.step; }

class CapsLock : public HeadlessPc, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(CapsLock, TheKitsOwnStateDecidesTheCaseOfLetters) {
  // Set before the script runs, because a CapsLock key in the step flips whatever state is there:
  // from 1, "key CapsLock" followed by "key a" gives a plain 'a'.
  fg_setcaps(static_cast<int16_t>(GetParam().caps));
  script(GetParam().step);
  EXPECT_EQ(next_key().first, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapsLock,
    ::testing::Values(CapsCase{0, "key a", 'a'}, CapsCase{0, "key A", 'A'}, CapsCase{1, "key a", 'A'},
                      CapsCase{1, "key A", 'a'}, CapsCase{1, "key !", '!'}, CapsCase{1, "key 7", '7'},
                      // The Caps Lock key turns it over and is no keystroke itself.
                      CapsCase{0, "key CapsLock\nkey a", 'A'}, CapsCase{0, "key CapsLock\nkey A", 'a'},
                      CapsCase{1, "key CapsLock\nkey a", 'a'}, CapsCase{0, "key CapsLock\nkey CapsLock\nkey a", 'a'},
                      CapsCase{0, "key CapsLock\nkey 7", '7'}));

TEST_F(Input, ExtendedKeysGiveZeroAndTheirCode) {
  script("key F1\nkey PgDn\nkey Up\nkey Enter\nkey Esc\nkey Backspace\nkey Space\nkey Return");
  std::vector<std::pair<int, int>> expected = {{0, 59}, {0, 81}, {0, 72}, {13, 0}, {27, 0}, {8, 0}, {32, 0}, {13, 0}};
  for (auto e : expected) EXPECT_EQ(next_key(), e);
}

TEST_F(Input, IntkeyDoesNotWaitAndGivesZerosWhenNothingIsTyped) {
  // Both start at 9 so that the zeros checked below must have been written by the call.
  uint8_t key = 9, aux = 9;
  uint64_t before = backend().now_us();
  fg_intkey(key, aux);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(aux, 0);
  // The poll may cost a little virtual time, but far less than one clock tick of about 54,925
  // microseconds.
  EXPECT_LE(backend().now_us() - before, 2000u);
}

TEST_F(Input, KeyBufferHoldsFifteenKeystrokes) {
  // Pushes 'a' to 't' with no reader in between. The first fifteen, 'a' to 'o', must come out in
  // order, so a full buffer drops the newest keys and keeps the oldest.
  for (int i = 0; i < 20; ++i) pc().push_key(kit::HostKey{static_cast<uint8_t>('a' + i), 0, false});
  int kept = 0;
  uint8_t key = 0, aux = 0;
  while (pc().pop_key(key, aux)) {
    EXPECT_EQ(key, 'a' + kept);
    ++kept;
  }
  EXPECT_EQ(kept, 15);
}

TEST_F(Input, WaitkeyEmptiesTheBufferFirst) {
  pc().push_key(kit::HostKey{'x', 0, false});
  script("key y\nkey z");
  fg_waitkey();  // discards x, then waits for y
  EXPECT_EQ(next_key().first, 'z');
}

TEST_F(Input, KeysTypedDuringAWaitStayInTheBuffer) {
  script("key q");
  uint8_t key = 0, aux = 0;
  fg_intkey(key, aux);  // takes q
  EXPECT_EQ(key, 'q');
  pc().push_key(kit::HostKey{'r', 0, false});
  // The wait must neither take nor discard the key already in the buffer.
  fg_waitfor(5);
  EXPECT_EQ(next_key().first, 'r');
}

TEST_F(Input, WaitforPassesTicksInVirtualTime) {
  uint64_t before = backend().now_us();
  int32_t clock = fg_getclock();
  // At about 18.2 clock ticks a second, 182 ticks are 10 seconds. The tolerance of 0.06 is just
  // over one tick, 0.055 seconds, since the wait may begin partway through one.
  fg_waitfor(182);
  EXPECT_EQ(fg_getclock() - clock, 182);
  double seconds = static_cast<double>(backend().now_us() - before) / 1e6;
  EXPECT_NEAR(seconds, 10.0, 0.06);
}

TEST_F(Input, MouseIniResetsThePointerHiddenCentredAndFree) {
  // Narrow limits are set first, so that reaching 319,199 below proves fg_mouseini lifted them.
  fg_mouselim(10, 20, 10, 20);
  EXPECT_EQ(fg_mouseini(), 2);
  int16_t x = 0, y = 0, b = 0;
  fg_mousepos(x, y, b);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 100);
  EXPECT_FALSE(pc().mouse.visible);
  fg_mousemov(319, 199);
  fg_mousepos(x, y, b);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 199);
}

TEST_F(Input, WithoutADriverMouseIniIsNegative) {
  kit::HeadlessOptions options;
  options.no_mouse = true;
  // The driver's absence is a start option, so the restart has to come before fg_mouseini.
  start(options);
  EXPECT_LT(fg_mouseini(), 0);
}

// The limits in the order fg_mouselim takes them, the position asked for, and the position the
// pointer must end at.
struct LimitCase {
  int left, right, top, bottom;
  int move_x, move_y;
  int x, y;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << "limits " << c.left << "-" << c.right << " x " << c.top << "-" << c.bottom << ", move to " << c.move_x << ","
      << c.move_y;
}

class MouseLimits : public HeadlessPc, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MouseLimits, PointerStaysInsideTheLimits) {
  const LimitCase& c = GetParam();
  fg_mouseini();
  fg_mouselim(static_cast<int16_t>(c.left), static_cast<int16_t>(c.right), static_cast<int16_t>(c.top),
              static_cast<int16_t>(c.bottom));
  // The first move comes from the script, as the player's hand would make it; the same target is
  // then given through fg_mousemov and must end at the same place.
  script("move " + std::to_string(c.move_x) + " " + std::to_string(c.move_y));
  int16_t x = 0, y = 0, b = 0;
  fg_mousepos(x, y, b);
  EXPECT_EQ(x, c.x);
  EXPECT_EQ(y, c.y);
  // The kit's own warp is held to the limits too.
  fg_mousemov(static_cast<int16_t>(c.move_x), static_cast<int16_t>(c.move_y));
  fg_mousepos(x, y, b);
  EXPECT_EQ(x, c.x);
  EXPECT_EQ(y, c.y);
}

// With limits 100-200 by 50-150, a move to 10,10 stops at 100,50 and one to 300,190 at 200,150.
// Equal top and bottom pin y at 172 while x stays free, and reversed pairs act as if given in
// order.
INSTANTIATE_TEST_SUITE_P(Cases, MouseLimits,
                         ::testing::Values(LimitCase{0, 319, 0, 199, 50, 60, 50, 60},
                                           LimitCase{100, 200, 50, 150, 10, 10, 100, 50},
                                           LimitCase{100, 200, 50, 150, 300, 190, 200, 150},
                                           LimitCase{0, 319, 172, 172, 40, 20, 40, 172},  // a line
                                           LimitCase{0, 319, 172, 172, 40, 199, 40, 172},
                                           LimitCase{200, 100, 150, 50, 10, 10, 100, 50},  // reversed
                                           LimitCase{-50, 500, -5, 900, 319, 199, 319, 199}));

TEST_F(Input, AClickIsSeenByOneMouseReadThenReleased) {
  fg_mouseini();
  script("click 30 40");
  int16_t x = 0, y = 0, b = 0;
  uint8_t key = 0, aux = 0;
  fg_intkey(key, aux);  // applies the click
  fg_intkey(key, aux);  // the press is not yet read: the script waits
  fg_mousepos(x, y, b);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  fg_intkey(key, aux);  // the release
  fg_mousepos(x, y, b);
  EXPECT_EQ(b, 0);
}

TEST_F(Input, ButtonsAreAStateWhileHeld) {
  fg_mouseini();
  // The right button reads as 2, where the left one reads as 1. Unlike a click, it stays down
  // however often it is read, until the script lets it go.
  script("down right\nwait 2\nup right");
  int16_t x = 0, y = 0, b = 0;
  fg_mousepos(x, y, b);
  EXPECT_EQ(b, 2);
  fg_mousepos(x, y, b);
  EXPECT_EQ(b, 2);
  // No fg_waitfor is called here: the reads alone must carry virtual time past the script's wait
  // so that the release arrives.
  for (int i = 0; i < 300; ++i) fg_mousepos(x, y, b);
  EXPECT_EQ(b, 0);
}

TEST_F(Input, PointerMasksAreCompositedOverTheShownPageNotIntoIt) {
  fg_setmode(20);
  fg_mouseini();
  fg_setcolor(2);
  fg_rect(0, 319, 0, 199);
  // The hot spot is at 6,6 within the shape, so with the pointer at 100,100 the shape's top left
  // corner lies at 94,94. The checks below add their shape coordinates to that corner.
  fg_mouseptr(FGUnit::Hollow.begin(), 6, 6);
  fg_mousemov(100, 100);
  fg_mousevis(1);
  std::vector<uint32_t> out;
  int w = 0, h = 0;
  pc().render(out, w, h);
  auto at = [&](int x, int y) { return out[static_cast<size_t>(y * 320 + x)]; };
  uint32_t black = 0xFF000000u;
  // Sampled in the corner, far from the pointer, as the colour of the bare page.
  uint32_t green_px = at(0, 0);
  // The cross's outline (clear screen-mask bits) is black; its inside keeps
  // the screen; the centre pixel, the hot spot, is flipped.
  EXPECT_EQ(at(100 - 6 + 3, 100 - 6 + 0), black);  // top of the upright
  EXPECT_EQ(at(100 - 6 + 0, 100 - 6 + 3), black);  // left end of the bar
  EXPECT_EQ(at(100 - 6 + 4, 100 - 6 + 4), green_px);
  EXPECT_NE(at(100, 100), green_px);
  EXPECT_EQ(at(100 - 6 + 13, 100 - 6 + 13), green_px);  // outside the shape
  EXPECT_EQ(pixel(0, 100, 100), 2);                     // page memory untouched
  fg_mousevis(0);
  pc().render(out, w, h);
  EXPECT_EQ(at(100 - 6 + 3, 100 - 6), green_px);
}

}  // namespace

namespace {

TEST_F(Input, WaitforCountsWholeTicksFromAnyStartingMoment) {
  // The starts include 54924 and 54925, which lie either side of the first tick's end, so the wait
  // is tried both just before and just after a tick changes.
  for (int start_us : {0, 1, 54924, 54925, 999999, 1234567}) {
    kit::HeadlessOptions options;
    // Each pass starts afresh, so that the sleep below is counted from the same beginning and not
    // from where the last pass ended.
    start(options);
    backend().sleep_us(static_cast<uint64_t>(start_us));
    int32_t before = fg_getclock();
    fg_waitfor(3);
    EXPECT_EQ(fg_getclock() - before, 3) << start_us;
  }
}

}  // namespace
