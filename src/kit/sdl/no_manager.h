// Fullscreen where no window manager runs (a bare X server, a kiosk): SDL
// asks the manager for fullscreen and, without one, takes the request as
// granted, so it draws for the whole display into the window that stayed
// as it was (the picture low and cut off until the next resize). Here the
// window is put over the display, or back, by the X server itself.
#pragma once

#include <SDL_video.h>

namespace kit::sdl {

// Whether the window is on X11 with no EWMH window manager running.
bool lacks_window_manager(SDL_Window* window);

// Moves and sizes the X window itself (only where lacks_window_manager).
void place_without_manager(SDL_Window* window, const SDL_Rect& where);

}  // namespace kit::sdl
