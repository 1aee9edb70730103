// A small PNG encoder for screenshots and previews, compressed (deflate.h):
// a picture of 256 colours or fewer is written indexed (8-bit palette
// entries), any other as 8-bit true colour behind PNG's row filters.
#pragma once

#include <cstdint>
#include <vector>

namespace resources {

// `argb` holds width * height pixels 0xAARRGGBB, rows top first; alpha is
// dropped. Returns the whole PNG file.
std::vector<uint8_t> encode_png(const uint32_t* argb, int width, int height);
// The same with the alpha kept (8-bit RGBA), for pictures with clear parts.
std::vector<uint8_t> encode_png_rgba(const uint32_t* argb, int width, int height);

}  // namespace resources
