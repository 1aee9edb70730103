// The kit's font operations over the font format in src/resources.
// (Placeholder until the formats land.)
#include "kit/kit.h"

int16_t fgf_define(uint8_t*, uint16_t) { return 0; }
int16_t fgf_release(int16_t) { return 0; }
int16_t fgf_print(PText, int16_t) { return 0; }
