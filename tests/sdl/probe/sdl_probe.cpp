// A small program for the smoke test: the kit on the SDL backend in a real
// window, reporting on standard output what it sees, so a test driving it
// with real X events can check the pointer mapping, the buttons and the
// keystrokes end to end. Graphics mode with the pointer shown; it prints
//   ready                 once the window is up
//   click X Y BUTTONS     when a button goes down
//   up X Y                when the last button held is let go
//   key CH EXT            for each keystroke
//   at X Y                when the pointer moves
// and ends only as the window is closed (exit code 0). Given four numbers
// (left right top bottom) it confines the pointer to them, as a screen of
// the game does.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/kit.h"
#include "kit/machine.h"
#include "kit/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  std::string error;
  // The window's settings from the environment; nothing remembered.
  settings::Settings settings;
  const char* no_options[] = {"sdl_probe"};
  if (!settings.load(1, no_options, settings::host_environment(), {}, error)) {
    std::fprintf(stderr, "sdl_probe: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<kit::Backend> backend = kit::make_sdl_backend(settings, -1, {}, error);
  if (!backend) {
    std::fprintf(stderr, "sdl_probe: %s\n", error.c_str());
    return 2;
  }
  kit::install(*backend);
  fg_setmode(20);
  fg_setcaps(0);
  if (fg_mouseini() < 0) return 3;
  if (argc == 5) {
    fg_mouselim(static_cast<int16_t>(std::atoi(argv[1])), static_cast<int16_t>(std::atoi(argv[2])),
                static_cast<int16_t>(std::atoi(argv[3])), static_cast<int16_t>(std::atoi(argv[4])));
  }
  fg_mousevis(1);
  fg_setcolor(9);
  fg_rect(0, 319, 0, 199);
  // The first poll presents the first frame and shows the window.
  uint8_t key = 0, aux = 0;
  fg_intkey(key, aux);
  std::printf("ready\n");
  std::fflush(stdout);
  int held = 0, at_x = -1, at_y = -1;
  for (;;) {
    int16_t x = 0, y = 0, buttons = 0;
    fg_mousepos(x, y, buttons);
    if (x != at_x || y != at_y) {
      std::printf("at %d %d\n", x, y);
      std::fflush(stdout);
      at_x = x;
      at_y = y;
    }
    if (buttons && !held) {
      std::printf("click %d %d %d\n", x, y, buttons);
      std::fflush(stdout);
    } else if (!buttons && held) {
      std::printf("up %d %d\n", x, y);
      std::fflush(stdout);
    }
    held = buttons;
    fg_intkey(key, aux);
    if (key || aux) {
      std::printf("key %d %d\n", key, aux);
      std::fflush(stdout);
    }
  }
}
