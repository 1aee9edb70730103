// The game's window: title, size, fullscreen, the presenter that puts
// frames on it, the host cursor, and the viewport the pointer maps through.
// It opens hidden and appears with its first frame, so a program that ends
// before showing anything never flashes a window.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kit/sdl/layout.h"
#include "kit/sdl/presenter.h"
#include "kit/sdl/window_state.h"

namespace kit::sdl {

enum class RendererChoice { Software, Gpu };

// "software" or "gpu"; false for anything else.
bool parse_renderer(std::string_view text, RendererChoice& choice);

struct WindowOptions {
  ScaleMode scale = ScaleMode::Sharp;
  RendererChoice renderer = RendererChoice::Software;
  bool fullscreen = false;
  int width = 0, height = 0;  // 0: the largest 4:3 size in 80% of the desktop
  bool has_place = false;     // else centred; a place off every display is too
  int x = 0, y = 0;           // the frame's upper left corner
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(const WindowOptions& options, std::string& error);
  void close();
  SDL_Window* sdl() const { return window_; }
  uint32_t id() const { return id_; }
  const char* presenter_name() const { return presenter_ ? presenter_->name() : "none"; }

  // Shows the frame (w x h pixels 0xAARRGGBB); the first one shows the window.
  void present(const uint32_t* frame, int w, int h, const FrameChanges& changes);
  // Resized, uncovered or restored: everything is drawn again next time.
  void invalidate();
  bool can_show() const;  // not minimized
  void toggle_fullscreen();
  void set_title(const std::string& title);
  // The host cursor: hidden over the picture, shown over the bars.
  void hide_cursor(bool hidden);
  // The display's refresh rate (60 when it doesn't say).
  int refresh_hz() const;
  // Window, drawable and frame rectangle for the frame size last shown.
  Viewport viewport() const;
  // Whether the host pointer is over this window and it has the focus.
  bool has_pointer_and_focus() const;
  // What to remember: the size it last had as a window and the place of
  // its frame's corner (in fullscreen, those from before), and whether it
  // is in fullscreen.
  WindowState state();

 private:
  SDL_Window* window_ = nullptr;
  uint32_t id_ = 0;
  std::unique_ptr<Presenter> presenter_;
  ScaleMode scale_ = ScaleMode::Sharp;
  int frame_w_ = 320, frame_h_ = 200;
  bool shown_ = false;
  int cursor_hidden_ = -1;  // unknown at first
  WindowState windowed_;    // size and place as a window, kept across fullscreen
  // The frame's corner asked for, until the shown window is checked there.
  bool place_asked_ = false;
  int asked_x_ = 0, asked_y_ = 0;
  void remember_windowed();
  // Where the frame's upper left corner is (the picture's area's, without
  // a window manager's frame).
  void frame_place(int& x, int& y) const;
  void settle_place();
};

}  // namespace kit::sdl
