// Glyph-grid font sources: the text files in assets/fonts that hold the
// game's four proportional fonts, read into the 96 glyph bitmaps of the font
// format, measured and drawn the way the game's text routine draws them.
//
// The source format, one line at a time:
//
//   // a comment              (a line starting with two slashes)
//   font CLASIC08             the font's name, first
//   height 10                 rows of every glyph, the descent included
//   descent 2                 rows below the baseline; "A" has exactly this
//                             many blank rows at its bottom
//   char 'A'                  a glyph: the character between the quotes
//   code 65                   ... or the same by its code
//   ..##..                    `height` rows of '#' (ink) and '.' (blank),
//   .#..#.                    all as long as the glyph's width, its
//   ...                       spacing columns included
//   code 127 empty            a glyph of width 0 (only the colour escape)
//
// Every code from 32 to 126 needs a glyph; 127 may be left out (width 0).
// Blank lines are ignored. Errors name the file and line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resources/writers.h"

namespace fontc {

constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 96;  // codes 32 to 127

struct FontSource {
  std::string name;
  int height = 0;   // cell height of every glyph, in rows
  int descent = 0;  // rows below the baseline (the font's drop)
  std::array<resources::GlyphBitmap, kGlyphCount> glyphs;

  const resources::GlyphBitmap& glyph(unsigned char code) const { return glyphs[code - kFirstCode]; }
};

// Parses a source text; `file_name` only labels the error messages. On
// failure returns false and sets `error` to "file:line: what is wrong".
bool parse_font_source(std::string_view text, std::string_view file_name, FontSource& font, std::string& error);

// Reads and parses a source file.
bool load_font_source(const std::string& path, FontSource& font, std::string& error);

// The font file of the library entry ("CLASIC08.FGF" and so on).
std::vector<uint8_t> encode_font(const FontSource& font);

// Width in pixels of `text` drawn in the font: the sum of its glyph widths.
// Characters without a glyph (below 32, above 126) add nothing.
int text_width(const FontSource& font, std::string_view text);

// The columns that carry ink when `text` is drawn from x = 0: the leftmost
// and rightmost inked column of the character at `index`, or -1, -1 when
// it has no ink (a space). Used to check that a letter lies where a screen
// takes a click on it.
struct InkSpan {
  int left = -1;
  int right = -1;
};
InkSpan ink_span(const FontSource& font, std::string_view text, size_t index);

// Draws `text` as the game does: the first character's left edge at x, the
// baseline on y, so that the glyphs' bottom rows land on y + descent. Ink
// pixels get `colour`; pixels outside the image are skipped. Returns the x
// behind the last character. `pixels` holds width * height bytes, rows top
// first.
int draw_text(const FontSource& font, uint8_t* pixels, int width, int height, int x, int y, uint8_t colour,
              std::string_view text);

}  // namespace fontc
