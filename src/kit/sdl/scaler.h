// Enlarges a frame of 0xAARRGGBB pixels into a 32-bit destination, in one
// pass: "sharp bilinear" is nearest-neighbour up to a whole multiple, then
// a linear step to the target size. Composed, every output pixel is a blend
// of at most two neighbouring source pixels per axis, and only those on a
// source pixel's edge blend at all, so the pass is a table lookup with a few
// blends. Only the part of the frame that changed need be scaled again.
// No SDL: the destination is plain memory.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/sdl/layout.h"

namespace kit::sdl {

class Scaler {
 public:
  // Prepares the tables for src_w x src_h to dst_w x dst_h (cheap when
  // nothing changed).
  void configure(int src_w, int src_h, int dst_w, int dst_h, ScaleMode mode);

  // Scales the source rectangle `changed` (source pixels) into `dst`, whose
  // pixel (0, 0) is the target's upper left, `pitch` pixels a row. Returns
  // the target rectangle written (empty when nothing was).
  Rect scale(const uint32_t* src, uint32_t* dst, int pitch, Rect changed);
  // The same for a few scattered source pixels, `count` of them at
  // `pixels` (as y * src_w + x, rising): each redraws only the output
  // pixels it reaches. Returns the target rectangle they span.
  Rect scale_pixels(const uint32_t* src, uint32_t* dst, int pitch, const uint32_t* pixels, size_t count);

  int dst_w() const { return dst_w_; }
  int dst_h() const { return dst_h_; }

 private:
  // One output coordinate: source pixel `a`, blended with a + 1 by
  // `weight` (1 to 255), or copied alone (weight 0). Small, as the inner
  // loop reads one for every output pixel.
  struct Tap {
    uint16_t a = 0;
    uint16_t weight = 0;
    int b() const { return weight ? a + 1 : a; }
  };
  static std::vector<Tap> axis(int src, int dst, ScaleMode mode);
  // For each source coordinate, the first and last output coordinate whose
  // taps read it (last < first when none does).
  static void reach(const std::vector<Tap>& taps, int src, std::vector<uint16_t>& first, std::vector<uint16_t>& last);
  // For each source coordinate, the run of output coordinates that copy it
  // alone (last < first when there is none).
  static void inner(const std::vector<Tap>& taps, int src, std::vector<uint16_t>& first, std::vector<uint16_t>& last);
  // The output span [first, last] whose taps touch source span [lo, hi].
  // Output column ox of rows a and b (the next row) blended by row_weight.
  uint32_t edge_pixel(const uint32_t* a, const uint32_t* b, int ox, uint32_t row_weight) const;
  static bool span(const std::vector<Tap>& taps, int lo, int hi, int& first, int& last);
  const uint32_t* horizontal(const uint32_t* src, int row, int x0, int x1);

  int src_w_ = 0, src_h_ = 0, dst_w_ = 0, dst_h_ = 0;
  ScaleMode mode_ = ScaleMode::Sharp;
  std::vector<Tap> cols_, rows_;
  std::vector<uint16_t> col_b_;  // cols_[x].b(), so the pass across has no branch
  // Each column's weights (256 - w, w) as four 16-bit lanes each.
  struct alignas(16) PairWeights {
    uint64_t keep, take;
  };
  std::vector<PairWeights> col_weights_;
  int pairs_end_ = 0;  // columns before it read a pair inside the row
  std::vector<uint16_t> col_first_, col_last_, row_first_, row_last_;
  // For each source column: the output columns it reaches, [first, last],
  // and of them those that copy it alone, [inner_first, inner_last] (the
  // rest blend it with a neighbour); first > last when it reaches none,
  // inner_first = last + 1 when all blend.
  struct ColumnPlan {
    uint16_t first = 1, last = 0, inner_first = 1, inner_last = 0;
  };
  std::vector<ColumnPlan> col_plans_;
  std::vector<uint8_t> row_repeats_;  // output row y has the taps of row y - 1
  // Two source rows, already scaled across (a vertical blend needs both).
  std::vector<uint32_t> across_[2];
  int across_row_[2] = {-1, -1};
};

// a * (256 - w) + b * w, per 8-bit channel, alpha set.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  uint32_t g = (((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

}  // namespace kit::sdl
