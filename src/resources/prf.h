// Pixel-run images (sprites): runs of (colour, count) filling rows of a
// given width from left to right, bottom row first, colour 0 drawn like any
// other. The packed kind holds two 4-bit colours and their two counts in
// each group of 3 bytes.
#pragma once

#include <cstdint>

#include "resources/byte_source.h"
#include "resources/canvas.h"
#include "resources/library.h"

namespace resources {

// Draws the runs from where `file` stands to the end of `entry` (or of the
// file) with the image's lower left corner at the canvas's graphics
// position, which is left unchanged. A trailing pair or group cut short is
// not drawn; a width of 0 draws nothing. Pixels beyond the canvas are
// clipped. A canvas without pixels draws nothing.
void display_prf(ByteSource& file, const EntrySpan& entry, int width, bool packed, Canvas& canvas);

}  // namespace resources
