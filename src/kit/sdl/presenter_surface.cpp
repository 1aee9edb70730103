// The surface presenter: CPU scaling into the window's surface, scaling
// and sending only what changed (see presenter.h).
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/sdl/presenter.h"
#include "kit/sdl/scaler.h"

namespace kit::sdl {

namespace {

// Scales frames straight into the window's surface when its pixels are 32-bit xRGB, which this
// test decides, and otherwise into a staging surface that is then blitted. present() compares the
// frame and surface with those it drew last to choose between a full redraw and the changed parts.
// The Scaler reports the rectangle each call wrote, and sent_ collects these for the blit and the
// window update.
bool is_xrgb32(const SDL_PixelFormat* f) {
  return f->format == SDL_PIXELFORMAT_RGB888 || f->format == SDL_PIXELFORMAT_ARGB8888;
}

class SurfacePresenter : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, ScaleMode mode) : window_(window), mode_(mode) {}
  ~SurfacePresenter() override {
    if (staging_) SDL_FreeSurface(staging_);
  }

  void present(const uint32_t* frame, int w, int h, const FrameChanges& changes) override;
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
  int last_w_ = 0, last_h_ = 0;           // the frame on screen
  // Only compared, never read through. The size is kept beside it because a new surface may get
  // the old one's address.
  const SDL_Surface* surface_ = nullptr;  // the window surface drawn last
  int surface_w_ = 0, surface_h_ = 0;
  bool full_ = true;
  // Where the window surface isn't 32-bit xRGB: scaled here, then blitted.
  SDL_Surface* staging_ = nullptr;
  std::vector<SDL_Rect> sent_;
};

void SurfacePresenter::present(const uint32_t* frame, int w, int h, const FrameChanges& changes) {
  // Fetched anew for each frame, as a resize makes the earlier surface invalid. SDL owns it, so it
  // is never freed here.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || w <= 0 || h <= 0) return;
  // A new surface (the window was resized) holds nothing of the last frame.
  bool full = full_ || changes.all || w != last_w_ || h != last_h_ || surface != surface_ || surface->w != surface_w_ ||
              surface->h != surface_h_;
  if (!full && changes.rects.empty()) return;
  surface_ = surface;
  surface_w_ = surface->w;
  surface_h_ = surface->h;
  last_w_ = w;
  last_h_ = h;

  Rect target = frame_rect(surface->w, surface->h, w, h, mode_);
  scaler_.configure(w, h, target.w, target.h, mode_);
  bool direct = is_xrgb32(surface->format);
  // Staging has the target's size, without the bars, and is kept between frames so that partial
  // updates add to what it already holds.
  if (!direct && (!staging_ || staging_->w != target.w || staging_->h != target.h)) {
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!staging_) return;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (full) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  uint32_t* origin = nullptr;
  int pitch = 0;
  if (direct) {
    // SDL counts the pitch in bytes, the scaler in pixels. With 1920 pixels a row and a target at
    // (320, 40), origin is 40 * 1920 + 320 = 77120 pixels in.
    pitch = surface->pitch / 4;
    origin = static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(target.y) * pitch + target.x;
  } else {
    pitch = staging_->pitch / 4;
    origin = static_cast<uint32_t*>(staging_->pixels);
  }
  sent_.clear();
  // Moves a rectangle from target to window surface coordinates and drops empty ones, where the
  // change reached no output pixel.
  auto scaled = [&](Rect out) {
    if (out.w > 0) sent_.push_back(SDL_Rect{target.x + out.x, target.y + out.y, out.w, out.h});
  };
  if (full) {
    scaled(scaler_.scale(frame, origin, pitch, Rect{0, 0, w, h}));
  } else if (!changes.scattered.empty()) {
    scaled(scaler_.scale_pixels(frame, origin, pitch, changes.scattered.data(), changes.scattered.size()));
  } else {
    for (const FrameRect& r : changes.rects) scaled(scaler_.scale(frame, origin, pitch, Rect{r.x, r.y, r.w, r.h}));
  }
  // SDL surfaces must not be locked during a blit, so this comes before the staging copy.
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!direct) {
    for (SDL_Rect& to : sent_) {
      SDL_Rect from{to.x - target.x, to.y - target.y, to.w, to.h};
      // SDL_BlitSurface writes the clipped rectangle back into its last argument. A copy keeps
      // sent_ intact for the window update below.
      SDL_Rect dst = to;
      SDL_BlitSurface(staging_, &from, surface, &dst);
    }
  }
  // A full redraw also painted the bars, which lie outside the rectangles in sent_.
  if (full) {
    SDL_UpdateWindowSurface(window_);
  } else if (!sent_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
  }
  // Cleared only at the end, so a redraw asked for by invalidate() outlasts the early returns
  // above.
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
