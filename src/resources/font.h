// Bitmapped proportional fonts: checking a font file, preparing it for
// drawing in place, and drawing a run of characters on a canvas.
//
// A font file holds two factor bytes (their product is the slot size), 96
// glyph widths, 96 glyph heights, then one slot per character code 32-127.
// A glyph's bitmap (height rows of ceil(width / 8) bytes, MSB leftmost)
// fills the start of its slot. The routines here never copy the font and
// never read outside the bytes they were given: a file shorter than its
// tables, or a glyph whose bitmap does not fit its slot, is not a font.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/canvas.h"

namespace resources {

constexpr int kFontGlyphs = 96;  // character codes 32 to 127
constexpr int kFontFirstCode = 32;
constexpr size_t kFontWidthsAt = 2;
constexpr size_t kFontHeightsAt = kFontWidthsAt + kFontGlyphs;  // 98
constexpr size_t kFontSlotsAt = kFontHeightsAt + kFontGlyphs;   // 194
constexpr uint8_t kFontColourEscape = 127;                      // in a text: the next character is a colour
constexpr int kFontMaxChars = 128;                              // characters drawn by one call at most

// A defined font: the file's bytes (glyphs now bottom row first), the slot
// size and the drop, all that drawing needs.
struct Font {
  const uint8_t* data = nullptr;
  uint32_t slot_size = 0;
  int drop = 0;  // blank rows at the bottom of "A": text stands this far lower
};

// The slot size of the font file in the `size` bytes at `data`, or 0 when
// it is not a usable font: shorter than 194 + 96 * slot size bytes, a slot
// size of 0, or a glyph whose bitmap is bigger than its slot.
uint32_t font_slot_size(const uint8_t* data, size_t size);

// Prepares the font file in place for drawing: each glyph's rows are
// reversed so its bottom row comes first, and the drop is worked out from
// "A". Returns false, with the data untouched, when it is not a font. Call
// it once per buffer: a second call would turn the glyphs upside down again.
bool define_font(uint8_t* data, size_t size, Font& font);

// Draws `count` characters (at most 128) in `font` from the canvas's
// graphics position, the first glyph's left edge at pos_x and the bottom
// rows `drop` rows below pos_y. Code 127 makes the next character the
// canvas's colour (it stays so after the call); codes 0-31 and 128-255 are
// skipped without moving. Leaves pos_x behind the last glyph and pos_y as
// it was. Count <= 0 or a font with no data draws nothing. Pixels beyond the
// canvas's edges are dropped.
void draw_text(Canvas& canvas, const Font& font, const uint8_t* chars, int count);

}  // namespace resources
