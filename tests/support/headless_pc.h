// A fresh virtual PC for each test: the headless backend with virtual time,
// the Machine installed on it, the shared state zero-filled.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

  // Relative luminance (0 to 1) of a palette entry, as the eye weighs it,
  // and the contrast of two entries (1 to 21).
  double luminance(int colour) {
    auto channel = [](int v6) {
      double c = kit::widen6(static_cast<uint8_t>(v6)) / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto& e = pc().dac[static_cast<size_t>(colour)];
    return 0.2126 * channel(e[0]) + 0.7152 * channel(e[1]) + 0.0722 * channel(e[2]);
  }
  double contrast(int a, int b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
  // A pixel of page 0, -1 off the screen.
  int at(int x, int y) { return x < 0 || y < 0 || x >= 320 || y >= 200 ? -1 : pixel(0, x, y); }

  int16_t library_ = 0;
};
