/*
 * Defines two constant byte tables, 256 rows of 8 and 16 bytes.
 */
#include "kit/machine.h"
namespace kit {
const uint8_t kBiosFont8x8[256][8] = {};
const uint8_t kVgaFont8x16[256][16] = {};
}
