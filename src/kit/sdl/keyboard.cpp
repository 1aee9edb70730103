// The key table, the text mapping and the typematic repeat (see keyboard.h).
#include "kit/sdl/keyboard.h"

#include <array>

#include "kit/backend.h"

namespace kit::sdl {
namespace {

// Extended codes of the keys without a character.
struct Extended {
  SDL_Keycode sym;
  uint8_t ext;
};

constexpr Extended kCursorKeys[] = {{SDLK_UP, 72},     {SDLK_DOWN, 80},     {SDLK_LEFT, 75}, {SDLK_RIGHT, 77},
                                    {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_HOME, 71}, {SDLK_END, 79},
                                    {SDLK_INSERT, 82}, {SDLK_DELETE, 83}};

// The keypad without Num Lock: its printed second meaning.
constexpr Extended kKeypadKeys[] = {{SDLK_KP_8, 72}, {SDLK_KP_2, 80},     {SDLK_KP_4, 75}, {SDLK_KP_6, 77},
                                    {SDLK_KP_9, 73}, {SDLK_KP_3, 81},     {SDLK_KP_7, 71}, {SDLK_KP_1, 79},
                                    {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83}};

bool is_keypad_digit(SDL_Keycode sym) {
  for (const auto& k : kKeypadKeys)
    if (k.sym == sym) return true;
  return sym == SDLK_KP_5;
}

KeyPress keystroke(uint8_t ch, uint8_t ext) {
  KeyPress p;
  p.has_key = true;
  p.key.ch = ch;
  p.key.ext = ext;
  return p;
}

KeyPress command(WindowCommand c) {
  KeyPress p;
  p.command = c;
  return p;
}

// The inverse of the code page: Unicode character to byte, for 128-254.
const std::array<std::pair<char32_t, uint8_t>, 127>& upper_half() {
  static const auto table = [] {
    std::array<std::pair<char32_t, uint8_t>, 127> t{};
    for (int b = 128; b < 255; ++b) t[static_cast<size_t>(b - 128)] = {kCp437[b], static_cast<uint8_t>(b)};
    return t;
  }();
  return table;
}

}  // namespace

KeyPress map_key_press(SDL_Keycode sym, uint16_t mod) {
  bool alt = (mod & KMOD_ALT) != 0;
  bool ctrl = (mod & KMOD_CTRL) != 0;
  bool shift = (mod & KMOD_SHIFT) != 0;
  bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if ((alt && enter) || sym == SDLK_F11) return command(WindowCommand::ToggleFullscreen);
  if (sym == SDLK_F12) return command(ctrl ? WindowCommand::SaveRecording : WindowCommand::Screenshot);
  if (ctrl && sym == SDLK_m) return command(WindowCommand::ToggleMute);

  if (sym == SDLK_CAPSLOCK) {
    KeyPress p;
    p.has_key = true;
    p.key.caps_lock = true;
    return p;
  }
  if (enter) return keystroke(13, 0);
  if (sym == SDLK_ESCAPE) return keystroke(27, 0);
  if (sym == SDLK_BACKSPACE) return keystroke(8, 0);
  if (sym == SDLK_TAB) return shift ? keystroke(0, 15) : keystroke(9, 0);
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    // The BIOS gave F1-F10 59-68, with Shift 84-93, Ctrl 94-103, Alt 104-113.
    int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
    return keystroke(0, static_cast<uint8_t>(base + (sym - SDLK_F1)));
  }
  for (const auto& k : kCursorKeys)
    if (k.sym == sym) return keystroke(0, k.ext);
  if (is_keypad_digit(sym)) {
    if (mod & KMOD_NUM) {
      KeyPress p;
      p.makes_text = true;
      return p;
    }
    for (const auto& k : kKeypadKeys)
      if (k.sym == sym) return keystroke(0, k.ext);
    return {};  // the keypad's 5 means nothing without Num Lock
  }
  // Ctrl with a letter gave the control codes 1-26.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) return keystroke(static_cast<uint8_t>(sym - SDLK_a + 1), 0);
  // A key that types: its character arrives as text (keycodes below 128
  // are the printable ASCII keys; above are layout-specific characters).
  if ((sym >= 32 && sym < 127) || (sym >= 128 && !(sym & SDLK_SCANCODE_MASK))) {
    KeyPress p;
    p.makes_text = true;
    return p;
  }
  if (sym >= SDLK_KP_DIVIDE && sym <= SDLK_KP_PLUS) {
    KeyPress p;
    p.makes_text = true;
    return p;
  }
  return {};
}

bool text_is_shortcut(uint16_t mod) {
  if (mod & KMOD_LALT) return true;
  // Ctrl with the right Alt is AltGr on some hosts: that one types.
  return (mod & KMOD_CTRL) && !(mod & KMOD_RALT);
}

uint8_t cp437_from_unicode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<uint8_t>(c);
  if (c < 0x80) return 0;
  for (const auto& [code, byte] : upper_half())
    if (code == c) return byte;
  return 0;
}

std::vector<HostKey> map_text(std::string_view utf8, bool shift_held) {
  std::vector<HostKey> keys;
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<uint8_t>(utf8[i]);
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
      ++i;  // a stray byte: skip it
      continue;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cont = static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    i += static_cast<size_t>(ok ? extra + 1 : 1);
    if (!ok) continue;
    uint8_t byte = cp437_from_unicode(c);
    if (!byte) continue;
    HostKey key;
    key.ch = byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte - 'A' + 'a') : byte;
    key.shift = shift_held;
    keys.push_back(key);
  }
  return keys;
}

void Typematic::press(int scancode, const HostKey& key, uint64_t now_us) {
  scancode_ = scancode;
  key_ = key;
  next_us_ = now_us + kDelayUs;
}

void Typematic::release(int scancode) {
  if (scancode == scancode_) scancode_ = -1;
}

bool Typematic::take(uint64_t now_us, HostKey& key) {
  if (scancode_ < 0 || now_us < next_us_) return false;
  key = key_;
  next_us_ += kPeriodUs;
  if (next_us_ <= now_us) next_us_ = now_us + kPeriodUs;
  return true;
}

}  // namespace kit::sdl
