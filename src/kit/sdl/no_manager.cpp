// Fullscreen without a window manager (see no_manager.h).
#include "kit/sdl/no_manager.h"

#include <SDL_syswm.h>

#if defined(ZANTOR_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#define ZANTOR_ASK_X11 1
#endif

namespace kit::sdl {

#ifdef ZANTOR_ASK_X11

namespace {

// Fills both outputs only on success; the display connection stays SDL's, so callers must not
// close it.
bool x11_of(SDL_Window* window, Display*& display, Window& x_window) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn the struct's layout, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return true;
}

}  // namespace

bool lacks_window_manager(SDL_Window* window) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!x11_of(window, display, x_window)) return false;
  // An EWMH manager names its own window on the root (and on that window).
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // With only-if-exists True, None means no client has ever interned the name, so no manager can
  // have set the property.
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  // A missing property still returns Success, with type None and no items, so the type and count
  // must be checked too.
  bool managed = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &items, &left, &data) == Success &&
                 type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return !managed;
}

void place_without_manager(SDL_Window* window, const SDL_Rect& where) {
  Display* display = nullptr;
  Window x_window = 0;
  // X rejects a zero size, and a negative one would turn huge in the unsigned casts below.
  if (!x11_of(window, display, x_window) || where.w <= 0 || where.h <= 0) return;
  XMoveResizeWindow(display, x_window, where.x, where.y, static_cast<unsigned>(where.w),
                    static_cast<unsigned>(where.h));
  XRaiseWindow(display, x_window);
  // Xlib buffers requests; this sends them now, without waiting for the server to carry them out.
  XFlush(display);
}

#else

bool lacks_window_manager(SDL_Window*) { return false; }
void place_without_manager(SDL_Window*, const SDL_Rect&) {}

#endif

}  // namespace kit::sdl
