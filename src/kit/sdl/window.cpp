// The window (see window.h).
#include "kit/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/sdl/no_manager.h"
#include "kit/sdl/window_icon.h"

namespace kit::sdl {

bool parse_renderer(std::string_view text, RendererChoice& choice) {
  if (text == "software") choice = RendererChoice::Software;
  else if (text == "gpu") choice = RendererChoice::Gpu;
  else return false;
  return true;
}

Window::~Window() { close(); }

namespace {

// Whether the middle of the window's title area would be on some display,
// so a window remembered on a monitor that is gone opens centred instead.
bool on_a_display(int x, int y, int w, int h) {
  SDL_Point p{x + w / 2, y + std::min(h / 2, 16)};
  int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&p, &bounds)) return true;
  }
  return false;
}

}  // namespace

void Window::remember_windowed() {
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
    return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w > 0 && h > 0) {
    windowed_.has_size = true;
    windowed_.width = w;
    windowed_.height = h;
  }
  // Only a shown window has a place of its own (a hidden one reports the
  // place it was asked for, or none).
  if (shown_) {
    windowed_.has_place = true;
    frame_place(windowed_.x, windowed_.y);
  }
}

void Window::frame_place(int& x, int& y) const {
  // SDL reports where the picture's area is; the frame's corner is above
  // and left of it by the borders the window manager drew (none without one).
  SDL_GetWindowPosition(window_, &x, &y);
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    x -= left;
    y -= top;
  }
}

void Window::settle_place() {
  // A window manager puts the frame's corner where a new window asks to be
  // (X11's way); one that puts the picture's area there instead, or places
  // the window by itself, is corrected once, now that the borders are known.
  if (!place_asked_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
  place_asked_ = false;
  SDL_PumpEvents();
  int top = 0, left = 0, x = 0, y = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) return;
  frame_place(x, y);
  if (x != asked_x_ || y != asked_y_) SDL_SetWindowPosition(window_, asked_x_ + left, asked_y_ + top);
}

WindowState Window::state() {
  SDL_PumpEvents();  // the window manager's last move, if still unread
  remember_windowed();
  WindowState s = windowed_;
  if (!window_) return s;
  s.fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  return s;
}

bool Window::open(const WindowOptions& options, std::string& error) {
  scale_ = options.scale;
  // X11 can take a window surface straight (shared memory); SDL would put
  // it through OpenGL otherwise, which without a GPU costs ten times as
  // much. SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);

  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) initial_window_size(usable.w, usable.h, w, h);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (options.has_place && on_a_display(options.x, options.y, w, h)) {
    x = options.x;
    y = options.y;
    place_asked_ = !options.fullscreen;
    asked_x_ = x;
    asked_y_ = y;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("ZANTOR", x, y, w, h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  id_ = SDL_GetWindowID(window_);
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  // Its own icon (_NET_WM_ICON on X11), for window managers that don't look
  // the desktop entry up.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(kWindowIcon), kWindowIconSize, kWindowIconSize, 32,
                                         kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  // Until it is seen as a window, what it was asked to be.
  windowed_ = WindowState{true, w, h, x != SDL_WINDOWPOS_CENTERED, x, y, false};
  if (!options.fullscreen) remember_windowed();

  std::string why;
  if (options.renderer == RendererChoice::Gpu) {
    presenter_ = make_gpu_presenter(window_, scale_, why);
    if (!presenter_) std::fprintf(stderr, "zantor: no GPU renderer (%s); drawing in software\n", why.c_str());
  }
  if (!presenter_) presenter_ = make_surface_presenter(window_, scale_, why);
  if (!presenter_) {
    error = "cannot draw into the window: " + why;
    close();
    return false;
  }
  return true;
}

void Window::close() {
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void Window::present(const uint32_t* frame, int w, int h, const FrameChanges& changes) {
  if (!presenter_) return;
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
    settle_place();
    presenter_->invalidate();
  }
  frame_w_ = w;
  frame_h_ = h;
  presenter_->present(frame, w, h, changes);
}

void Window::invalidate() {
  if (presenter_) presenter_->invalidate();
}

bool Window::can_show() const { return window_ && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED)); }

void Window::toggle_fullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!full) remember_windowed();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (lacks_window_manager(window_)) {
    // Nobody else makes it so: the display's bounds, or the window's own again.
    SDL_Rect where{windowed_.x, windowed_.y, windowed_.width, windowed_.height};
    if (!full) SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &where);
    place_without_manager(window_, where);
  }
  invalidate();
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::hide_cursor(bool hidden) {
  if (cursor_hidden_ == int(hidden)) return;
  cursor_hidden_ = hidden;
  SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

int Window::refresh_hz() const {
  SDL_DisplayMode mode{};
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

Viewport Window::viewport() const {
  Viewport v;
  if (!window_ || !presenter_) return v;
  SDL_GetWindowSize(window_, &v.window_w, &v.window_h);
  presenter_->drawable_size(v.drawable_w, v.drawable_h);
  v.frame = frame_rect(v.drawable_w, v.drawable_h, frame_w_, frame_h_, scale_);
  return v;
}

bool Window::has_pointer_and_focus() const {
  return window_ && SDL_GetMouseFocus() == window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

}  // namespace kit::sdl
