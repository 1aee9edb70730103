// Reference screens of the bonus squares in mid-spin: each step of the
// spin is shown only while the squares wait, and a script's steps run at
// the program's polls. Here the squares run in-process on the built
// libraries with a fixed time of day (so the spin lights the same squares
// every run), and the screen is rendered, as a shot renders it, during
// the waits of three steps: the first, one in the middle and the last.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "dos/clock.h"
#include "game/PlayDef.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "screens/reference.h"
#include "screens/watched_backend.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "support/run_program.h"
#include "support/script.h"

namespace screens {

struct Moment {
  const char* name;
  int step;  // 1 to 20
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }
const Moment kMoments[] = {{"squares_spin_first", 1}, {"squares_spin_middle", 10}, {"squares_spin_last", 20}};

std::vector<std::string> spin_shots() {
  std::vector<std::string> names;
  for (const Moment& m : kMoments) names.push_back(m.name);
  return names;
}

namespace {

namespace SQ = Layout::Squares;

// 15:30:00.10: the first step lights square 1, the tenth square 5 and the
// last square 13, all three apart.
int64_t Spin_Time() { return (15LL * 60 + 30) * 60 * 100 + 10; }

using script::at;

class Spin : public WatchedGame<Moment> {
 protected:
  void SetUp() override {
    enter({"PCXLIB2.FGI"});
    dos::set_time_source(Spin_Time);
    open_pictures();
  }
};

TEST_P(Spin, LooksAsItsReference) {
  const Moment& m = GetParam();
  // The spin counts its steps in DEF::I; the waits before and after it
  // see 0 and 21.
  DEF::I = 0;
  std::optional<std::vector<uint32_t>> shown;
  int width = 0, height = 0;
  backend_.on_wait = [&] {
    if (!shown && DEF::I == m.step) {
      shown.emplace();
      kit::machine().render(*shown, width, height, 1.0, true);
    }
  };
  script("click " + at(SQ::Spin_Button) + "\nclick " + at(SQ::Done_Button));
  PlayDef::Play_Squares();
  ASSERT_TRUE(shown) << m.name << ": the spin never reached step " << m.step;
  const std::string problem = compare_pixels(m.name, *shown, width, height);
  EXPECT_TRUE(problem.empty()) << problem << "\nWhen it is right, accept it with: make screens-update";
}

INSTANTIATE_TEST_SUITE_P(Squares, Spin, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens
