// The one-pass sharp-bilinear, nearest and integer scaler (see scaler.h).
#include "kit/sdl/scaler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit::sdl {
namespace {

#if defined(__SSE2__)
// blend() on 16-bit lanes: the same sums, so the same pixels.
inline __m128i blend_lanes(__m128i a16, __m128i b16, __m128i wa, __m128i wb) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a16, wa), _mm_mullo_epi16(b16, wb)), 8);
}
#endif

// line[x] = blend(a[x], b[x], w) for x in [x0, x1].
void blend_rows(const uint32_t* a, const uint32_t* b, uint32_t* line, int x0, int x1, uint32_t w) {
  int x = x0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i wa = _mm_set1_epi16(static_cast<int16_t>(256 - w)), wb = _mm_set1_epi16(static_cast<int16_t>(w));
  for (; x + 3 <= x1; x += 4) {
    __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    __m128i lo = blend_lanes(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero), wa, wb);
    __m128i hi = blend_lanes(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero), wa, wb);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
  }
#endif
  for (; x <= x1; ++x) line[x] = blend(a[x], b[x], w);
}

}  // namespace

std::vector<Scaler::Tap> Scaler::axis(int src, int dst, ScaleMode mode) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(dst, 0)));
  if (src <= 0) return taps;
  // Sharp: the whole multiple that reaches the target, then linear from it
  // (integer mode's rows are that multiple exactly: copies alone).
  const bool sharp = mode != ScaleMode::Nearest;
  int k = sharp ? std::max(1, (dst + src - 1) / src) : 1;
  int inter = src * k;
  for (int o = 0; o < dst; ++o) {
    Tap& t = taps[static_cast<size_t>(o)];
    if (!sharp) {
      t.a = static_cast<uint16_t>(std::min(src - 1, static_cast<int>((int64_t(2 * o + 1) * src) / (2 * int64_t(dst)))));
      continue;
    }
    // Centre of output pixel o in intermediate pixels, less half a pixel:
    // linear filtering blends intermediate pixels i and i + 1.
    double p = (o + 0.5) * inter / dst - 0.5;
    double i = std::floor(p);
    auto w = static_cast<uint32_t>(std::lround((p - i) * 256));
    int i0 = std::clamp(static_cast<int>(i), 0, inter - 1);
    int i1 = std::clamp(static_cast<int>(i) + 1, 0, inter - 1);
    int a = i0 / k, b = i1 / k;
    // b is a or a + 1; a whole weight on either side is a copy.
    t.a = static_cast<uint16_t>(w >= 256 ? b : a);
    t.weight = static_cast<uint16_t>(a == b || w == 0 || w >= 256 ? 0 : w);
  }
  return taps;
}

void Scaler::configure(int src_w, int src_h, int dst_w, int dst_h, ScaleMode mode) {
  if (src_w == src_w_ && src_h == src_h_ && dst_w == dst_w_ && dst_h == dst_h_ && mode == mode_) return;
  src_w_ = src_w;
  src_h_ = src_h;
  dst_w_ = dst_w;
  dst_h_ = dst_h;
  mode_ = mode;
  cols_ = axis(src_w, dst_w, mode);
  rows_ = axis(src_h, dst_h, mode);
  col_b_.resize(cols_.size());
  col_weights_.resize(cols_.size());
  pairs_end_ = 0;
  for (size_t x = 0; x < cols_.size(); ++x) {
    col_b_[x] = static_cast<uint16_t>(cols_[x].b());
    uint64_t w = cols_[x].weight;
    col_weights_[x] = {(256 - w) * 0x0001000100010001ull, w * 0x0001000100010001ull};
    // Columns that can read a pixel and its right neighbour as one pair.
    if (cols_[x].a + 1 < src_w) pairs_end_ = static_cast<int>(x) + 1;
  }
  reach(cols_, src_w, col_first_, col_last_);
  reach(rows_, src_h, row_first_, row_last_);
  std::vector<uint16_t> inner_first, inner_last;
  inner(cols_, src_w, inner_first, inner_last);
  col_plans_.assign(static_cast<size_t>(std::max(src_w, 0)), ColumnPlan{});
  for (size_t x = 0; x < col_plans_.size(); ++x) {
    ColumnPlan& c = col_plans_[x];
    c.first = col_first_[x];
    c.last = col_last_[x];
    if (c.last < c.first) {
      c = ColumnPlan{1, 0, 1, 0};  // reaches no output column
    } else if (inner_last[x] < inner_first[x]) {
      c.inner_first = static_cast<uint16_t>(c.last + 1);  // no inner columns: all edge
      c.inner_last = c.last;
    } else {
      c.inner_first = inner_first[x];
      c.inner_last = inner_last[x];
    }
  }
  row_repeats_.assign(rows_.size(), 0);
  for (size_t o = 1; o < rows_.size(); ++o)
    row_repeats_[o] = rows_[o].a == rows_[o - 1].a && rows_[o].weight == rows_[o - 1].weight;
  for (auto& a : across_) a.assign(static_cast<size_t>(std::max(dst_w, 0)), 0);
  across_row_[0] = across_row_[1] = -1;
}

void Scaler::reach(const std::vector<Tap>& taps, int src, std::vector<uint16_t>& first, std::vector<uint16_t>& last) {
  first.assign(static_cast<size_t>(std::max(src, 0)), UINT16_MAX);
  last.assign(static_cast<size_t>(std::max(src, 0)), 0);
  for (size_t o = 0; o < taps.size(); ++o) {
    for (int s : {int(taps[o].a), taps[o].b()}) {
      first[static_cast<size_t>(s)] = std::min(first[static_cast<size_t>(s)], static_cast<uint16_t>(o));
      last[static_cast<size_t>(s)] = static_cast<uint16_t>(o);
    }
  }
}

void Scaler::inner(const std::vector<Tap>& taps, int src, std::vector<uint16_t>& first, std::vector<uint16_t>& last) {
  first.assign(static_cast<size_t>(std::max(src, 0)), UINT16_MAX);
  last.assign(static_cast<size_t>(std::max(src, 0)), 0);
  for (size_t o = 0; o < taps.size(); ++o) {
    if (taps[o].weight) continue;
    size_t s = taps[o].a;
    first[s] = std::min(first[s], static_cast<uint16_t>(o));
    last[s] = static_cast<uint16_t>(o);
  }
}

bool Scaler::span(const std::vector<Tap>& taps, int lo, int hi, int& first, int& last) {
  // Taps rise with the output coordinate, so the touched outputs are one run.
  auto touches = [&](const Tap& t) { return t.b() >= lo && t.a <= hi; };
  auto begin = std::find_if(taps.begin(), taps.end(), touches);
  if (begin == taps.end()) return false;
  auto end = std::find_if_not(begin, taps.end(), touches);
  first = static_cast<int>(begin - taps.begin());
  last = static_cast<int>(end - taps.begin()) - 1;
  return true;
}

const uint32_t* Scaler::horizontal(const uint32_t* src, int row, int x0, int x1) {
  // A blend needs rows r and r + 1 at once: they never share a slot.
  int s = row & 1;
  uint32_t* out = across_[s].data();
  if (across_row_[s] == row) return out;
  across_row_[s] = row;
  const uint32_t* line = src + static_cast<size_t>(row) * static_cast<size_t>(src_w_);
  // A copy is a blend with weight 0 (the pixels are opaque), so every
  // column takes the same way.
  const Tap* taps = cols_.data();
  const uint16_t* b = col_b_.data();
  int x = x0;
#if defined(__SSE2__)
  // Two columns a step: each reads its pixel and the right neighbour as
  // one 8-byte pair, weighted (256 - w, w) per channel.
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const auto* weights = reinterpret_cast<const __m128i*>(col_weights_.data());
  int pairs_last = std::min(x1, pairs_end_ - 1);
  for (; x + 1 <= pairs_last; x += 2) {
    __m128i p0 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + taps[x].a)), zero);
    __m128i p1 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + taps[x + 1].a)), zero);
    p0 = _mm_mullo_epi16(p0, _mm_loadu_si128(weights + x));
    p1 = _mm_mullo_epi16(p1, _mm_loadu_si128(weights + x + 1));
    __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_packus_epi16(sum, sum), alpha));
  }
#endif
  for (; x <= x1; ++x) out[x] = blend(line[taps[x].a], line[b[x]], taps[x].weight);
  return out;
}

Rect Scaler::scale(const uint32_t* src, uint32_t* dst, int pitch, Rect changed) {
  Rect out;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (changed.w <= 0 || changed.h <= 0) return out;
  if (!span(cols_, changed.x, changed.x + changed.w - 1, x0, x1)) return out;
  if (!span(rows_, changed.y, changed.y + changed.h - 1, y0, y1)) return out;
  // The rows cached across belong to an earlier frame.
  across_row_[0] = across_row_[1] = -1;
  for (int y = y0; y <= y1; ++y) {
    const Tap& t = rows_[static_cast<size_t>(y)];
    uint32_t* line = dst + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    const uint32_t* a = horizontal(src, t.a, x0, x1);
    if (t.weight == 0) {
      std::memcpy(line + x0, a + x0, static_cast<size_t>(x1 - x0 + 1) * sizeof(uint32_t));
      continue;
    }
    const uint32_t* b = horizontal(src, t.a + 1, x0, x1);
    blend_rows(a, b, line, x0, x1, t.weight);
  }
  out = Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return out;
}

[[gnu::always_inline]] inline uint32_t Scaler::edge_pixel(const uint32_t* a, const uint32_t* b, int ox,
                                                          uint32_t row_weight) const {
  const Tap& col = cols_[static_cast<size_t>(ox)];
  int right = col_b_[static_cast<size_t>(ox)];
  uint32_t p = blend(a[col.a], a[right], col.weight);
  return row_weight ? blend(p, blend(b[col.a], b[right], col.weight), row_weight) : p;
}

Rect Scaler::scale_pixels(const uint32_t* src, uint32_t* dst, int pitch, const uint32_t* pixels, size_t count) {
  int ox0 = INT32_MAX, oy0 = INT32_MAX, ox1 = -1, oy1 = -1;
  const size_t w = static_cast<size_t>(src_w_);
  int y = 0;
  size_t row_start = 0;
  // A source row's pixels at a time: its output rows' taps are looked up
  // once for all of them. (The pixels rise, so rows are found by stepping.)
  for (size_t k = 0; k < count;) {
    while (pixels[k] >= row_start + w) {
      row_start += w;
      ++y;
    }
    if (y >= src_h_) break;
    size_t end = k;
    while (end < count && pixels[end] < row_start + w) ++end;
    const int r0 = row_first_[static_cast<size_t>(y)], r1 = row_last_[static_cast<size_t>(y)];
    for (int oy = r0; oy <= r1;) {
      const Tap& row = rows_[static_cast<size_t>(oy)];
      // The rows below with the same taps get the same pixels: copied
      // pixel by pixel while the row's are at hand.
      int run = 1;
      while (oy + run <= r1 && row_repeats_[static_cast<size_t>(oy + run)]) ++run;
      uint32_t* line = dst + static_cast<size_t>(oy) * static_cast<size_t>(pitch);
      const uint32_t* a = src + row.a * w;
      const uint32_t* b = row.weight ? a + w : a;
      for (size_t j = k; j < end; ++j) {
        const size_t x = pixels[j] - row_start;
        const ColumnPlan& c = col_plans_[x];
        for (int ox = c.first; ox < c.inner_first; ++ox) line[ox] = edge_pixel(a, b, ox, row.weight);
        // Across the inner columns the row's value is one colour.
        if (c.inner_first <= c.inner_last) {
          const uint32_t colour = row.weight ? blend(a[x], b[x], row.weight) : a[x];
          for (int ox = c.inner_first; ox <= c.inner_last; ++ox) line[ox] = colour;
        }
        for (int ox = std::max<int>(c.first, c.inner_last + 1); ox <= c.last; ++ox)
          line[ox] = edge_pixel(a, b, ox, row.weight);
        for (int q = 1; q < run; ++q) {
          uint32_t* below = line + static_cast<size_t>(q) * static_cast<size_t>(pitch);
          for (int ox = c.first; ox <= c.last; ++ox) below[ox] = line[ox];
        }
      }
      oy += run;
    }
    if (r0 <= r1) {
      // The plans' columns rise with x, as the pixels do: the row's first
      // and last pixels that reach the output bound it.
      size_t first = k, last = end;
      while (first < end && col_plans_[pixels[first] - row_start].first > col_plans_[pixels[first] - row_start].last)
        ++first;
      while (last > first &&
             col_plans_[pixels[last - 1] - row_start].first > col_plans_[pixels[last - 1] - row_start].last)
        --last;
      if (first < last) {
        ox0 = std::min<int>(ox0, col_plans_[pixels[first] - row_start].first);
        ox1 = std::max<int>(ox1, col_plans_[pixels[last - 1] - row_start].last);
        oy0 = std::min(oy0, r0);
        oy1 = std::max(oy1, r1);
      }
    }
    k = end;
  }
  if (ox1 < 0) return {};
  return Rect{ox0, oy0, ox1 - ox0 + 1, oy1 - oy0 + 1};
}

}  // namespace kit::sdl
