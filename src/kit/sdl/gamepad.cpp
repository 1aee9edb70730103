// Gamepads (gamepad.h).
#include "kit/sdl/gamepad.h"

#include <SDL.h>

namespace kit::sdl {

// Turns SDL controller events into keystrokes appended to the caller's list. Gamepads::translate
// is the way in: an added device is opened and stored in pads_ under its instance id, and button
// and axis events count only for ids found there. Buttons map without state, while each pad keeps
// a StickAxis for both directions of its left stick, so two pads never disturb each other.
std::optional<HostKey> map_pad_button(uint8_t button) {
  HostKey k;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      k.ext = kPadUp;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      k.ext = kPadDown;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      k.ext = kPadLeft;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      k.ext = kPadRight;
      break;
    case SDL_CONTROLLER_BUTTON_A:
      k.ext = kPadA;
      break;
    case SDL_CONTROLLER_BUTTON_B:
      k.ext = kPadB;
      break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      k.ext = kPadPrevious;
      break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      k.ext = kPadNext;
      break;
    case SDL_CONTROLLER_BUTTON_START:
      k.ext = 59;  // F1
      break;
    case SDL_CONTROLLER_BUTTON_BACK:
      k.ch = 27;  // Esc
      break;
    default:
      return std::nullopt;
  }
  return k;
}

std::optional<HostKey> StickAxis::moved(int value, uint8_t low, uint8_t high) {
  int side = value <= -kPush ? -1 : value >= kPush ? 1 : 0;
  // Between the two thresholds side_ stays as it was, so a stick trembling near kPush makes no
  // extra keys. 20000 gives the high key; 10000 and then 17000 give nothing; 8191 re-arms it. A
  // jump from 20000 to -20000 gives the low key at once.
  if (side == 0) {
    if (value > -kRelease && value < kRelease) side_ = 0;
    return std::nullopt;
  }
  if (side == side_) return std::nullopt;
  side_ = side;
  HostKey k;
  k.ext = side < 0 ? low : high;
  return k;
}

Gamepads::~Gamepads() {
  // Each entry holds one open controller, so this must run before SDL shuts down.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

bool Gamepads::start() {
  if (!(SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER) &&
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    return false;
  SDL_GameControllerEventState(SDL_ENABLE);
  return true;
}

void Gamepads::translate(const SDL_Event& event, std::vector<HostKey>& keys) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is the device index here; the events after name the pad.
      SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which);
      if (!c) return;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (pads_.count(id)) {
        SDL_GameControllerClose(c);  // already open: SDL counted it twice
        return;
      }
      pads_[id].controller = c;
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(event.cdevice.which);
      if (it == pads_.end()) return;
      SDL_GameControllerClose(it->second.controller);
      // The stick state goes too, so a pad plugged in again starts centred.
      pads_.erase(it);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (!pads_.count(event.cbutton.which)) return;
      if (std::optional<HostKey> k = map_pad_button(event.cbutton.button)) keys.push_back(*k);
      return;
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(event.caxis.which);
      if (it == pads_.end()) return;
      std::optional<HostKey> k;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) k = it->second.x.moved(event.caxis.value, kPadLeft, kPadRight);
      // SDL's Y axis is negative upwards, hence kPadUp on the low side.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) k = it->second.y.moved(event.caxis.value, kPadUp, kPadDown);
      if (k) keys.push_back(*k);
      return;
    }
    default:
      return;
  }
}

}  // namespace kit::sdl
