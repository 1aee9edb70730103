// PCX pictures: header, appended palette, run-length scan lines. Data is
// read in blocks of 4096 bytes and each scan line is decoded into one fixed
// 2048-byte buffer; a run may carry on into the next scan line.
#include "resources/pcx.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "resources/block_reader.h"
#include "resources/writers.h"

namespace resources {
namespace {

constexpr size_t kBlockSize = 4096;
constexpr size_t kLineBuffer = 2048;
constexpr size_t kRunFill = 64;  // more than the longest run
constexpr int kHeaderSize = 128;
constexpr int kPaletteBlock = 769;  // the byte 12, then 256 triples

int get16(const uint8_t* p) { return p[0] | p[1] << 8; }

// Reads the palette block from the entry's last 769 bytes and loads it
// (components divided by 4) if it begins with 12, then moves the file back
// to `resume`. False if the file can't be moved back.
bool load_palette(ByteSource& file, const EntrySpan& entry, int64_t resume, Canvas& canvas) {
  std::array<uint8_t, kPaletteBlock> block;
  if (entry.length >= kPaletteBlock && file.seek(entry.end() - kPaletteBlock) &&
      file.read(block.data(), block.size()) == block.size() && block[0] == 12) {
    for (int i = 0; i < 256; ++i) {
      for (int c = 0; c < 3; ++c) canvas.dac[i][c] = static_cast<uint8_t>(block[1 + 3 * i + c] >> 2);
    }
  }
  return file.seek(resume);
}

// The run-length decoder's state, which carries over from line to line.
class ScanLines {
 public:
  ScanLines(ByteSource& file, int64_t available) : in_(file, available) {}

  // Decodes one scan line of `line_bytes` bytes, keeping the first `keep`
  // of them in `line`, which has kRunFill bytes of room past `keep`: a run
  // (at most 63 bytes) is stored with one fill of that fixed size. Returns
  // how many bytes of the line were decoded: fewer than `line_bytes` only
  // when the data has ended.
  int64_t decode(uint8_t* line, int64_t line_bytes, int64_t keep) {
    int64_t done = 0;
    if (run_left_ > 0) put_run(line, done, line_bytes, keep, run_left_, run_value_);
    while (done < line_bytes) {
      size_t available = in_.ready();
      if (available == 0) break;
      const uint8_t* const start = in_.data();
      const uint8_t* p = start;
      const uint8_t* const end = start + available;
      // While the block holds at least ten more bytes: a run as a run, and
      // the literals in a row (up to 8) found and copied at once.
      if constexpr (std::endian::native == std::endian::little) {
        while (done < line_bytes && end - p >= 10) {
          if (p[0] >= 0xC0) {
            put_run(line, done, line_bytes, keep, p[0] & 63, p[1]);
            p += 2;
            continue;
          }
          uint64_t word;
          std::memcpy(&word, p, 8);
          const uint64_t counts = word & (word << 1) & 0x8080808080808080u;  // both top bits set
          const int64_t literals = std::min<int64_t>(counts ? std::countr_zero(counts) >> 3 : 8, line_bytes - done);
          if (done < keep) std::memcpy(line + done, p, 8);  // the bytes past the literals are overwritten later
          done += literals;
          p += literals;
        }
      }
      // Then token by token while the block holds two more bytes, a
      // literal taken as a run of one.
      while (done < line_bytes && p + 1 < end) {
        const uint8_t b = p[0];
        const bool run = b >= 0xC0;
        put_run(line, done, line_bytes, keep, run ? b & 63 : 1, run ? p[1] : b);
        p += run ? 2 : 1;
      }
      in_.take(static_cast<size_t>(p - start));
      if (done < line_bytes && p + 1 == end) {
        // The block's last byte: a literal, or a count whose value is in
        // the next block.
        const uint8_t b = *p;
        in_.take(1);
        uint8_t value = b;
        if (b >= 0xC0 && !in_.next(value)) break;
        put_run(line, done, line_bytes, keep, b >= 0xC0 ? b & 63 : 1, value);
      }
    }
    return done;
  }

 private:
  // One store of a fixed size, whatever the count; the bytes past the run
  // are overwritten by what follows.
  void put_run(uint8_t* line, int64_t& done, int64_t line_bytes, int64_t keep, int count, uint8_t value) {
    if (done < keep) std::memset(line + done, value, kRunFill);
    int64_t n = std::min<int64_t>(count, line_bytes - done);
    done += n;
    run_left_ = static_cast<int>(count - n);
    run_value_ = value;
  }

  BlockReader<kBlockSize> in_;
  int run_left_ = 0;
  uint8_t run_value_ = 0;
};

}  // namespace

int display_pcx(ByteSource& file, const EntrySpan& entry, int flags, Canvas& canvas) {
  int64_t here = file.position();
  std::array<uint8_t, kHeaderSize> header;
  if (here < 0 || entry.end() - here < kHeaderSize || file.read(header.data(), header.size()) != header.size() ||
      header[0] != 10) {
    return kPictureRefused;
  }
  here += kHeaderSize;
  if (!canvas.pixels) return kPictureShown;

  const int version = header[1];
  const int xmin = get16(&header[4]), ymin = get16(&header[6]);
  const int width = std::min(get16(&header[8]) - xmin + 1, canvas.width);
  const int height = std::min(get16(&header[10]) - ymin + 1, canvas.height);
  const int64_t line_bytes = static_cast<int64_t>(header[65]) * get16(&header[66]);

  if (!(flags & kKeepPalette) && version >= 5 && canvas.dac) {
    if (!load_palette(file, entry, here, canvas)) return kPictureShown;
  }
  if (width <= 0 || height <= 0) return kPictureShown;

  int x = (flags & kAtGraphicsPosition) ? canvas.pos_x : xmin;
  int y = (flags & kAtGraphicsPosition) ? canvas.pos_y : ymin;
  // Groups of 4 pixels: the left edge rounded down, the width rounded up.
  const int left = x & ~3;
  const int drawn_width = (width + 3) & ~3;
  const int64_t keep = std::min<int64_t>(line_bytes, kLineBuffer);
  // The columns of a row that are on the canvas, relative to `left`.
  const int first = std::max(0, -left);
  const int last = std::min(drawn_width, canvas.width - left);

  std::array<uint8_t, kLineBuffer + kRunFill> line;
  ScanLines lines(file, entry.end() - here);
  for (int row = 0; row < height; ++row) {
    int screen_y = y + row;
    if (screen_y >= canvas.height) break;  // nothing further down shows
    int64_t decoded = lines.decode(line.data(), line_bytes, keep);
    int end = static_cast<int>(std::min<int64_t>({decoded, keep, last}));
    if (screen_y >= 0 && end > first) {
      std::memcpy(canvas.pixels + screen_y * canvas.width + left + first, line.data() + first,
                  static_cast<size_t>(end - first));
    }
    if (decoded < line_bytes) break;  // the data has ended
  }
  return kPictureShown;
}

std::vector<uint8_t> encode_pcx(const uint8_t* pixels, int width, int height, int x, int y,
                                const uint8_t palette[768]) {
  if (width < 1 || height < 1 || x < 0 || y < 0 || x + width - 1 > 0xFFFF || y + height - 1 > 0xFFFF) return {};
  const int line_bytes = (width + 1) & ~1;  // PCX scan lines hold an even number of bytes
  std::vector<uint8_t> out(kHeaderSize, 0);
  auto put16 = [&out](size_t at, int v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  out[0] = 10;  // manufacturer
  out[1] = 5;   // version: 256-colour palette appended
  out[2] = 1;   // run-length encoded
  out[3] = 8;   // bits per pixel
  put16(4, x);
  put16(6, y);
  put16(8, x + width - 1);
  put16(10, y + height - 1);
  put16(12, 320);  // horizontal and vertical resolution: the screen's
  put16(14, 200);
  out[65] = 1;  // planes
  put16(66, line_bytes);
  put16(68, 1);  // palette information: colour
  put16(70, 320);
  put16(72, 200);

  // Each scan line on its own (runs of up to 63 bytes); a literal byte of
  // 192 or more goes as a run of one.
  std::vector<uint8_t> line(static_cast<size_t>(line_bytes), 0);
  for (int row = 0; row < height; ++row) {
    std::memcpy(line.data(), pixels + static_cast<size_t>(row) * static_cast<size_t>(width),
                static_cast<size_t>(width));
    for (int i = 0; i < line_bytes;) {
      uint8_t value = line[static_cast<size_t>(i)];
      int run = 1;
      while (i + run < line_bytes && run < 63 && line[static_cast<size_t>(i + run)] == value) ++run;
      if (run > 1 || value >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(value);
      i += run;
    }
  }
  out.push_back(12);
  if (palette) {
    out.insert(out.end(), palette, palette + 768);
  } else {
    out.resize(out.size() + 768, 0);
  }
  return out;
}

}  // namespace resources
