// The kit's input operations: the keyboard buffer and the kit's Caps Lock,
// the mouse (position, limits, buttons, pointer shape). Every poll goes
// through the Machine's pump, and every read is reported to the backend
// (InputUse), which may pace its input on it.
#include "kit/kit.h"

#include <algorithm>
#include <cctype>

#include "kit/machine.h"

using kit::Machine;
using kit::machine;

namespace kit {
namespace {

// The mouse driver's own arrow: screen mask then cursor mask.
constexpr std::array<uint16_t, 32> kArrow = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                             0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F,
                                             0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                             0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

}  // namespace

// Caps Lock is handled before the room check, so it toggles even when the buffer is full and never
// takes a slot in it. A key is fixed in its final case here: a later change of Caps Lock doesn't
// alter keys already waiting.
void Machine::push_key(const HostKey& key) {
  if (key.caps_lock) {
    caps_lock = !caps_lock;
    return;
  }
  if (key_count >= kKeyBufferSize) return;  // the BIOS beeps and drops it
  uint8_t ch = key.ch;
  if (ch < 128 && std::isalpha(ch)) {
    // The case of the incoming letter is ignored: with Caps Lock on, Shift+A is stored as "a"
    // (true != true is false), and without Shift as "A".
    bool upper = caps_lock != key.shift;
    ch = static_cast<uint8_t>(upper ? std::toupper(ch) : std::tolower(ch));
  }
  // The buffer is a ring: the free slot lies key_count places after the oldest key, wrapping at
  // the end.
  int tail = (key_head + key_count) % kKeyBufferSize;
  // A keystroke with a character loses its extended code, so ch == 0 alone marks an extended key;
  // read_key relies on that before it tries pad_key.
  key_buffer[static_cast<size_t>(tail)] = {ch, ch ? uint8_t(0) : key.ext};
  ++key_count;
}

// False means either an empty buffer or a key that the pointer's aid consumed. A pad button the
// aid doesn't want comes back from pad_key rewritten as its PC key and is then delivered like a
// typed one.
bool Machine::read_key(uint8_t& ch, uint8_t& ext) {
  if (!pop_key(ch, ext)) return false;
  // Reported before the aids look at the key, so a backend pacing its input counts a consumed key
  // as taken too.
  report(InputUse::KeyTaken);
  // A key of the keyboard pointer or a gamepad's acts when the screen would
  // read it, so it meets the screen that is up then, in turn with the keys
  // typed before.
  if ((keyboard_pointer && aid_key(ch, ext)) || (ch == 0 && pad_key(ext, ch, ext))) {
    // Cleared so that fg_intkey's caller sees (0, 0), the same as when no key waits.
    ch = ext = 0;
    return false;
  }
  if (observer) observer->key_taken(ch, ext);
  return true;
}

bool Machine::pop_key(uint8_t& ch, uint8_t& ext) {
  if (key_count == 0) return false;
  auto [c, e] = key_buffer[static_cast<size_t>(key_head)];
  ch = c;
  ext = e;
  key_head = (key_head + 1) % kKeyBufferSize;
  --key_count;
  return true;
}

void Machine::set_default_pointer() {
  mouse.masks = kArrow;
  mouse.hot_x = 0;
  mouse.hot_y = 0;
}

void Machine::mouse_reset() {
  mouse.visible = false;
  mouse.left = 0;
  mouse.right = kWidth - 1;
  mouse.top = 0;
  mouse.bottom = kHeight - 1;
  mouse.buttons = 0;
  set_default_pointer();
  // Comes after the limits are widened, because the move clamps to them; old, narrower limits
  // could keep the pointer off the centre.
  mouse_move_to(kWidth / 2, kHeight / 2);
}

// Needs left <= right and top <= bottom, as std::clamp is undefined otherwise; fg_mouselim keeps
// that order.
void Machine::mouse_move_to(int x, int y) {
  mouse.x = std::clamp(x, mouse.left, mouse.right);
  mouse.y = std::clamp(y, mouse.top, mouse.bottom);
  if (mouse.visible) visible_changed();
}

}  // namespace kit

// ---- keyboard ------------------------------------------------------------------

int16_t fg_intkey(uint8_t& key, uint8_t& aux) {
  Machine& m = machine();
  key = aux = 0;
  m.report(kit::InputUse::KeyboardPoll);
  bool arrived = m.pump();
  if (m.observer) m.observer->polled(m.mode, m.visual_page, m.mouse.x, m.mouse.y);
  if (m.read_key(key, aux)) return 0;
  // Idles only when the pump brought nothing, so a program polling in a loop gives up time but
  // handles waiting input without delay.
  if (!arrived) m.idle();
  return 0;
}

int16_t fg_getkey(uint8_t& key, uint8_t& aux) {
  Machine& m = machine();
  for (;;) {
    m.report(kit::InputUse::KeyboardPoll);
    m.pump();
    if (m.observer) m.observer->polled(m.mode, m.visual_page, m.mouse.x, m.mouse.y);
    if (m.read_key(key, aux)) return 0;
    m.idle();
  }
}

int16_t fg_waitkey() {
  Machine& m = machine();
  // Keys typed before the call can't end the wait; nor can one the pointer's aid consumes, since
  // fg_getkey goes on waiting after it.
  m.clear_keys();
  uint8_t key = 0, aux = 0;
  return fg_getkey(key, aux);
}

int16_t fg_setcaps(int16_t state) {
  machine().caps_lock = state != 0;
  return 0;
}

// ---- mouse ---------------------------------------------------------------------

int16_t fg_mouseini() {
  Machine& m = machine();
  if (!m.backend().has_mouse()) return -1;
  m.mouse.installed = true;
  m.mouse_reset();
  return 2;
}

int16_t fg_mousefin() {
  Machine& m = machine();
  m.mouse.visible = false;
  m.mouse.installed = false;
  m.visible_changed();
  return 0;
}

int16_t fg_mousevis(int16_t state) {
  Machine& m = machine();
  bool visible = m.mouse.installed && state != 0;
  if (visible != m.mouse.visible) {
    m.mouse.visible = visible;
    m.visible_changed();
  }
  return 0;
}

int16_t fg_mousemov(int16_t x, int16_t y) {
  machine().mouse_move_to(x, y);
  return 0;
}

int16_t fg_mouselim(int16_t left, int16_t right, int16_t top, int16_t bottom) {
  Machine& m = machine();
  // Sorted first, then clipped: limits 400 and 10 become left 10 and right 319.
  int l = std::min<int>(left, right), r = std::max<int>(left, right);
  int t = std::min<int>(top, bottom), b = std::max<int>(top, bottom);
  m.mouse.left = std::clamp(l, 0, kit::kWidth - 1);
  m.mouse.right = std::clamp(r, 0, kit::kWidth - 1);
  m.mouse.top = std::clamp(t, 0, kit::kHeight - 1);
  m.mouse.bottom = std::clamp(b, 0, kit::kHeight - 1);
  m.mouse_move_to(m.mouse.x, m.mouse.y);
  return 0;
}

int16_t fg_mousepos(int16_t& x, int16_t& y, int16_t& buttons) {
  Machine& m = machine();
  bool arrived = m.pump();
  if (m.observer) m.observer->polled(m.mode, m.visual_page, m.mouse.x, m.mouse.y);
  x = static_cast<int16_t>(m.mouse.x);
  y = static_cast<int16_t>(m.mouse.y);
  buttons = static_cast<int16_t>(m.mouse.installed ? m.mouse.buttons : 0);
  // Marks the aid's click as seen only after the buttons were copied out. aid_release lets go only
  // in the Read state, so even a brief press reaches the program at least once.
  if (m.aid_click == Machine::AidClick::Pressed) m.aid_click = Machine::AidClick::Read;
  m.report(kit::InputUse::MouseRead);
  if (!arrived) m.idle();
  return 0;
}

int16_t fg_mouseptr(const uint16_t* masks, int16_t hot_x, int16_t hot_y) {
  Machine& m = machine();
  // The shape is copied, so the caller's array, which must hold 32 words, may change afterwards.
  std::copy_n(masks, 32, m.mouse.masks.begin());
  m.mouse.hot_x = std::clamp<int>(hot_x, -16, 31);
  m.mouse.hot_y = std::clamp<int>(hot_y, -16, 31);
  if (m.mouse.visible) m.visible_changed();
  return 0;
}
