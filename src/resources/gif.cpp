// GIF pictures: header and logical screen, colour tables, extension blocks
// skipped, the first image decoded with LZW (codes of up to 12 bits, the
// table kept full once it holds 4096 codes) and drawn row by row, in the
// four interlace passes when the image is interlaced. The file is read in
// blocks of 4096 bytes; the code table and the staging buffer are fixed.
#include "resources/gif.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "resources/block_reader.h"
#include "resources/writers.h"

namespace resources {
namespace {

constexpr size_t kBlockSize = 4096;
constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeBits = 12;

using Input = BlockReader<kBlockSize>;

int get16(const uint8_t* p) { return p[0] | p[1] << 8; }

// A colour table of 2^(n+1) entries, as a packed field's low 3 bits give it.
struct ColourTable {
  std::array<uint8_t, 768> rgb;
  int entries = 0;

  bool read(Input& in, uint8_t packed) {
    entries = 2 << (packed & 7);
    return in.read(rgb.data(), static_cast<size_t>(entries) * 3) == static_cast<size_t>(entries) * 3;
  }
  void load(Canvas& canvas) const {
    for (int i = 0; i < entries; ++i) {
      for (int c = 0; c < 3; ++c) canvas.dac[i][c] = static_cast<uint8_t>(rgb[static_cast<size_t>(3 * i + c)] >> 2);
    }
  }
};

// Skips a chain of data sub-blocks up to its empty block.
bool skip_sub_blocks(Input& in) {
  for (;;) {
    uint8_t size;
    if (!in.next(size)) return false;
    if (size == 0) return true;
    if (!in.skip(size)) return false;
  }
}

uint64_t load_little_endian(const uint8_t* p) {
  uint64_t word;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, 8);
  } else {
    word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | p[i];
  }
  return word;
}

// The image's data: the sub-blocks' bytes gathered into one run in a fixed
// buffer, so that the decoder can take most codes after the same
// branch-free refill (8 bytes loaded, as many whole bytes taken as fit).
// The decoder keeps its place (and its bits) in its own variables.
class CodeBytes {
 public:
  explicit CodeBytes(Input& in) : in_(in) {}

  const uint8_t* data() const { return bytes_.data(); }
  // Moves the bytes from `pos` to `end` to the front and appends sub-blocks
  // behind them; returns the new end (the bytes now start at 0). The 8
  // bytes after the end read as 0.
  size_t gather(size_t pos, size_t end) {
    std::memmove(bytes_.data(), bytes_.data() + pos, end - pos);
    end -= pos;
    while (!ended_ && end + 255 <= bytes_.size()) {
      uint8_t size;
      if (!in_.next(size) || size == 0) {
        ended_ = true;
        break;
      }
      size_t got = in_.read(bytes_.data() + end, size);
      end += got;
      if (got < size) ended_ = true;
    }
    std::memset(bytes_.data() + end, 0, 8);
    return end;
  }

 private:
  Input& in_;
  std::array<uint8_t, kBlockSize + 8> bytes_;
  bool ended_ = false;
};

// Where decoded pixels go: the image's rows in their stored order (the four
// passes when interlaced), each clipped to the canvas.
class ImageRows {
 public:
  ImageRows(Canvas& canvas, int left, int top, int width, int height, bool interlaced)
      : canvas_(canvas), left_(left), top_(top), width_(width), height_(height), interlaced_(interlaced) {
    first_ = std::max(0, -left);
    last_ = std::min(width, canvas.width - left);
    done_ = width <= 0 || height <= 0 || (!interlaced && top >= canvas.height);
    if (!done_) aim();
  }

  bool done() const { return done_; }

  // How many of the next pixels land nowhere (on rows or columns off the
  // canvas), up to the end of the current row: they need not be made.
  int blind() const {
    if (done_) return 0;
    if (!row_pixels_ || x_ >= last_) return width_ - x_;
    return x_ < first_ ? first_ - x_ : 0;
  }
  // Passes over n pixels, no more than blind() says.
  void skip(int n) {
    x_ += n;
    if (x_ == width_) next_row();
  }

  void put(const uint8_t* pixels, int n) {
    while (n > 0 && !done_) {
      int chunk = std::min(n, width_ - x_);
      if (row_pixels_) {
        int from = std::max(x_, first_), to = std::min(x_ + chunk, last_);
        if (from < to) std::memcpy(row_pixels_ + left_ + from, pixels + (from - x_), static_cast<size_t>(to - from));
      }
      x_ += chunk;
      pixels += chunk;
      n -= chunk;
      if (x_ == width_) next_row();
    }
  }

 private:
  static constexpr int kPassStart[4] = {0, 4, 2, 1};
  static constexpr int kPassStep[4] = {8, 8, 4, 2};

  // Rows go down: once one is below the canvas, the rest of the image (of
  // the last pass, when interlaced) can't show and isn't decoded. Earlier
  // passes are decoded to their end, since the next pass follows them.
  void next_row() {
    x_ = 0;
    if (interlaced_) {
      row_ += kPassStep[pass_];
      while (row_ >= height_) {
        if (++pass_ == 4) {
          done_ = true;
          return;
        }
        row_ = kPassStart[pass_];
      }
      if (pass_ == 3 && top_ + row_ >= canvas_.height) {
        done_ = true;
        return;
      }
    } else if (++row_ == height_ || top_ + row_ >= canvas_.height) {
      done_ = true;
      return;
    }
    aim();
  }
  // Points at the current row on the canvas, or at nothing if it is off it.
  void aim() {
    int y = top_ + row_;
    bool shows = y >= 0 && y < canvas_.height && first_ < last_;
    row_pixels_ = shows ? canvas_.pixels + y * canvas_.width : nullptr;
  }

  Canvas& canvas_;
  int left_, top_, width_, height_;
  bool interlaced_;
  int first_ = 0, last_ = 0;  // image columns that are on the canvas
  int pass_ = 0, row_ = 0, x_ = 0;
  uint8_t* row_pixels_ = nullptr;
  bool done_ = false;
};

// The LZW decoder. Stops at the end code, at the end of the data, when the
// image is full, or at a code that is not yet in the table.
//
// Each code also keeps its first 8 pixels in one word. Strings go into a
// staging buffer, most of them with one 8-byte store (the bytes past a
// short string's end are overwritten by the next one), and from there to
// the rows in large pieces: no walk along the prefixes of short strings
// (whose length changes from code to code, which a processor can't
// predict), no reads of just-written bytes.
class Lzw {
 public:
  void decode(int min_code_size, CodeBytes& data, ImageRows& rows, int64_t pixels) {
    const int clear = 1 << min_code_size;
    const int end = clear + 1;
    for (int i = 0; i < clear; ++i)
      table_[static_cast<size_t>(i)] = {static_cast<uint64_t>(i), 0, 1, static_cast<uint8_t>(i)};
    // The code width, its mask, and the next code that needs another bit
    // (none past 12 bits).
    int size = 0;
    uint32_t mask = 0;
    int limit = 0;
    auto reset = [&] {
      size = min_code_size + 1;
      mask = (1u << size) - 1;
      limit = 1 << size;
    };
    reset();
    int next = clear + 2;
    int previous = -1;
    int code = 0;
    size_t staged = 0;
    // The reading place: bits [bitpos, 8 * have) of the gathered bytes.
    // Each code is one load at its byte and a shift (up to 7 + 12 bits).
    const uint8_t* bytes = data.data();
    size_t bitpos = 0, have = 0;
    if (rows.done()) return;
    // The image is full once `pixels` are out; counted at each flush (the
    // rows take no more than the image holds).
    int64_t flushed = 0;
    for (;;) {
      if (have - (bitpos >> 3) < 8) {
        have = data.gather(bitpos >> 3, have);
        bitpos &= 7;
        if (8 * have < bitpos + static_cast<size_t>(size)) break;  // the data has ended
      }
      code = static_cast<int>((load_little_endian(bytes + (bitpos >> 3)) >> (bitpos & 7)) & mask);
      bitpos += static_cast<size_t>(size);

      if (code < clear && previous >= 0 && staged != 0) {
        // A single pixel, the commonest code of a noisy picture: its string
        // is itself, so nothing of it need be looked up.
        const Entry& before = table_[static_cast<size_t>(previous)];
        const int length = before.length;
        table_[static_cast<size_t>(next)] = {
            length < 8 ? before.head | static_cast<uint64_t>(code) << (8 * length) : before.head,
            static_cast<uint16_t>(previous), static_cast<uint16_t>(length + 1), static_cast<uint8_t>(code)};
        next += next < kMaxCodes;
        if (next >= limit) {
          ++size;
          mask = (1u << size) - 1;
          limit = size < kMaxCodeBits ? 1 << size : kMaxCodes + 1;
        }
        previous = code;
        staging_[staged++] = static_cast<uint8_t>(code);
        if (staged >= kFlushAt) {
          rows.put(staging_.data(), static_cast<int>(staged));
          flushed += static_cast<int64_t>(staged);
          staged = 0;
          if (rows.done() || flushed >= pixels) break;
        }
        continue;
      }
      if (previous < 0 || static_cast<unsigned>(code - clear) <= 1) {
        if (code == clear) {
          reset();
          next = clear + 2;
          previous = -1;
          continue;
        }
        if (code == end || code > clear) break;  // only a single pixel can follow a clear
      } else if (code > next) {
        break;  // not yet in the table
      } else {
        // The new string: the previous one and the first pixel of this one
        // (of the previous one, when this code is the one being made). With
        // the table full it goes to the spare entry past the end, unused:
        // 12-bit codes can't name it.
        const Entry& before = table_[static_cast<size_t>(previous)];
        const uint8_t last = static_cast<uint8_t>(table_[static_cast<size_t>(code == next ? previous : code)].head);
        const int length = before.length;
        table_[static_cast<size_t>(next)] = {
            length < 8 ? before.head | static_cast<uint64_t>(last) << (8 * length) : before.head,
            static_cast<uint16_t>(previous), static_cast<uint16_t>(length + 1), last};
        next += next < kMaxCodes;
      }
      // Codes widen once the next code to be made needs another bit (with
      // a minimum code size of 1, right after the first code: 2 bits hold
      // only the four codes up to the end code).
      if (next >= limit) {
        ++size;
        mask = (1u << size) - 1;
        limit = size < kMaxCodeBits ? 1 << size : kMaxCodes + 1;
      }
      previous = code;
      const int n = table_[static_cast<size_t>(code)].length;
      if (staged == 0 && rows.blind() >= n) {
        rows.skip(n);
        flushed += n;
        if (rows.done() || flushed >= pixels) break;
        continue;
      }
      stage(code, staged);
      staged += static_cast<size_t>(n);
      if (staged >= kFlushAt) {
        rows.put(staging_.data(), static_cast<int>(staged));
        flushed += static_cast<int64_t>(staged);
        staged = 0;
        // Below the last row that shows, nothing more need be decoded.
        if (rows.done() || flushed >= pixels) break;
      }
    }
    rows.put(staging_.data(), static_cast<int>(staged));
  }

 private:
  struct Entry {
    uint64_t head;  // the first 8 pixels (all, if fewer), the first in the low byte
    uint16_t prefix;
    uint16_t length;
    uint8_t suffix;
  };

  // Writes the code's string at staging_[at]: its first (up to) 8 pixels
  // from the word, then those past the eighth from the last one back along
  // the prefixes.
  void stage(int code, size_t at) {
    const Entry* e = &table_[static_cast<size_t>(code)];
    const int n = e->length;
    uint8_t* out = staging_.data() + at;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out, &e->head, 8);
    } else {
      for (int i = 0; i < std::min(n, 8); ++i) out[i] = static_cast<uint8_t>(e->head >> (8 * i));
    }
    for (int k = n; k > 8;) {
      out[--k] = e->suffix;
      e = &table_[e->prefix];
    }
  }

  // Room for a flush's worth, the longest string and one 8-byte store.
  static constexpr size_t kFlushAt = 4096;
  // Entries from clear + 2 on are written before they are read.
  std::array<Entry, kMaxCodes + 1> table_;
  std::array<uint8_t, kFlushAt + kMaxCodes + 8> staging_;
};

}  // namespace

int display_gif(ByteSource& file, const EntrySpan& entry, int flags, Canvas& canvas) {
  int64_t here = file.position();
  if (here < 0) return kPictureRefused;
  Input in(file, entry.end() - here);

  // Signature and version, then the logical screen descriptor.
  std::array<uint8_t, 13> head;
  if (in.read(head.data(), head.size()) != head.size()) return kPictureRefused;
  if ((head[0] | 0x20) != 'g' || (head[1] | 0x20) != 'i' || (head[2] | 0x20) != 'f') return kPictureRefused;
  ColourTable global;
  if ((head[10] & 0x80) && !global.read(in, head[10])) return kPictureRefused;

  for (;;) {
    uint8_t block;
    if (!in.next(block)) return kPictureRefused;
    if (block == 0x3B) return kPictureShown;  // the trailer, before any image
    if (block == 0x2C) break;
    if (block != 0x21) return kPictureRefused;
    uint8_t label;
    if (!in.next(label) || !skip_sub_blocks(in)) return kPictureRefused;
  }

  std::array<uint8_t, 9> image;
  if (in.read(image.data(), image.size()) != image.size()) return kPictureRefused;
  ColourTable local;
  if ((image[8] & 0x80) && !local.read(in, image[8])) return kPictureRefused;
  uint8_t min_code_size;
  if (!in.next(min_code_size) || min_code_size < 1 || min_code_size > 8) return kPictureRefused;
  if (!canvas.pixels) return kPictureShown;

  if (!(flags & kKeepPalette) && canvas.dac) {
    if (local.entries) {
      local.load(canvas);
    } else if (global.entries) {
      global.load(canvas);
    }
  }
  int left = (flags & kAtGraphicsPosition) ? canvas.pos_x : get16(&image[0]);
  int top = (flags & kAtGraphicsPosition) ? canvas.pos_y : get16(&image[2]);
  ImageRows rows(canvas, left, top, get16(&image[4]), get16(&image[6]), (image[8] & 0x40) != 0);
  CodeBytes data(in);
  Lzw lzw;
  lzw.decode(min_code_size, data, rows, static_cast<int64_t>(get16(&image[4])) * get16(&image[6]));
  return kPictureShown;
}

namespace {

// Codes of a varying width, least significant bit first, in data
// sub-blocks of up to 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}
  void put(int code, int size) {
    bits_ |= static_cast<uint32_t>(code) << count_;
    count_ += size;
    while (count_ >= 8) {
      byte(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  void finish() {
    if (count_ > 0) byte(static_cast<uint8_t>(bits_));
    if (!block_.empty()) flush();
    out_.push_back(0);
  }

 private:
  void byte(uint8_t b) {
    block_.push_back(b);
    if (block_.size() == 255) flush();
  }
  void flush() {
    out_.push_back(static_cast<uint8_t>(block_.size()));
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_.clear();
  }
  std::vector<uint8_t>& out_;
  std::vector<uint8_t> block_;
  uint32_t bits_ = 0;
  int count_ = 0;
};

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

std::vector<uint8_t> encode_gif(const GifImage& image) {
  const int width = image.width, height = image.height;
  if (!image.pixels || width < 1 || height < 1 || image.x < 0 || image.y < 0 || image.x + width > 0xFFFF ||
      image.y + height > 0xFFFF) {
    return {};
  }
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  put16(out, image.x + width);
  put16(out, image.y + height);
  out.push_back(image.global_palette ? 0xF7 : 0x70);  // 256 entries, 8 bits of colour resolution
  out.push_back(0);                                   // background colour
  out.push_back(0);                                   // aspect ratio
  if (image.global_palette) out.insert(out.end(), image.global_palette, image.global_palette + 768);
  out.push_back(0x2C);
  put16(out, image.x);
  put16(out, image.y);
  put16(out, width);
  put16(out, height);
  out.push_back(static_cast<uint8_t>((image.local_palette ? 0x87 : 0) | (image.interlaced ? 0x40 : 0)));
  if (image.local_palette) out.insert(out.end(), image.local_palette, image.local_palette + 768);

  // The rows in the order they are stored.
  std::vector<int> order;
  if (image.interlaced) {
    for (int pass = 0; pass < 4; ++pass) {
      static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
      for (int row = kStart[pass]; row < height; row += kStep[pass]) order.push_back(row);
    }
  } else {
    for (int row = 0; row < height; ++row) order.push_back(row);
  }

  constexpr int kMinCodeSize = 8, kClear = 256, kEnd = 257;
  out.push_back(kMinCodeSize);
  CodeWriter codes(out);
  // child[code * 256 + pixel]: the code of that string followed by that
  // pixel, 0 while there is none.
  std::vector<uint16_t> child(static_cast<size_t>(kMaxCodes) * 256, 0);
  int next = kEnd + 1, size = kMinCodeSize + 1;
  codes.put(kClear, size);
  int current = -1;
  for (int row : order) {
    const uint8_t* p = image.pixels + static_cast<size_t>(row) * static_cast<size_t>(width);
    for (int i = 0; i < width; ++i) {
      if (current < 0) {
        current = p[i];
        continue;
      }
      uint16_t& slot = child[static_cast<size_t>(current) * 256 + p[i]];
      if (slot) {
        current = slot;
        continue;
      }
      codes.put(current, size);
      if (next < kMaxCodes) {
        slot = static_cast<uint16_t>(next++);
        // The reader makes each code one step later, so it widens its codes
        // when the code after this one is made.
        if (next > (1 << size) && size < kMaxCodeBits) ++size;
      } else {
        codes.put(kClear, size);
        std::fill(child.begin(), child.end(), 0);
        next = kEnd + 1;
        size = kMinCodeSize + 1;
      }
      current = p[i];
    }
  }
  codes.put(current, size);
  // The reader makes one more code on this last one before it reads the end.
  if (next == (1 << size) && size < kMaxCodeBits) ++size;
  codes.put(kEnd, size);
  codes.finish();
  out.push_back(0x3B);
  return out;
}

}  // namespace resources
