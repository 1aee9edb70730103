// The kit's resource library and picture operations over the formats in
// src/resources: a handle is a slot of the Machine's library table (handle
// n is slot n - 1; 0 means no file was opened), read through a ByteSource
// over its DOS file. Pictures draw on the active page; in the text mode
// they draw nothing and leave the palette alone (the data is still
// checked, so a refused picture gives the same result in either mode).
#include <string_view>

#include "dos/files.h"
#include "kit/file_source.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "resources/gif.h"
#include "resources/library.h"
#include "resources/pcx.h"
#include "resources/prf.h"
#include "resources/writers.h"

using kit::FileSource;
using kit::machine;

namespace {

// The active page and the palette, or (text mode) nothing to draw on.
resources::Canvas canvas_of(kit::Machine& m) {
  resources::Canvas canvas;
  if (m.mode == 20) {
    canvas.pixels = m.active().data();
    canvas.dac = reinterpret_cast<uint8_t(*)[3]>(m.dac.data());
  }
  canvas.width = kit::kWidth;
  canvas.height = kit::kHeight;
  canvas.pos_x = m.pos_x;
  canvas.pos_y = m.pos_y;
  canvas.colour = m.colour;
  return canvas;
}

// After a picture: the window shows it if it went to the shown page or
// brought its own palette.
void picture_drawn(kit::Machine& m, bool palette_may_change) {
  if (m.mode == 20 && (m.active_page == m.visual_page || palette_may_change)) m.visible_changed();
}

std::string_view name_of(PText name) {
  return {reinterpret_cast<const char*>(name.chars), static_cast<size_t>(name.capacity)};
}

// The entry the picture routines work in: the one last found, or, when
// none was, the rest of the file from where it stands.
resources::EntrySpan entry_of(kit::Library& library) {
  if (library.entry_start > 0) return {library.entry_start, library.entry_length};
  int64_t here = library.file.position();
  return {here, library.file.size() - here};
}

int find(kit::Library& library, PText name, resources::FoundEntry& found) {
  FileSource source(library.file);
  int result = resources::find_entry(source, library.file.size(), name_of(name), found);
  if (result == resources::kEntryFound) {
    library.entry_start = found.span.start;
    library.entry_length = static_cast<uint32_t>(found.span.length);
  }
  return result;
}

}  // namespace

int16_t fgi_open(PText name) {
  kit::Machine& m = machine();
  for (int i = 0; i < kit::kLibraryHandles; ++i) {
    if (m.libraries[static_cast<size_t>(i)]) continue;
    auto library = std::make_unique<kit::Library>();
    if (library->file.open(name.zero_terminated(), dos::Access::ReadOnly) != dos::kOk) return 0;
    m.libraries[static_cast<size_t>(i)] = std::move(library);
    return static_cast<int16_t>(i + 1);
  }
  return 0;  // every handle is in use
}

int16_t fgi_close(int16_t handle) {
  kit::Machine& m = machine();
  if (m.library(handle)) m.libraries[static_cast<size_t>(handle - 1)].reset();
  return 0;
}

int32_t fgi_filesize(PText entry, int16_t handle) {
  kit::Library* library = machine().library(handle);
  if (!library) return resources::kLibrarySeekFailed;
  resources::FoundEntry found;
  int result = find(*library, entry, found);
  return result == resources::kEntryFound ? static_cast<int32_t>(found.span.length) : result;
}

int16_t fgi_readnext(uint8_t* buffer, uint16_t count, int16_t handle) {
  kit::Library* library = machine().library(handle);
  if (!library || (!buffer && count > 0)) return -1;
  size_t got = 0;
  if (library->file.read(buffer, count, got) != dos::kOk) return -1;
  return got == count ? 0 : -2;
}

int16_t fgi_display(PText entry, int16_t flags, int16_t handle) {
  kit::Machine& m = machine();
  kit::Library* library = m.library(handle);
  if (!library) return resources::kLibrarySeekFailed;
  resources::FoundEntry found;
  int result = find(*library, entry, found);
  if (result != resources::kEntryFound) return static_cast<int16_t>(result);
  FileSource source(library->file);
  resources::Canvas canvas = canvas_of(m);
  result = resources::display_entry(source, found, flags, canvas);
  if (result == 0) {
    bool own_palette = !(flags & resources::kKeepPalette) &&
                       (found.type == resources::kEntryPcx || found.type == resources::kEntryGif);
    picture_drawn(m, own_palette);
    if (m.observer) {
      bool at_origin = (found.type == resources::kEntryPcx || found.type == resources::kEntryGif) &&
                       !(flags & resources::kAtGraphicsPosition);
      m.observer->shown(m.active_page, entry.zero_terminated(), at_origin);
    }
  }
  return static_cast<int16_t>(result);
}

int16_t fg_display_pcx(int16_t handle, int16_t flags) {
  kit::Machine& m = machine();
  kit::Library* library = m.library(handle);
  if (!library) return resources::kPictureRefused;
  FileSource source(library->file);
  resources::Canvas canvas = canvas_of(m);
  int result = resources::display_pcx(source, entry_of(*library), flags, canvas);
  picture_drawn(m, !(flags & resources::kKeepPalette));
  return static_cast<int16_t>(result);
}

int16_t fg_display_prf(int16_t handle, int16_t width, int16_t packed) {
  kit::Machine& m = machine();
  kit::Library* library = m.library(handle);
  if (!library) return 0;
  FileSource source(library->file);
  resources::Canvas canvas = canvas_of(m);
  // The width is a 16-bit word, as the entry header holds it.
  resources::display_prf(source, entry_of(*library), static_cast<uint16_t>(width), packed != 0, canvas);
  picture_drawn(m, false);
  return 0;
}

int16_t fg_display_gif(int16_t handle, int16_t flags) {
  kit::Machine& m = machine();
  kit::Library* library = m.library(handle);
  if (!library) return resources::kPictureRefused;
  FileSource source(library->file);
  resources::Canvas canvas = canvas_of(m);
  int result = resources::display_gif(source, entry_of(*library), flags, canvas);
  picture_drawn(m, !(flags & resources::kKeepPalette));
  return static_cast<int16_t>(result);
}
