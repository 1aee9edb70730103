// The one Machine and the pump that feeds it from the backend: events into
// the keyboard buffer and the mouse, idling, and the end of the program.
// The state changes of each concern are with the kit's operations on it
// (video.cpp, text.cpp, input.cpp, clock.cpp, speaker.cpp, resources.cpp,
// fonts.cpp).
#include "kit/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "dos/clock.h"
#include "kit/kit.h"

namespace kit {
namespace {

Machine* g_machine = nullptr;

}  // namespace

Machine::Machine(Backend& backend) : backend_(backend) {
  int64_t tod = backend_.start_time_of_day();
  start_tod_ = tod >= 0 ? tod : dos::host_time_of_day();
  set_default_palette();
  set_default_pointer();
  backend_.attach(this);
}

Machine::~Machine() { backend_.attach(nullptr); }

Machine& machine() {
  if (!g_machine) {
    std::fputs("zantor: the kit was used before a backend was installed\n", stderr);
    std::abort();
  }
  return *g_machine;
}

void install(Backend& backend) {
  delete g_machine;
  g_machine = new Machine(backend);
}

void uninstall() {
  delete g_machine;
  g_machine = nullptr;
}

bool installed() { return g_machine != nullptr; }

// ---- pump --------------------------------------------------------------------

bool Machine::pump() {
  bool any = false;
  HostEvent e;
  report(InputUse::Poll);
  aid_release();
  for (;;) {
    if (!backend_.poll_event(e, key_count > 0)) break;
    any = true;
    take(e);
  }
  return any;
}

void Machine::take(const HostEvent& e) {
  switch (e.type) {
    case HostEvent::Type::Key:
      if (observer && observer->key_pressed(e.key.ch, e.key.ch ? 0 : e.key.ext)) break;
      push_key(e.key);
      break;
    case HostEvent::Type::MouseMove: {
      int old_x = mouse.x, old_y = mouse.y;
      mouse.x = std::clamp(e.x, mouse.left, mouse.right);
      mouse.y = std::clamp(e.y, mouse.top, mouse.bottom);
      if (mouse.x != old_x || mouse.y != old_y) {
        report(InputUse::MouseChanged);
        if (mouse.visible) visible_changed();
      }
      if (mouse.visible && (mouse.x != e.x || mouse.y != e.y)) backend_.pointer_held(mouse.x, mouse.y);
      break;
    }
    case HostEvent::Type::MouseButton:
      if (mouse.buttons != (e.buttons & 3)) report(InputUse::MouseChanged);
      mouse.buttons = e.buttons & 3;
      aid_click = AidClick::None;  // the real buttons have the last word
      break;
    case HostEvent::Type::Quit:
      // The screen's last word first, once (a second close doesn't rerun it).
      if (void (*action)() = std::exchange(close_action, nullptr)) action();
      quit(e.x == 0 ? close_exit_code : e.x);
    case HostEvent::Type::None:
      break;
  }
}

void Machine::idle() { backend_.idle(1000); }

void Machine::quit(int exit_code) {
  backend_.ending(exit_code);
  backend_.stop_tune(tune);
  backend_.shutdown();
  std::fflush(stdout);
  std::exit(exit_code);
}

Library* Machine::library(int handle) {
  if (handle < 1 || handle > kLibraryHandles) return nullptr;
  return libraries[static_cast<size_t>(handle - 1)].get();
}

}  // namespace kit

void kit_exit(int code) { kit::machine().quit(code); }

bool kit_watched() { return kit::machine().backend().watched(); }

void kit_observe(KitObserver* observer) {
  // A PC already gone has no observer to remove.
  if (kit::installed()) kit::machine().observer = observer;
}

uint16_t kit_text_cell(int16_t row, int16_t column) {
  const kit::Machine& m = kit::machine();
  if (row < 0 || row >= kit::kTextRows || column < 0 || column >= kit::kTextCols) return 0;
  const kit::TextCell& c =
      m.text_pages[static_cast<size_t>(m.visual_page)][static_cast<size_t>(row * kit::kTextCols + column)];
  return static_cast<uint16_t>(c.ch | (c.attr << 8));
}

void kit_speak(std::string_view text, bool interrupt) { kit::machine().backend().speak(std::string(text), interrupt); }

void kit_on_close(void (*action)(), int exit_code) {
  kit::Machine& m = kit::machine();
  m.close_action = action;
  m.close_exit_code = exit_code;
}
