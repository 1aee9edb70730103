// The headless PC for the reference screens a script can't reach: it calls
// the test while the program sleeps in a wait, where a shot can be taken
// of what the screen shows at that moment. WatchedGame is those tests'
// fixture: the game in-process, in a folder of its own, on that PC.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/State.h"
#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "shared/DEF.h"
#include "support/run_program.h"

namespace screens {

class WatchedBackend : public kit::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  std::function<void()> on_wait;
  void sleep_us(uint64_t us) override {
    if (on_wait) on_wait();
    HeadlessBackend::sleep_us(us);
  }
};

template <typename Param>
class WatchedGame : public ::testing::TestWithParam<Param> {
 protected:
  // The built `libraries` copied into the folder, the folder entered, a
  // fresh PC and shared state on the watched backend.
  void enter(std::initializer_list<const char*> libraries) {
    for (const char* lib : libraries)
      std::filesystem::copy_file(std::filesystem::path(ZANTOR_BUILD_DIR) / "data" / lib, dir_ / lib);
    ASSERT_TRUE(getcwd(old_cwd_, sizeof old_cwd_));
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    kit::install(backend_);
    Reset_Shared_State();
  }
  // The graphics screen with the mouse, and the picture library open as
  // the game keeps it.
  void open_pictures() {
    fg_setmode(20);
    fg_mouseini();
    DEF::Handle = fgi_open("PCXLIB2.FGI");
  }
  void TearDown() override {
    fgi_close(DEF::Handle);
    kit::uninstall();
    Reset_Shared_State();
    EXPECT_EQ(chdir(old_cwd_), 0);
  }
  void script(const std::string& text) {
    std::deque<kit::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(kit::parse_script(text, steps, error)) << error;
    backend_.add_steps(std::move(steps));
  }

  WatchedBackend backend_{kit::HeadlessOptions{}};
  TempDir dir_;
  char old_cwd_[4096] = {};
};

}  // namespace screens
