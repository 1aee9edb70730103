// The write side of the game's data formats, used by the tools that build
// the game's libraries and by the tests. (Each is implemented beside its
// reader: library.cpp, pcx.cpp, prf.cpp, gif.cpp, font.cpp.)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace resources {

// Library entry types.
enum : uint8_t { kEntryPcx = 1, kEntryPixelRuns = 2, kEntryPackedRuns = 3, kEntryGif = 7 };

struct LibraryEntry {
  std::string name;  // stored as given (the game asks in upper case)
  uint8_t type = 0;
  uint16_t width = 0;  // image width, for pixel-run entries
  std::vector<uint8_t> data;
};

// A library file: each entry's 128-byte header, then its data.
std::vector<uint8_t> write_library(const std::vector<LibraryEntry>& entries);

// A 256-colour PCX (version 5, run-length encoded, palette appended) of
// `width` x `height` pixels placed at (x, y) on the screen. `palette` holds
// 256 triples of 8-bit red, green, blue (the reader divides them by 4).
// Scan lines are padded to an even length with colour 0; runs stay within
// a scan line. Empty when the size is below 1 or a corner doesn't fit 16
// bits.
std::vector<uint8_t> encode_pcx(const uint8_t* pixels, int width, int height, int x, int y, const uint8_t palette[768]);

// A pixel-run sprite: `pixels` rows top first; the runs go bottom row first
// and carry on from row to row. Packed sprites hold colours 0-15 only
// (empty if another colour is found); an odd last run is paired with a run
// of 0 pixels.
std::vector<uint8_t> encode_pixel_runs(const uint8_t* pixels, int width, int height, bool packed);

// A GIF89a of one image, LZW with a minimum code size of 8, the table
// started afresh whenever it is full. Each palette (256 triples of 8-bit red,
// green, blue) is written when given: the global one in the logical screen,
// the local one with the image. The logical screen reaches just to the
// image's right and bottom edges.
struct GifImage {
  const uint8_t* pixels = nullptr;  // width * height bytes, rows top first
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  const uint8_t* global_palette = nullptr;
  const uint8_t* local_palette = nullptr;
  bool interlaced = false;
};
std::vector<uint8_t> encode_gif(const GifImage& image);

// One glyph: width x height pixels, one byte each (nonzero is ink), rows
// top first.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// A font file for the 96 character codes 32 to 127.
std::vector<uint8_t> write_font(const std::array<GlyphBitmap, 96>& glyphs);

}  // namespace resources
