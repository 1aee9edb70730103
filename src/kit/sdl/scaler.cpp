// The one-pass sharp-bilinear, nearest and integer scaler (see scaler.h).
#include "kit/sdl/scaler.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>

namespace kit::sdl {

std::vector<Scaler::Tap> Scaler::axis(int src, int dst, ScaleMode mode) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(dst, 0)));
  if (src <= 0) return taps;
  // Sharp: the whole multiple that reaches the target, then linear from it.
  int k = mode == ScaleMode::Sharp ? std::max(1, (dst + src - 1) / src) : 1;
  int inter = src * k;
  for (int o = 0; o < dst; ++o) {
    Tap& t = taps[static_cast<size_t>(o)];
    if (mode != ScaleMode::Sharp) {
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
  for (size_t x = 0; x < cols_.size(); ++x) col_b_[x] = static_cast<uint16_t>(cols_[x].b());
  reach(cols_, src_w, col_first_, col_last_);
  reach(rows_, src_h, row_first_, row_last_);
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
  for (int x = x0; x <= x1; ++x) out[x] = blend(line[taps[x].a], line[b[x]], taps[x].weight);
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
    for (int x = x0; x <= x1; ++x) line[x] = blend(a[x], b[x], t.weight);
  }
  out = Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return out;
}

uint32_t Scaler::sample(const uint32_t* src, const Tap& col, const Tap& row) const {
  auto across = [&](int y) {
    const uint32_t* line = src + static_cast<size_t>(y) * static_cast<size_t>(src_w_);
    return blend(line[col.a], line[col.b()], col.weight);
  };
  uint32_t a = across(row.a);
  return row.weight == 0 ? a : blend(a, across(row.a + 1), row.weight);
}

Rect Scaler::scale_pixels(const uint32_t* src, uint32_t* dst, int pitch, Rect area, const uint8_t* mask) {
  int ox0 = INT32_MAX, oy0 = INT32_MAX, ox1 = -1, oy1 = -1;
  int x_end = std::min(area.x + area.w, src_w_), y_end = std::min(area.y + area.h, src_h_);
  for (int y = std::max(area.y, 0); y < y_end; ++y) {
    const uint8_t* flags = mask + static_cast<size_t>(y) * static_cast<size_t>(src_w_);
    int r0 = row_first_[static_cast<size_t>(y)], r1 = row_last_[static_cast<size_t>(y)];
    if (r1 < r0) continue;
    for (int x = std::max(area.x, 0); x < x_end; ++x) {
      if (!flags[x]) continue;
      int c0 = col_first_[static_cast<size_t>(x)], c1 = col_last_[static_cast<size_t>(x)];
      if (c1 < c0) continue;
      for (int oy = r0; oy <= r1; ++oy) {
        const Tap& row = rows_[static_cast<size_t>(oy)];
        uint32_t* line = dst + static_cast<size_t>(oy) * static_cast<size_t>(pitch);
        for (int ox = c0; ox <= c1; ++ox) line[ox] = sample(src, cols_[static_cast<size_t>(ox)], row);
      }
      ox0 = std::min(ox0, c0);
      ox1 = std::max(ox1, c1);
      oy0 = std::min(oy0, r0);
      oy1 = std::max(oy1, r1);
    }
  }
  if (ox1 < 0) return {};
  return Rect{ox0, oy0, ox1 - ox0 + 1, oy1 - oy0 + 1};
}

}  // namespace kit::sdl
