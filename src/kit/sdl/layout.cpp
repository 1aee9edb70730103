// The letterbox and the pointer mapping (see layout.h).
#include "kit/sdl/layout.h"

#include <algorithm>
#include <cmath>

#include "kit/backend.h"

namespace kit::sdl {

// Places the picture inside the drawable and carries points between the window and the screen's
// cells. picture_rect finds the 4:3 box and frame_rect shrinks it when integer mode asks for whole
// multiples. That rectangle, held in a Viewport, is the span that to_cell divides into cells and
// from_cell walks back, one axis at a time.
bool parse_scale_mode(std::string_view text, ScaleMode& mode) {
  if (text == "sharp") mode = ScaleMode::Sharp;
  else if (text == "nearest") mode = ScaleMode::Nearest;
  else if (text == "integer") mode = ScaleMode::Integer;
  else return false;
  return true;
}

void initial_window_size(int desktop_w, int desktop_h, int& w, int& h) {
  int room_w = desktop_w * 4 / 5, room_h = desktop_h * 4 / 5;
  // Cutting the width to a multiple of 4 makes w * 3 / 4 exact. A 1920x1040 desktop leaves
  // 1536x832, so 1109 becomes 1108 and h is 831.
  w = std::min(room_w, room_h * 4 / 3) / 4 * 4;
  w = std::max(w, kMinWindowWidth);
  h = std::max(w * 3 / 4, kMinWindowHeight);
}

Rect picture_rect(int drawable_w, int drawable_h) {
  Rect r;
  // The widest 4:3 rectangle that fits, in whole pixels.
  if (drawable_w * 3 <= drawable_h * 4) {
    r.w = drawable_w;
    r.h = drawable_w * 3 / 4;
  } else {
    r.h = drawable_h;
    r.w = drawable_h * 4 / 3;
  }
  r.x = (drawable_w - r.w) / 2;
  r.y = (drawable_h - r.h) / 2;
  return r;
}

Rect frame_rect(int drawable_w, int drawable_h, int src_w, int src_h, ScaleMode mode) {
  Rect picture = picture_rect(drawable_w, drawable_h);
  if (mode != ScaleMode::Integer || src_w <= 0 || src_h <= 0) return picture;
  // Whole multiples of the rows, and the width 4/3 of the height (the
  // picture keeps the monitor's shape; its columns are widened sharply).
  // Never narrower than the frame: then the picture rectangle after all.
  int k = picture.h / src_h;
  if (k < 1 || (src_h * k * 4 + 1) / 3 < src_w) return picture;
  Rect r;
  r.h = src_h * k;
  r.w = std::min(picture.w, (r.h * 4 + 1) / 3);
  r.x = picture.x + (picture.w - r.w) / 2;
  r.y = picture.y + (picture.h - r.h) / 2;
  return r;
}

namespace {

// One axis of the mapping: a window coordinate's centre, in drawable
// pixels, to a screen pixel of `cells` across the frame span.
int to_cell(int w, int window_size, int drawable_size, int frame_pos, int frame_size, int cells, bool& inside) {
  if (window_size <= 0 || frame_size <= 0) {
    inside = false;
    return 0;
  }
  double pixel = (w + 0.5) * drawable_size / window_size;
  // floor, not truncation: a point just before the frame gives -0.3, which must become -1
  // (outside) and not cell 0.
  auto cell = static_cast<int>(std::floor((pixel - frame_pos) * cells / frame_size));
  if (cell < 0 || cell >= cells) inside = false;
  return std::clamp(cell, 0, cells - 1);
}

int from_cell(int cell, int window_size, int drawable_size, int frame_pos, int frame_size, int cells) {
  if (drawable_size <= 0) return 0;
  double pixel = frame_pos + (cell + 0.5) * frame_size / cells;
  return static_cast<int>(std::floor(pixel * window_size / drawable_size));
}

}  // namespace

ScreenPoint window_to_screen(int wx, int wy, const Viewport& view) {
  ScreenPoint p;
  // to_cell only ever clears the flag, so it starts true and one axis over a bar is enough.
  p.inside = true;
  p.x = to_cell(wx, view.window_w, view.drawable_w, view.frame.x, view.frame.w, kWidth, p.inside);
  p.y = to_cell(wy, view.window_h, view.drawable_h, view.frame.y, view.frame.h, kHeight, p.inside);
  return p;
}

void screen_to_window(int x, int y, const Viewport& view, int& wx, int& wy) {
  wx = from_cell(std::clamp(x, 0, kWidth - 1), view.window_w, view.drawable_w, view.frame.x, view.frame.w, kWidth);
  wy = from_cell(std::clamp(y, 0, kHeight - 1), view.window_h, view.drawable_h, view.frame.y, view.frame.h, kHeight);
}

}  // namespace kit::sdl
