// Reference screens a script can't reach: the configure menu's two teasing
// remarks are up only while the menu waits, and a script's steps run at the
// program's polls. Here the menu runs in-process on the built libraries,
// and the screen is rendered, as a shot renders it, during the wait.
#include <gtest/gtest.h>

#include <optional>

#include "config/Config.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "screens/reference.h"
#include "screens/watched_backend.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/run_program.h"

namespace screens {

namespace C = Layout::Config_Menu;

struct Remark {
  const char* name;
  C::Tease tease;
};
void PrintTo(const Remark& r, std::ostream* os) { *os << r.name; }
const Remark kRemarks[] = {{"config_remark_fresh", C::Fresh_Tease}, {"config_remark_name", C::Name_Tease}};

std::vector<std::string> remark_shots() {
  std::vector<std::string> names;
  for (const Remark& r : kRemarks) names.push_back(r.name);
  return names;
}

namespace {

void Stand_In_Game(Integer, std::string_view, bool) {}

class Remarks : public WatchedGame<Remark> {
 protected:
  void SetUp() override {
    enter({"PCXLIB2.FGI", "FONTLIB2.FGI"});
    dir_.write("BASIC.WRD", expected::word_record_string("the lazy dog", "asleep"));
    open_pictures();
    DEF::Words = "BASIC.WRD";
    DEF::Name = "Ann       ";
    FGUnit::Music = true;
    Config::Start_Game = Stand_In_Game;
  }
};

TEST_P(Remarks, LookAsTheirReferences) {
  const Remark& r = GetParam();
  const C::Tease& t = r.tease;
  // The first moment the remark's box is filled on the shown page.
  std::optional<std::vector<uint32_t>> shown;
  int width = 0, height = 0;
  backend_.on_wait = [&] {
    const auto& page = kit::machine().pages[0];
    if (!shown && page[static_cast<size_t>((t.box.top + 1) * kit::kWidth + t.box.left + 1)] == 11) {
      shown.emplace();
      kit::machine().render(*shown, width, height, 1.0, true);
    }
  };
  const int x = (t.zone.min_x + t.zone.max_x) / 2, y = (t.zone.min_y + t.zone.max_y) / 2;
  script("move 150 190\nmove " + std::to_string(x) + " " + std::to_string(y) +
         "\nmove 150 190\nwait 20\nkey Esc\nkey Esc");
  Config::Config_Menu();
  ASSERT_TRUE(shown) << r.name << ": the remark never came up";
  const std::string problem = compare_pixels(r.name, *shown, width, height);
  EXPECT_TRUE(problem.empty()) << problem << "\nWhen it is right, accept it with: make screens-update";
}

INSTANTIATE_TEST_SUITE_P(Config, Remarks, ::testing::ValuesIn(kRemarks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens
