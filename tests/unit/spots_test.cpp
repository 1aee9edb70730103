// The screens' descriptions for the aids against the hot spots the screens
// test (support/hot_spots.h): each described spot is one of them, each of
// them that a click answers is in a description, and every label is there.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shared/Spots.h"
#include "support/hot_spots.h"

namespace {

bool same(const KitHotSpot& a, const expected::Spot& b) {
  return a.min_x == b.min_x && a.max_x == b.max_x && a.min_y == b.min_y && a.max_y == b.max_y;
}

TEST(Spots, DescribeEveryClickableHotSpotAndNothingElse) {
  std::set<std::string> described;
  for (const Spots::Described& d : Spots::All()) {
    for (int i = 0; i < d.screen.count; ++i) {
      const KitHotSpot& h = d.screen.spots[i];
      EXPECT_TRUE(h.label && *h.label) << d.screen.name << " spot " << i;
      bool known = false;
      for (const expected::Spot& e : expected::hot_spots()) {
        if (!same(h, e)) continue;
        known = true;
        described.insert(std::string(e.screen) + "/" + std::string(e.name));
      }
      EXPECT_TRUE(known) << d.screen.name << ": " << h.label << " is no hot spot of the game";
    }
  }
  for (const expected::Spot& e : expected::hot_spots()) {
    // The configure menu's teasing zones answer the pointer, not a click.
    if (e.name == "fresh zone" || e.name == "name zone") continue;
    EXPECT_TRUE(described.count(std::string(e.screen) + "/" + std::string(e.name))) << e.screen << ": " << e.name;
  }
}

TEST(Spots, EachTrackNamesOneScreen) {
  for (const Spots::Described& a : Spots::All()) {
    EXPECT_EQ(Spots::For_Track(a.track), &a.screen) << a.screen.name;
  }
  EXPECT_EQ(Spots::For_Track(Layout::Rect{1, 2, 3, 4}), nullptr);
}

}  // namespace
