// How a backend with a real clock paces what it hands the game and what it
// shows, the same in the window and the browser:
//   ClickHold   a mouse button change waits for the game to read the mouse
//               (fg_mousepos, reported as InputUse::MouseRead) before the
//               next mouse event goes in, at most kHoldUs, so a click
//               shorter than a poll, or both of its events arriving
//               together, is never lost; keys go past a held mouse event.
//   BlinkPhase  blinking text and the cursor change phase every four BIOS
//               ticks (220 ms, near VGA's 229 ms), on a tick the backend
//               wakes for anyway; a frame is due when the phase turned
//               since the last frame showing blinking parts.
// The headless backend paces by the script instead (ScriptPacing).
#pragma once

#include <cstdint>
#include <limits>

#include "kit/clock.h"

namespace kit {

class ClickHold {
 public:
  static constexpr uint64_t kHoldUs = 250000;

  // A button change was handed to the game at `now_us`.
  void given(uint64_t now_us) {
    unseen_ = true;
    given_us_ = now_us;
  }
  // The game read the mouse: what waits may go in.
  void read() { unseen_ = false; }
  // Whether mouse events must wait at `now_us`; the hold ends by itself
  // after kHoldUs.
  bool holding(uint64_t now_us) {
    if (unseen_ && now_us >= given_us_ + kHoldUs) unseen_ = false;
    return unseen_;
  }
  // When the hold ends by itself: the latest a backend with waiting mouse
  // events should wake. The largest time when nothing is held.
  uint64_t ends_us() const { return unseen_ ? given_us_ + kHoldUs : std::numeric_limits<uint64_t>::max(); }

 private:
  bool unseen_ = false;  // a button change the game hasn't read
  uint64_t given_us_ = 0;
};

class BlinkPhase {
 public:
  static constexpr int kTicks = 4;

  // The phase at `now_us`: true for the first four ticks of every eight.
  static bool on(uint64_t now_us) { return (clock::bios_ticks_at(now_us) / kTicks) % 2 == 0; }
  // A frame drawn at `now_us` in the phase returned; `blinks` whether it
  // has blinking parts (known once it is drawn: see shown_blinking).
  bool draw(uint64_t now_us) {
    shown_ = on(now_us);
    return shown_;
  }
  void shown_blinking(bool blinks) { blinking_ = blinks; }
  // Whether the phase turned since a frame with blinking parts was drawn.
  bool due(uint64_t now_us) const { return blinking_ && on(now_us) != shown_; }

 private:
  bool blinking_ = false;  // the frame last shown has blinking parts
  bool shown_ = true;      // the phase it was drawn in
};

}  // namespace kit
