// The keyboard pointer: an aid above the game for players without a mouse.
// Keys the described screen gives no meaning move the pointer between its
// hot spots and press its buttons; the program still reads a pointer and
// buttons and never sees those keys. Off unless the player turns it on,
// and then only while a graphics screen shows the pointer. The hops keep
// to the pointer's limits: a hot spot the limits don't reach is passed by.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "kit/kit.h"
#include "kit/machine.h"

namespace kit {
namespace {

// The PC's codes of the aid's keys.
constexpr uint8_t kTab = 9, kBackspace = 8, kEnter = 13, kSpace = 32;
constexpr uint8_t kShiftTab = 15, kUp = 72, kDown = 80, kLeft = 75, kRight = 77;

struct Target {
  int x, y;
};

// Where a hop to `spot` puts the pointer: the point of the spot inside the
// limits nearest its middle; none when the limits keep the pointer out.
std::optional<Target> target_of(const KitHotSpot& spot, const Mouse& mouse) {
  int lo_x = std::max(spot.min_x + 1, mouse.left), hi_x = std::min(spot.max_x - 1, mouse.right);
  int lo_y = std::max(spot.min_y + 1, mouse.top), hi_y = std::min(spot.max_y - 1, mouse.bottom);
  if (lo_x > hi_x || lo_y > hi_y) return std::nullopt;
  return Target{std::clamp((spot.min_x + spot.max_x) / 2, lo_x, hi_x),
                std::clamp((spot.min_y + spot.max_y) / 2, lo_y, hi_y)};
}

bool contains(const KitHotSpot& spot, int x, int y) {
  return spot.min_x < x && x < spot.max_x && spot.min_y < y && y < spot.max_y;
}

}  // namespace

bool Machine::aid_key(uint8_t ch, uint8_t ext) {
  if (mode != 20 || !mouse.visible || !mouse.installed) return false;
  if (ext == 0 && (ch == kSpace || ch == kEnter || ch == kBackspace)) {
    if (aid_click == AidClick::None) {
      aid_button = ch == kBackspace ? 2 : 1;
      aid_click = AidClick::Pressed;
      mouse.buttons |= aid_button;
      report(InputUse::MouseChanged);
    }
    return true;
  }
  bool tab = ext == 0 && ch == kTab;
  bool back_tab = ch == 0 && ext == kShiftTab;
  int dx = 0, dy = 0;
  if (ch == 0 && ext == kLeft) dx = -1;
  if (ch == 0 && ext == kRight) dx = 1;
  if (ch == 0 && ext == kUp) dy = -1;
  if (ch == 0 && ext == kDown) dy = 1;
  if (!described || (!tab && !back_tab && dx == 0 && dy == 0)) return false;

  const int count = described->count;
  int current = -1;
  for (int i = 0; i < count && current < 0; ++i)
    if (contains(described->spots[i], mouse.x, mouse.y) && target_of(described->spots[i], mouse)) current = i;
  std::optional<Target> to;
  if (tab || back_tab) {
    int step = tab ? 1 : -1;
    int i = current >= 0 ? current : (tab ? -1 : count);
    // The pointer's own spot comes last, when no other can be reached.
    for (int n = 0; n < count && !to; ++n) {
      i = ((i + step) % count + count) % count;
      to = target_of(described->spots[i], mouse);
    }
  } else {
    // The nearest hot spot that way, a step aside counting twice a step on.
    Target from{mouse.x, mouse.y};
    if (current >= 0) from = *target_of(described->spots[current], mouse);
    int best = 0;
    for (int i = 0; i < count; ++i) {
      std::optional<Target> t = i == current ? std::nullopt : target_of(described->spots[i], mouse);
      if (!t) continue;
      int on = (t->x - from.x) * dx + (t->y - from.y) * dy;
      int aside = std::abs((t->x - from.x) * dy) + std::abs((t->y - from.y) * dx);
      if (on <= 0) continue;
      if (!to || on + 2 * aside < best) {
        best = on + 2 * aside;
        to = t;
      }
    }
  }
  if (!to) return false;
  if (to->x != mouse.x || to->y != mouse.y) {
    mouse_move_to(to->x, to->y);
    report(InputUse::MouseChanged);
  }
  return true;
}

bool Machine::pad_key(uint8_t code, uint8_t& ch, uint8_t& ext) {
  // The PC key each pad button stands for; the pointer's aid takes it
  // first, whatever the keyboard pointer's setting: a gamepad is its own
  // choice.
  struct Stands {
    uint8_t code, ch, ext, aid_ch, aid_ext;
  };
  static constexpr Stands kPad[] = {{kPadUp, 0, kUp, 0, kUp},
                                    {kPadDown, 0, kDown, 0, kDown},
                                    {kPadLeft, 0, kLeft, 0, kLeft},
                                    {kPadRight, 0, kRight, 0, kRight},
                                    {kPadA, kEnter, 0, kSpace, 0},
                                    {kPadB, 27, 0, kBackspace, 0},
                                    {kPadPrevious, 0, kShiftTab, 0, kShiftTab},
                                    {kPadNext, kTab, 0, kTab, 0}};
  for (const Stands& s : kPad) {
    if (s.code != code) continue;
    if (aid_key(s.aid_ch, s.aid_ext)) return true;
    ch = s.ch;
    ext = s.ext;
    return false;
  }
  return false;
}

void Machine::aid_release() {
  if (aid_click != AidClick::Read) return;
  aid_click = AidClick::None;
  mouse.buttons &= ~aid_button;
  report(InputUse::MouseChanged);
}

}  // namespace kit

void kit_describe_screen(const KitScreen* screen) { kit::machine().described = screen; }

const KitScreen* kit_described_screen() { return kit::machine().described; }

void kit_keyboard_pointer(bool on) { kit::machine().keyboard_pointer = on; }
