// What a person sees: the shown page through the DAC palette with the pan,
// the dissolve and the pointer over it, or the text page drawn in 9x16 cells,
// kept up to date by what changed (see frame.h). Page memory is only read
// here; the pointer is never drawn into it.
#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

#include "kit/frame.h"
#include "kit/machine.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(ZANTOR_NO_AVX512)
#include <immintrin.h>
#define ZANTOR_WIDEN_VBMI 1
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {
namespace {

const std::vector<uint16_t>& dissolve_ranks();

// The pixels in the order the dissolve turns them (the ranks inverted).
const std::vector<uint16_t>& dissolve_pixels() {
  static const std::vector<uint16_t> pixels = [] {
    const std::vector<uint16_t>& ranks = dissolve_ranks();
    std::vector<uint16_t> order(ranks.size());
    for (size_t i = 0; i < ranks.size(); ++i) order[ranks[i]] = static_cast<uint16_t>(i);
    return order;
  }();
  return pixels;
}

// The 16 text colours as VGA shows them (6-bit DAC values).
constexpr uint8_t kTextColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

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
    for (int k = 0; k < kPageBytes; ++k)
      rank[static_cast<size_t>(order[static_cast<size_t>(k)])] = static_cast<uint16_t>(k);
    return rank;
  }();
  return ranks;
}

// The dissolve's picture: pixels ranked at or past `cutoff` still show
// `before`. Without branches, 16 pixels a step where SSE2 is there: the
// ranks are in no order, so a branch would be mispredicted half the time.
void compose_dissolve(uint8_t* page, const uint8_t* before, const uint16_t* ranks, uint16_t cutoff) {
  int i = 0;
#if defined(__SSE2__)
  // Unsigned compares as signed ones, the top bit flipped on both sides.
  const __m128i flip = _mm_set1_epi16(static_cast<int16_t>(0x8000));
  const __m128i cut = _mm_set1_epi16(static_cast<int16_t>(cutoff ^ 0x8000));
  for (; i + 16 <= kPageBytes; i += 16) {
    __m128i r0 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ranks + i)), flip);
    __m128i r1 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ranks + i + 8)), flip);
    __m128i turned = _mm_packs_epi16(_mm_cmplt_epi16(r0, cut), _mm_cmplt_epi16(r1, cut));
    __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(page + i));
    __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(page + i),
                     _mm_or_si128(_mm_and_si128(turned, now), _mm_andnot_si128(turned, old)));
  }
#endif
  for (; i < kPageBytes; ++i) {
    uint8_t keep = static_cast<uint8_t>(-(ranks[i] >= cutoff));
    page[i] = static_cast<uint8_t>((before[i] & keep) | (page[i] & ~keep));
  }
}

#ifdef ZANTOR_WIDEN_VBMI
// 64 pixels a step with AVX-512 VBMI: each byte of the colours (blue,
// green, red, alpha) is one 256-entry byte table, looked up for 64 pixels
// by two two-register permutes (128 entries each) and a blend on the
// index's top bit; the four byte planes then interleave into pixels. The
// indices are put in the order the interleave undoes first.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void widen_vbmi(const uint8_t* src, uint32_t* dst, int n,
                                                                       const uint32_t* colours) {
  alignas(64) uint8_t planes[4][256];
  for (int i = 0; i < 256; ++i)
    for (int p = 0; p < 4; ++p) planes[p][i] = static_cast<uint8_t>(colours[i] >> (8 * p));
  __m512i table[4][4];
  for (int p = 0; p < 4; ++p)
    for (int q = 0; q < 4; ++q) table[p][q] = _mm512_load_si512(planes[p] + 64 * q);
  alignas(64) uint8_t order[64];
  for (int lane = 0; lane < 4; ++lane)
    for (int q = 0; q < 4; ++q)
      for (int r = 0; r < 4; ++r) order[lane * 16 + 4 * q + r] = static_cast<uint8_t>(16 * q + 4 * lane + r);
  const __m512i reorder = _mm512_load_si512(order);
  int i = 0;
  for (; i + 64 <= n; i += 64) {
    __m512i idx = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, reorder, _mm512_loadu_si512(src + i));
    __mmask64 high = _mm512_movepi8_mask(idx);
    __m512i plane[4];
    for (int p = 0; p < 4; ++p) {
      __m512i low_half = _mm512_permutex2var_epi8(table[p][0], idx, table[p][1]);
      __m512i high_half = _mm512_permutex2var_epi8(table[p][2], idx, table[p][3]);
      plane[p] = _mm512_mask_blend_epi8(high, low_half, high_half);
    }
    __m512i bg_lo = _mm512_unpacklo_epi8(plane[0], plane[1]), bg_hi = _mm512_unpackhi_epi8(plane[0], plane[1]);
    __m512i ra_lo = _mm512_unpacklo_epi8(plane[2], plane[3]), ra_hi = _mm512_unpackhi_epi8(plane[2], plane[3]);
    _mm512_storeu_si512(dst + i, _mm512_unpacklo_epi16(bg_lo, ra_lo));
    _mm512_storeu_si512(dst + i + 16, _mm512_unpackhi_epi16(bg_lo, ra_lo));
    _mm512_storeu_si512(dst + i + 32, _mm512_unpacklo_epi16(bg_hi, ra_hi));
    _mm512_storeu_si512(dst + i + 48, _mm512_unpackhi_epi16(bg_hi, ra_hi));
  }
  widen_plain(src + i, dst + i, n - i, colours);
}

bool has_vbmi() {
  static const bool has =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return has;
}
#endif

#ifdef ZANTOR_WIDEN_VBMI
// 16 flags a step and no branch on them: a dissolve's step sets about one
// in twenty, spread at random, so a branch would be mispredicted often.
// The set ones' indices are packed to the front of 16 lanes, all 16 stored.
__attribute__((target("avx512f"))) void list_flags_avx512(const uint8_t* flags, uint32_t* out) {
  const __m512i sixteen = _mm512_set1_epi32(16);
  const __m128i zero = _mm_setzero_si128();
  __m512i index = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (int i = 0; i < kPageBytes; i += 16) {
    __m128i set = _mm_cmpgt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(flags + i)), zero);
    auto lanes = static_cast<__mmask16>(_mm_movemask_epi8(set));
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi32(lanes, index));
    out += std::popcount(static_cast<unsigned>(lanes));
    index = _mm512_add_epi32(index, sixteen);
  }
}
#endif

// Per byte of a word: 0x80 where `d` is non-zero.
inline uint64_t nonzero_bytes(uint64_t d) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  return (((d & kLow7) + kLow7) | d) & ~kLow7;
}

inline uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Text cells as drawn: character, attribute and what lies over the cell.
constexpr uint32_t kCellPointer = 1u << 16;   // the pointer's inverted cell
constexpr uint32_t kCellCursor = 1u << 17;    // the cursor's underline shown
constexpr uint32_t kCellBlinkOff = 1u << 18;  // blinking text in its off phase
constexpr uint32_t kNoCell = ~0u;

// The pointer's pixel of row `r`, column `c` over page value `v`. In 256
// colours a mask bit stands for the whole pixel: a clear screen bit makes
// it 0, a set cursor bit flips its low four bits.
inline uint8_t pointer_value(uint8_t v, const std::array<uint16_t, 32>& masks, int r, int c) {
  auto bit = static_cast<uint16_t>(0x8000u >> c);
  if (!(masks[static_cast<size_t>(r)] & bit)) v = 0;
  if (masks[static_cast<size_t>(16 + r)] & bit) v ^= 15;
  return v;
}

// Calls f(x, y, row, column) for each of the pointer's pixels on the page.
template <typename Pointer, typename F>
void for_pointer(const Pointer& p, F f) {
  for (int r = std::max(0, -p.y); r < 16 && p.y + r < kHeight; ++r)
    for (int c = std::max(0, -p.x); c < 16 && p.x + c < kWidth; ++c) f(p.x + c, p.y + r, r, c);
}

constexpr int kGraphicsBand = 8;  // rows of the 320x200 page a band
// Palette changes of this many entries redraw the page without looking
// for the pixels that use them.
constexpr int kManyEntries = 16;

}  // namespace

static_assert(kPageBytes % 16 == 0, "the fast list takes 16 flags a step");

void list_flags_plain(const uint8_t* flags, uint32_t* out) {
  for (int i = 0; i < kPageBytes; i += 8) {
    uint64_t word;
    std::memcpy(&word, flags + i, 8);
    for (; word; word &= word - 1) *out++ = static_cast<uint32_t>(i + std::countr_zero(word) / 8);
  }
}

void list_flags(const uint8_t* flags, uint32_t* out) {
#ifdef ZANTOR_WIDEN_VBMI
  static const bool has_avx512 = __builtin_cpu_supports("avx512f");
  if (has_avx512) {
    list_flags_avx512(flags, out);
    return;
  }
#endif
  list_flags_plain(flags, out);
}

void widen_plain(const uint8_t* src, uint32_t* dst, int n, const uint32_t* colours) {
  int i = 0;
  // Four pixels a step: the loop is bound by its loads and stores.
  for (; i + 4 <= n; i += 4) {
    dst[i] = colours[src[i]];
    dst[i + 1] = colours[src[i + 1]];
    dst[i + 2] = colours[src[i + 2]];
    dst[i + 3] = colours[src[i + 3]];
  }
  for (; i < n; ++i) dst[i] = colours[src[i]];
}

void widen(const uint8_t* src, uint32_t* dst, int n, const uint32_t* colours) {
#ifdef ZANTOR_WIDEN_VBMI
  // Setting up the tables costs about as much as 64 pixels one by one.
  if (n >= 256 && has_vbmi()) {
    widen_vbmi(src, dst, n, colours);
    return;
  }
#endif
  widen_plain(src, dst, n, colours);
}

void ShownFrame::add_band(int y, int h, int x0, int x1) {
  if (x1 < x0) return;
  if (!changes_.rects.empty()) {
    FrameRect& last = changes_.rects.back();
    if (last.y + last.h == y && last.x == x0 && last.w == x1 - x0 + 1) {
      last.h += h;
      return;
    }
  }
  changes_.rects.push_back(FrameRect{x0, y, x1 - x0 + 1, h});
}

const FrameChanges& ShownFrame::update(const Machine& m, double dissolve, bool blink_on) {
  int w = m.mode == 20 ? kWidth : kTextCols * 9;
  int h = m.mode == 20 ? kHeight : kTextRows * 16;
  bool graphics = m.mode == 20;
  if (!valid_ || graphics != (mode_ == 20) || w != width_ || h != height_) {
    valid_ = false;
    width_ = w;
    height_ = h;
    pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  }
  mode_ = m.mode;
  changes_.rects.clear();
  changes_.scattered.clear();
  changes_.all = !valid_;
  if (graphics) update_graphics(m, dissolve);
  else update_text(m, blink_on);
  valid_ = true;
  return changes_;
}

// The pixels one update marks as changed: a flag each in mask_, counted,
// and each band's first and last changed column.
struct ShownFrame::Marks {
  explicit Marks(std::vector<uint8_t>& mask) : mask(mask) {
    band_x0.fill(kWidth);
    band_x1.fill(-1);
  }
  void mark(int x, int y) {
    uint8_t& flag = mask[static_cast<size_t>(y * kWidth + x)];
    if (flag) return;
    flag = 1;
    ++marked;
    widen_band(y / kGraphicsBand, x, x);
  }
  void widen_band(int band, int x0, int x1) {
    band_x0[static_cast<size_t>(band)] = std::min(band_x0[static_cast<size_t>(band)], x0);
    band_x1[static_cast<size_t>(band)] = std::max(band_x1[static_cast<size_t>(band)], x1);
  }
  void everything() {
    std::fill(mask.begin(), mask.end(), uint8_t{1});
    marked = kPageBytes;
    band_x0.fill(0);
    band_x1.fill(kWidth - 1);
    few = false;
  }

  std::vector<uint8_t>& mask;  // all clear between updates: each clears what it marked
  std::array<int, kHeight / kGraphicsBand> band_x0, band_x1;
  bool few = true;    // so far: the changed pixels may be listed (see FrameChanges)
  size_t marked = 0;  // flags set in mask
};

void ShownFrame::update_graphics(const Machine& m, double dissolve) {
  DissolveStep step;
  const uint8_t* now = page_as_shown(m, dissolve, step);
  std::array<uint32_t, 256> colours;
  for (size_t i = 0; i < 256; ++i) colours[i] = argb(m.dac[i][0], m.dac[i][1], m.dac[i][2]);
  Pointer pointer;
  if (m.mouse.installed && m.mouse.visible) {
    pointer.drawn = true;
    pointer.x = m.mouse.x - m.mouse.hot_x;
    pointer.y = m.mouse.y - m.mouse.hot_y;
    pointer.masks = m.mouse.masks;
  }

  shown_.resize(kPageBytes);
  mask_.resize(kPageBytes);
  Marks marks(mask_);
  if (!valid_) marks.everything();
  else mark_changes(now, step, colours, pointer, marks);
  if (step.from < 0) std::copy_n(now, kPageBytes, shown_.begin());
  colours_ = colours;
  pointer_ = pointer;
  for (int b = 0; b < kHeight / kGraphicsBand; ++b)
    add_band(b * kGraphicsBand, kGraphicsBand, marks.band_x0[static_cast<size_t>(b)],
             marks.band_x1[static_cast<size_t>(b)]);
  widen_changes(now, colours, marks);

  if (!pointer.drawn) return;
  for_pointer(pointer, [&](int x, int y, int r, int c) {
    pixels_[static_cast<size_t>(y * kWidth + x)] = colours[pointer_value(now[y * kWidth + x], pointer.masks, r, c)];
  });
}

const uint8_t* ShownFrame::page_as_shown(const Machine& m, double dissolve, DissolveStep& step) {
  const Page& page = m.pages[static_cast<size_t>(m.visual_page)];
  bool dissolving = m.dissolve_before && dissolve < 1.0;
  bool panned = m.pan_x != 0 || m.pan_y != 0;
  if (!panned && !dissolving) {
    dissolve_cutoff_ = -1;
    return page.data();
  }
  composed_.resize(kPageBytes);
  int cutoff = static_cast<int>(std::clamp(dissolve, 0.0, 1.0) * kPageBytes);
  const uint8_t* before = dissolving ? m.dissolve_before->data() : nullptr;
  // A dissolve that moved on over the same two pages changes just the
  // pixels whose turn came: those ranked from the last cutoff to this one.
  if (dissolving && !panned && valid_ && dissolve_cutoff_ >= 0 && cutoff >= dissolve_cutoff_ &&
      std::memcmp(dissolve_to_.data(), page.data(), kPageBytes) == 0 &&
      std::memcmp(dissolve_from_.data(), before, kPageBytes) == 0) {
    step.from = dissolve_cutoff_;
    step.to = cutoff;
  } else {
    if (panned) {
      std::fill(composed_.begin(), composed_.end(), uint8_t{0});
      int first = std::max(0, -m.pan_x), last = std::min(kWidth, kWidth - m.pan_x);
      for (int y = 0; y + m.pan_y < kHeight; ++y) {
        int sy = y + m.pan_y;
        if (sy >= 0 && first < last)
          std::copy_n(page.begin() + sy * kWidth + first + m.pan_x, last - first,
                      composed_.begin() + y * kWidth + first);
      }
    } else {
      std::copy(page.begin(), page.end(), composed_.begin());
    }
    if (dissolving) compose_dissolve(composed_.data(), before, dissolve_ranks().data(), static_cast<uint16_t>(cutoff));
    if (dissolving && !panned) {
      dissolve_from_.assign(before, before + kPageBytes);
      dissolve_to_.assign(page.begin(), page.end());
    }
  }
  dissolve_cutoff_ = dissolving && !panned ? cutoff : -1;
  return composed_.data();
}

void ShownFrame::mark_changes(const uint8_t* now, const DissolveStep& step, const std::array<uint32_t, 256>& colours,
                              const Pointer& pointer, Marks& marks) {
  if (step.from >= 0) {
    const uint16_t* order = dissolve_pixels().data();
    for (int k = step.from; k < step.to; ++k) {
      int i = order[k];
      if (dissolve_from_[static_cast<size_t>(i)] == dissolve_to_[static_cast<size_t>(i)]) continue;
      composed_[static_cast<size_t>(i)] = shown_[static_cast<size_t>(i)] = dissolve_to_[static_cast<size_t>(i)];
      marks.mark(i % kWidth, i / kWidth);
    }
  } else {
    // Pixels whose index changed, eight at a time.
    for (int y = 0; y < kHeight; ++y) {
      const uint8_t* a = shown_.data() + y * kWidth;
      const uint8_t* b = now + y * kWidth;
      if (std::memcmp(a, b, kWidth) == 0) continue;
      for (int x = 0; x < kWidth; x += 8) {
        uint64_t bytes = nonzero_bytes(load64(a + x) ^ load64(b + x));
        if (!bytes) continue;
        uint64_t ones = bytes >> 7;
        std::memcpy(mask_.data() + y * kWidth + x, &ones, 8);
        marks.marked += static_cast<size_t>(std::popcount(bytes));
        marks.widen_band(y / kGraphicsBand, x + std::countr_zero(bytes) / 8, x + 7 - std::countl_zero(bytes) / 8);
      }
    }
  }
  // Pixels of palette entries that changed.
  std::array<uint8_t, 256> recoloured{};
  int entries = 0;
  for (size_t i = 0; i < 256; ++i) entries += recoloured[i] = colours[i] != colours_[i];
  if (entries >= kManyEntries) {
    // A fade: everything is new, no need to look pixel by pixel.
    marks.everything();
  } else if (entries > 0) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (recoloured[now[y * kWidth + x]]) marks.mark(x, y);
  }
  // The pointer's colours are not the page's under it: its pixels of
  // entries that changed.
  if (pointer.drawn && entries > 0 && entries < kManyEntries) {
    for_pointer(pointer, [&](int x, int y, int r, int c) {
      if (recoloured[pointer_value(now[y * kWidth + x], pointer.masks, r, c)]) marks.mark(x, y);
    });
  }
  // The pointer's old and new places.
  if (!(pointer == pointer_)) {
    for (const Pointer* p : {static_cast<const Pointer*>(&pointer_), &pointer}) {
      if (!p->drawn) continue;
      for (int y = std::max(0, p->y); y < std::min(kHeight, p->y + 16); ++y)
        for (int x = std::max(0, p->x); x < std::min(kWidth, p->x + 16); ++x) marks.mark(x, y);
    }
  }
}

void ShownFrame::widen_changes(const uint8_t* now, const std::array<uint32_t, 256>& colours, Marks& marks) {
  // A few pixels scattered over large rectangles: list them in the order
  // of the rows (the scaler writes near where it wrote last) and widen only
  // those.
  int area = 0;
  for (const FrameRect& r : changes_.rects) area += r.w * r.h;
  std::vector<uint32_t>& listed = changes_.scattered;
  bool few = marks.few;
  if (few && !changes_.all) {
    few = marks.marked * 4 < static_cast<size_t>(area);
    if (few) {
      listed.resize(marks.marked + kListSlack);
      list_flags(mask_.data(), listed.data());
      listed.resize(marks.marked);
    }
  }
  if (!few) listed.clear();
  // The flags are cleared for the next update: one by one where they are
  // few, as those pixels are widened.
  if (!listed.empty()) {
    for (uint32_t i : listed) {
      mask_[i] = 0;
      pixels_[i] = colours[now[i]];
    }
    return;
  }
  if (marks.marked > 0) std::fill(mask_.begin(), mask_.end(), uint8_t{0});
  // Unchanged pixels in a rectangle come out the same.
  for (const FrameRect& r : changes_.rects) {
    if (r.w == kWidth) {
      widen(now + r.y * kWidth, pixels_.data() + r.y * kWidth, r.w * r.h, colours.data());
    } else {
      for (int y = r.y; y < r.y + r.h; ++y)
        widen(now + y * kWidth + r.x, pixels_.data() + y * kWidth + r.x, r.w, colours.data());
    }
  }
}

void ShownFrame::update_text(const Machine& m, bool blink_on) {
  constexpr int width = kTextCols * 9;
  std::array<uint32_t, 16> colours;
  for (size_t i = 0; i < 16; ++i) colours[i] = argb(kTextColours[i][0], kTextColours[i][1], kTextColours[i][2]);
  const TextPage& page = m.text_pages[static_cast<size_t>(m.visual_page)];
  bool pointer = m.mouse.installed && m.mouse.visible;
  int mouse_col = m.mouse.x / 4, mouse_row = m.mouse.y / 8;
  if (!valid_) cells_.assign(static_cast<size_t>(kTextCols * kTextRows), kNoCell);
  for (int row = 0; row < kTextRows; ++row) {
    int first = kTextCols, last = -1;
    for (int col = 0; col < kTextCols; ++col) {
      TextCell cell = page[static_cast<size_t>(row * kTextCols + col)];
      uint32_t key = cell.ch | uint32_t(cell.attr) << 8;
      if (pointer && row == mouse_row && col == mouse_col) key |= kCellPointer;
      if (m.cursor_visible && blink_on && row == m.cursor_row && col == m.cursor_col) key |= kCellCursor;
      if ((cell.attr & 128) && !blink_on) key |= kCellBlinkOff;
      uint32_t& drawn = cells_[static_cast<size_t>(row * kTextCols + col)];
      if (drawn == key) continue;
      drawn = key;
      first = std::min(first, col);
      last = col;

      int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
      if (key & kCellPointer) {
        fg ^= 7;
        bg ^= 7;
      }
      uint32_t bg_rgb = colours[static_cast<size_t>(bg)];
      uint32_t fg_rgb = (key & kCellBlinkOff) ? bg_rgb : colours[static_cast<size_t>(fg)];
      bool line_char = cell.ch >= 0xC0 && cell.ch <= 0xDF;
      bool cursor_here = key & kCellCursor;
      const uint8_t* glyph = kVgaFont8x16[cell.ch];
      uint32_t* dst = &pixels_[static_cast<size_t>(row * 16 * width + col * 9)];
      for (int gy = 0; gy < 16; ++gy, dst += width) {
        bool cursor_line = cursor_here && gy >= 14;
        unsigned bits = cursor_line ? 0xFFu : glyph[gy];
        for (int gx = 0; gx < 8; ++gx) dst[gx] = (bits >> (7 - gx)) & 1 ? fg_rgb : bg_rgb;
        // The ninth column repeats the eighth only for the line-drawing
        // characters (and the cursor's underline); it is blank otherwise.
        dst[8] = (line_char || cursor_line) && (bits & 1) ? fg_rgb : bg_rgb;
      }
    }
    if (last >= 0) add_band(row * 16, 16, first * 9, last * 9 + 8);
  }
}

const FrameChanges& Machine::update(ShownFrame& frame, double dissolve, bool blink_on) const {
  return frame.update(*this, dissolve, blink_on);
}

void Machine::render(std::vector<uint32_t>& out, int& width, int& height, double dissolve, bool blink_on) const {
  ShownFrame frame;
  frame.update(*this, dissolve, blink_on);
  out.assign(frame.pixels(), frame.pixels() + static_cast<size_t>(frame.width()) * static_cast<size_t>(frame.height()));
  width = frame.width();
  height = frame.height();
}

bool Machine::blinks() const {
  if (mode != 3) return false;
  if (cursor_visible) return true;
  for (const TextCell& cell : text_pages[static_cast<size_t>(visual_page)])
    if (cell.attr & 0x80) return true;
  return false;
}

std::optional<uint64_t> Machine::dissolve_began_us() const {
  if (!dissolve_before) return std::nullopt;
  return dissolve_start_us;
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
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace kit
