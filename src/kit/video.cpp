// The kit's video operations: modes, pages, the dissolve and the pan, the
// palette, colour and graphics position, and drawing on the active page
// (rectangles, boxes, the 8x8 font). The pointer, pan and dissolve are only
// recorded here; they are applied when a frame is shown (render.cpp).
#include "kit/kit.h"

#include <algorithm>

#include "kit/machine.h"

using kit::Machine;
using kit::machine;

namespace kit {
namespace {

// VGA's default palette for the first 16 entries (the text colours); the
// rest follow the BIOS's mode 13h table: 16 greys, then hue rings.
void vga_default_palette(Dac& dac) {
  // Components run from 0 to 63, the DAC's six bits.
  static const uint8_t base[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) dac[i][c] = base[i][c];
  static const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) dac[16 + i] = {greys[i], greys[i], greys[i]};
  // Nine rings of 24 hues: three intensities by three saturations.
  static const uint8_t levels[3][5] = {{0, 16, 31, 47, 63}, {28, 35, 45, 54, 63}, {45, 49, 54, 58, 63}};
  static const uint8_t scale[3] = {63, 28, 16};
  int entry = 32;
  // The ring number splits into saturation (the remainder) and brightness (the quotient). Ring 4
  // uses levels[1] and scale 28, so its first step (4, 0, 0) becomes 63 * 28 / 63 = 28 and 28 * 28
  // / 63 = 12, giving (28, 12, 12). Nine rings of 24 fill entries 32 to 247.
  for (int ring = 0; ring < 9; ++ring) {
    int sat = ring % 3;
    int bright = ring / 3;
    const uint8_t* l = levels[sat];
    // The 24 steps around the hue circle, as (r, g, b) level indices.
    static const int steps[24][3] = {{4, 0, 0}, {4, 0, 1}, {4, 0, 2}, {4, 0, 3}, {4, 0, 4}, {3, 0, 4},
                                     {2, 0, 4}, {1, 0, 4}, {0, 0, 4}, {0, 1, 4}, {0, 2, 4}, {0, 3, 4},
                                     {0, 4, 4}, {0, 4, 3}, {0, 4, 2}, {0, 4, 1}, {0, 4, 0}, {1, 4, 0},
                                     {2, 4, 0}, {3, 4, 0}, {4, 4, 0}, {4, 3, 0}, {4, 2, 0}, {4, 1, 0}};
    for (const auto& s : steps) {
      if (entry > 247) break;
      for (int c = 0; c < 3; ++c) {
        int v = l[s[c]] * scale[bright] / 63;
        dac[static_cast<size_t>(entry)][static_cast<size_t>(c)] = static_cast<uint8_t>(v);
      }
      ++entry;
    }
  }
  // The last eight entries, 248 to 255, are black.
  for (; entry < 256; ++entry) dac[static_cast<size_t>(entry)] = {0, 0, 0};
}

}  // namespace

void Machine::set_default_palette() { vga_default_palette(dac); }

// A mode other than 3 or 20 is ignored and changes nothing. Setting the current mode again still
// clears its pages and resets the state. Only the new mode's pages are cleared, and only mode 20
// reloads the palette.
void Machine::set_mode(int new_mode) {
  if (new_mode != 3 && new_mode != 20) return;
  mode = new_mode;
  active_page = visual_page = hidden_page = 0;
  colour = 0;
  pos_x = pos_y = 0;
  pan_x = pan_y = 0;
  // A dissolve under way would otherwise go on from a picture of before the mode change.
  dissolve_before.reset();
  if (mode == 20) {
    for (auto& p : pages) p.fill(0);
    set_default_palette();
  } else {
    for (auto& p : text_pages) p.fill(TextCell{});
    cursor_row = cursor_col = 0;
    cursor_visible = true;
    attribute = 7;
  }
  if (observer) observer->mode_set(mode);
  visible_changed();
}

void Machine::put_pixel(int x, int y, uint8_t c) {
  // Callers may pass any coordinates: fg_box and fg_print rely on this check to clip what they
  // draw.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  active()[static_cast<size_t>(y * kWidth + x)] = c;
}

}  // namespace kit

namespace {

// The range depends on the mode, so a page number good in one mode may be refused in the other.
// The page setters ignore a bad number and still return 0.
bool valid_page(int page, const Machine& m) {
  return page >= 0 && page < (m.mode == 20 ? kit::kGraphicsPages : kit::kTextPages);
}

// Drawing on a page that isn't shown needs no new frame; it is seen once that page becomes the
// visual one or is copied there.
void touched_visual(Machine& m) {
  if (m.active_page == m.visual_page) m.visible_changed();
}

}  // namespace

// ---- video modes ---------------------------------------------------------------

int16_t fg_getmode() { return static_cast<int16_t>(machine().mode); }

// The first mode that fits, or -1 for none. Graphics also needs the backend to have a VGA; the
// page count is an upper limit, so asking for fewer pages is fine.
int16_t fg_bestmode(int16_t width, int16_t height, int16_t pages) {
  Machine& m = machine();
  if (width == 320 && height == 200 && pages <= kit::kGraphicsPages && m.backend().has_vga()) return 20;
  if (width == 80 && height == 25 && pages <= kit::kTextPages) return 3;
  return -1;
}

int16_t fg_setmode(int16_t mode) {
  machine().set_mode(mode);
  return 0;
}

// Clears the text screen to default cells, whatever attribute is set, and homes the cursor. In
// mode 20 it does nothing.
int16_t fg_reset() {
  Machine& m = machine();
  if (m.mode == 3) {
    m.text_pages[static_cast<size_t>(m.visual_page)].fill(kit::TextCell{});
    m.cursor_row = m.cursor_col = 0;
    m.visible_changed();
  }
  return 0;
}

int16_t fg_setlines(int16_t /*rows*/) { return 0; }

// ---- pages ---------------------------------------------------------------------

int16_t fg_setpage(int16_t page) {
  Machine& m = machine();
  if (valid_page(page, m)) m.active_page = page;
  return 0;
}

int16_t fg_setvpage(int16_t page) {
  Machine& m = machine();
  // Choosing the page already shown asks for no new frame.
  if (valid_page(page, m) && page != m.visual_page) {
    m.visual_page = page;
    m.visible_changed();
  }
  return 0;
}

int16_t fg_sethpage(int16_t page) {
  Machine& m = machine();
  if (valid_page(page, m)) m.hidden_page = page;
  return 0;
}

int16_t fg_getpage() { return static_cast<int16_t>(machine().active_page); }

int16_t fg_copypage(int16_t source, int16_t destination) {
  Machine& m = machine();
  if (!valid_page(source, m) || !valid_page(destination, m) || source == destination) return 0;
  if (m.mode == 20) m.pages[static_cast<size_t>(destination)] = m.pages[static_cast<size_t>(source)];
  else m.text_pages[static_cast<size_t>(destination)] = m.text_pages[static_cast<size_t>(source)];
  if (m.observer) m.observer->copied(source, destination);
  if (destination == m.visual_page) m.visible_changed();
  return 0;
}

// The visual page takes the hidden page's picture at once, so the game reads the new pixels
// straight away; only what is shown changes gradually, from the saved copy and the start time. The
// delay is ignored.
int16_t fg_fadein(int16_t /*delay*/) {
  Machine& m = machine();
  if (m.mode != 20 || m.hidden_page == m.visual_page) return 0;
  // Must come before the copy below, which overwrites the old picture.
  m.dissolve_before = m.pages[static_cast<size_t>(m.visual_page)];
  m.dissolve_start_us = m.backend().now_us();
  m.pages[static_cast<size_t>(m.visual_page)] = m.pages[static_cast<size_t>(m.hidden_page)];
  if (m.observer) m.observer->copied(m.hidden_page, m.visual_page);
  m.visible_changed();
  return 0;
}

// Fills with 0, not with the current colour.
int16_t fg_erase() {
  Machine& m = machine();
  if (m.mode == 20) m.active().fill(0);
  else m.active_text().fill(kit::TextCell{});
  if (m.observer) m.observer->erased(m.active_page);
  touched_visual(m);
  return 0;
}

int16_t fg_pan(int16_t x, int16_t y) {
  Machine& m = machine();
  m.pan_x = std::clamp<int>(x, 0, kit::kWidth - 1);
  m.pan_y = std::clamp<int>(y, 0, kit::kHeight - 1);
  m.visible_changed();
  return 0;
}

// ---- palette, colour, position, drawing ---------------------------------------

int16_t fg_getdacs(int16_t first, int16_t count, uint8_t* rgb) {
  Machine& m = machine();
  for (int i = 0; i < count; ++i) {
    int entry = first + i;
    // Stops at the end of the palette and leaves the rest of `rgb` untouched: first 250 with count
    // 10 writes entries 250 to 255, 18 bytes.
    if (entry < 0 || entry > 255) break;
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = m.dac[static_cast<size_t>(entry)][static_cast<size_t>(c)];
  }
  return 0;
}

int16_t fg_setdacs(int16_t first, int16_t count, const uint8_t* rgb) {
  Machine& m = machine();
  for (int i = 0; i < count; ++i) {
    int entry = first + i;
    if (entry < 0 || entry > 255) break;
    // Only the low six bits count, so 63 stays and 64 becomes 0.
    for (int c = 0; c < 3; ++c) m.dac[static_cast<size_t>(entry)][static_cast<size_t>(c)] = rgb[i * 3 + c] & 63;
  }
  m.visible_changed();
  return 0;
}

int16_t fg_setcolor(int16_t colour) {
  machine().colour = colour & 255;
  return 0;
}

int16_t fg_getcolor() { return static_cast<int16_t>(machine().colour); }

// Not clamped: text may start off the screen, and its pixels are clipped one by one.
int16_t fg_move(int16_t x, int16_t y) {
  Machine& m = machine();
  m.pos_x = x;
  m.pos_y = y;
  return 0;
}

int16_t fg_getxpos() { return static_cast<int16_t>(machine().pos_x); }
int16_t fg_getypos() { return static_cast<int16_t>(machine().pos_y); }

// Both edges belong to the rectangle, and it is clipped to the screen first: left -5 and right 9
// fill columns 0 to 9, ten pixels.
int16_t fg_rect(int16_t left, int16_t right, int16_t top, int16_t bottom) {
  Machine& m = machine();
  if (m.mode != 20) return 0;
  int x0 = std::max<int>(left, 0), x1 = std::min<int>(right, kit::kWidth - 1);
  int y0 = std::max<int>(top, 0), y1 = std::min<int>(bottom, kit::kHeight - 1);
  // Nothing is left when the edges are reversed or the rectangle lies wholly off the screen. Past
  // this point the fill can't leave the page.
  if (x0 > x1 || y0 > y1) return 0;
  auto c = static_cast<uint8_t>(m.colour);
  for (int y = y0; y <= y1; ++y) std::fill_n(m.active().begin() + y * kit::kWidth + x0, x1 - x0 + 1, c);
  if (m.observer) m.observer->filled(m.active_page, x0, x1, y0, y1);
  touched_visual(m);
  return 0;
}

// An edge off the screen is left out, not moved to the border, so a box partly outside shows open
// sides.
int16_t fg_box(int16_t left, int16_t right, int16_t top, int16_t bottom) {
  Machine& m = machine();
  if (m.mode != 20 || left > right || top > bottom) return 0;
  auto c = static_cast<uint8_t>(m.colour);
  for (int x = left; x <= right; ++x) {
    m.put_pixel(x, top, c);
    m.put_pixel(x, bottom, c);
  }
  for (int y = top; y <= bottom; ++y) {
    m.put_pixel(left, y, c);
    m.put_pixel(right, y, c);
  }
  touched_visual(m);
  return 0;
}

// pos_y is the bottom row of the characters: at 7 they cover rows 0 to 7. Only set bits are drawn,
// so what was behind the text shows through.
int16_t fg_print(PText text, int16_t count) {
  Machine& m = machine();
  if (m.mode != 20) return 0;
  int n = text.usable(count);
  auto c = static_cast<uint8_t>(m.colour);
  for (int i = 0; i < n; ++i) {
    const uint8_t* glyph = kit::kBiosFont8x8[text.chars[i]];
    int x = m.pos_x + 8 * i;
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit)
        if (glyph[row] & (0x80 >> bit)) m.put_pixel(x + bit, m.pos_y - 7 + row, c);
  }
  // Reported before pos_x moves on, so the observer gets the place where the text starts.
  if (m.observer && n > 0)
    m.observer->printed(m.active_page, m.pos_x, m.pos_y,
                        std::string_view(reinterpret_cast<const char*>(text.chars), static_cast<size_t>(n)));
  // The next print carries on right after this one; there is no wrap at the right edge.
  m.pos_x += 8 * n;
  touched_visual(m);
  return 0;
}
