// The eight help pages as the built picture library holds them: turning a
// page keeps the body text's face and place, so the text never jumps in
// size or position between page 1 and page 2 of a viewer, nor from one
// viewer to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/machine.h"
#include "support/headless_pc.h"

namespace {

class HelpPages : public BuiltPicturesPc {
 protected:
  bool bright(int x, int y) {
    const auto& e = pc().dac[pixel(0, x, y)];
    return e[0] + e[1] + e[2] >= 120;  // the body's light text, not its dark panel
  }
};

// The ink bands of the page's body: runs of rows holding light text.
struct Band {
  int top, bottom;
};

TEST_F(HelpPages, EveryPageSetsItsTextInOneFaceFromOnePlace) {
  const char* pages[] = {"MAINHLP.PCX", "MAINHLP2.PCX", "CONFHLP.PCX", "CONFHLP2.PCX",
                         "EDITHLP.PCX", "EDITHLP2.PCX", "PLAYHLP.PCX", "PLAYHLP2.PCX"};
  int first_top = -1, line_height = -1;
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    fg_move(0, 0);
    ASSERT_EQ(fgi_display(PString<13>(page), 0, library_), 0);
    // The body panel, inside its frame.
    std::vector<Band> bands;
    for (int y = 32; y <= 173; ++y) {
      bool ink = false;
      for (int x = 8; x <= 311 && !ink; ++x) ink = bright(x, y);
      if (!ink) continue;
      if (!bands.empty() && bands.back().bottom == y - 1) {
        bands.back().bottom = y;
      } else {
        bands.push_back({y, y});
      }
    }
    ASSERT_GE(bands.size(), 3u) << "no body text";
    // The usual height of a line's ink (two lines may touch now and then).
    std::vector<int> heights;
    for (const Band& b : bands) heights.push_back(b.bottom - b.top + 1);
    std::nth_element(heights.begin(), heights.begin() + static_cast<long>(heights.size() / 2), heights.end());
    const int page_height = heights[heights.size() / 2];
    if (first_top < 0) {
      first_top = bands.front().top;
      line_height = page_height;
    }
    // A row either way for a "$" or a "g" that the other page's first
    // line lacks.
    EXPECT_LE(std::abs(bands.front().top - first_top), 1) << "the text starts elsewhere";
    EXPECT_LE(std::abs(page_height - line_height), 1) << "the text is set in another size";
  }
}

}  // namespace
