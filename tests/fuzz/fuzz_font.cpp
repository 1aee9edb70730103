// Fuzzes font files and text: defines random bytes of a random size as a
// font and draws random text in it on a memory canvas at a random place.
// The font's bytes sit in a buffer of exactly their size, so any read past
// them is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "resources/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Layout: text length, x and y (signed bytes, scaled), text, font bytes.
  if (size < 3) return 0;
  const size_t text_length = data[0];
  const int x = static_cast<int8_t>(data[1]) * 3;
  const int y = static_cast<int8_t>(data[2]) * 2;
  data += 3;
  size -= 3;
  if (text_length > size) return 0;
  std::vector<uint8_t> text(data, data + text_length);
  std::vector<uint8_t> font_bytes(data + text_length, data + size);
  font_bytes.shrink_to_fit();

  resources::Font font;
  if (!resources::define_font(font_bytes.data(), font_bytes.size(), font)) return 0;

  static std::vector<uint8_t> pixels(320 * 200);
  resources::Canvas canvas;
  canvas.pixels = pixels.data();
  canvas.pos_x = x;
  canvas.pos_y = y;
  canvas.colour = 15;
  resources::draw_text(canvas, font, text.data(), static_cast<int>(text.size()));
  if (canvas.pos_y != y) __builtin_trap();
  return 0;
}
