// Fuzzes the library lookup and the drawing of what it finds: byte 0 is the
// length of the search name that follows (up to 16 bytes), bytes after it
// are the library file. A found entry is drawn by its type.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "resources/byte_source.h"
#include "resources/library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t name_length = std::min<size_t>(data[0] & 15, size - 1);
  std::string_view name(reinterpret_cast<const char*>(data + 1), name_length);
  const uint8_t* library = data + 1 + name_length;
  size_t length = size - 1 - name_length;
  resources::MemorySource source(library, length);
  resources::FoundEntry found;
  int result = resources::find_entry(source, static_cast<int64_t>(length), name, found);
  if (result == resources::kEntryNotFound || result == resources::kLibrarySeekFailed) return 0;
  if (result != resources::kEntryFound) std::abort();
  // A found entry lies wholly inside the file, and the file stands at it.
  if (found.span.start < resources::kEntryHeaderSize || found.span.length < 0 ||
      found.span.end() > static_cast<int64_t>(length) || source.position() != found.span.start) {
    std::abort();
  }
  FuzzScreen screen(100, 150);
  int shown = resources::display_entry(source, found, data[0] >> 4 & 3, screen.canvas);
  if (shown != 0 && shown != resources::kEntryNotShown) std::abort();
  if (source.position() > found.span.end()) std::abort();
  return 0;
}
