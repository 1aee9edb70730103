// What the picture fuzz targets share: a 320x200 page of exactly its size
// on the heap (so a write past it is caught), a palette, and the check that
// a refused picture changed nothing.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "resources/canvas.h"

struct FuzzScreen {
  static constexpr uint8_t kFill = 0xEE;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(320 * 200, kFill);
  uint8_t dac[256][3];
  resources::Canvas canvas;

  // The first bytes of the input choose flags and the graphics position.
  explicit FuzzScreen(int pos_x = 0, int pos_y = 0) {
    std::memset(dac, 0x3F, sizeof dac);
    canvas.pixels = pixels.data();
    canvas.dac = dac;
    canvas.pos_x = pos_x;
    canvas.pos_y = pos_y;
  }
  // A refused picture must leave the page and the palette as they were.
  // (memcmp: a loop here would be instrumented and cost more than the
  // decoding.)
  void expect_untouched() const {
    static const std::vector<uint8_t> page(320 * 200, kFill);
    static const std::vector<uint8_t> palette(768, 0x3F);
    if (std::memcmp(pixels.data(), page.data(), page.size()) != 0) std::abort();
    if (std::memcmp(dac, palette.data(), palette.size()) != 0) std::abort();
  }
  void expect_palette_untouched() const {
    static const std::vector<uint8_t> palette(768, 0x3F);
    if (std::memcmp(dac, palette.data(), palette.size()) != 0) std::abort();
  }
  // Every palette component stays 6-bit.
  void expect_six_bit_palette() const {
    for (const auto& entry : dac) {
      if ((entry[0] | entry[1] | entry[2]) > 63) std::abort();
    }
  }
};

// A position from two input bytes: mostly on the screen, sometimes off it.
inline int fuzz_position(uint8_t b, int span) { return static_cast<int>(b) * (span + 64) / 256 - 32; }
