// The starry backdrop of the full-screen pictures, as the built library
// holds it: a star is a lone pixel, so beside a text it reads as a stop
// ("new.phrases"). Stars are found as the colours that only ever stand
// alone in a picture, each pixel at least twice as light as all round it
// (a dithered gradient's lone pixels are a tone apart from theirs); each
// must have nothing light within 2 pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/machine.h"
#include "support/headless_pc.h"

namespace {

class Backdrop : public BuiltPicturesPc {
 protected:
};

TEST_F(Backdrop, NoStarStandsBesideAText) {
  // The pictures with open sky (the help pages' panels leave none).
  const char* pictures[] = {"MAIN.PCX",     "CONFIG.PCX", "SPIN.PCX",   "HINT.PCX",
                            "SCORCARD.PCX", "EDIT.PCX",   "NOFILE.PCX", "ERASE.PCX"};
  for (const char* picture : pictures) {
    SCOPED_TRACE(picture);
    fg_move(0, 0);
    ASSERT_EQ(fgi_display(PString<13>(picture), 0, library_), 0);
    // Per colour: how many pixels, and how many of them stand out alone.
    std::map<int, std::pair<int, int>> counts;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const int c = at(x, y);
        bool alone = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int n = at(x + dx, y + dy);
            if ((dx || dy) && n >= 0) alone = alone && luminance(n) * 2 <= luminance(c);
          }
        ++counts[c].first;
        counts[c].second += alone;
      }
    int stars = 0;
    for (const auto& [colour, n] : counts) {
      if (n.first < 5 || n.second != n.first || luminance(colour) < 0.08) continue;
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
          if (at(x, y) != colour) continue;
          ++stars;
          double lightest = 0;
          for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
              if ((dx || dy) && at(x + dx, y + dy) >= 0) lightest = std::max(lightest, luminance(at(x + dx, y + dy)));
          EXPECT_LT(lightest, 0.1) << "a star at (" << x << ", " << y << ") beside something light";
        }
    }
    EXPECT_GE(stars, 5) << "hardly a star found";
  }
}

}  // namespace
