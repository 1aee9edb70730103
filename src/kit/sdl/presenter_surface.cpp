// The surface presenter: CPU scaling into the window's surface, sending
// only the changed rectangle (see presenter.h).
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/sdl/presenter.h"
#include "kit/sdl/scaler.h"

namespace kit::sdl {

Rect changed_rect(const uint32_t* before, const uint32_t* now, int w, int h) {
  auto row_bytes = static_cast<size_t>(w) * sizeof(uint32_t);
  auto row = [&](const uint32_t* p, int y) { return p + static_cast<size_t>(y) * static_cast<size_t>(w); };
  int top = 0;
  while (top < h && std::memcmp(row(before, top), row(now, top), row_bytes) == 0) ++top;
  if (top == h) return {};
  int bottom = h - 1;
  while (bottom > top && std::memcmp(row(before, bottom), row(now, bottom), row_bytes) == 0) --bottom;
  int left = w, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const uint32_t* a = row(before, y);
    const uint32_t* b = row(now, y);
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    int r = w - 1;
    while (r > right && a[r] == b[r]) --r;
    right = std::max(right, r);
  }
  if (right < left) return {};
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

namespace {

bool is_xrgb32(const SDL_PixelFormat* f) {
  return f->format == SDL_PIXELFORMAT_RGB888 || f->format == SDL_PIXELFORMAT_ARGB8888;
}

class SurfacePresenter : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, ScaleMode mode) : window_(window), mode_(mode) {}
  ~SurfacePresenter() override {
    if (staging_) SDL_FreeSurface(staging_);
  }

  void present(const uint32_t* frame, int w, int h) override;
  void invalidate() override { full_ = true; }
  void drawable_size(int& w, int& h) const override {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s) {
      w = s->w;
      h = s->h;
    } else {
      SDL_GetWindowSize(window_, &w, &h);
    }
  }
  const char* name() const override { return "surface"; }

 private:
  SDL_Window* window_;
  ScaleMode mode_;
  Scaler scaler_;
  std::vector<uint32_t> last_;  // the frame on screen
  int last_w_ = 0, last_h_ = 0;
  const SDL_Surface* surface_ = nullptr;  // the window surface drawn last
  int surface_w_ = 0, surface_h_ = 0;
  bool full_ = true;
  // Where the window surface isn't 32-bit xRGB: scaled here, then blitted.
  SDL_Surface* staging_ = nullptr;
};

void SurfacePresenter::present(const uint32_t* frame, int w, int h) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || w <= 0 || h <= 0) return;
  // A new surface (the window was resized) holds nothing of the last frame.
  bool full = full_ || w != last_w_ || h != last_h_ || surface != surface_ || surface->w != surface_w_ ||
              surface->h != surface_h_;
  surface_ = surface;
  surface_w_ = surface->w;
  surface_h_ = surface->h;
  Rect changed = full ? Rect{0, 0, w, h} : changed_rect(last_.data(), frame, w, h);
  if (changed.w == 0) return;
  if (full) {
    last_.assign(frame, frame + static_cast<size_t>(w) * static_cast<size_t>(h));
  } else {
    size_t first = static_cast<size_t>(changed.y) * static_cast<size_t>(w);
    std::copy_n(frame + first, static_cast<size_t>(changed.h) * static_cast<size_t>(w), last_.begin() + static_cast<ptrdiff_t>(first));
  }
  last_w_ = w;
  last_h_ = h;

  Rect target = frame_rect(surface->w, surface->h, w, h, mode_);
  scaler_.configure(w, h, target.w, target.h, mode_);
  bool direct = is_xrgb32(surface->format);
  if (!direct && (!staging_ || staging_->w != target.w || staging_->h != target.h)) {
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!staging_) return;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (full) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  Rect out;
  if (direct) {
    int pitch = surface->pitch / 4;
    uint32_t* origin = static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(target.y) * pitch + target.x;
    out = scaler_.scale(frame, origin, pitch, changed);
  } else {
    out = scaler_.scale(frame, static_cast<uint32_t*>(staging_->pixels), staging_->pitch / 4, changed);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_Rect sent{target.x + out.x, target.y + out.y, out.w, out.h};
  if (!direct) {
    SDL_Rect from{out.x, out.y, out.w, out.h};
    SDL_BlitSurface(staging_, &from, surface, &sent);
  }
  if (full) {
    SDL_UpdateWindowSurface(window_);
  } else if (out.w > 0) {
    SDL_UpdateWindowSurfaceRects(window_, &sent, 1);
  }
  full_ = false;
}

}  // namespace

std::unique_ptr<Presenter> make_surface_presenter(SDL_Window* window, ScaleMode mode, std::string& error) {
  if (!SDL_GetWindowSurface(window)) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<SurfacePresenter>(window, mode);
}

}  // namespace kit::sdl
