// PNG: signature, IHDR, PLTE (and tRNS) for an indexed picture, one
// deflated IDAT, IEND.
#include "resources/png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

#include "resources/deflate.h"

namespace resources {
namespace {

// The table is built on the first call and shared by all later ones. Entry n is what the CRC
// register becomes after the byte n has been shifted out of it, lowest bit first.
const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // 0xEDB88320 is the CRC-32 polynomial with its bits reversed, to match the right shift. For
      // n = 128, seven shifts bring c to 1 and the eighth gives 0xEDB88320 itself.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Highest byte first, as PNG stores its numbers: 320 goes out as 00 00 01 40.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Appends one chunk: length, type, data, CRC. `type` must have at least four characters.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and the data but not the
  // length.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = start; i < out.size(); ++i) crc = crc_table()[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
  put32(out, crc ^ 0xFFFFFFFFu);
}

// Paeth's predictor (PNG, 9.4).
uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
  // Worked in int, since a + b - c can fall below 0 or pass 255. With a = 10, b = 20, c = 15, p is
  // 15 and c, at distance 0, is chosen.
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // Ties go to a, then b, then c; a decoder repeats this choice, so the order can't change.
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Each row behind the filter that makes it smallest by the usual measure
// (the least sum of the bytes taken as signed), for true-colour rows.
void filter_rows(const std::vector<uint8_t>& rows, size_t stride, int height, int bpp, std::vector<uint8_t>& out) {
  std::vector<uint8_t> zero(stride, 0), best, trial(stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rows.data() + static_cast<size_t>(y) * stride;
    // Prediction uses the unfiltered row above; the first row has zeros above it.
    const uint8_t* up = y ? row - stride : zero.data();
    uint64_t best_sum = UINT64_MAX;
    uint8_t best_type = 0;
    for (uint8_t type = 0; type < 5; ++type) {
      uint64_t sum = 0;
      for (size_t i = 0; i < stride; ++i) {
        // The same channel of the pixel to the left, above, and above left; 0 where there is no
        // pixel to the left.
        uint8_t a = i >= size_t(bpp) ? row[i - size_t(bpp)] : 0, b = up[i],
                c = i >= size_t(bpp) ? up[i - size_t(bpp)] : 0;
        uint8_t predicted = type == 1   ? a
                            : type == 2 ? b
                            : type == 3 ? uint8_t((a + b) / 2)
                            : type == 4 ? paeth(a, b, c)
                                        : 0;
        // The difference wraps modulo 256: 5 - 10 is stored as 251, and counts as 5 in the sum.
        trial[i] = static_cast<uint8_t>(row[i] - predicted);
        sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(trial[i])));
      }
      // On a tie the lower filter number stays.
      if (sum < best_sum) {
        best_sum = sum;
        best_type = type;
        best = trial;
      }
    }
    out.push_back(best_type);
    out.insert(out.end(), best.begin(), best.end());
  }
}

std::vector<uint8_t> encode(const uint32_t* argb, int width, int height, bool alpha) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The colours in the picture, up to 256: then it is written indexed.
  std::unordered_map<uint32_t, uint8_t> index;
  std::vector<uint32_t> palette;
  const uint32_t mask = alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  // A 257th colour is added to the palette but not to the index; it only ends the loop and marks
  // the picture as not indexed.
  for (size_t i = 0; i < count && palette.size() <= 256; ++i) {
    uint32_t p = argb[i] & mask;
    if (index.count(p)) continue;
    if (palette.size() < 256) index[p] = static_cast<uint8_t>(palette.size());
    palette.push_back(p);
  }
  bool indexed = palette.size() <= 256;

  std::vector<uint8_t> raw;
  uint8_t colour_type = 0;
  std::vector<uint8_t> plte, trns;
  if (indexed) {
    colour_type = 3;
    for (uint32_t p : palette) {
      plte.insert(plte.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
      trns.push_back(static_cast<uint8_t>(p >> 24));
    }
    // Trailing opaque entries need no alpha.
    while (!trns.empty() && trns.back() == 0xFF) trns.pop_back();
    // One extra byte per row for the filter type: 320 x 200 takes 64200 bytes.
    raw.reserve(count + static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      raw.push_back(0);  // filter: none, the best for indices
      for (int x = 0; x < width; ++x)
        raw.push_back(index[argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] & mask]);
    }
  } else {
    colour_type = alpha ? 6 : 2;
    const int bpp = alpha ? 4 : 3;
    const size_t stride = static_cast<size_t>(width) * size_t(bpp);
    std::vector<uint8_t> rows;
    rows.reserve(stride * static_cast<size_t>(height));
    for (size_t i = 0; i < count; ++i) {
      uint32_t p = argb[i];
      rows.insert(rows.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
      if (alpha) rows.push_back(static_cast<uint8_t>(p >> 24));
    }
    raw.reserve(rows.size() + static_cast<size_t>(height));
    filter_rows(rows, stride, height, bpp, raw);
  }

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, colour_type, 0, 0, 0});  // 8 bits, no interlace
  chunk(out, "IHDR", ihdr);
  if (indexed) {
    // The palette has to stand before the image data.
    chunk(out, "PLTE", plte);
    if (!trns.empty()) chunk(out, "tRNS", trns);
  }
  chunk(out, "IDAT", zlib_compress(raw.data(), raw.size()));
  chunk(out, "IEND", {});
  return out;
}

}  // namespace

std::vector<uint8_t> encode_png(const uint32_t* argb, int width, int height) {
  return encode(argb, width, height, false);
}

std::vector<uint8_t> encode_png_rgba(const uint32_t* argb, int width, int height) {
  return encode(argb, width, height, true);
}

}  // namespace resources
