// The kit's text operations: the text mode's cursor, attribute and cells,
// and the console output the program writes its plain text with (mirrored
// to standard output).
#include "kit/kit.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "kit/machine.h"

using kit::Machine;
using kit::machine;

namespace kit {

// Works on the visual page, the one the console writes to. Each row is copied to the one above,
// front to back, which is sound for std::copy because the target lies before the source. The freed
// bottom row takes the console's attribute, not the one fg_setattr sets.
void Machine::scroll_text_up() {
  TextPage& page = text_pages[static_cast<size_t>(visual_page)];
  std::copy(page.begin() + kTextCols, page.end(), page.begin());
  std::fill(page.end() - kTextCols, page.end(), TextCell{' ', crt_attribute});
}

// Writes to the active page and wraps at the right edge, but doesn't scroll: what would run past
// the last row is dropped. Control characters are stored as cells like any other.
void Machine::text_write(const uint8_t* chars, int count) {
  if (observer && count > 0 && cursor_row < kTextRows)
    observer->text_writing(active_page, cursor_row, cursor_col,
                           std::string_view(reinterpret_cast<const char*>(chars), static_cast<size_t>(count)));
  TextPage& page = active_text();
  for (int i = 0; i < count; ++i) {
    if (cursor_row >= kTextRows) break;
    page[static_cast<size_t>(cursor_row * kTextCols + cursor_col)] = TextCell{chars[i], attribute};
    if (++cursor_col >= kTextCols) {
      cursor_col = 0;
      ++cursor_row;
    }
  }
  // The cursor stays on the screen after writing the last cell.
  if (cursor_row >= kTextRows) {
    cursor_row = kTextRows - 1;
    cursor_col = kTextCols - 1;
  }
  if (active_page == visual_page) visible_changed();
}

}  // namespace kit

// ---- text mode -----------------------------------------------------------------

int16_t fg_locate(int16_t row, int16_t column) {
  Machine& m = machine();
  m.cursor_row = std::clamp<int>(row, 0, kit::kTextRows - 1);
  m.cursor_col = std::clamp<int>(column, 0, kit::kTextCols - 1);
  m.visible_changed();
  return 0;
}

int16_t fg_setattr(int16_t foreground, int16_t background, int16_t blink) {
  // Foreground in bits 0 to 3, background in 4 to 6, blink in 7: 15 on 1 with blink gives 15 + 16
  // + 128 = 159.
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

// ---- console text ------------------------------------------------------------------

namespace {

// Unlike text_write, the console scrolls when it leaves the last row, so its cursor is on the
// screen again after each character.
void crt_next_row(Machine& m) {
  m.cursor_col = 0;
  if (++m.cursor_row >= kit::kTextRows) {
    m.scroll_text_up();
    m.cursor_row = kit::kTextRows - 1;
  }
}

// The cell keeps the byte as it is, but standard output gets '?' for anything outside printable
// ASCII, a newline included. A wrap at the right edge sends no line break there.
void crt_put(Machine& m, uint8_t ch) {
  kit::TextPage& page = m.text_pages[static_cast<size_t>(m.visual_page)];
  page[static_cast<size_t>(m.cursor_row * kit::kTextCols + m.cursor_col)] = kit::TextCell{ch, m.crt_attribute};
  std::fputc(ch >= 0x20 && ch < 0x7F ? ch : '?', stdout);
  if (++m.cursor_col >= kit::kTextCols) crt_next_row(m);
}

}  // namespace

void crt_write(std::string_view text) {
  Machine& m = machine();
  // Told before the first cell is written, while the cursor still marks where the text starts.
  if (m.observer && !text.empty()) m.observer->text_writing(m.visual_page, m.cursor_row, m.cursor_col, text);
  for (char c : text) crt_put(m, static_cast<uint8_t>(c));
  std::fflush(stdout);
  m.visible_changed();
}

// The row is ended even if the text has just wrapped: one that fills a row exactly leaves an empty
// row after it.
void crt_writeln(std::string_view text) {
  crt_write(text);
  Machine& m = machine();
  crt_next_row(m);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  m.visible_changed();
}

void crt_textcolor(int colour) {
  Machine& m = machine();
  // The background bits stay; bit 4 of the colour becomes the blink bit. With attribute 0x17,
  // colour 20 gives 0x10 + 4 + 0x80 = 0x94.
  m.crt_attribute = static_cast<uint8_t>((m.crt_attribute & 0x70) | (colour & 15) | (colour & 16 ? 128 : 0));
}

void crt_clrscr() {
  Machine& m = machine();
  m.text_pages[static_cast<size_t>(m.visual_page)].fill(kit::TextCell{' ', m.crt_attribute});
  m.cursor_row = m.cursor_col = 0;
  m.visible_changed();
}
