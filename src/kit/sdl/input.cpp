// The host's input as the PC's: SDL events become keystrokes, pointer
// moves and button states in the backend's queue, or the window's own
// commands (see keyboard.h and layout.h for the mappings themselves).
#include <SDL.h>

#include "kit/sdl/window_backend.h"

namespace kit::sdl {

void WindowBackend::push_key(const HostKey& key) {
  HostEvent e;
  e.type = HostEvent::Type::Key;
  e.key = key;
  events_.push_back(e);
}

void WindowBackend::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: {
      HostEvent quit;
      quit.type = HostEvent::Type::Quit;
      quit.x = 0;  // a closed window ends the program normally
      events_.push_back(quit);
      break;
    }
    case SDL_KEYDOWN:
      on_key_down(event.key);
      break;
    case SDL_KEYUP:
      key_mod_ = event.key.keysym.mod;
      typematic_.release(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      on_text(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      on_pointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool inside = on_pointer(event.button.x, event.button.y);
      int bit = event.button.button == SDL_BUTTON_LEFT ? 1 : event.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
      // A press over a bar is nothing (the host cursor shows there), and so
      // is its release; a button pressed on the picture is let go wherever.
      int held = event.type == SDL_MOUSEBUTTONUP ? (buttons_ & ~bit) : inside ? (buttons_ | bit) : buttons_;
      if (held != buttons_) {
        buttons_ = held;
        HostEvent e;
        e.type = HostEvent::Type::MouseButton;
        e.buttons = buttons_;
        events_.push_back(e);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          refresh_us_ = 1000000 / static_cast<uint64_t>(window_.refresh_hz());
          [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          window_.invalidate();
          dirty_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys and buttons let go elsewhere never report back here.
          typematic_.stop();
          if (buttons_) {
            buttons_ = 0;
            HostEvent e;
            e.type = HostEvent::Type::MouseButton;
            events_.push_back(e);
          }
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: {
      std::vector<HostKey> keys;
      gamepads_.translate(event, keys);
      for (const HostKey& k : keys) push_key(k);
      break;
    }
    default:
      break;
  }
}

void WindowBackend::on_key_down(const SDL_KeyboardEvent& key) {
  key_mod_ = key.keysym.mod;
  if (key.repeat) {
    // The host's own repeat: the typematic repeats instead, at the PC's rate.
    if (key.keysym.scancode == typematic_.scancode()) drop_text_ = true;
    return;
  }
  drop_text_ = false;
  text_scancode_ = -1;
  typematic_.stop();  // only the last key pressed repeats
  KeyPress press = map_key_press(key.keysym.sym, key.keysym.mod);
  if (press.command != WindowCommand::None) {
    run_command(press.command);
  } else if (press.has_key) {
    push_key(press.key);
    // Caps Lock turns over once a press, however long it is held.
    if (!press.key.caps_lock) typematic_.press(key.keysym.scancode, press.key, now_us());
  } else if (press.makes_text) {
    text_scancode_ = key.keysym.scancode;
  }
}

void WindowBackend::on_text(const char* text) {
  if (drop_text_) {
    drop_text_ = false;
    return;
  }
  if (text_is_shortcut(key_mod_)) return;
  std::vector<HostKey> keys = map_text(text, (key_mod_ & KMOD_SHIFT) != 0);
  for (const HostKey& k : keys) push_key(k);
  if (text_scancode_ >= 0 && keys.size() == 1) typematic_.press(text_scancode_, keys[0], now_us());
  text_scancode_ = -1;
}

bool WindowBackend::on_pointer(int wx, int wy) {
  ScreenPoint p = window_to_screen(wx, wy, window_.viewport());
  // Over a bar the desktop's cursor shows at once; over the picture the
  // kit's answer to the move decides (see poll_event).
  if (!p.inside) window_.hide_cursor(false);
  pointer_inside_ = p.inside;
  if (p.x == pointer_x_ && p.y == pointer_y_) return p.inside;
  pointer_x_ = p.x;
  pointer_y_ = p.y;
  HostEvent e;
  e.type = HostEvent::Type::MouseMove;
  e.x = p.x;
  e.y = p.y;
  events_.push_back(e);
  return p.inside;
}

void WindowBackend::show_cursor_for_move() {
  if (!move_answer_due_) return;
  move_answer_due_ = false;
  // Beyond the limits the game's pointer waits at their edge and the
  // desktop's cursor shows, so the player sees both; within them the
  // game's pointer is the cursor.
  if (pointer_inside_) window_.hide_cursor(!move_held_);
}

void WindowBackend::pointer_held(int /*x*/, int /*y*/) {
  // The host cursor is never warped: it goes on where the player moves it.
  move_held_ = true;
}

}  // namespace kit::sdl
