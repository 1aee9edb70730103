// The kit's video, drawing, text, keyboard, mouse, clock and speaker
// operations, each a thin call into the Machine. The resource, picture and
// font operations are in kit_resources.cpp.
#include "kit/kit.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/machine.h"

using kit::Machine;
using kit::machine;

namespace {

// The limit follows the current mode: page 5 is valid in mode 3 but not in mode 20. Callers index
// the page arrays with no further check, so negative numbers must fail here too.
bool valid_page(int page, const Machine& m) {
  return page >= 0 && page < (m.mode == 20 ? kit::kGraphicsPages : kit::kTextPages);
}

// Drawing on a page that isn't shown asks for no redraw; the picture appears only when
// fg_setvpage, fg_copypage or fg_fadein brings it to the screen.
void touched_visual(Machine& m) {
  if (m.active_page == m.visual_page) m.visible_changed();
}

}  // namespace

// ---- video modes ---------------------------------------------------------------

int16_t fg_getmode() { return static_cast<int16_t>(machine().mode); }

int16_t fg_bestmode(int16_t width, int16_t height, int16_t pages) {
  Machine& m = machine();
  // A graphics request that fails here, for five pages or without VGA, can't match the text size
  // below either and ends as -1.
  if (width == 320 && height == 200 && pages <= kit::kGraphicsPages && m.backend().has_vga()) return 20;
  if (width == 80 && height == 25 && pages <= kit::kTextPages) return 3;
  return -1;
}

int16_t fg_setmode(int16_t mode) {
  machine().set_mode(mode);
  return 0;
}

int16_t fg_reset() {
  Machine& m = machine();
  if (m.mode == 3) {
    // This blanks the shown page, while fg_erase blanks the active one; the two can differ.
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
  // A refused number leaves the earlier page active. Nothing visible changes, so no redraw is
  // asked for.
  if (valid_page(page, m)) m.active_page = page;
  return 0;
}

int16_t fg_setvpage(int16_t page) {
  Machine& m = machine();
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
  // Both numbers must be checked before the arrays are indexed below.
  if (!valid_page(source, m) || !valid_page(destination, m) || source == destination) return 0;
  if (m.mode == 20)
    m.pages[static_cast<size_t>(destination)] = m.pages[static_cast<size_t>(source)];
  else
    m.text_pages[static_cast<size_t>(destination)] = m.text_pages[static_cast<size_t>(source)];
  if (destination == m.visual_page) m.visible_changed();
  return 0;
}

int16_t fg_fadein(int16_t /*delay*/) {
  Machine& m = machine();
  if (m.mode != 20 || m.hidden_page == m.visual_page) return 0;
  // The old picture must be saved before the page is overwritten, since the dissolve starts from
  // it. The visual page holds the new content as soon as this call returns; only the display lags
  // behind.
  m.dissolve_before = m.pages[static_cast<size_t>(m.visual_page)];
  m.dissolve_start_us = m.backend().now_us();
  m.pages[static_cast<size_t>(m.visual_page)] = m.pages[static_cast<size_t>(m.hidden_page)];
  m.visible_changed();
  return 0;
}

int16_t fg_erase() {
  Machine& m = machine();
  if (m.mode == 20)
    m.active().fill(0);
  else
    m.active_text().fill(kit::TextCell{});
  touched_visual(m);
  return 0;
}

int16_t fg_pan(int16_t x, int16_t y) {
  Machine& m = machine();
  // Only the view's offset is stored, so drawing coordinates don't shift. For example (400, -3)
  // becomes (319, 0).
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
    // Stops at the palette's end: first 250 with count 10 fills 18 bytes for entries 250 to 255
    // and leaves the other 12 bytes of rgb as they were. A negative first copies nothing.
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
    // Masking wraps rather than saturates: 64 becomes 0 and 255 becomes 63.
    for (int c = 0; c < 3; ++c)
      m.dac[static_cast<size_t>(entry)][static_cast<size_t>(c)] = rgb[i * 3 + c] & 63;
  }
  m.visible_changed();
  return 0;
}

int16_t fg_setcolor(int16_t colour) {
  // Wraps to a palette index: 256 gives 0 and -1 gives 255, so the casts to uint8_t when drawing
  // lose nothing.
  machine().colour = colour & 255;
  return 0;
}

int16_t fg_getcolor() { return static_cast<int16_t>(machine().colour); }

int16_t fg_move(int16_t x, int16_t y) {
  Machine& m = machine();
  m.pos_x = x;
  m.pos_y = y;
  return 0;
}

int16_t fg_getxpos() { return static_cast<int16_t>(machine().pos_x); }
int16_t fg_getypos() { return static_cast<int16_t>(machine().pos_y); }

int16_t fg_rect(int16_t left, int16_t right, int16_t top, int16_t bottom) {
  Machine& m = machine();
  if (m.mode != 20) return 0;
  int x0 = std::max<int>(left, 0), x1 = std::min<int>(right, kit::kWidth - 1);
  int y0 = std::max<int>(top, 0), y1 = std::min<int>(bottom, kit::kHeight - 1);
  // Catches rectangles given empty and those wholly off the screen: left 330 and right 340 clip to
  // x0 = 330, x1 = 319. Without it the fill count below could be negative.
  if (x0 > x1 || y0 > y1) return 0;
  auto c = static_cast<uint8_t>(m.colour);
  for (int y = y0; y <= y1; ++y) std::fill_n(m.active().begin() + y * kit::kWidth + x0, x1 - x0 + 1, c);
  touched_visual(m);
  return 0;
}

int16_t fg_box(int16_t left, int16_t right, int16_t top, int16_t bottom) {
  Machine& m = machine();
  if (m.mode != 20 || left > right || top > bottom) return 0;
  auto c = static_cast<uint8_t>(m.colour);
  // The counter is an int, so a right edge of 32767 still ends the loop. Parts off the screen are
  // left to put_pixel, and corners are drawn twice in the same colour.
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

int16_t fg_print(PText text, int16_t count) {
  Machine& m = machine();
  if (m.mode != 20) return 0;
  // The loop indexes text.chars directly, so the count must first be cut to what the string's
  // storage holds.
  int n = text.usable(count);
  auto c = static_cast<uint8_t>(m.colour);
  for (int i = 0; i < n; ++i) {
    const uint8_t* glyph = kit::kBiosFont8x8[text.chars[i]];
    int x = m.pos_x + 8 * i;
    // Row 0 lands at pos_y - 7 and row 7 on pos_y itself, the baseline; the top bit of each glyph
    // byte is the leftmost pixel. Clear bits leave the background alone.
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit)
        if (glyph[row] & (0x80 >> bit)) m.put_pixel(x + bit, m.pos_y - 7 + row, c);
  }
  // Advances even where characters were clipped, so a following print joins on: from x = 10, three
  // characters leave it at 34.
  m.pos_x += 8 * n;
  touched_visual(m);
  return 0;
}

// ---- text mode -----------------------------------------------------------------

int16_t fg_locate(int16_t row, int16_t column) {
  Machine& m = machine();
  m.cursor_row = std::clamp<int>(row, 0, kit::kTextRows - 1);
  m.cursor_col = std::clamp<int>(column, 0, kit::kTextCols - 1);
  m.visible_changed();
  return 0;
}

int16_t fg_setattr(int16_t foreground, int16_t background, int16_t blink) {
  // Foreground 14, background 1 and blink 1 give 14 + 16 + 128 = 158. Masking keeps an oversized
  // part from spilling into its neighbour.
  machine().attribute = static_cast<uint8_t>((foreground & 15) + 16 * (background & 7) + 128 * (blink & 1));
  return 0;
}

int16_t fg_text(PText text, int16_t count) {
  machine().text_write(text.chars, text.usable(count));
  return 0;
}

int16_t fg_cursor(int16_t state) {
  Machine& m = machine();
  m.cursor_visible = state != 0;
  m.visible_changed();
  return 0;
}

// ---- keyboard ------------------------------------------------------------------

int16_t fg_intkey(uint8_t& key, uint8_t& aux) {
  Machine& m = machine();
  key = aux = 0;
  m.report(kit::InputUse::KeyboardPoll);
  // Input is pumped before the buffer is read, so a key that has just arrived is returned by this
  // same call.
  bool arrived = m.pump();
  if (m.read_key(key, aux)) return 0;
  if (!arrived) m.idle();
  return 0;
}

int16_t fg_getkey(uint8_t& key, uint8_t& aux) {
  Machine& m = machine();
  for (;;) {
    m.report(kit::InputUse::KeyboardPoll);
    m.pump();
    if (m.read_key(key, aux)) return 0;
    // Idling on each empty pass hands time to the backend, which may be what lets the awaited key
    // arrive.
    m.idle();
  }
}

int16_t fg_waitkey() {
  Machine& m = machine();
  // Keys typed ahead must go first, or an old one would end the wait at once.
  m.clear_keys();
  uint8_t key = 0, aux = 0;
  return fg_getkey(key, aux);
}

int16_t fg_setcaps(int16_t state) {
  machine().caps_lock = state != 0;
  return 0;
}

// ---- mouse ---------------------------------------------------------------------

int16_t fg_mouseini() {
  Machine& m = machine();
  if (!m.backend().has_mouse()) return -1;
  m.mouse.installed = true;
  m.mouse_reset();
  return 2;
}

int16_t fg_mousefin() {
  Machine& m = machine();
  m.mouse.visible = false;
  m.mouse.installed = false;
  m.visible_changed();
  return 0;
}

int16_t fg_mousevis(int16_t state) {
  Machine& m = machine();
  // Without an installed driver this is false whatever the state, so a pointer can't be shown
  // before fg_mouseini or after fg_mousefin.
  bool visible = m.mouse.installed && state != 0;
  if (visible != m.mouse.visible) {
    m.mouse.visible = visible;
    m.visible_changed();
  }
  return 0;
}

int16_t fg_mousemov(int16_t x, int16_t y) {
  machine().mouse_move_to(x, y);
  return 0;
}

int16_t fg_mouselim(int16_t left, int16_t right, int16_t top, int16_t bottom) {
  Machine& m = machine();
  int l = std::min<int>(left, right), r = std::max<int>(left, right);
  int t = std::min<int>(top, bottom), b = std::max<int>(top, bottom);
  m.mouse.left = std::clamp(l, 0, kit::kWidth - 1);
  m.mouse.right = std::clamp(r, 0, kit::kWidth - 1);
  m.mouse.top = std::clamp(t, 0, kit::kHeight - 1);
  m.mouse.bottom = std::clamp(b, 0, kit::kHeight - 1);
  // Moving the pointer to its own position clamps it into the new limits and tells the backend
  // where it now is.
  m.mouse_move_to(m.mouse.x, m.mouse.y);
  return 0;
}

int16_t fg_mousepos(int16_t& x, int16_t& y, int16_t& buttons) {
  Machine& m = machine();
  bool arrived = m.pump();
  x = static_cast<int16_t>(m.mouse.x);
  y = static_cast<int16_t>(m.mouse.y);
  // The position is still given without a driver; only the buttons read as 0.
  buttons = static_cast<int16_t>(m.mouse.installed ? m.mouse.buttons : 0);
  m.report(kit::InputUse::MouseRead);
  if (!arrived) m.idle();
  return 0;
}

int16_t fg_mouseptr(const uint16_t* masks, int16_t hot_x, int16_t hot_y) {
  Machine& m = machine();
  std::copy_n(masks, 32, m.mouse.masks.begin());
  m.mouse.hot_x = std::clamp<int>(hot_x, -16, 31);
  m.mouse.hot_y = std::clamp<int>(hot_y, -16, 31);
  if (m.mouse.visible) m.visible_changed();
  return 0;
}

// ---- clock and speaker ---------------------------------------------------------

int16_t fg_waitfor(int16_t ticks) {
  machine().wait_ticks(ticks);
  return 0;
}

int32_t fg_getclock() { return static_cast<int32_t>(machine().ticks()); }

int16_t fg_musicb(PText music, int16_t count) {
  Machine& m = machine();
  // A playing tune is never cut short or queued behind; the new request is simply dropped.
  if (m.tune.playing() || count == 0) return 0;
  // The backend hears of the tune only once start has accepted the string.
  if (m.tune.start(music, count)) m.backend().tune_started(m.tune);
  return 0;
}

int16_t fg_hush() {
  Machine& m = machine();
  // Stopped through the backend, not on the player directly, because the backend was handed the
  // tune in fg_musicb and may still be using it.
  m.backend().stop_tune(m.tune);
  return 0;
}

int16_t fg_playing() { return machine().tune.playing() ? 1 : 0; }

// ---- console text ------------------------------------------------------------------

namespace {

void crt_put(Machine& m, uint8_t ch) {
  // Console text goes to the shown page, unlike fg_text, but both move the same cursor.
  kit::TextPage& page = m.text_pages[static_cast<size_t>(m.visual_page)];
  if (ch == '\n') {
    m.cursor_col = 0;
    // A line end on row 24 makes the row 25, so the page scrolls up and the cursor returns to row
    // 24.
    if (++m.cursor_row >= kit::kTextRows) {
      m.scroll_text_up();
      m.cursor_row = kit::kTextRows - 1;
    }
    std::fputc('\n', stdout);
    return;
  }
  page[static_cast<size_t>(m.cursor_row * kit::kTextCols + m.cursor_col)] = kit::TextCell{ch, m.crt_attribute};
  std::fputc(ch < 128 ? ch : '?', stdout);
  // Wraps as soon as column 79 is filled, so a line of exactly 80 characters followed by
  // crt_writeln leaves an empty row. Standard output gets no line end for the wrap.
  if (++m.cursor_col >= kit::kTextCols) {
    m.cursor_col = 0;
    if (++m.cursor_row >= kit::kTextRows) {
      m.scroll_text_up();
      m.cursor_row = kit::kTextRows - 1;
    }
  }
}

}  // namespace

void crt_write(std::string_view text) {
  Machine& m = machine();
  for (char c : text) crt_put(m, static_cast<uint8_t>(c));
  // Flushing and redrawing once per string, not per character, keeps long texts cheap.
  std::fflush(stdout);
  m.visible_changed();
}

void crt_writeln(std::string_view text) {
  crt_write(text);
  crt_write("\n");
}

void crt_textcolor(int colour) {
  Machine& m = machine();
  // Keeps the background bits (0x70) and replaces the rest: colour 20 on attribute 7 gives 4 + 128
  // = 132, blinking colour 4.
  m.crt_attribute = static_cast<uint8_t>((m.crt_attribute & 0x70) | (colour & 15) | (colour & 16 ? 128 : 0));
}

void crt_clrscr() {
  Machine& m = machine();
  // The blanks carry the console's attribute, so a background set in it colours the whole page.
  m.text_pages[static_cast<size_t>(m.visual_page)].fill(kit::TextCell{' ', m.crt_attribute});
  m.cursor_row = m.cursor_col = 0;
  m.visible_changed();
}

void kit_exit(int code) { machine().quit(code); }
