// Fuzzes the pixel-run decoder: byte 0 picks the packed kind, bytes 1-2 the
// image width, bytes 3-4 the graphics position, byte 5 how much of the rest
// the entry covers; the rest is the runs.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "resources/byte_source.h"
#include "resources/prf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  FuzzScreen screen(fuzz_position(data[3], 320), fuzz_position(data[4], 200) + 32);
  bool packed = data[0] & 1;
  // Mostly small widths, sometimes up to 65535.
  int width = (data[0] & 2) ? (data[1] | data[2] << 8) : data[1];
  const uint8_t* runs = data + 6;
  size_t length = size - 6;
  size_t entry = data[5] ? length - std::min<size_t>(length, data[5]) : length;
  resources::MemorySource source(runs, length);
  resources::display_prf(source, {0, static_cast<int64_t>(entry)}, width, packed, screen.canvas);
  if (source.position() > static_cast<int64_t>(entry)) std::abort();
  screen.expect_palette_untouched();  // sprites never touch it
  return 0;
}
