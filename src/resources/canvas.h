// What the picture and font routines draw on: one page of the 320x200
// screen, the DAC palette, the graphics position and the current colour.
// The kit fills it from its Machine; tools and tests fill it from memory.
#pragma once

#include <cstdint>

namespace resources {

struct Canvas {
  uint8_t* pixels = nullptr;  // width * height bytes, rows top first
  int width = 320;
  int height = 200;
  uint8_t (*dac)[3] = nullptr;  // 256 entries of 6-bit red, green, blue
  int pos_x = 0;                // the graphics position, read and left behind
  int pos_y = 0;
  int colour = 0;  // current colour (font text; colour escapes change it)

  void put(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = c;
  }
};

}  // namespace resources
