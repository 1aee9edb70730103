// Compares what a window really shows, read from the screen file Xvfb
// keeps (-fbdir: an XWD image of the whole screen, 32 bits a pixel), with
// a PNG of the frame it should show, enlarged by whole pixels into the
// frame's place: the largest multiple of the frame on each axis that fits
// the window's 4:3 picture, centred in it (--scale integer). Exit 0 when
// every window pixel of that place is its frame pixel's colour; else 1,
// naming the frame rows that differ and their first column.
//   presented_compare SCREEN.xwd FRAME.png WINDOW_X WINDOW_Y WINDOW_W WINDOW_H
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/png_file.h"

namespace {

std::string slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: presented_compare SCREEN.xwd FRAME.png X Y W H\n");
    return 2;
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
  int kx = pw / frame.width, ky = ph / frame.height;
  if (kx < 1 || ky < 1) {
    std::fprintf(stderr, "presented_compare: the window is too small for a whole multiple\n");
    return 2;
  }
  int fx0 = px + (pw - kx * frame.width) / 2, fy0 = py + (ph - ky * frame.height) / 2;
  if (fx0 < 0 || fy0 < 0 || fx0 + kx * frame.width > int(screen_w) || fy0 + ky * frame.height > int(screen_h)) {
    std::fprintf(stderr, "presented_compare: the frame's place is off the screen\n");
    return 2;
  }
  int bad_rows = 0;
  std::string said;
  for (int y = 0; y < frame.height; ++y) {
    int first_bad = -1;
    for (int x = 0; x < frame.width && first_bad < 0; ++x) {
      uint32_t want = frame.argb[size_t(y) * size_t(frame.width) + size_t(x)] & 0xFFFFFFu;
      for (int sy = 0; sy < ky && first_bad < 0; ++sy)
        for (int sx = 0; sx < kx; ++sx) {
          size_t at = pixels + size_t(fy0 + y * ky + sy) * stride + size_t(fx0 + x * kx + sx) * 4;
          // Little-endian 32-bit pixels: blue, green, red, unused.
          uint32_t got =
              uint32_t(uint8_t(xwd[at])) | uint32_t(uint8_t(xwd[at + 1])) << 8 | uint32_t(uint8_t(xwd[at + 2])) << 16;
          if (got != want) {
            first_bad = x;
            break;
          }
        }
    }
    if (first_bad < 0) continue;
    if (++bad_rows <= 8) said += " " + std::to_string(y) + "@" + std::to_string(first_bad);
  }
  if (bad_rows == 0) return 0;
  std::printf("%d frame rows differ (row@first column):%s\n", bad_rows, said.c_str());
  return 1;
}
