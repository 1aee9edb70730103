// Putting a frame on the window. Two ways, chosen when the window opens:
//
//   surface  (the default) the frame is scaled on the CPU (one pass, see
//            scaler.h) into the window's own surface, and only what changed
//            is scaled and sent. Without a GPU this is by far the cheapest way
//            (SDL's renderers would go through an emulated OpenGL), and it
//            stays cheap with one: frames are small and most change little.
//   gpu      an accelerated SDL renderer with vsync: the frame goes up as a
//            texture, is enlarged nearest-neighbour into a texture of a
//            whole multiple, then linearly onto the window.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kit/frame.h"
#include "kit/sdl/layout.h"

namespace kit::sdl {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows `frame` (w x h pixels 0xAARRGGBB, rows top first), of which
  // `changes` changed since the last one; all of it when the window needs it.
  virtual void present(const uint32_t* frame, int w, int h, const FrameChanges& changes) = 0;
  // The window was resized or uncovered: the next frame redraws it all.
  virtual void invalidate() = 0;
  // The drawable's size in pixels (larger than the window's on HiDPI).
  virtual void drawable_size(int& w, int& h) const = 0;
  virtual const char* name() const = 0;
};

// Scales on the CPU into the window surface; null with `error` when the
// window has no surface.
std::unique_ptr<Presenter> make_surface_presenter(SDL_Window* window, ScaleMode mode, std::string& error);

// An accelerated renderer with vsync; null with `error` when there is none.
std::unique_ptr<Presenter> make_gpu_presenter(SDL_Window* window, ScaleMode mode, std::string& error);

}  // namespace kit::sdl
