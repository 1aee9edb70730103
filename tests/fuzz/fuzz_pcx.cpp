// Fuzzes the PCX decoder: byte 0 gives the flags, bytes 1-2 the graphics
// position, byte 3 how much of the rest the entry covers; the rest is the
// picture, followed by bytes of "the next entry" that must never be read.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "resources/byte_source.h"
#include "resources/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  FuzzScreen screen(fuzz_position(data[1], 320), fuzz_position(data[2], 200));
  int flags = data[0] & 3;
  const uint8_t* picture = data + 4;
  size_t length = size - 4;
  // Byte 3 nonzero: the entry ends that many bytes before the input does.
  size_t entry = data[3] ? length - std::min<size_t>(length, data[3]) : length;
  resources::MemorySource source(picture, length);
  int result = resources::display_pcx(source, {0, static_cast<int64_t>(entry)}, flags, screen.canvas);
  if (result != resources::kPictureShown && result != resources::kPictureRefused) std::abort();
  if (result == resources::kPictureRefused) screen.expect_untouched();
  if (source.position() > static_cast<int64_t>(entry)) std::abort();  // read past the entry
  screen.expect_six_bit_palette();
  return 0;
}
