// Reads back the PNGs the kit writes (through zlib, support/png_file.h),
// so tests can compare a screenshot with what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/png_file.h"

// Takes a PNG apart without zlib, which works because stored deflate blocks hold the row bytes as
// they are: the IDAT data is joined, the blocks' contents are strung together and the RGB triples
// are copied out.
struct PngImage {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
};

inline bool read_stored_png(const std::string& bytes, PngImage& image) {
  RgbImage read;
  std::string error;
  if (!png_file::read(bytes, read, error)) return false;
  image.width = read.width;
  image.height = read.height;
  image.argb = std::move(read.argb);
  return true;
}
