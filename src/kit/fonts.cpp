// The kit's font operations: the registry of 32 defined fonts and drawing
// text in the current one on the active page.
//
// The kit never copies a font; it draws from the caller's buffer. So that
// nothing is ever drawn from released memory, a font's use ends with
// fgf_release, which frees its registry slot for the next definition and,
// when it was the current font, leaves no font current.
#include <algorithm>
#include <array>

#include "kit/kit.h"
#include "kit/machine.h"
#include "resources/font.h"

using kit::Machine;
using kit::machine;

int16_t fgf_define(uint8_t* data, uint16_t size) {
  Machine& m = machine();
  auto free_slot =
      std::find_if(m.fonts.begin(), m.fonts.end(), [](const kit::FontSlot& s) { return s.slot_size == 0; });
  if (free_slot == m.fonts.end()) return 0;
  resources::Font font;
  if (!resources::define_font(data, size, font)) return 0;
  *free_slot = kit::FontSlot{data, size, font.slot_size, font.drop};
  m.current_font = static_cast<int>(free_slot - m.fonts.begin()) + 1;
  return static_cast<int16_t>(m.current_font);
}

int16_t fgf_release(int16_t font) {
  Machine& m = machine();
  if (font < 1 || font > kit::kFontSlots) return 0;
  m.fonts[static_cast<size_t>(font - 1)] = kit::FontSlot{};
  if (m.current_font == font) m.current_font = 0;
  return 0;
}

int16_t fgf_print(PText text, int16_t count) {
  Machine& m = machine();
  if (count <= 0 || m.current_font == 0 || m.mode == 3) return 0;
  const kit::FontSlot& slot = m.fonts[static_cast<size_t>(m.current_font - 1)];
  if (slot.slot_size == 0) return 0;

  // The characters go through a fixed buffer, as many as the text holds.
  std::array<uint8_t, resources::kFontMaxChars> chars{};
  const int n = text.usable(std::min<int>(count, resources::kFontMaxChars));
  if (n == 0) return 0;
  std::copy_n(text.chars, n, chars.begin());

  resources::Canvas canvas;
  canvas.pixels = m.active().data();
  canvas.width = kit::kWidth;
  canvas.height = kit::kHeight;
  canvas.pos_x = m.pos_x;
  canvas.pos_y = m.pos_y;
  canvas.colour = m.colour;
  resources::draw_text(canvas, resources::Font{slot.data, slot.slot_size, slot.drop}, chars.data(), n);
  if (m.observer)
    m.observer->printed(m.active_page, m.pos_x, m.pos_y,
                        std::string_view(reinterpret_cast<const char*>(chars.data()), static_cast<size_t>(n)));
  m.pos_x = canvas.pos_x;
  m.colour = canvas.colour & 255;
  if (m.active_page == m.visual_page) m.visible_changed();
  return 0;
}
