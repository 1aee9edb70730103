// Reads back the PNGs the kit writes (8-bit RGB, stored deflate blocks),
// so tests can compare a screenshot with what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Takes a PNG apart without zlib, which works because stored deflate blocks hold the row bytes as
// they are: the IDAT data is joined, the blocks' contents are strung together and the RGB triples
// are copied out.
struct PngImage {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
};

inline bool read_stored_png(const std::string& bytes, PngImage& image) {
  auto u32 = [&](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  if (bytes.size() < 8 || bytes.compare(1, 3, "PNG") != 0) return false;
  std::string z;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    uint32_t len = u32(at);
    std::string type = bytes.substr(at + 4, 4);
    if (type == "IHDR") {
      image.width = static_cast<int>(u32(at + 8));
      image.height = static_cast<int>(u32(at + 12));
    } else if (type == "IDAT") {
      z += bytes.substr(at + 8, len);
    }
    at += 12 + len;
  }
  std::string raw;
  size_t pos = 2;  // zlib header
  for (;;) {
    // Five bytes open each block: a flag byte whose low bit marks the last one, the length with
    // its low byte first, and the length's complement, which is stepped over.
    if (pos + 5 > z.size()) return false;
    bool last = z[pos] & 1;
    size_t n = uint8_t(z[pos + 1]) | (size_t(uint8_t(z[pos + 2])) << 8);
    raw += z.substr(pos + 5, n);
    pos += 5 + n;
    if (last) break;
  }
  size_t stride = 1 + static_cast<size_t>(image.width) * 3;
  if (raw.size() != stride * static_cast<size_t>(image.height)) return false;
  image.argb.clear();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The + 1 skips the row's filter byte without applying it, so rows must be unfiltered.
      size_t at = static_cast<size_t>(y) * stride + 1 + static_cast<size_t>(x) * 3;
      image.argb.push_back(0xFF000000u | (uint32_t(uint8_t(raw[at])) << 16) | (uint32_t(uint8_t(raw[at + 1])) << 8) |
                           uint8_t(raw[at + 2]));
    }
  return true;
}
