// The pacing the window and the browser share: a button change holds the
// mouse until the game reads it or a quarter second passes, and blinking
// parts change phase every four BIOS ticks.
#include <gtest/gtest.h>

#include "kit/clock.h"
#include "kit/pacing.h"

namespace {

using kit::BlinkPhase;
using kit::ClickHold;

TEST(ClickHold, HoldsTheMouseUntilTheGameReadsItOrAQuarterSecondPasses) {
  ClickHold hold;
  EXPECT_FALSE(hold.holding(0));
  EXPECT_EQ(hold.ends_us(), UINT64_MAX);

  hold.given(1000000);
  EXPECT_TRUE(hold.holding(1000000));
  EXPECT_TRUE(hold.holding(1249999));
  EXPECT_EQ(hold.ends_us(), 1250000u);
  EXPECT_FALSE(hold.holding(1250000)) << "a quarter second passed";
  EXPECT_FALSE(hold.holding(1000001)) << "a hold that ended does not come back";

  hold.given(2000000);
  hold.read();
  EXPECT_FALSE(hold.holding(2000001)) << "the game read the mouse";
  EXPECT_EQ(hold.ends_us(), UINT64_MAX);
}

TEST(BlinkPhase, TurnsEveryFourBiosTicksAndIsDueOnlyForBlinkingFrames) {
  // A BIOS tick is 65536 counts of the 1193180 Hz timer: about 54925 us.
  constexpr uint64_t kTickUs = 54925;
  EXPECT_TRUE(BlinkPhase::on(0));
  EXPECT_TRUE(BlinkPhase::on(3 * kTickUs + kTickUs / 2));
  EXPECT_FALSE(BlinkPhase::on(4 * kTickUs + kTickUs / 2));
  EXPECT_FALSE(BlinkPhase::on(7 * kTickUs + kTickUs / 2));
  EXPECT_TRUE(BlinkPhase::on(8 * kTickUs + kTickUs / 2));

  BlinkPhase blink;
  EXPECT_TRUE(blink.draw(kTickUs));
  blink.shown_blinking(false);
  EXPECT_FALSE(blink.due(5 * kTickUs)) << "nothing blinks on the frame shown";
  blink.shown_blinking(true);
  EXPECT_FALSE(blink.due(2 * kTickUs)) << "the phase has not turned";
  EXPECT_TRUE(blink.due(5 * kTickUs));
  EXPECT_FALSE(blink.draw(5 * kTickUs));
  EXPECT_FALSE(blink.due(6 * kTickUs));
  EXPECT_TRUE(blink.due(9 * kTickUs));
}

}  // namespace
