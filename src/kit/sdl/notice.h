// A short notice the window shows over the picture ("Screenshot saved:
// zantor-0003.png", "Sound muted"): drawn by the window on its own copy of
// the frame, never into the PC's pages, a screenshot or anything the game
// sees, so that it shows in fullscreen too. It stays a while, then fades
// in a few steps (a frame is due only at a step). No SDL: plain pixels.
#pragma once

#include <cstdint>
#include <string>

#include "kit/frame.h"

namespace kit::sdl {

class Notice {
 public:
  static constexpr uint64_t kHoldUs = 2000000;  // fully shown
  static constexpr uint64_t kFadeUs = 600000;   // then fading out
  static constexpr int kFadeSteps = 6;

  // Shows `text` from `now` (in place of any notice before it).
  void show(std::string text, uint64_t now);
  const std::string& text() const { return text_; }
  // How much of it shows at `now`: kFadeSteps fully, 0 when gone.
  int level(uint64_t now) const;
  // When it next looks different (a fade step, its end); UINT64_MAX when
  // it is gone.
  uint64_t next_change_us(uint64_t now) const;
  // Draws it at `level` into the w x h frame (0xAARRGGBB), in the upper left
  // corner; returns the rectangle it covers (empty for level 0).
  FrameRect draw(uint32_t* frame, int w, int h, int level) const;

 private:
  std::string text_;
  uint64_t shown_us_ = 0;
  bool active_ = false;
};

}  // namespace kit::sdl
