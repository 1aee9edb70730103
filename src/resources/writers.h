// The write side of the game's data formats, used by the tools that build
// the game's libraries and by the tests. (Each is implemented beside its
// reader: library.cpp, pcx.cpp, prf.cpp, font.cpp.)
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
std::vector<uint8_t> encode_pcx(const uint8_t* pixels, int width, int height, int x, int y,
                                const uint8_t palette[768]);

// A pixel-run sprite: `pixels` rows top first; the runs go bottom row first.
// Packed sprites hold colours 0-15 only.
std::vector<uint8_t> encode_pixel_runs(const uint8_t* pixels, int width, int height, bool packed);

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
