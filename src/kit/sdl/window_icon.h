// The window's own icon, the one the desktop entry names (drawn by
// assets/pictures/icon.cpp; the build writes its pixels with resbuild
// --window-icon), so a window manager shows it beside the title and in its
// task list whatever the desktop's icon theme holds.
#pragma once

#include <cstdint>

namespace kit::sdl {

constexpr int kWindowIconSize = 64;
// kWindowIconSize * kWindowIconSize pixels 0xAARRGGBB, rows top first.
extern const uint32_t kWindowIcon[kWindowIconSize * kWindowIconSize];

}  // namespace kit::sdl
