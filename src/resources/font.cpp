// Bitmapped proportional fonts, read and write sides. Every glyph is drawn
// straight from the font's own bytes; nothing is allocated while drawing.
// Every offset used is checked once against the file's size when the font
// is defined, and each glyph's bitmap against its slot again when it is
// drawn, so a buffer changed after defining still never leads outside it.
#include "resources/font.h"

#include <algorithm>

#include "resources/writers.h"

namespace resources {
namespace {

constexpr int kGlyphA = 'A' - kFontFirstCode;  // the 34th glyph, which gives the drop

struct GlyphShape {
  int width = 0;
  int row_bytes = 0;
  int height = 0;
  uint32_t bitmap_bytes() const { return static_cast<uint32_t>(row_bytes) * static_cast<uint32_t>(height); }
};

GlyphShape glyph_shape(const uint8_t* data, int glyph) {
  GlyphShape s;
  s.width = data[kFontWidthsAt + static_cast<size_t>(glyph)];
  s.row_bytes = (s.width + 7) / 8;
  s.height = data[kFontHeightsAt + static_cast<size_t>(glyph)];
  return s;
}

inline const uint8_t* slot_of(const uint8_t* data, uint32_t slot_size, int glyph) {
  return data + kFontSlotsAt + static_cast<size_t>(glyph) * slot_size;
}

// The bitmap's rows bottom first: row r lands on y - r, bit k of byte j on
// x + 8j + k. Set bits are ink; whole bytes are drawn.
void draw_glyph(Canvas& canvas, const uint8_t* bitmap, const GlyphShape& shape, int x, int y) {
  const auto colour = static_cast<uint8_t>(canvas.colour);
  for (int r = 0; r < shape.height; ++r) {
    const int row_y = y - r;
    if (row_y < 0) break;  // every further row is higher still
    if (row_y >= canvas.height) continue;
    const uint8_t* row = bitmap + static_cast<size_t>(r) * static_cast<size_t>(shape.row_bytes);
    uint8_t* line = canvas.pixels + static_cast<size_t>(row_y) * static_cast<size_t>(canvas.width);
    for (int j = 0; j < shape.row_bytes; ++j) {
      const uint8_t bits = row[j];
      if (bits == 0) continue;
      const int left = x + 8 * j;
      if (left >= 0 && left + 8 <= canvas.width) {
        for (int k = 0; k < 8; ++k)
          if (bits & (0x80 >> k)) line[left + k] = colour;
      } else {
        for (int k = 0; k < 8; ++k)
          if ((bits & (0x80 >> k)) && left + k >= 0 && left + k < canvas.width) line[left + k] = colour;
      }
    }
  }
}

}  // namespace

uint32_t font_slot_size(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kFontSlotsAt) return 0;
  const uint32_t slot_size = uint32_t{data[0]} * uint32_t{data[1]};
  if (slot_size == 0) return 0;
  if (size < kFontSlotsAt + size_t{kFontGlyphs} * slot_size) return 0;
  for (int g = 0; g < kFontGlyphs; ++g)
    if (glyph_shape(data, g).bitmap_bytes() > slot_size) return 0;
  return slot_size;
}

bool define_font(uint8_t* data, size_t size, Font& font) {
  const uint32_t slot_size = font_slot_size(data, size);
  if (slot_size == 0) return false;

  for (int g = 0; g < kFontGlyphs; ++g) {
    const GlyphShape s = glyph_shape(data, g);
    uint8_t* slot = data + kFontSlotsAt + static_cast<size_t>(g) * slot_size;
    for (int top = 0, bottom = s.height - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(slot + top * s.row_bytes, slot + (top + 1) * s.row_bytes, slot + bottom * s.row_bytes);
  }

  // The drop: whole blank rows at the bottom of "A", which now come first.
  // The scan stays within the bitmap, so a blank "A" drops its height.
  int drop = 0;
  const GlyphShape a = glyph_shape(data, kGlyphA);
  if (a.row_bytes > 0) {
    const uint8_t* bitmap = slot_of(data, slot_size, kGlyphA);
    const uint8_t* end = bitmap + a.bitmap_bytes();
    const auto zeros = std::find_if(bitmap, end, [](uint8_t b) { return b != 0; }) - bitmap;
    drop = static_cast<int>(zeros) / a.row_bytes;
  }

  font.data = data;
  font.slot_size = slot_size;
  font.drop = drop;
  return true;
}

void draw_text(Canvas& canvas, const Font& font, const uint8_t* chars, int count) {
  if (count <= 0 || font.data == nullptr || font.slot_size == 0 || chars == nullptr) return;
  count = std::min(count, kFontMaxChars);
  int x = canvas.pos_x;
  const int baseline = canvas.pos_y + font.drop;
  for (int i = 0; i < count; ++i) {
    const uint8_t code = chars[i];
    if (code == kFontColourEscape) {
      if (i + 1 < count) canvas.colour = chars[++i];  // a trailing escape has no colour
      continue;
    }
    if (code < kFontFirstCode || code > kFontColourEscape) continue;
    const int glyph = code - kFontFirstCode;
    const GlyphShape shape = glyph_shape(font.data, glyph);
    if (shape.bitmap_bytes() <= font.slot_size && canvas.pixels != nullptr)
      draw_glyph(canvas, slot_of(font.data, font.slot_size, glyph), shape, x, baseline);
    x += shape.width;
  }
  canvas.pos_x = x;
}

std::vector<uint8_t> write_font(const std::array<GlyphBitmap, 96>& glyphs) {
  // The first factor is the widest glyph's row bytes, the second the
  // tallest glyph's rows: their product holds every bitmap.
  int max_row_bytes = 1;
  int max_height = 1;
  for (const GlyphBitmap& g : glyphs) {
    if (g.width < 0 || g.width > 127 || g.height < 0 || g.height > 255) return {};
    if (g.pixels.size() != static_cast<size_t>(g.width) * static_cast<size_t>(g.height)) return {};
    max_row_bytes = std::max(max_row_bytes, (g.width + 7) / 8);
    max_height = std::max(max_height, g.height);
  }
  const size_t slot_size = static_cast<size_t>(max_row_bytes) * static_cast<size_t>(max_height);
  const size_t file_size = kFontSlotsAt + size_t{kFontGlyphs} * slot_size;
  if (file_size > 0xFFFF) return {};  // the file is read into one block below 64 KB

  std::vector<uint8_t> file(file_size, 0);
  file[0] = static_cast<uint8_t>(max_row_bytes);
  file[1] = static_cast<uint8_t>(max_height);
  for (size_t g = 0; g < glyphs.size(); ++g) {
    const GlyphBitmap& glyph = glyphs[g];
    file[kFontWidthsAt + g] = static_cast<uint8_t>(glyph.width);
    file[kFontHeightsAt + g] = static_cast<uint8_t>(glyph.height);
    const size_t row_bytes = static_cast<size_t>(glyph.width + 7) / 8;
    uint8_t* slot = file.data() + kFontSlotsAt + g * slot_size;
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        if (glyph.pixels[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) + static_cast<size_t>(x)])
          slot[static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) / 8] |=
              static_cast<uint8_t>(0x80 >> (x % 8));
  }
  return file;
}

}  // namespace resources
