// Reads a picture's data through one fixed buffer, a block at a time, and
// never beyond the end of its library entry: whatever a header claims, the
// decoders see at most the bytes the entry really holds. Nothing is
// allocated; the buffer lives wherever the reader does (the decoder's stack).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "resources/byte_source.h"

namespace resources {

template <size_t BlockSize>
class BlockReader {
 public:
  // `available`: bytes of the entry left from where the source stands.
  BlockReader(ByteSource& source, int64_t available) : source_(source), left_(available > 0 ? available : 0) {}

  // The next byte, or false once the entry or the file has ended.
  bool next(uint8_t& byte) {
    if (pos_ == end_ && !refill()) return false;
    byte = buffer_[pos_++];
    return true;
  }

  // Buffered bytes not yet taken (refilling first when none are left), for
  // decoders that walk the buffer themselves; 0 once the data has ended.
  size_t ready() {
    if (pos_ == end_) refill();
    return end_ - pos_;
  }
  const uint8_t* data() const { return buffer_.data() + pos_; }
  void take(size_t n) { pos_ += n; }

  // Copies up to `count` bytes; returns how many there were.
  size_t read(uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count && ready()) {
      size_t n = std::min(count - done, end_ - pos_);
      std::memcpy(out + done, buffer_.data() + pos_, n);
      pos_ += n;
      done += n;
    }
    return done;
  }

  // Skips `count` bytes; false if the data ended first.
  bool skip(size_t count) {
    while (count > 0) {
      if (!ready()) return false;
      size_t n = std::min(count, end_ - pos_);
      pos_ += n;
      count -= n;
    }
    return true;
  }

 private:
  bool refill() {
    if (left_ == 0) return false;
    size_t want = left_ < static_cast<int64_t>(BlockSize) ? static_cast<size_t>(left_) : BlockSize;
    size_t got = source_.read(buffer_.data(), want);
    // A short read means the file itself ended: nothing more will come.
    left_ = got == want ? left_ - static_cast<int64_t>(got) : 0;
    pos_ = 0;
    end_ = got;
    return got > 0;
  }

  ByteSource& source_;
  int64_t left_;
  std::array<uint8_t, BlockSize> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
};

}  // namespace resources
