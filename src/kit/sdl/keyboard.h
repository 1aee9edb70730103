// The host keyboard as the PC's BIOS reported it: SDL key presses and typed
// text become (character, extended code) keystrokes, the window's own keys
// become commands that never reach the game, and a held key repeats at the
// PC's typematic rate rather than the host's.
//
// Printable characters come from SDL's text input, so they are whatever the
// host layout types ("?", "&", "/" and "'" on every layout); letters are
// handed on in lower case with the Shift state, and the kit's own Caps Lock
// decides their case. Keys without a character (Enter, Esc, F1-F10, the
// cursor keys) come from the key press itself.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/backend.h"

namespace kit::sdl {

enum class WindowCommand { None, ToggleFullscreen, Screenshot, SaveRecording, ToggleMute };

// What one key press means.
struct KeyPress {
  WindowCommand command = WindowCommand::None;
  bool has_key = false;  // `key` is a keystroke for the game
  HostKey key;
  bool makes_text = false;  // its character follows as text input
};

// A key press (SDL keycode and modifier state) to a keystroke, a window
// command, or a character still to come as text.
KeyPress map_key_press(SDL_Keycode sym, uint16_t mod);

// Whether text typed with these modifiers held is a shortcut rather than
// typing (Ctrl, or the left Alt): the PC gave no character for it either.
bool text_is_shortcut(uint16_t mod);

// Typed text (UTF-8) to keystrokes, code page 437; characters the PC had no
// code for are dropped. Letters go in lower case with `shift` set from the
// Shift key, so the kit's Caps Lock, not the host's, gives their case.
std::vector<HostKey> map_text(std::string_view utf8, bool shift_held);

// The code page 437 byte for a Unicode character, 0 when there is none
// (control characters included).
uint8_t cp437_from_unicode(char32_t c);

// The PC's typematic repeat: a held key repeats after half a second, then
// 10.9 times a second, and only the last key pressed repeats.
class Typematic {
 public:
  static constexpr uint64_t kDelayUs = 500000;
  static constexpr uint64_t kPeriodUs = 91743;  // 10.9 a second

  void press(int scancode, const HostKey& key, uint64_t now_us);
  void release(int scancode);
  void stop() { scancode_ = -1; }
  bool active() const { return scancode_ >= 0; }
  int scancode() const { return scancode_; }
  // When the next repeat is due (meaningful while active).
  uint64_t next_us() const { return next_us_; }
  // One repeat if it is due by `now_us`. A program that fell behind gets one
  // repeat and the rest are dropped, never a burst.
  bool take(uint64_t now_us, HostKey& key);

 private:
  int scancode_ = -1;
  HostKey key_;
  uint64_t next_us_ = 0;
};

}  // namespace kit::sdl
