// What a person sees: the shown page through the DAC palette with the pan,
// the dissolve and the pointer over it, or the text page drawn in 9x16 cells.
// Page memory is only read here; the pointer is never drawn into it.
#include <algorithm>
#include <numeric>

#include "kit/machine.h"

namespace kit {
namespace {

// The 16 text colours as VGA shows them (6-bit DAC values).
constexpr uint8_t kTextColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

uint32_t argb(uint8_t r6, uint8_t g6, uint8_t b6) {
  return 0xFF000000u | (uint32_t(widen6(r6)) << 16) | (uint32_t(widen6(g6)) << 8) | widen6(b6);
}

// Each pixel's place in the dissolve (16 bits: the dissolve reads all of
// them for every frame it shows).
const std::vector<uint16_t>& dissolve_ranks() {
  static const std::vector<uint16_t> ranks = [] {
    std::vector<int> order(kPageBytes);
    std::iota(order.begin(), order.end(), 0);
    uint32_t seed = 0x2545F491u;
    for (int i = kPageBytes - 1; i > 0; --i) {
      seed = seed * 1664525u + 1013904223u;
      int j = static_cast<int>((uint64_t(seed) * uint64_t(i + 1)) >> 32);
      std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
    std::vector<uint16_t> rank(kPageBytes);
    for (int k = 0; k < kPageBytes; ++k) rank[static_cast<size_t>(order[static_cast<size_t>(k)])] = static_cast<uint16_t>(k);
    return rank;
  }();
  return ranks;
}

void render_graphics(const Machine& m, std::vector<uint32_t>& out, double dissolve) {
  out.resize(static_cast<size_t>(kPageBytes));
  const Page& page = m.pages[static_cast<size_t>(m.visual_page)];
  bool dissolving = m.dissolve_before && dissolve < 1.0;
  // The page as shown: itself, unless panned or part-way through a dissolve.
  const uint8_t* shown = page.data();
  std::array<uint8_t, kPageBytes> composed;
  bool panned = m.pan_x != 0 || m.pan_y != 0;
  if (panned || dissolving) {
    if (panned) {
      composed.fill(0);
      int first = std::max(0, -m.pan_x), last = std::min(kWidth, kWidth - m.pan_x);
      for (int y = 0; y + m.pan_y < kHeight; ++y) {
        int sy = y + m.pan_y;
        if (sy >= 0 && first < last)
          std::copy_n(page.begin() + sy * kWidth + first + m.pan_x, last - first, composed.begin() + y * kWidth + first);
      }
    } else {
      composed = page;
    }
    if (dissolving) {
      int cutoff = static_cast<int>(std::max(0.0, dissolve) * kPageBytes);
      const auto& ranks = dissolve_ranks();
      for (size_t i = 0; i < kPageBytes; ++i)
        if (ranks[i] >= cutoff) composed[i] = (*m.dissolve_before)[i];
    }
    shown = composed.data();
  }
  std::array<uint32_t, 256> colours;
  for (size_t i = 0; i < 256; ++i) colours[i] = argb(m.dac[i][0], m.dac[i][1], m.dac[i][2]);
  uint32_t* dst = out.data();
  // Four pixels a step: the loop is bound by its stores, and unrolled it
  // keeps up with SDL's own 8-bit blit wherever the compiler places it.
  static_assert(kPageBytes % 4 == 0);
  for (int i = 0; i < kPageBytes; i += 4) {
    dst[i] = colours[shown[i]];
    dst[i + 1] = colours[shown[i + 1]];
    dst[i + 2] = colours[shown[i + 2]];
    dst[i + 3] = colours[shown[i + 3]];
  }
  if (!m.mouse.installed || !m.mouse.visible) return;
  for (int r = 0; r < 16; ++r) {
    int py = m.mouse.y - m.mouse.hot_y + r;
    if (py < 0 || py >= kHeight) continue;
    for (int c = 0; c < 16; ++c) {
      int px = m.mouse.x - m.mouse.hot_x + c;
      if (px < 0 || px >= kWidth) continue;
      uint16_t bit = static_cast<uint16_t>(0x8000u >> c);
      uint8_t v = shown[py * kWidth + px];
      // In 256 colours a mask bit stands for the whole pixel: a clear
      // screen bit makes it 0, a set cursor bit flips its low four bits.
      if (!(m.mouse.masks[static_cast<size_t>(r)] & bit)) v = 0;
      if (m.mouse.masks[static_cast<size_t>(16 + r)] & bit) v ^= 15;
      dst[py * kWidth + px] = colours[v];
    }
  }
}

void render_text(const Machine& m, std::vector<uint32_t>& out, bool blink_on) {
  constexpr int width = kTextCols * 9;
  out.resize(static_cast<size_t>(width * kTextRows * 16));
  std::array<uint32_t, 16> colours;
  for (size_t i = 0; i < 16; ++i) colours[i] = argb(kTextColours[i][0], kTextColours[i][1], kTextColours[i][2]);
  const TextPage& page = m.text_pages[static_cast<size_t>(m.visual_page)];
  bool pointer = m.mouse.installed && m.mouse.visible;
  int mouse_col = m.mouse.x / 4, mouse_row = m.mouse.y / 8;
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextCols; ++col) {
      TextCell cell = page[static_cast<size_t>(row * kTextCols + col)];
      int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
      if (pointer && row == mouse_row && col == mouse_col) {
        fg ^= 7;
        bg ^= 7;
      }
      uint32_t bg_rgb = colours[static_cast<size_t>(bg)];
      uint32_t fg_rgb = (cell.attr & 128) && !blink_on ? bg_rgb : colours[static_cast<size_t>(fg)];
      bool line_char = cell.ch >= 0xC0 && cell.ch <= 0xDF;
      bool cursor_here = m.cursor_visible && blink_on && row == m.cursor_row && col == m.cursor_col;
      const uint8_t* glyph = kVgaFont8x16[cell.ch];
      uint32_t* dst = &out[static_cast<size_t>(row * 16 * width + col * 9)];
      for (int gy = 0; gy < 16; ++gy, dst += width) {
        bool cursor_line = cursor_here && gy >= 14;
        unsigned bits = cursor_line ? 0xFFu : glyph[gy];
        for (int gx = 0; gx < 8; ++gx) dst[gx] = (bits >> (7 - gx)) & 1 ? fg_rgb : bg_rgb;
        // The ninth column repeats the eighth only for the line-drawing
        // characters (and the cursor's underline); it is blank otherwise.
        dst[8] = (line_char || cursor_line) && (bits & 1) ? fg_rgb : bg_rgb;
      }
    }
  }
}

}  // namespace

int dissolve_order(int k) { return dissolve_ranks()[static_cast<size_t>(k)]; }

void Machine::render(std::vector<uint32_t>& out, int& width, int& height, double dissolve,
                     bool blink_on) const {
  if (mode == 20) {
    render_graphics(*this, out, dissolve);
    width = kWidth;
    height = kHeight;
  } else {
    render_text(*this, out, blink_on);
    width = kTextCols * 9;
    height = kTextRows * 16;
  }
}

std::string Machine::text_dump() const {
  std::string text;
  const TextPage& page = text_pages[static_cast<size_t>(visual_page)];
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextCols; ++col) {
      char32_t c = kCp437[page[static_cast<size_t>(row * kTextCols + col)].ch];
      if (c < 0x80) {
        text += static_cast<char>(c);
      } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    text += '\n';
  }
  return text;
}

// Code page 437; the control codes 0-31 show their glyphs, 0 and 255 blanks.
const char32_t kCp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace kit
