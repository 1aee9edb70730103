// The resource library container: a plain chain of entries from offset 0 to
// the end of the file, each a 128-byte header (name, type, data length,
// image width) followed by the entry's data. No directory, no trailer.
// Finding an entry walks the chain from the start on every call, reading
// only headers and skipping each entry's data with one seek.
#pragma once

#include <cstdint>
#include <string_view>

#include "resources/byte_source.h"
#include "resources/canvas.h"

namespace resources {

constexpr int kEntryHeaderSize = 128;
constexpr int kEntryNameSize = 14;  // up to 13 characters and their zero byte

// Results of a lookup, as fgi_filesize and fgi_display give them.
enum : int { kEntryFound = 0, kLibrarySeekFailed = -1, kEntryNotFound = -2, kEntryNotShown = -3 };

// fgi_display's flags, passed on to the PCX and GIF routines.
enum : int { kKeepPalette = 1, kAtGraphicsPosition = 2 };
// Results of the PCX and GIF routines.
enum : int { kPictureShown = 0, kPictureRefused = 2 };

// Where an entry's data lies in its library file.
struct EntrySpan {
  int64_t start = 0;  // first data byte
  int64_t length = 0;
  int64_t end() const { return start + length; }
};

struct FoundEntry {
  EntrySpan span;
  uint8_t type = 0;
  uint16_t width = 0;  // image width of a pixel-run entry
};

// Finds the first entry named `name` (its characters up to the first zero
// byte, upper-cased; the stored names are compared as they are, zero byte
// included, so a stored name with lower-case letters is never found).
// `library_size` is the file's size in bytes: a header cut short or an
// entry whose length runs past the end ends the search as "not found".
// Returns kEntryFound with the source standing at the entry's first data
// byte, kLibrarySeekFailed if the source can't be set to offset 0, or
// kEntryNotFound.
int find_entry(ByteSource& library, int64_t library_size, std::string_view name, FoundEntry& found);

// Whether `library` is a library at all: a chain of one entry or more whose
// headers and data all lie within its `library_size` bytes and whose last
// entry ends where the file ends. Reads the headers only.
bool is_whole_library(ByteSource& library, int64_t library_size);

// Draws a found entry by its type, the source standing at its first data
// byte: PCX and GIF pictures with `flags` (bit 0 keeps the palette, bit 1
// places the picture at the graphics position), pixel-run images at the
// graphics position. Returns 0, or kEntryNotShown for a type that can't be
// displayed or a picture its routine refused.
int display_entry(ByteSource& library, const FoundEntry& entry, int flags, Canvas& canvas);

}  // namespace resources
