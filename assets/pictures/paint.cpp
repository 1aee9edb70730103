// Drawing helpers of the picture programs: shapes, dithered gradients,
// bevelled buttons, the marquee frame and text in the game's own fonts.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace art {
namespace {

// 4x4 ordered-dither thresholds, 0 to 15 over 16.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Splits v into a whole tone and a fraction, and the threshold at (x, y) decides whether the pixel
// takes the next tone up. With v 7.5, frac * 16 is 8, which beats thresholds 0 to 7, so half of
// each 4x4 cell gets tone 8 and half tone 7.
uint8_t dithered(Ramp ramp, double v, int x, int y) {
  int base = static_cast<int>(std::floor(v));
  double frac = v - base;
  // The extra 0.5 keeps a whole v on its own tone: a fraction of 0 doesn't pass even threshold 0.
  if (frac * 16.0 > kBayer[y & 3][x & 3] + 0.5) ++base;
  return tone(ramp, base);
}

// Bit of the glyph at (col, row), row 0 the top.
bool glyph_ink(const resources::GlyphBitmap& g, int col, int row) {
  return col >= 0 && row >= 0 && col < g.width && row < g.height &&
         g.pixels[static_cast<size_t>(row * g.width + col)] != 0;
}

}  // namespace

// Both ends of a Rect are inclusive, so a rect with right below left or bottom below top paints
// nothing.
void fill(Image& im, Rect r, uint8_t c) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) im.put(x, y, c);
}

void box(Image& im, Rect r, uint8_t c) {
  hline(im, r.left, r.right, r.top, c);
  hline(im, r.left, r.right, r.bottom, c);
  vline(im, r.left, r.top, r.bottom, c);
  vline(im, r.right, r.top, r.bottom, c);
}

void hline(Image& im, int x0, int x1, int y, uint8_t c) {
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) im.put(x, y, c);
}

void vline(Image& im, int x, int y0, int y1, uint8_t c) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) im.put(x, y, c);
}

// The limit r * r + r stands in for (r + 0.5) squared without leaving integers. At r 1 it is 2,
// which lets the diagonals in, so the disc is a full 3x3 square.
void disc(Image& im, int cx, int cy, int r, uint8_t c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r + r) im.put(cx + x, cy + y, c);
}

void ring(Image& im, int cx, int cy, int r, uint8_t c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      int d = x * x + y * y;
      // The outer limit is that of disc(r), the inner one that of disc(r - 1), so a ring fits
      // round the next smaller disc with no gap or overlap.
      if (d <= r * r + r && d > (r - 1) * (r - 1) + (r - 1)) im.put(cx + x, cy + y, c);
    }
}

void gradient(Image& im, Rect r, Ramp ramp, double top, double bottom) {
  int h = r.bottom - r.top;
  for (int y = r.top; y <= r.bottom; ++y) {
    // h is one less than the number of rows, so the last row gets exactly `bottom`. A single row
    // takes `top`, which also avoids dividing by zero.
    double v = h > 0 ? top + (bottom - top) * (y - r.top) / h : top;
    for (int x = r.left; x <= r.right; ++x) im.put(x, y, dithered(ramp, v, x, y));
  }
}

// The light lines keep the top right and bottom left corners; the dark ones start a pixel later
// and own only the bottom right.
void bevel(Image& im, Rect r, uint8_t light, uint8_t dark) {
  hline(im, r.left, r.right, r.top, light);
  vline(im, r.left, r.top, r.bottom, light);
  hline(im, r.left + 1, r.right, r.bottom, dark);
  vline(im, r.right, r.top + 1, r.bottom, dark);
}

// Two strips, 2 pixels thick, below and to the right of r, set in by 2 at their starts. Nothing
// inside r is touched, but the strips paint over whatever lies beside it.
void shadow(Image& im, Rect r, uint8_t c) {
  fill(im,
       Rect{static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.right + 2), static_cast<int16_t>(r.bottom + 1),
            static_cast<int16_t>(r.bottom + 2)},
       c);
  fill(im,
       Rect{static_cast<int16_t>(r.right + 1), static_cast<int16_t>(r.right + 2), static_cast<int16_t>(r.top + 2),
            static_cast<int16_t>(r.bottom + 2)},
       c);
}

// The order matters: button() reads these by index as outer light, outer dark, inner light, inner
// dark, and hands the same list on as the face's edge.
std::vector<uint8_t> rim_colours(Ramp ramp) { return {tone(ramp, 15), tone(ramp, 10), tone(ramp, 13), tone(ramp, 9)}; }

// A negative ink means white letters with a dark shade; an ink of 0 or more is used as the colour,
// without shade. The returned Face has no id, so callers set it afterwards.
Face button(Image& im, Rect r, Ramp ramp, const FontSource& font, std::string_view label, int ink, bool bold) {
  // Two light rings, lit from the top left; every tone of them stands well
  // off black, so a black frame drawn over them reads at once.
  const std::vector<uint8_t> rim = rim_colours(ramp);
  bevel(im, r, rim[0], rim[1]);
  Rect second = grow(r, -1, -1);
  bevel(im, second, rim[2], rim[3]);
  Rect inner = grow(r, -2, -2);
  gradient(im, inner, ramp, 10.5, 5.0);
  // Only an inner area of 11 rows or more has room for a third bevel. A button on rows 174 to 184
  // has inner rows 176 to 182 and goes without.
  if (inner.bottom - inner.top >= 10) bevel(im, inner, tone(ramp, 11), tone(ramp, 3));
  const uint8_t colour = ink >= 0 ? static_cast<uint8_t>(ink) : uint8_t{White};
  if (!label.empty()) text_centred(im, font, r, colour, label, ink >= 0 ? -1 : tone(ramp, 1), bold);
  Face f;
  f.rect = r;
  f.edge = rim;
  if (!label.empty()) f.label = colour;
  return f;
}

void panel(Image& im, Rect r, Ramp ramp, double top, double bottom) {
  box(im, r, tone(ramp, 0));
  Rect inner = grow(r, -1, -1);
  gradient(im, inner, ramp, top, bottom);
  bevel(im, inner, tone(ramp, 15), tone(ramp, 2));
}

// The frame is seven nested one-pixel boxes. The bulbs' centres lie on the fourth, so their 3x3
// discs just fill the three Wood lines. bulb_every is the step of both loops and must be above 0.
void marquee(Image& im, Rect r, int bulb_every) {
  // Gold rails outside and inside, a dark band between them, and the bulbs
  // along the band, lit and unlit by turns.
  const uint8_t lines[6] = {tone(Gold, 6), tone(Gold, 14), tone(Wood, 2), tone(Wood, 2), tone(Wood, 2), tone(Gold, 12)};
  for (int i = 0; i < 6; ++i) box(im, grow(r, -i, -i), lines[i]);
  box(im, grow(r, -6, -6), tone(Gold, 4));
  Rect mid = grow(r, -3, -3);
  int k = 0;
  auto bulb = [&](int x, int y) {
    bool lit = (k++ % 2) == 0;
    disc(im, x, y, 1, lit ? tone(Gold, 14) : tone(Amber, 7));
    im.put(x, y, lit ? uint8_t{White} : tone(Amber, 11));
  };
  for (int x = mid.left + bulb_every / 2; x <= mid.right - 2; x += bulb_every) {
    bulb(x, mid.top);
    bulb(x, mid.bottom);
  }
  for (int y = mid.top + bulb_every; y <= mid.bottom - bulb_every / 2; y += bulb_every) {
    bulb(mid.left, y);
    bulb(mid.right, y);
  }
}

namespace {

// The starless backdrop at (x, y) of r: a dark gradient and two soft
// spotlight cones from the top corners.
uint8_t sky(Rect r, int x, int y) {
  // The colour depends on nothing but r, x and y. stars() relies on this when it recomputes the
  // backdrop to find untouched pixels.
  const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
  const double t = static_cast<double>(y - r.top) / h;
  const double u = static_cast<double>(x - r.left) / w;
  // The cone's middle moves from 10% of the width at the top towards 45% at the bottom, while its
  // half width grows from 6% towards 18%. The right cone mirrors it.
  const bool left_cone = std::abs(u - (0.10 + 0.35 * t)) < 0.06 + 0.12 * t;
  const bool right_cone = std::abs(u - (0.90 - 0.35 * t)) < 0.06 + 0.12 * t;
  double v = 1.0 + 7.0 * (y - r.top) / std::max(1, h - 1);
  // The cones add two tones in the top row and fade out downwards; where they overlap the light is
  // added once.
  if (left_cone || right_cone) v += 2.0 * (1.0 - t);
  return dithered(Night, v, x, y);
}

}  // namespace

void backdrop(Image& im, Rect r) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) im.put(x, y, sky(r, x, y));
}

// Call this after everything else is drawn, with the same r that backdrop() got: another r shifts
// the gradient, and the comparison in open() would fail on untouched sky.
void stars(Image& im, Rect r) {
  const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
  // Open sky: the backdrop untouched 2 pixels round.
  auto open = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = x + dx, py = y + dy;
        // Points outside r count as covered, so stars stay 2 pixels from its edges. A star already
        // placed also breaks the match and keeps later ones off.
        if (px < r.left || px > r.right || py < r.top || py > r.bottom || im.at(px, py) != sky(r, px, py)) return false;
      }
    return true;
  };
  // A fixed seed gives the same stars on each run.
  uint32_t seed = 12345;
  // This counts tries, not stars: a 320x200 area gets 91, and those that land on covered ground
  // are dropped.
  for (int i = 0; i < w * h / 700; ++i) {
    seed = seed * 1103515245u + 12345u;
    // The lowest bits of such a generator repeat after short cycles, hence the shift before the
    // remainder.
    int x = r.left + static_cast<int>((seed >> 8) % static_cast<uint32_t>(w));
    seed = seed * 1103515245u + 12345u;
    int y = r.top + static_cast<int>((seed >> 8) % static_cast<uint32_t>(h));
    if (open(x, y)) im.put(x, y, tone((i % 3) ? Night : Azure, (i % 3) ? 13 : 14));
  }
}

// The arms take c except for their last pixel, which is Gold: at size 3, two pixels of c and then
// the tip.
void sparkle(Image& im, int x, int y, uint8_t c, int size) {
  for (int i = 1; i <= size; ++i) {
    uint8_t cc = i == size ? tone(Gold, 12) : c;
    im.put(x - i, y, cc);
    im.put(x + i, y, cc);
    im.put(x, y - i, cc);
    im.put(x, y + i, cc);
  }
  im.put(x, y, White);
}

int text(Image& im, const FontSource& font, int x, int y, uint8_t c, std::string_view s) {
  return fontc::draw_text(font, im.pixels.data(), im.width, im.height, x, y, c, s);
}

int text_shadowed(Image& im, const FontSource& font, int x, int y, uint8_t c, uint8_t shade, std::string_view s) {
  text(im, font, x + 1, y + 1, shade, s);
  return text(im, font, x, y, c, s);
}

// Rows are counted from the baseline, negative above it, over the printable ASCII characters of s.
// Text without ink gives {0, 0}.
Ink_Rows ink_rows(const FontSource& font, std::string_view s) {
  Ink_Rows rows{1000, -1000};
  for (unsigned char ch : s) {
    if (ch < 32 || ch > 126) continue;
    const auto& g = font.glyph(ch);
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        if (glyph_ink(g, col, row)) {
          // The glyph's last row lies `descent` rows below the baseline. With height 10 and
          // descent 2, row 0 comes out at -7 and row 9 at 2.
          int rel = font.descent - (g.height - 1 - row);
          rows.top = std::min(rows.top, rel);
          rows.bottom = std::max(rows.bottom, rel);
        }
  }
  if (rows.top > rows.bottom) rows = {0, 0};
  return rows;
}

int text_bold(Image& im, const FontSource& font, int x, int y, uint8_t c, std::string_view s) {
  text(im, font, x, y, c, s);
  return text(im, font, x + 1, y, c, s);
}

void text_centred(Image& im, const FontSource& font, Rect r, uint8_t c, std::string_view s, int shade, bool bold) {
  // Centred by the ink, not by the advance: glyphs carry their spacing on
  // the right, and narrow ones ("1", "I") sit left in their cells.
  int ink_left = 1 << 20, ink_right = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    fontc::InkSpan span = fontc::ink_span(font, s, i);
    // A negative left marks a character without ink, such as a space; it must not pull the bounds.
    if (span.left < 0) continue;
    ink_left = std::min(ink_left, span.left);
    ink_right = std::max(ink_right, span.right);
  }
  if (ink_right < 0) ink_left = ink_right = 0;
  const int ink_w = ink_right - ink_left + 1 + (bold ? 1 : 0);
  // For r from 10 to 49 and ink from 1 to 20, x is 10 + 10 - 1 = 19, so the ink covers 20 to 39
  // with 10 pixels free on either side.
  int x = r.left + (r.right - r.left + 1 - ink_w) / 2 - ink_left;
  // y is the baseline: in rows 174 to 184, ink rows -6 to 0 give 365 / 2 = 182, so the ink fills
  // 176 to 182 with two rows free above and below.
  Ink_Rows ink = ink_rows(font, s);
  // (Ink rows above the baseline are negative: round the sum, not each half.)
  int y = (r.top + r.bottom - ink.top - ink.bottom + 1) / 2;
  if (shade >= 0) {
    text(im, font, x + 1, y + 1, static_cast<uint8_t>(shade), s);
    if (bold) text(im, font, x + 2, y + 1, static_cast<uint8_t>(shade), s);
  }
  text(im, font, x, y, c, s);
  if (bold) text(im, font, x + 1, y, c, s);
}

// Counts the same characters that big_text() draws, since the mask there is sized from this. The
// spacing after the last letter is left off: three glyphs 6 wide at scale 4 and spacing 2 make 76.
int big_text_width(const FontSource& font, std::string_view s, int scale, int spacing) {
  int w = 0;
  for (unsigned char ch : s)
    if (ch >= 32 && ch <= 126) w += font.glyph(ch).width * scale + spacing;
  return w > 0 ? w - spacing : 0;
}

void big_text(Image& im, const FontSource& font, int x, int top, int scale, int spacing, std::string_view s,
              Ramp fill_ramp, double from, double to, uint8_t outline, uint8_t shade) {
  int w = big_text_width(font, s, scale, spacing) + 2;
  int h = font.height * scale;
  std::vector<uint8_t> mask(static_cast<size_t>(w * h), 0);
  int gx = 0;
  for (unsigned char ch : s) {
    if (ch < 32 || ch > 126) continue;
    const auto& g = font.glyph(ch);
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        if (glyph_ink(g, col, row))
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              // Glyphs are aligned at the bottom of the font's cell, so a shorter one starts
              // lower. logo() depends on this when it works out `top`.
              int mx = gx + col * scale + dx, my = (font.height - g.height + row) * scale + dy;
              if (mx < w && my < h) mask[static_cast<size_t>(my * w + mx)] = 1;
            }
    gx += g.width * scale + spacing;
  }
  // Anything outside the mask reads as empty, which lets the passes below probe neighbours past
  // its edges.
  auto inked = [&](int mx, int my) {
    return mx >= 0 && my >= 0 && mx < w && my < h && mask[static_cast<size_t>(my * w + mx)];
  };
  // The gradient runs over the rows that hold ink, not the whole cell, so the letters show the
  // full range of tones.
  int ink_top = h, ink_bottom = 0;
  for (int my = 0; my < h; ++my)
    for (int mx = 0; mx < w; ++mx)
      if (inked(mx, my)) {
        ink_top = std::min(ink_top, my);
        ink_bottom = std::max(ink_bottom, my);
      }
  int depth = std::max(2, scale / 2);
  // Shadow, then the outline (the mask grown by one), then the fill.
  for (int my = -1; my <= h; ++my)
    for (int mx = -1; mx <= w; ++mx) {
      bool near = false;
      // Looks up and to the left along the diagonal. The outline later covers the first step,
      // hence the one added to depth.
      for (int d = 1; d <= depth + 1 && !near; ++d) near = inked(mx - d, my - d);
      if (near) im.put(x + mx, top + my, shade);
    }
  for (int my = -1; my <= h; ++my)
    for (int mx = -1; mx <= w; ++mx) {
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = inked(mx + dx, my + dy);
      if (near && !inked(mx, my)) im.put(x + mx, top + my, outline);
    }
  int span = std::max(1, ink_bottom - ink_top);
  for (int my = 0; my < h; ++my)
    for (int mx = 0; mx < w; ++mx) {
      if (!inked(mx, my)) continue;
      double v = from + (to - from) * (my - ink_top) / span;
      // Dithering by picture coordinates keeps the pattern in step with the gradients around the
      // letters.
      uint8_t c = dithered(fill_ramp, v, x + mx, top + my);
      if (!inked(mx, my - 1) || !inked(mx - 1, my)) c = tone(fill_ramp, 15);  // lit edge
      im.put(x + mx, top + my, c);
    }
}

// Dots and spaces leave the picture below as it is, and so does a character that key doesn't list.
// Rows may differ in length.
void icon(Image& im, int x, int y, const std::vector<std::string_view>& rows,
          const std::vector<std::pair<char, uint8_t>>& key) {
  for (size_t row = 0; row < rows.size(); ++row)
    for (size_t col = 0; col < rows[row].size(); ++col) {
      char ch = rows[row][col];
      if (ch == '.' || ch == ' ') continue;
      for (const auto& [k, c] : key)
        if (k == ch) im.put(x + static_cast<int>(col), y + static_cast<int>(row), c);
    }
}

}  // namespace art
