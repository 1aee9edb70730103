// Where the picture routines read from: a library file standing at an
// entry's data, or bytes in memory. Reads report how much really came.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace resources {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `count` bytes; returns how many were read (0 at the end or on error).
  virtual size_t read(uint8_t* buffer, size_t count) = 0;
  // Absolute positions; false when the position can't be reached.
  virtual bool seek(int64_t position) = 0;
  virtual int64_t position() = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t read(uint8_t* buffer, size_t count) override {
    size_t n = std::min(count, size_ - pos_);
    if (n) std::memcpy(buffer, data_ + pos_, n);
    pos_ += n;
    return n;
  }
  bool seek(int64_t position) override {
    if (position < 0 || static_cast<uint64_t>(position) > size_) return false;
    pos_ = static_cast<size_t>(position);
    return true;
  }
  int64_t position() override { return static_cast<int64_t>(pos_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace resources
