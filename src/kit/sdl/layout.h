// Where the picture goes in the window, and the pointer's way between window
// coordinates and the 320x200 screen. Pure arithmetic, no SDL: both video
// modes fill the same 4:3 rectangle (as a VGA monitor stretched 320x200 and
// 720x400 alike), centred in the drawable with black bars around it.
#pragma once

#include <string_view>

namespace kit::sdl {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// How the frame is enlarged. Sharp: nearest-neighbour to a whole multiple,
// then one linear step to the window. Nearest: nearest-neighbour straight to
// the window. Integer: each row a whole number of times (the largest that
// fits), the width 4/3 of that height within a pixel, widened as Sharp does,
// so the picture keeps its 4:3 shape.
enum class ScaleMode { Sharp, Nearest, Integer };

// "sharp", "nearest" or "integer"; false for anything else.
bool parse_scale_mode(std::string_view text, ScaleMode& mode);

constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;

// The window's first size: the largest 4:3 size that fits 80 percent of the
// desktop's usable area, never below the minimum.
void initial_window_size(int desktop_w, int desktop_h, int& w, int& h);

// The 4:3 rectangle the picture fills, centred in a drawable of w x h.
Rect picture_rect(int drawable_w, int drawable_h);

// Where a frame of src_w x src_h lands: the picture rectangle, or in integer
// mode the 4:3 rectangle of the largest whole multiple of the rows that
// fits in it, centred (the picture rectangle when not even one fits, or
// when that rectangle would be narrower than the frame).
Rect frame_rect(int drawable_w, int drawable_h, int src_w, int src_h, ScaleMode mode);

// The window as the pointer sees it: its size in window coordinates (what
// mouse events report), its drawable size in pixels (larger on HiDPI
// screens), and the frame rectangle in drawable pixels.
struct Viewport {
  int window_w = 0, window_h = 0;
  int drawable_w = 0, drawable_h = 0;
  Rect frame;
};

struct ScreenPoint {
  int x = 0, y = 0;
  bool inside = false;  // over the picture (not over a bar)
};

// A window point to the 320x200 screen. Points over the bars clamp to the
// picture's nearest edge.
ScreenPoint window_to_screen(int wx, int wy, const Viewport& view);

// The window point at the centre of screen pixel (x, y), which maps back to
// (x, y).
void screen_to_window(int x, int y, const Viewport& view, int& wx, int& wy);

}  // namespace kit::sdl
