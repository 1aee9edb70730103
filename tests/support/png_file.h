// PNG files for the reference screens: any 8-bit RGB or palette PNG read
// back to 0xAARRGGBB pixels (zlib, all five row filters), and a picture
// written as the smallest plain form, an indexed PNG with one palette entry
// per colour it uses. Test support only: the game's own screenshots are
// written by src/resources/png.cpp.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Pixels pass between PNG bytes and one flat array, where pixel (x, y) is argb[y * width + x].
// read walks the chunks once to gather header, palette and compressed data, then inflates the rows
// and undoes their filters from the top down, as each row may build on the one above.
// write_indexed builds the palette and the index rows in one pass and lets chunk frame them. Alpha
// is not kept: the writer drops it and the reader sets it to FF.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // rows top first
};

namespace png_file {

// Each byte goes through uint8_t first: where char is signed, 0x80 would widen to 0xFFFFFF80 and
// spill ones into the bytes above it. The caller sees to it that four bytes are there.
inline uint32_t be32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
         uint32_t(uint8_t(b[at + 3]));
}

inline void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone but the CRC covers type and data, so those two are joined
// first. The type must have four characters.
inline void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  put32(out,
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Reads a PNG of bit depth 8, colour type 2 (RGB) or 3 (palette), not
// interlaced. False, with `error` said, for anything else or a damaged file.
inline bool read(const std::string& bytes, RgbImage& image, std::string& error) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) {
    error = "not a PNG";
    return false;
  }
  int depth = 0, type = 0, interlace = 0;
  std::string z, palette;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    uint32_t len = be32(bytes, at);
    // The loop condition keeps this subtraction from going below zero. A chunk cut short ends the
    // walk, and the checks below judge what was gathered.
    if (len > bytes.size() - at - 12) break;
    std::string kind = bytes.substr(at + 4, 4);
    if (kind == "IHDR" && len >= 13) {
      image.width = static_cast<int>(be32(bytes, at + 8));
      image.height = static_cast<int>(be32(bytes, at + 12));
      depth = uint8_t(bytes[at + 16]);
      type = uint8_t(bytes[at + 17]);
      interlace = uint8_t(bytes[at + 20]);
    } else if (kind == "PLTE") {
      palette = bytes.substr(at + 8, len);
    } else if (kind == "IDAT") {
      // One zlib stream may be split over several IDAT chunks at any byte, so the parts are joined
      // before inflating.
      z += bytes.substr(at + 8, len);
    }
    at += 12 + len;
  }
  // Without an IHDR the depth is still 0 and the file is refused here. The size limit keeps the
  // row buffer to about 50 MB.
  if (depth != 8 || (type != 2 && type != 3) || interlace != 0 || image.width <= 0 || image.height <= 0 ||
      image.width > 4096 || image.height > 4096) {
    error = "not an 8-bit RGB or palette PNG";
    return false;
  }
  const size_t channels = type == 2 ? 3 : 1;
  const size_t stride = static_cast<size_t>(image.width) * channels;
  std::string raw((stride + 1) * static_cast<size_t>(image.height), '\0');
  uLongf raw_size = static_cast<uLongf>(raw.size());
  // A stream that is too long makes uncompress fail; one that is too short shows only in raw_size,
  // which comes back as the bytes really written.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size, reinterpret_cast<const Bytef*>(z.data()),
                 static_cast<uLong>(z.size())) != Z_OK ||
      raw_size != raw.size()) {
    error = "damaged image data";
    return false;
  }
  std::vector<uint8_t> prior(stride, 0), row(stride);
  image.argb.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* in = reinterpret_cast<const uint8_t*>(raw.data()) + static_cast<size_t>(y) * (stride + 1);
    const uint8_t filter = in[0];
    for (size_t i = 0; i < stride; ++i) {
      // Left, above and above left, already decoded; outside the picture they count as 0. Left
      // means a whole pixel back, so three bytes in RGB.
      const int a = i >= channels ? row[i - channels] : 0, b = prior[i], c = i >= channels ? prior[i - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4: {
          // The neighbour nearest to a + b - c wins, ties going to a, then b. With a = 50, b = 60,
          // c = 50, p is 60 and b is taken.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default:
          error = "unknown row filter";
          return false;
      }
      // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
      row[i] = static_cast<uint8_t>(in[1 + i] + predicted);
    }
    for (int x = 0; x < image.width; ++x) {
      uint32_t rgb;
      if (type == 2) {
        const uint8_t* p = &row[static_cast<size_t>(x) * 3];
        rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      } else {
        const size_t index = row[static_cast<size_t>(x)];
        if (index * 3 + 2 >= palette.size()) {
          error = "a pixel outside the palette";
          return false;
        }
        rgb = uint32_t(uint8_t(palette[index * 3])) << 16 | uint32_t(uint8_t(palette[index * 3 + 1])) << 8 |
              uint8_t(palette[index * 3 + 2]);
      }
      image.argb[static_cast<size_t>(y * image.width + x)] = 0xFF000000u | rgb;
    }
    prior = row;
  }
  return true;
}

// An indexed PNG of the picture (256 colours at most; empty if it has
// more), rows unfiltered, compressed as far as zlib goes.
inline std::string write_indexed(const RgbImage& image) {
  std::map<uint32_t, uint8_t> index;
  std::string palette;
  std::string raw;
  raw.reserve(static_cast<size_t>(image.width + 1) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back('\0');
    for (int x = 0; x < image.width; ++x) {
      const uint32_t rgb = image.argb[static_cast<size_t>(y * image.width + x)] & 0xFFFFFF;
      auto found = index.find(rgb);
      if (found == index.end()) {
        // Tested only for a new colour, so the 256th still gets index 255 and a picture of exactly
        // 256 colours is written.
        if (index.size() == 256) return "";
        found = index.emplace(rgb, static_cast<uint8_t>(index.size())).first;
        palette.push_back(static_cast<char>(rgb >> 16));
        palette.push_back(static_cast<char>((rgb >> 8) & 0xFF));
        palette.push_back(static_cast<char>(rgb & 0xFF));
      }
      raw.push_back(static_cast<char>(found->second));
    }
  }
  uLongf z_size = compressBound(static_cast<uLong>(raw.size()));
  std::string z(z_size, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &z_size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  z.resize(z_size);
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put32(header, static_cast<uint32_t>(image.width));
  put32(header, static_cast<uint32_t>(image.height));
  // The explicit length keeps the three zero bytes, at the first of which a plain literal would
  // end.
  header += std::string("\x08\x03\x00\x00\x00", 5);
  chunk(out, "IHDR", header);
  chunk(out, "PLTE", palette);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", "");
  return out;
}

}  // namespace png_file
