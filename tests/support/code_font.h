// Stand-in data for screen tests: a font whose glyphs spell their own
// character codes, so the text a screen drew can be read back from the
// page, and small picture libraries of plain or patterned pictures.
//
// Each glyph of the code font is 8 pixels wide and one row high: the row is
// the character's code in bits, most significant leftmost. Its drop is 0,
// so a text drawn at (x, y) lies on row y from x on, 8 pixels a character.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/machine.h"
#include "resources/writers.h"
#include "support/expected_bytes.h"
#include "support/run_program.h"

// Written by the test support, not the game's font writer.
inline std::vector<uint8_t> code_font() {
  std::array<expected::Glyph, 96> glyphs;
  for (int i = 0; i < 96; ++i) {
    int code = 32 + i;
    std::string row;
    for (int bit = 7; bit >= 0; --bit) row += (code >> bit) & 1 ? '#' : '.';
    glyphs[static_cast<size_t>(i)] = {8, {row}};
  }
  return expected::font(glyphs);
}

// The text in `colour` on row y of `page` from x on: each 8 pixels read as
// a code, up to the first cell with no ink of that colour.
inline std::string code_text(const kit::Page& page, int x, int y, uint8_t colour) {
  std::string text;
  for (int cx = x; cx + 8 <= kit::kWidth; cx += 8) {
    int code = 0;
    for (int bit = 0; bit < 8; ++bit)
      code = code << 1 | (page[static_cast<size_t>(y * kit::kWidth + cx + bit)] == colour ? 1 : 0);
    if (code == 0) break;
    text.push_back(static_cast<char>(code));
  }
  return text;
}

// A full-screen picture entry whose pixel at (x, y) is `paint(x, y)`, with
// a grey ramp palette.
inline resources::LibraryEntry picture(const std::string& name, const std::function<uint8_t(int, int)>& paint) {
  std::vector<uint8_t> pixels(kit::kPageBytes);
  for (int y = 0; y < kit::kHeight; ++y)
    for (int x = 0; x < kit::kWidth; ++x) pixels[static_cast<size_t>(y * kit::kWidth + x)] = paint(x, y);
  std::vector<uint8_t> palette(768);
  for (int i = 0; i < 768; ++i) palette[static_cast<size_t>(i)] = static_cast<uint8_t>(i / 3);
  return {name, resources::kEntryPcx, 0, expected::pcx(pixels, kit::kWidth, kit::kHeight, 0, 0, palette)};
}

inline std::vector<uint8_t> library_bytes(const std::vector<resources::LibraryEntry>& entries) {
  std::vector<expected::Entry> plain;
  for (const auto& e : entries) plain.push_back({e.name, e.type, e.width, e.data});
  return expected::library(plain);
}

// FONTLIB2.FGI with the code font under every font name the screens load.
inline void write_font_library(const TempDir& dir) {
  std::vector<resources::LibraryEntry> fonts;
  for (const char* name : {"BLOCK05.FGF", "CLASIC08.FGF", "CLASIC12.FGF", "TRADIT08.FGF"})
    fonts.push_back({name, 0, 0, code_font()});
  std::vector<uint8_t> bytes = library_bytes(fonts);
  dir.write("FONTLIB2.FGI", std::string(bytes.begin(), bytes.end()));
}

inline void write_picture_library(const TempDir& dir, const std::vector<resources::LibraryEntry>& pictures) {
  std::vector<uint8_t> bytes = library_bytes(pictures);
  dir.write("PCXLIB2.FGI", std::string(bytes.begin(), bytes.end()));
}
