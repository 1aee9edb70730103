// The library container: finding an entry, drawing it by its type, and
// writing a library from named entries.
#include "resources/library.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "resources/gif.h"
#include "resources/pcx.h"
#include "resources/prf.h"
#include "resources/writers.h"

namespace resources {
namespace {

uint32_t get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

}  // namespace

int find_entry(ByteSource& library, int64_t library_size, std::string_view name, FoundEntry& found) {
  if (!library.seek(0)) return kLibrarySeekFailed;

  // The key: the name up to its zero byte, upper-cased, and the zero. A key
  // of more than 13 characters can't fit a stored name, so nothing matches.
  std::array<uint8_t, kEntryNameSize> key{};
  size_t key_length = 0;
  bool fits = true;
  for (char c : name) {
    if (c == '\0') break;
    if (key_length == kEntryNameSize - 1) {
      fits = false;
      break;
    }
    key[key_length++] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  key[key_length] = 0;

  std::array<uint8_t, kEntryHeaderSize> header{};
  int64_t here = 0;  // where the next header begins
  for (;;) {
    if (library_size - here < kEntryHeaderSize) return kEntryNotFound;
    if (library.read(header.data(), header.size()) != header.size()) return kEntryNotFound;
    here += kEntryHeaderSize;
    uint32_t length = get32(&header[16]);
    // An entry running past the end of the file: the library is cut short.
    if (length > library_size - here || length > std::numeric_limits<int32_t>::max()) {
      return kEntryNotFound;
    }
    if (fits && std::memcmp(header.data(), key.data(), key_length + 1) == 0) {
      found.span = {here, length};
      found.type = header[14];
      found.width = static_cast<uint16_t>(header[20] | header[21] << 8);
      return kEntryFound;
    }
    // One move forward, past the entry's data, without reading it.
    here += length;
    if (!library.seek(here)) return kEntryNotFound;
  }
}

bool is_whole_library(ByteSource& library, int64_t library_size) {
  std::array<uint8_t, kEntryHeaderSize> header{};
  int64_t here = 0;
  while (here < library_size) {
    if (library_size - here < kEntryHeaderSize || !library.seek(here)) return false;
    if (library.read(header.data(), header.size()) != header.size()) return false;
    here += kEntryHeaderSize;
    uint32_t length = get32(&header[16]);
    if (length > library_size - here) return false;
    here += length;
  }
  return library_size > 0;
}

int display_entry(ByteSource& library, const FoundEntry& entry, int flags, Canvas& canvas) {
  switch (entry.type) {
    case kEntryPcx:
      return display_pcx(library, entry.span, flags, canvas) == kPictureShown ? 0 : kEntryNotShown;
    case kEntryGif:
      return display_gif(library, entry.span, flags, canvas) == kPictureShown ? 0 : kEntryNotShown;
    case kEntryPixelRuns:
    case kEntryPackedRuns:
      display_prf(library, entry.span, entry.width, entry.type == kEntryPackedRuns, canvas);
      return 0;
    default:
      return kEntryNotShown;
  }
}

std::vector<uint8_t> write_library(const std::vector<LibraryEntry>& entries) {
  std::vector<uint8_t> out;
  for (const LibraryEntry& entry : entries) {
    size_t at = out.size();
    out.resize(at + kEntryHeaderSize, 0);
    uint8_t* header = out.data() + at;
    // At most 13 characters, then the zero byte; the rest of the header is 0.
    size_t n = std::min<size_t>(entry.name.size(), kEntryNameSize - 1);
    std::memcpy(header, entry.name.data(), n);
    header[14] = entry.type;
    put32(header + 16, static_cast<uint32_t>(entry.data.size()));
    put16(header + 20, entry.width);
    out.insert(out.end(), entry.data.begin(), entry.data.end());
  }
  return out;
}

}  // namespace resources
