// The picture programs: every picture and sprite of the picture library is
// drawn here, by code, on an indexed image over one palette shared by all
// pictures. The resource builder (tools/resbuild) calls draw_all and turns
// the images into PCX pictures and pixel-run sprites.
//
// Why one palette for every picture: the game often shows one picture's
// pixels under another picture's palette (a help page's palette stays in
// force when the menu fades back in; the squares', the hint's and the score
// board's stay when the play screen is copied back). With a single palette
// every such return looks right. Its entries 0-55 are the VGA defaults,
// since the game draws with fixed indices (0-15, 32, 38, 40, 42); entries
// 56-247 are twelve ramps of 16 tones, dark to light, for the art.
//
// Buttons are drawn from the rectangles in shared/Layout.h, never from
// numbers of their own.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fontc/font_source.h"
#include "shared/Layout.h"

namespace art {

using fontc::FontSource;
using Layout::HotSpot;
using Layout::Point;
using Layout::Rect;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// ---- colours ----------------------------------------------------------------

// The VGA text colours, as the game names them by number.
enum Vga : uint8_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  Light_Grey = 7,
  Dark_Grey = 8,
  Light_Blue = 9,
  Light_Green = 10,
  Light_Cyan = 11,
  Light_Red = 12,
  Light_Magenta = 13,
  Yellow = 14,
  White = 15,
};
constexpr int kVgaDefaultEntries = 56;  // 0-15 text colours, 16-31 greys, 32-55 the first hue ring

// The art's ramps, 16 tones each from dark (0) to light (15).
enum Ramp : uint8_t { Night, Azure, Violet, Rose, Scarlet, Amber, Gold, Leaf, Lagoon, Wood, Cream, Steel };
constexpr int kRamps = 12;
constexpr int kRampBase = 56;
constexpr uint8_t tone(Ramp ramp, int step) {
  return static_cast<uint8_t>(kRampBase + ramp * 16 + (step < 0 ? 0 : step > 15 ? 15 : step));
}

// 256 entries of 6-bit red, green, blue, as the DAC holds them.
using Palette = std::array<std::array<uint8_t, 3>, 256>;
const Palette& palette();

// ---- images -------------------------------------------------------------------

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  Image() = default;
  Image(int w, int h, uint8_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  void put(int x, int y, uint8_t c) {
    if (inside(x, y)) pixels[static_cast<size_t>(y * width + x)] = c;
  }
  uint8_t at(int x, int y) const { return inside(x, y) ? pixels[static_cast<size_t>(y * width + x)] : 0; }
};

// Something the player clicks, as drawn: a button, a key, a tile or an
// answer letter, in screen coordinates. The picture programs record each
// face they draw; the builder lists them (faces.txt beside the libraries)
// and the tests hold every face against the hot spot it stands for and
// against the built picture's pixels.
struct Face {
  std::string id;               // what it stands for, as the tests name it
  Rect rect;                    // its extent, edges included
  bool glyph = false;           // a letter: rect is its ink's bounds
  std::vector<uint8_t> edge;    // a plate's outermost ring colours, or a letter's ink
  int label = -1;               // the colour of the label centred on it, if any
  bool label_centred_y = true;  // whether the label is centred up and down too
};

// One entry of the picture library: a PCX picture placed at (x, y) on the
// screen, or a sprite (drawn by the game with its lower left corner at the
// graphics position).
struct Entry {
  std::string name;
  bool sprite = false;
  int x = 0, y = 0;
  Image image;
  std::vector<Face> faces;
};

struct Fonts {
  const FontSource* block05 = nullptr;
  const FontSource* clasic08 = nullptr;
  const FontSource* clasic12 = nullptr;
  const FontSource* tradit08 = nullptr;
};

// A help text: its title and its body lines ("" for a gap).
struct Help_Text {
  std::string title;
  std::vector<std::string> lines;
};
// Keyed by entry name ("MAINHLP.PCX").
using Help_Texts = std::map<std::string, Help_Text>;

// Every picture and sprite, in library order.
std::vector<Entry> draw_all(const Fonts& fonts, const Help_Texts& help);

// The black field of the board, the same on the play screen and the peek,
// so a peeked phrase stands where its underscores do; and the status
// line's black field above it.
constexpr Rect kBoardField{3, 316, 35, 127};
constexpr Rect kStatusField{3, 316, 3, 31};
// The gold frame round both fields, with the rail between them.
void board_frame(Image& im);

// ---- drawing helpers (paint.cpp) -------------------------------------------

// A hot spot's face: the button is drawn on the spot's own four numbers, so
// the highlight frame the game draws there lies on the face's outer edge.
constexpr Rect face(HotSpot h) { return Rect{h.min_x, h.max_x, h.min_y, h.max_y}; }
constexpr Rect grow(Rect r, int dx, int dy) {
  return Rect{static_cast<int16_t>(r.left - dx), static_cast<int16_t>(r.right + dx), static_cast<int16_t>(r.top - dy),
              static_cast<int16_t>(r.bottom + dy)};
}
constexpr int centre_x(Rect r) { return (r.left + r.right + 1) / 2; }
constexpr int centre_y(Rect r) { return (r.top + r.bottom + 1) / 2; }

void fill(Image& im, Rect r, uint8_t c);
void box(Image& im, Rect r, uint8_t c);
void hline(Image& im, int x0, int x1, int y, uint8_t c);
void vline(Image& im, int x, int y0, int y1, uint8_t c);
void disc(Image& im, int cx, int cy, int r, uint8_t c);
void ring(Image& im, int cx, int cy, int r, uint8_t c);

// A vertical gradient over a ramp, from tone `top` to tone `bottom`
// (fractional tones are ordered-dithered).
void gradient(Image& im, Rect r, Ramp ramp, double top, double bottom);
// A lit edge: light along the top and left, dark along the bottom and right.
void bevel(Image& im, Rect r, uint8_t light, uint8_t dark);
// A drop shadow two pixels right of and below r, in colour c.
void shadow(Image& im, Rect r, uint8_t c);
// A chunky button on r: a light rim two pixels wide (where a menu's
// black hover frame goes, so the frame shows on every button), a lit
// bevel, a gradient face and a centred label in white with a shadow (or in
// `ink` when given). Returns the face as drawn, its label colour included.
Face button(Image& im, Rect r, Ramp ramp, const FontSource& font, std::string_view label, int ink = -1,
            bool bold = false);
// The colours of a button's rim.
std::vector<uint8_t> rim_colours(Ramp ramp);
// A raised panel.
void panel(Image& im, Rect r, Ramp ramp, double top, double bottom);
// A frame of the picture border: gold rim with light bulbs, the house style.
void marquee(Image& im, Rect r, int bulb_every);
// The stage backdrop shared by the full-screen pictures, and its stars,
// scattered last and only on open sky, so that none stands beside a text
// and reads as a stop ("new.phrases").
void backdrop(Image& im, Rect r);
void stars(Image& im, Rect r);
void sparkle(Image& im, int x, int y, uint8_t c, int size);

// Text as the game draws it: left edge at x, baseline on y.
int text(Image& im, const FontSource& font, int x, int y, uint8_t c, std::string_view s);
// (Widths: fontc::text_width.)
// Text with a one-pixel shadow right and below.
int text_shadowed(Image& im, const FontSource& font, int x, int y, uint8_t c, uint8_t shade, std::string_view s);
// Text drawn twice, one pixel apart: a bold face from a thin one.
int text_bold(Image& im, const FontSource& font, int x, int y, uint8_t c, std::string_view s);
// Centred in r horizontally, its ink centred vertically; `bold` as above.
void text_centred(Image& im, const FontSource& font, Rect r, uint8_t c, std::string_view s, int shade = -1,
                  bool bold = false);
// The ink rows of the font's capitals relative to the baseline (negative is
// above): for placing text by its look rather than its cell.
struct Ink_Rows {
  int top = 0, bottom = 0;
};
Ink_Rows ink_rows(const FontSource& font, std::string_view s);
// Big letters: the text drawn `scale` times larger, filled with a ramp from
// top to bottom, with a one-pixel outline and a drop shadow.
int big_text_width(const FontSource& font, std::string_view s, int scale, int spacing);
void big_text(Image& im, const FontSource& font, int x, int top, int scale, int spacing, std::string_view s,
              Ramp fill_ramp, double from, double to, uint8_t outline, uint8_t shade);

// A little picture from rows of characters; each character's colour comes
// from `key` (pairs of a character and a colour index); '.' and ' ' are
// left clear.
void icon(Image& im, int x, int y, const std::vector<std::string_view>& rows,
          const std::vector<std::pair<char, uint8_t>>& key);

// ---- the screens (one file each) ------------------------------------------

Entry draw_main_menu(const Fonts& f);
Entry draw_config_menu(const Fonts& f);
Entry draw_play_screen(const Fonts& f);
std::vector<Entry> draw_play_sprites(const Fonts& f);  // VOWELS, ESCHELP, HELP, EXIT, LEAVE
Entry draw_squares(const Fonts& f);
Entry draw_hint(const Fonts& f);
Entry draw_peek(const Fonts& f);
Entry draw_score_board(const Fonts& f);
Entry draw_word_menu(const Fonts& f);
Entry draw_no_file(const Fonts& f);
Entry draw_floppy(const Fonts& f);
Entry draw_erase(const Fonts& f);
Entry draw_help_page(const Fonts& f, const std::string& name, const Help_Text& text, int page);

// The desktop icon, size x size pixels; kIconClear marks the transparent
// ones (a palette entry no picture uses).
constexpr uint8_t kIconClear = 255;
Image draw_icon(int size);

}  // namespace art
