// A fresh virtual PC for each test: the headless backend with virtual time,
// the Machine installed on it, the shared state zero-filled.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "app/State.h"
#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"

class HeadlessPc : public ::testing::Test {
 protected:
  void SetUp() override { start(kit::HeadlessOptions{}); }
  // The shared state goes back to its start too, so no test sees what
  // an earlier one left (a sound switch, an open file, a score card).
  void TearDown() override {
    kit::uninstall();
    Reset_Shared_State();
  }

  void start(kit::HeadlessOptions options) {
    kit::uninstall();
    backend_ = std::make_unique<kit::HeadlessBackend>(options);
    kit::install(*backend_);
    Reset_Shared_State();
  }
  kit::Machine& pc() { return kit::machine(); }
  kit::HeadlessBackend& backend() { return *backend_; }

  // Feeds script lines ("key a", "click 10 20") as the program's input.
  void script(const std::string& text) {
    std::deque<kit::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(kit::parse_script(text, steps, error)) << error;
    backend_->add_steps(std::move(steps));
  }
  // Runs `action` when the program next polls with nothing pending.
  void at_next_poll(std::function<void()> action) { backend_->add_call(std::move(action)); }
  uint8_t pixel(int page, int x, int y) {
    return pc().pages[static_cast<size_t>(page)][static_cast<size_t>(y * kit::kWidth + x)];
  }

 private:
  std::unique_ptr<kit::HeadlessBackend> backend_;
};

// The PC in 320x200 with the built picture library open, for tests of the
// pictures as the game shows them.
class BuiltPicturesPc : public HeadlessPc {
 protected:
  void SetUp() override {
    HeadlessPc::SetUp();
    fg_setmode(20);
    library_ = fgi_open(PString<255>(std::string(ZANTOR_BUILD_DIR) + "/data/PCXLIB2.FGI"));
    ASSERT_NE(library_, 0);
  }
  void TearDown() override {
    if (library_) fgi_close(library_);
    HeadlessPc::TearDown();
  }

  int16_t library_ = 0;
};
