// Pixel-run images, standard (colour, count) pairs and packed 3-byte groups.
// Data is read in blocks of 4092 bytes, a multiple of both 2 and 3, so no
// pair or group is ever split between blocks.
#include "resources/prf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "resources/writers.h"

namespace resources {
namespace {

constexpr size_t kBlockSize = 4092;

// Fills rows of the image width from the lower left corner upward.
class RunPainter {
 public:
  RunPainter(Canvas& canvas, int width)
      : canvas_(canvas), x0_(canvas.pos_x), right_(canvas.pos_x + width - 1), x_(x0_), y_(canvas.pos_y) {}

  void run(uint8_t colour, int count) {
    while (count > 0) {
      int n = std::min(count, right_ - x_ + 1);
      fill(x_, n, colour);
      x_ += n;
      count -= n;
      if (x_ > right_) {
        x_ = x0_;
        --y_;
      }
    }
  }
  // Rows only go up: once above the canvas, nothing more can show.
  bool finished() const { return y_ < 0; }

 private:
  void fill(int x, int n, uint8_t colour) {
    if (y_ < 0 || y_ >= canvas_.height) return;
    int from = std::max(x, 0), to = std::min(x + n, canvas_.width);
    if (from < to) std::memset(canvas_.pixels + y_ * canvas_.width + from, colour, static_cast<size_t>(to - from));
  }

  Canvas& canvas_;
  int x0_, right_;
  int x_, y_;
};

}  // namespace

void display_prf(ByteSource& file, const EntrySpan& entry, int width, bool packed, Canvas& canvas) {
  int64_t here = file.position();
  if (!canvas.pixels || width <= 0 || here < 0) return;
  RunPainter painter(canvas, width);
  const size_t unit = packed ? 3 : 2;
  std::array<uint8_t, kBlockSize> block;
  int64_t left = entry.end() - here;
  while (left > 0 && !painter.finished()) {
    size_t want = static_cast<size_t>(std::min<int64_t>(left, kBlockSize));
    size_t got = file.read(block.data(), want);
    left -= static_cast<int64_t>(got);
    size_t whole = got - got % unit;  // a pair or group cut short at the end is not drawn
    for (size_t i = 0; i < whole; i += unit) {
      if (packed) {
        painter.run(static_cast<uint8_t>(block[i] >> 4), block[i + 1]);
        painter.run(static_cast<uint8_t>(block[i] & 15), block[i + 2]);
      } else {
        painter.run(block[i], block[i + 1]);
      }
    }
    if (got < want) break;  // the file has ended
  }
}

std::vector<uint8_t> encode_pixel_runs(const uint8_t* pixels, int width, int height, bool packed) {
  std::vector<uint8_t> out;
  if (width < 1 || height < 1) return out;
  // The runs in drawing order: bottom row first, each left to right; a run
  // carries on into the row above, as the reader continues it there.
  std::vector<std::pair<uint8_t, int>> runs;
  for (int row = height - 1; row >= 0; --row) {
    const uint8_t* p = pixels + static_cast<size_t>(row) * static_cast<size_t>(width);
    for (int i = 0; i < width; ++i) {
      if (packed && p[i] > 15) return {};
      if (!runs.empty() && runs.back().first == p[i] && runs.back().second < 255) {
        ++runs.back().second;
      } else {
        runs.emplace_back(p[i], 1);
      }
    }
  }
  if (!packed) {
    for (auto [colour, count] : runs) {
      out.push_back(colour);
      out.push_back(static_cast<uint8_t>(count));
    }
    return out;
  }
  // Two runs a group; an odd last run is paired with an empty one.
  for (size_t i = 0; i < runs.size(); i += 2) {
    auto [colour2, count2] = i + 1 < runs.size() ? runs[i + 1] : std::pair<uint8_t, int>{0, 0};
    out.push_back(static_cast<uint8_t>(runs[i].first << 4 | colour2));
    out.push_back(static_cast<uint8_t>(runs[i].second));
    out.push_back(static_cast<uint8_t>(count2));
  }
  return out;
}

}  // namespace resources
