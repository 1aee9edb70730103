// Compares two PNG files pixel for pixel (any 8-bit RGB or palette PNG):
// exit 0 when they show the same picture; else says how many pixels differ
// and, when asked, writes the difference picture (the second in grey, the
// changed pixels red). Used by scripts that check what a real window shows.
//   png_compare ACTUAL.png REFERENCE.png [DIFF.png]
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/png_file.h"

namespace {

bool load(const char* path, RgbImage& image) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  if (!in || !png_file::read(bytes.str(), image, error)) {
    std::fprintf(stderr, "png_compare: %s: %s\n", path, in ? error.c_str() : "can't be read");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: png_compare ACTUAL.png REFERENCE.png [DIFF.png]\n");
    return 2;
  }
  RgbImage actual, reference;
  if (!load(argv[1], actual) || !load(argv[2], reference)) return 2;
  if (actual.width != reference.width || actual.height != reference.height) {
    std::printf("%dx%d where the reference is %dx%d\n", actual.width, actual.height, reference.width, reference.height);
    return 1;
  }
  size_t differing = 0;
  RgbImage diff = reference;
  for (size_t i = 0; i < actual.argb.size(); ++i) {
    const uint32_t r = reference.argb[i];
    if (actual.argb[i] != r) {
      ++differing;
      diff.argb[i] = 0xFFFF0000u;
    } else {
      const uint32_t grey = (((r >> 16) & 0xFF) + ((r >> 8) & 0xFF) + (r & 0xFF)) / 6;
      diff.argb[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
  }
  if (differing == 0) return 0;
  std::printf("%zu pixels differ\n", differing);
  if (argc > 3) std::ofstream(argv[3], std::ios::binary) << png_file::write_indexed(diff);
  return 1;
}
