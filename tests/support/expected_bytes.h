// Files as the tests expect them, written here byte by byte from the
// formats' own tables and never through the game's encoders: a test that
// checks a reader or a writer against these can fail when both sides of
// the game drift together (two fields swapped, a width a byte off).
// Plain and slow on purpose; every helper returns the whole file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace expected {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
// A length byte and `capacity` bytes: the text, then `fill` behind it.
inline void put_pstring(Bytes& b, const std::string& text, size_t capacity, uint8_t fill = 0) {
  b.push_back(static_cast<uint8_t>(text.size()));
  for (size_t i = 0; i < capacity; ++i) b.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : fill);
}

// A word-file record, 162 bytes: the phrase's length byte and 80 bytes at
// offset 0, the hint's at offset 81.
inline Bytes word_record(const std::string& phrase, const std::string& hint, uint8_t fill = 0) {
  Bytes b;
  put_pstring(b, phrase, 80, fill);
  put_pstring(b, hint, 80, fill);
  return b;
}
inline std::string word_record_string(const std::string& phrase, const std::string& hint) {
  Bytes b = word_record(phrase, hint);
  return std::string(b.begin(), b.end());
}

// A score-card record, 30 bytes: name (1 + 10), won, played, level (signed
// 16-bit, low byte first), the word file's name (1 + 12).
inline Bytes score_record(const std::string& name, int won, int played, int level, const std::string& file) {
  Bytes b;
  put_pstring(b, name, 10);
  put16(b, static_cast<unsigned>(won) & 0xFFFF);
  put16(b, static_cast<unsigned>(played) & 0xFFFF);
  put16(b, static_cast<unsigned>(level) & 0xFFFF);
  put_pstring(b, file, 12);
  return b;
}

// One library entry: a 128-byte header (name ended by a zero at 0, type at
// 14, data length at 16, image width at 20) and the data.
struct Entry {
  std::string name;
  uint8_t type = 0;
  uint16_t width = 0;
  Bytes data;
};
inline Bytes library(const std::vector<Entry>& entries) {
  Bytes b;
  for (const Entry& e : entries) {
    Bytes header(128, 0);
    for (size_t i = 0; i < e.name.size() && i < 13; ++i) header[i] = static_cast<uint8_t>(e.name[i]);
    header[14] = e.type;
    for (int i = 0; i < 4; ++i) header[16 + static_cast<size_t>(i)] = static_cast<uint8_t>(e.data.size() >> (8 * i));
    header[20] = static_cast<uint8_t>(e.width & 0xFF);
    header[21] = static_cast<uint8_t>(e.width >> 8);
    b.insert(b.end(), header.begin(), header.end());
    b.insert(b.end(), e.data.begin(), e.data.end());
  }
  return b;
}

// A 256-colour PCX (version 5) of w x h pixels at (x, y), rows top first.
// Every pixel is written as a run of one (0xC1 and the byte), the plainest
// valid encoding; the scan line is padded to an even length with 0. The
// palette (256 triples of 0 to 255) follows the byte 12 at the end.
inline Bytes pcx(const std::vector<uint8_t>& pixels, int w, int h, int x, int y, const std::vector<uint8_t>& palette) {
  Bytes b(128, 0);
  const int line = w + (w & 1);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;
  b[3] = 8;
  auto at16 = [&](size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  };
  at16(4, x);
  at16(6, y);
  at16(8, x + w - 1);
  at16(10, y + h - 1);
  b[65] = 1;
  at16(66, line);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < line; ++col) {
      b.push_back(0xC1);
      b.push_back(col < w ? pixels[static_cast<size_t>(row * w + col)] : 0);
    }
  b.push_back(12);
  for (int i = 0; i < 768; ++i) b.push_back(i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0);
  return b;
}

// A font file for codes 32 to 127. A glyph is its width and its rows of
// '#' (ink) and anything else (background), top row first. Each slot holds
// `slot` bytes (at least the largest glyph's bitmap), written as the
// factors (slot, 1).
struct Glyph {
  int width = 0;
  std::vector<std::string> rows;
};
inline Bytes font(const std::array<Glyph, 96>& glyphs, size_t slot = 1) {
  auto row_bytes = [](int width) { return static_cast<size_t>((width + 7) / 8); };
  for (const Glyph& g : glyphs) slot = std::max(slot, g.rows.size() * row_bytes(g.width));
  Bytes b;
  b.push_back(static_cast<uint8_t>(slot));
  b.push_back(1);
  for (const Glyph& g : glyphs) b.push_back(static_cast<uint8_t>(g.width));
  for (const Glyph& g : glyphs) b.push_back(static_cast<uint8_t>(g.rows.size()));
  for (const Glyph& g : glyphs) {
    Bytes s(slot, 0);
    size_t at = 0;
    for (const std::string& row : g.rows) {
      for (size_t px = 0; px < row.size() && px < static_cast<size_t>(g.width); ++px)
        if (row[px] == '#') s[at + px / 8] |= static_cast<uint8_t>(0x80 >> (px % 8));
      at += row_bytes(g.width);
    }
    b.insert(b.end(), s.begin(), s.end());
  }
  return b;
}

// A GIF87a of one w x h image at (x, y) with a global palette, its LZW
// data written with 9-bit codes only: every pixel a literal code, a clear
// code before the table would grow to 10 bits. Valid for any decoder, and
// independent of the game's compressor.
inline Bytes gif(const std::vector<uint8_t>& pixels, int w, int h, int x, int y, const std::vector<uint8_t>& palette) {
  Bytes b = {'G', 'I', 'F', '8', '7', 'a'};
  put16(b, static_cast<unsigned>(x + w));
  put16(b, static_cast<unsigned>(y + h));
  b.push_back(0xF7);  // a global table of 256 entries
  b.push_back(0);
  b.push_back(0);
  for (int i = 0; i < 768; ++i) b.push_back(i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0);
  b.push_back(44);
  put16(b, static_cast<unsigned>(x));
  put16(b, static_cast<unsigned>(y));
  put16(b, static_cast<unsigned>(w));
  put16(b, static_cast<unsigned>(h));
  b.push_back(0);
  b.push_back(8);  // minimum code size
  Bytes data;
  uint32_t bits = 0;
  int count = 0;
  auto code = [&](unsigned c) {
    bits |= c << count;
    count += 9;
    while (count >= 8) {
      data.push_back(static_cast<uint8_t>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  };
  // After a clear the decoder adds an entry for every code but the first;
  // 9 bits hold codes up to 511, so 511 - 258 = 253 literals fit.
  int since_clear = 0;
  code(256);
  for (uint8_t p : pixels) {
    if (since_clear == 253) {
      code(256);
      since_clear = 0;
    }
    code(p);
    ++since_clear;
  }
  code(257);
  if (count > 0) data.push_back(static_cast<uint8_t>(bits & 0xFF));
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t n = std::min<size_t>(255, data.size() - at);
    b.push_back(static_cast<uint8_t>(n));
    b.insert(b.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
  }
  b.push_back(0);
  b.push_back(59);
  return b;
}

}  // namespace expected
