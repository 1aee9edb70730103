// A small deflate compressor (RFC 1951) in a zlib stream (RFC 1950), for
// the PNGs the program writes: LZ77 matches found through hash chains over
// the 32 KB window, each block coded with Huffman codes made for it, or
// stored when that is smaller. No compression library needed; any inflater
// reads the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resources {

// The zlib stream of `size` bytes at `data` (none when size is 0).
std::vector<uint8_t> zlib_compress(const uint8_t* data, size_t size);

}  // namespace resources
