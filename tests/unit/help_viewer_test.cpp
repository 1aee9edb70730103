// The help viewers: two pages turned by the buttons and the Down and Up
// arrows, left by Esc or past the second page, reacting to the button state.
#include <gtest/gtest.h>

#include "resources/writers.h"
#include "shared/DEF.h"
#include "shared/Help.h"
#include "support/code_font.h"
#include "support/game_pc.h"

namespace {

// A full-screen picture of one colour.
std::vector<uint8_t> plain_picture(uint8_t colour) {
  std::vector<uint8_t> pixels(kit::kPageBytes, colour);
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i / 3);
  return expected::pcx(pixels, kit::kWidth, kit::kHeight, 0, 0, palette);
}

class HelpViewer : public GamePc {
 protected:
  void SetUp() override {
    GamePc::SetUp();
    std::vector<resources::LibraryEntry> entries = {{"MAINHLP.PCX", resources::kEntryPcx, 0, plain_picture(1)},
                                                    {"MAINHLP2.PCX", resources::kEntryPcx, 0, plain_picture(2)}};
    std::vector<uint8_t> library = library_bytes(entries);
    dir_.write("PCXLIB2.FGI", std::string(library.begin(), library.end()));
    DEF::Handle = fgi_open("PCXLIB2.FGI");
    ASSERT_NE(DEF::Handle, 0);
  }
  void TearDown() override {
    fgi_close(DEF::Handle);
    GamePc::TearDown();
  }
  // Plays the steps, noting the page shown (1 or 2) after each.
  std::vector<int> pages_after(const std::vector<std::string>& steps) {
    std::vector<int> shown;
    for (const auto& step : steps) {
      script(step);
      at_next_poll([&] {
        shown.push_back(pixel(0, 160, 100));
        EXPECT_FALSE(pc().mouse.visible);
      });
    }
    return shown;
  }
};

struct ViewerCase {
  const char* name;
  std::vector<std::string> steps;  // the last one leaves the viewer
  std::vector<int> pages;          // the page shown after each step but the last
};

void PrintTo(const ViewerCase& c, std::ostream* os) { *os << c.name; }

class HelpViewerInput : public HelpViewer, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(HelpViewerInput, TurnsAndLeavesAsTheTableSays) {
  const ViewerCase& c = GetParam();
  std::vector<std::string> before(c.steps.begin(), c.steps.end() - 1);
  std::vector<int> seen = pages_after(before);
  script(c.steps.back());
  Help::MainHelp();
  EXPECT_EQ(seen, c.pages);
  EXPECT_EQ(DEF::Key, 0);
  EXPECT_FALSE(pc().mouse.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HelpViewerInput,
    ::testing::Values(ViewerCase{"EscOnTheFirstPage", {"key Esc"}, {}},
                      ViewerCase{"DownThenEsc", {"key Down", "key Esc"}, {2}},
                      ViewerCase{"DownTwiceLeaves", {"key Down", "key Down"}, {2}},
                      ViewerCase{"UpGoesBack", {"key Down", "key Up", "key Esc"}, {2, 1}},
                      ViewerCase{"UpOnTheFirstPageDoesNothing", {"key Up", "key Esc"}, {1}},
                      ViewerCase{"RightButtonOnTheFirstPageDoesNothing", {"click 10 10 right", "key Esc"}, {1}},
                      ViewerCase{"LeftClickTurnsThenLeaves", {"click 10 10", "click 10 10"}, {2}},
                      ViewerCase{"RightButtonGoesBack", {"key Down", "click 10 10 right", "key Esc"}, {2, 1}},
                      ViewerCase{"F1DoesNothing", {"key F1", "key Down", "key F1", "key Esc"}, {1, 2, 2}}),
    [](const auto& info) { return info.param.name; });

TEST_F(HelpViewer, AButtonStillHeldEndsTheViewerOnTheNextPass) {
  // The left button pressed and held: the second page is drawn, and the
  // next pass, seeing the button still down, leaves.
  script("down left");
  Help::MainHelp();
  EXPECT_EQ(pixel(0, 160, 100), 2);
  EXPECT_EQ(DEF::Button, 1);
}

}  // namespace
