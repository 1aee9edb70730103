// Length-prefixed strings of a declared capacity, as the game and its files
// store them: one length byte followed by N bytes, of which only the first
// `length` count. Assigning a longer text cuts it to the capacity.
//
// PText is the read-only view the kit takes for its text arguments: it knows
// the capacity, so the kit never reads past the string's storage, whatever
// count a caller passes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <int N>
class PString {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

 public:
  PString() = default;
  PString(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose, as in the game
  PString& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  template <int M>
  PString(const PString<M>& other) {  // NOLINT
    assign(other.view());
  }
  template <int M>
  PString& operator=(const PString<M>& other) {
    assign(other.view());
    return *this;
  }

  static constexpr int capacity = N;
  int length() const { return bytes_[0]; }
  void set_length(int n) { bytes_[0] = static_cast<uint8_t>(std::clamp(n, 0, N)); }
  // 1-based like the game's strings; index 0 is the length byte.
  uint8_t& operator[](int i) { return bytes_[static_cast<size_t>(i)]; }
  uint8_t operator[](int i) const { return bytes_[static_cast<size_t>(i)]; }
  std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data() + 1), bytes_[0]}; }
  std::string str() const { return std::string(view()); }
  // The whole storage, length byte first: N + 1 bytes, as files hold it.
  const uint8_t* data() const { return bytes_.data(); }
  uint8_t* data() { return bytes_.data(); }
  static constexpr int stored_size = N + 1;

  bool operator==(std::string_view text) const { return view() == text; }
  template <int M>
  bool operator==(const PString<M>& other) const {
    return view() == other.view();
  }

 private:
  void assign(std::string_view text) {
    size_t n = std::min<size_t>(text.size(), N);
    // memmove: the source may be this string's own storage.
    std::memmove(bytes_.data() + 1, text.data(), n);
    // The bytes behind the length are cleared, so what goes to a file
    // depends only on the text.
    std::fill(bytes_.begin() + 1 + static_cast<long>(n), bytes_.end(), uint8_t{0});
    bytes_[0] = static_cast<uint8_t>(n);
  }
  std::array<uint8_t, N + 1> bytes_{};
};

// A view of a length-prefixed string: `chars` points at its first character
// (the byte after the length byte) and `capacity` bytes are readable there.
struct PText {
  const uint8_t* chars = nullptr;
  int capacity = 0;

  PText() = default;
  template <int N>
  PText(const PString<N>& s) : chars(s.data() + 1), capacity(N) {}  // NOLINT
  // A plain literal; its bytes must outlive every use (the tune player keeps it).
  PText(const char* text)  // NOLINT
      : chars(reinterpret_cast<const uint8_t*>(text)), capacity(static_cast<int>(std::strlen(text))) {}
  PText(std::string_view text)  // NOLINT
      : chars(reinterpret_cast<const uint8_t*>(text.data())), capacity(static_cast<int>(text.size())) {}

  // How many of `count` characters may be read.
  int usable(int count) const { return std::clamp(count, 0, capacity); }
  // Characters up to the first zero byte (or the capacity): names handed to
  // the library operations end this way.
  std::string zero_terminated() const {
    int n = 0;
    while (n < capacity && chars[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(chars), static_cast<size_t>(n));
  }
};
