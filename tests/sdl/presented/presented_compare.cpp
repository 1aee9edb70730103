// Compares what a window really shows, read from the screen file Xvfb
// keeps (-fbdir: an XWD image of the whole screen, 32 bits a pixel), with
// a PNG of the frame it should show, in the frame's place as --scale
// integer puts it (README): the rows the largest whole number of times that
// fits the window's 4:3 picture, the width 4/3 of that height, centred; the
// whole picture instead when that would be narrower than the frame. Every
// window pixel that shows one frame pixel alone (sharp scaling blends only
// where two meet) must be that pixel's colour: exit 0 when all are, else 1,
// naming the frame rows that differ and their first column. Frame pixels in
// the rectangle EX EY EW EH are not compared (the window's own notice).
//   presented_compare SCREEN.xwd FRAME.png WINDOW_X WINDOW_Y WINDOW_W WINDOW_H [EX EY EW EH]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/png_file.h"

namespace {

std::string slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// For each of `dst` window pixels along an axis, the one frame pixel of
// `src` it shows alone, or -1 where it blends two: sharp scaling, nearest
// to the whole multiple that reaches `dst`, then linear to `dst`.
std::vector<int> alone(int src, int dst) {
  std::vector<int> out(size_t(dst), -1);
  int k = std::max(1, (dst + src - 1) / src), inter = src * k;
  for (int o = 0; o < dst; ++o) {
    double p = (o + 0.5) * inter / dst - 0.5, i = std::floor(p);
    long w = std::lround((p - i) * 256);
    int a = std::clamp(int(i), 0, inter - 1) / k, b = std::clamp(int(i) + 1, 0, inter - 1) / k;
    if (a == b || w == 0) out[size_t(o)] = a;
    else if (w >= 256) out[size_t(o)] = b;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 11) {
    std::fprintf(stderr, "usage: presented_compare SCREEN.xwd FRAME.png X Y W H [EX EY EW EH]\n");
    return 2;
  }
  int ex = 0, ey = 0, ew = 0, eh = 0;
  if (argc == 11) {
    ex = std::atoi(argv[7]);
    ey = std::atoi(argv[8]);
    ew = std::atoi(argv[9]);
    eh = std::atoi(argv[10]);
  }
  std::string xwd = slurp(argv[1]);
  RgbImage frame;
  std::string error;
  if (!png_file::read(slurp(argv[2]), frame, error)) {
    std::fprintf(stderr, "presented_compare: %s: %s\n", argv[2], error.c_str());
    return 2;
  }
  int wx = std::atoi(argv[3]), wy = std::atoi(argv[4]), ww = std::atoi(argv[5]), wh = std::atoi(argv[6]);
  // The XWD header: its size, the screen's size, bits a pixel, bytes a row,
  // the colour map's entries (12 bytes each) before the pixels.
  if (xwd.size() < 100) {
    std::fprintf(stderr, "presented_compare: %s is no screen file\n", argv[1]);
    return 2;
  }
  uint32_t header = png_file::be32(xwd, 0), screen_w = png_file::be32(xwd, 16), screen_h = png_file::be32(xwd, 20);
  uint32_t bits = png_file::be32(xwd, 44), stride = png_file::be32(xwd, 48), colours = png_file::be32(xwd, 76);
  size_t pixels = size_t(header) + size_t(colours) * 12;
  if (bits != 32 || xwd.size() < pixels + size_t(stride) * screen_h) {
    std::fprintf(stderr, "presented_compare: %s is not a whole 32-bit screen\n", argv[1]);
    return 2;
  }
  // The 4:3 picture in the window, then the frame's whole multiples in it.
  int pw = ww, ph = wh;
  if (ww * 3 > wh * 4) pw = wh * 4 / 3;
  else ph = ww * 3 / 4;
  int px = wx + (ww - pw) / 2, py = wy + (wh - ph) / 2;
  int k = ph / frame.height, fw = pw, fh = ph;
  if (k >= 1 && (frame.height * k * 4 + 1) / 3 >= frame.width) {
    fh = frame.height * k;
    fw = std::min(pw, (fh * 4 + 1) / 3);
  }
  int fx0 = px + (pw - fw) / 2, fy0 = py + (ph - fh) / 2;
  if (fx0 < 0 || fy0 < 0 || fx0 + fw > int(screen_w) || fy0 + fh > int(screen_h)) {
    std::fprintf(stderr, "presented_compare: the frame's place is off the screen\n");
    return 2;
  }
  std::vector<int> cols = alone(frame.width, fw), rows = alone(frame.height, fh);
  // The first differing column of each frame row.
  std::vector<int> first_bad(size_t(frame.height), -1);
  for (int oy = 0; oy < fh; ++oy) {
    int y = rows[size_t(oy)];
    if (y < 0) continue;
    for (int ox = 0; ox < fw; ++ox) {
      int x = cols[size_t(ox)];
      if (x < 0 || (x >= ex && x < ex + ew && y >= ey && y < ey + eh)) continue;
      uint32_t want = frame.argb[size_t(y) * size_t(frame.width) + size_t(x)] & 0xFFFFFFu;
      size_t at = pixels + size_t(fy0 + oy) * stride + size_t(fx0 + ox) * 4;
      // Little-endian 32-bit pixels: blue, green, red, unused.
      uint32_t got =
          uint32_t(uint8_t(xwd[at])) | uint32_t(uint8_t(xwd[at + 1])) << 8 | uint32_t(uint8_t(xwd[at + 2])) << 16;
      int& bad = first_bad[size_t(y)];
      if (got != want && (bad < 0 || x < bad)) bad = x;
    }
  }
  int bad_rows = 0;
  std::string said;
  for (int y = 0; y < frame.height; ++y) {
    if (first_bad[size_t(y)] < 0) continue;
    if (++bad_rows <= 8) said += " " + std::to_string(y) + "@" + std::to_string(first_bad[size_t(y)]);
  }
  if (bad_rows == 0) return 0;
  std::printf("%d frame rows differ (row@first column):%s\n", bad_rows, said.c_str());
  return 1;
}
