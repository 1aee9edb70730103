// The game's basic types: 16-bit integers, booleans, length-prefixed
// strings (PString) and arrays indexed from a lower bound other than 0, as
// the game declares them (array[1..34] of char). An index outside the
// bounds is never used to read or write outside the array: it is reported
// on standard error and lands on a spare element (reads give a zero value).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "resources/pstring.h"

using Integer = int16_t;
using Word = uint16_t;
using Byte = uint8_t;
using Char = uint8_t;

template <typename T, int Lo, int Hi>
class PArray {
  static_assert(Hi >= Lo);

 public:
  static constexpr int low = Lo;
  static constexpr int high = Hi;
  T& operator[](int i) { return in_range(i) ? items_[static_cast<size_t>(i - Lo)] : spare(); }
  const T& operator[](int i) const {
    static const T none{};
    return in_range(i) ? items_[static_cast<size_t>(i - Lo)] : none;
  }
  void fill(const T& value) { items_.fill(value); }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + items_.size(); }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + items_.size(); }

 private:
  static bool in_range(int i) {
    if (i >= Lo && i <= Hi) return true;
    std::fprintf(stderr, "zantor: index %d outside %d..%d\n", i, Lo, Hi);
    return false;
  }
  T& spare() {
    spare_ = T{};
    return spare_;
  }
  std::array<T, static_cast<size_t>(Hi - Lo + 1)> items_{};
  T spare_{};
};
