// The kit's two built-in bitmap fonts (bios_font.cpp), for the renderer
// and for a backend that writes text of its own over a frame.
#pragma once

#include <cstdint>

namespace kit {

// The 8x8 character-cell font of fg_print (code page 437), one byte a row,
// top row first, MSB leftmost.
extern const uint8_t kBiosFont8x8[256][8];
// The 9x16 text-mode font (8 columns stored; the ninth is blank or copies
// the eighth for the line-drawing characters 0xC0-0xDF).
extern const uint8_t kVgaFont8x16[256][16];

}  // namespace kit
