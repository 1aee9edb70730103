// GIF pictures (87a and 89a): the first image of the file, with its local
// or the global colour table, interlaced or not, LZW codes up to 12 bits;
// extension blocks are skipped.
#pragma once

#include "resources/byte_source.h"
#include "resources/canvas.h"
#include "resources/library.h"

namespace resources {

// Draws the first image of the GIF at which `file` stands, reading nothing
// past `entry`. Returns kPictureRefused, with nothing drawn and the palette
// unchanged, when the signature isn't "GIF" (in any case), a block byte is
// neither an extension, an image nor the trailer, the file ends before the
// image's data begins, or the image's LZW code size is outside 1 to 8.
// Else kPictureShown: the pixels decoded before a bad code or the end of
// the data are drawn, the rest of the image is left as it was. Pixels
// beyond the canvas are clipped. A canvas without pixels draws nothing and
// loads no palette (the blocks are still checked); one without a palette
// draws without loading it.
int display_gif(ByteSource& file, const EntrySpan& entry, int flags, Canvas& canvas);

}  // namespace resources
