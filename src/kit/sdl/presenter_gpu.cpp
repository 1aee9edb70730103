// The GPU presenter: an accelerated SDL renderer with vsync; sharp
// bilinear as a nearest-neighbour copy into a texture of a whole multiple,
// then a linear copy onto the window (see presenter.h).
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/sdl/presenter.h"

namespace kit::sdl {
namespace {

// Draws each frame through an SDL renderer that it owns. present() uploads the frame into source_,
// in sharp mode enlarges that into scaled_, and copies the result into the rectangle from
// frame_rect. Both textures live across frames and fit() replaces them only when their size
// changes. full_ starts true and is set again by invalidate(), which lets a frame without changes
// through.
class GpuPresenter : public Presenter {
 public:
  GpuPresenter(SDL_Renderer* renderer, ScaleMode mode) : renderer_(renderer), mode_(mode) {}
  ~GpuPresenter() override {
    // Textures go first: destroying the renderer frees the ones it still has, and these pointers
    // would then dangle.
    for (SDL_Texture* t : {source_, scaled_})
      if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
  }

  void present(const uint32_t* frame, int w, int h, const FrameChanges& changes) override;
  void invalidate() override { full_ = true; }
  void drawable_size(int& w, int& h) const override { SDL_GetRendererOutputSize(renderer_, &w, &h); }
  const char* name() const override { return "gpu"; }

 private:
  static bool fit(SDL_Renderer* r, SDL_Texture*& t, int access, int w, int h, SDL_ScaleMode scale);

  SDL_Renderer* renderer_;
  ScaleMode mode_;
  SDL_Texture* source_ = nullptr;  // the frame as it is
  SDL_Texture* scaled_ = nullptr;  // the frame at a whole multiple
  int last_w_ = 0, last_h_ = 0;    // the frame on screen
  bool full_ = true;
};

// Keeps t when its size already matches. Access and scale mode are not compared, so each slot has
// to be asked for with the same ones every time. After a failure t is null and the next call tries
// again.
bool GpuPresenter::fit(SDL_Renderer* r, SDL_Texture*& t, int access, int w, int h, SDL_ScaleMode scale) {
  int tw = 0, th = 0;
  if (t && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) return true;
  if (t) SDL_DestroyTexture(t);
  t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (!t) return false;
  SDL_SetTextureScaleMode(t, scale);
  return true;
}

void GpuPresenter::present(const uint32_t* frame, int w, int h, const FrameChanges& changes) {
  // With vsync a present waits for the display: never for nothing new.
  if (!full_ && !changes.all && changes.rects.empty() && w == last_w_ && h == last_h_) return;
  last_w_ = w;
  last_h_ = h;
  full_ = false;
  if (!fit(renderer_, source_, SDL_TEXTUREACCESS_STREAMING, w, h, SDL_ScaleModeNearest)) return;
  SDL_UpdateTexture(source_, nullptr, frame, w * 4);
  int dw = 0, dh = 0;
  drawable_size(dw, dh);
  Rect target = frame_rect(dw, dh, w, h, mode_);
  SDL_Rect dst{target.x, target.y, target.w, target.h};
  SDL_Texture* shown = source_;
  if (mode_ != ScaleMode::Nearest) {  // integer mode's width is no whole multiple
    int kx = std::max(1, (target.w + w - 1) / w), ky = std::max(1, (target.h + h - 1) / h);
    if ((kx > 1 || ky > 1) && fit(renderer_, scaled_, SDL_TEXTUREACCESS_TARGET, w * kx, h * ky, SDL_ScaleModeLinear)) {
      SDL_SetRenderTarget(renderer_, scaled_);
      SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      shown = scaled_;
    } else {
      SDL_SetTextureScaleMode(source_, SDL_ScaleModeLinear);
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  if (shown == source_) SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
}

}  // namespace

std::unique_ptr<Presenter> make_gpu_presenter(SDL_Window* window, ScaleMode mode, std::string& error) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<GpuPresenter>(renderer, mode);
}

}  // namespace kit::sdl
