// 256-colour PCX pictures: the 128-byte header, the run-length scan lines
// and the palette appended at the end of the entry. Drawn with the left
// edge rounded down to a multiple of 4 and each row in whole groups of 4
// pixels, as the game's video mode draws them.
#pragma once

#include "resources/byte_source.h"
#include "resources/canvas.h"
#include "resources/library.h"

namespace resources {

// Draws the PCX picture at which `file` stands, inside the library entry
// `entry` (its palette is the entry's last 769 bytes; nothing past the
// entry is read). Returns kPictureRefused, with nothing drawn and the
// palette unchanged, when the header can't be read or doesn't begin with
// 10; else kPictureShown. Pixels beyond the canvas are clipped. A canvas
// without pixels draws nothing and loads no palette (the header is still
// checked); one without a palette draws without loading it.
int display_pcx(ByteSource& file, const EntrySpan& entry, int flags, Canvas& canvas);

}  // namespace resources
