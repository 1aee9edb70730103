// Gamepads through SDL's game controller API: any pad SDL knows, plugged in
// before the start or at any time after, its buttons as keystrokes of the
// PC or of the pad (backend.h, PadKey), which the kit makes hops and clicks
// of the pointer. With no pad nothing reaches the game.
//   d-pad, left stick   kPadUp, kPadDown, kPadLeft, kPadRight (the stick
//                       once each time it is pushed over, not while held)
//   A                   kPadA (the left button; Enter on a text screen)
//   B                   kPadB (the right button; Esc where the pointer is
//                       hidden or on a text screen)
//   shoulders           kPadPrevious, kPadNext (the hot spot before and
//                       after, as Shift+Tab and Tab)
//   Start               F1;  Back  Esc
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <optional>
#include <vector>

#include "kit/backend.h"

namespace kit::sdl {

// A controller button to its keystroke; none for a button without one.
std::optional<HostKey> map_pad_button(uint8_t button);

// One stick axis: a keystroke when it is pushed past the threshold, none
// until it has come back near the middle.
class StickAxis {
 public:
  static constexpr int kPush = 16384, kRelease = 8192;
  // `value` from -32768 to 32767; the key for the low and the high side.
  std::optional<HostKey> moved(int value, uint8_t low, uint8_t high);

 private:
  int side_ = 0;  // -1, 0, 1
};

class Gamepads {
 public:
  ~Gamepads();
  // Turns SDL's game controller events on; false when SDL cannot (the game
  // then plays on without pads).
  bool start();
  // The keystrokes a controller event makes (none for other events); opens
  // and closes pads as they come and go.
  void translate(const SDL_Event& event, std::vector<HostKey>& keys);
  int open_count() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    StickAxis x, y;
  };
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace kit::sdl
