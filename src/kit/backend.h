// The one interface between the virtual PC and the host: time, waiting,
// input events, presenting a frame, and the speaker. The Machine calls it;
// only the backends (headless/, sdl/) implement it, and no host header is
// visible through it.
#pragma once

#include <cstdint>
#include <string>

namespace resources {
class TunePlayer;
}

namespace kit {

using resources::TunePlayer;

// A key as the PC's BIOS reports it, before the kit's Caps Lock is applied:
// `ch` is the character the layout typed (letters in lower case unless Shift
// is held), `ext` the extended code of function and cursor keys.
struct HostKey {
  uint8_t ch = 0;
  uint8_t ext = 0;
  bool shift = false;  // Shift held: inverts the kit's Caps Lock for letters
};

struct HostEvent {
  // Quit: the window was closed (or the script ended); `x` is the exit code.
  enum class Type { None, Key, MouseMove, MouseButton, Quit };
  Type type = Type::None;
  HostKey key;
  // MouseMove: the pointer position in 320x200 screen space (before limits).
  int x = 0;
  int y = 0;
  // MouseButton: the buttons held now, bit 0 left, bit 1 right.
  int buttons = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Monotonic time in microseconds since the backend started.
  virtual uint64_t now_us() = 0;
  // The next input event, if one is waiting. `input_pending` tells that the
  // program has not yet taken all earlier input (keys in the buffer, a mouse
  // change not yet read), or that it is waiting rather than polling; the
  // headless backend's script moves on only when it is false.
  virtual bool poll_event(HostEvent& event, bool input_pending) = 0;
  // Called when a poll found nothing new: let the host rest until the next
  // event. `max_us` is the longest a poll-driven program should wait; a
  // backend may wait longer when nothing can change before its next wake-up
  // (the SDL window wakes for events, the next clock tick, a frame due). The
  // headless backend advances its virtual clock by `max_us` instead.
  virtual void idle(uint32_t max_us) = 0;
  // Lets `us` microseconds pass (fg_waitfor): real sleeping, or virtual time.
  virtual void sleep_us(uint64_t us) = 0;
  // Something visible changed: the backend presents a frame when it likes
  // (at the latest on its next idle), reading the Machine's screen.
  virtual void frame_changed() = 0;
  // A tune was started on the player: the backend advances it at music ticks
  // (72.83 a second) until its playing flag drops, and sounds its speaker.
  virtual void tune_started(TunePlayer& player) = 0;
  // Stops the player at once, safely against the side that advances it.
  virtual void stop_tune(TunePlayer& player) = 0;
  // The program is ending (normally or by a closed window): stop the speaker.
  virtual void shutdown() = 0;
  // The kit moved the pointer itself (fg_mousemov, limits, reset): a backend
  // that follows a host pointer warps it there. In 320x200 screen space.
  virtual void pointer_moved(int /*x*/, int /*y*/) {}
  // Where the PC lacks things: the headless backend can take them away.
  virtual bool has_mouse() const { return true; }
  virtual bool has_vga() const { return true; }
  // The time of day at start, in hundredths of a second since midnight;
  // negative: the host's local time.
  virtual int64_t start_time_of_day() const { return -1; }
};

}  // namespace kit
