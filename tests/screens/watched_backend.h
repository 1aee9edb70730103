// The headless PC for the reference screens a script can't reach: it calls
// the test while the program sleeps in a wait, where a shot can be taken
// of what the screen shows at that moment.
#pragma once

#include <cstdint>
#include <functional>

#include "kit/headless/headless_backend.h"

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

}  // namespace screens
