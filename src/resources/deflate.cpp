// The deflate compressor (see deflate.h).
#include "resources/deflate.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace resources {
namespace {

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 64;            // candidates tried a position
constexpr size_t kBlockSymbols = 32768;  // symbols a block, before its codes are made

// Base values and extra bits of the length codes 257..285 and the distance
// codes 0..29 (RFC 1951, 3.2.5).
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order the code-length code's lengths are sent in.
constexpr std::array<uint8_t, 19> kClenOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

int length_code(int length) {
  int c = 0;
  while (c + 1 < 29 && kLengthBase[static_cast<size_t>(c + 1)] <= length) ++c;
  return c;
}

int dist_code(int dist) {
  int c = 0;
  while (c + 1 < 30 && kDistBase[static_cast<size_t>(c + 1)] <= dist) ++c;
  return c;
}

// One symbol of a block: a literal byte (dist 0) or a match.
struct Symbol {
  uint16_t value;  // the byte, or the match's length
  uint16_t dist;
};

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void put(uint32_t bits, int count) {
    acc_ |= static_cast<uint64_t>(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      filled_ -= 8;
    }
  }
  void align() {
    if (filled_ > 0) put(0, 8 - filled_);
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int filled_ = 0;
};

// Code lengths for `freq`, none longer than `limit`: Huffman's, with the
// counts halved until the longest fits (a slightly worse code, still a
// valid one). A lone used symbol gets length 1 beside an unused one, so
// that every code is complete, as inflaters want.
std::vector<uint8_t> code_lengths(std::vector<uint32_t> freq, int limit) {
  const size_t n = freq.size();
  std::vector<uint8_t> lengths(n, 0);
  for (;;) {
    std::vector<size_t> used;
    for (size_t i = 0; i < n; ++i)
      if (freq[i]) used.push_back(i);
    if (used.empty()) return lengths;
    if (used.size() == 1) {
      lengths[used[0]] = 1;
      lengths[used[0] == 0 ? 1 : 0] = 1;
      return lengths;
    }
    // Nodes: the leaves, then the merged ones; parent[] links them up.
    std::vector<uint64_t> weight;
    std::vector<int> parent(2 * used.size(), -1);
    for (size_t i : used) weight.push_back(freq[i]);
    std::vector<int> order(used.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return weight[size_t(a)] < weight[size_t(b)]; });
    // Two queues: the sorted leaves and the merged nodes (made in rising weight).
    size_t leaf = 0, merged_at = used.size(), next = used.size();
    auto take = [&]() {
      bool from_leaves = leaf < order.size() && (merged_at >= next || weight[size_t(order[leaf])] <= weight[merged_at]);
      return from_leaves ? size_t(order[leaf++]) : merged_at++;
    };
    while (next < 2 * used.size() - 1) {
      size_t a = take(), b = take();
      weight.push_back(weight[a] + weight[b]);
      parent[a] = parent[b] = static_cast<int>(next);
      ++next;
    }
    std::vector<int> depth(next, 0);
    int longest = 0;
    for (size_t node = next - 1; node-- > 0;) {
      depth[node] = depth[size_t(parent[node])] + 1;
      if (node < used.size()) longest = std::max(longest, depth[node]);
    }
    if (longest <= limit) {
      for (size_t k = 0; k < used.size(); ++k) lengths[used[k]] = static_cast<uint8_t>(depth[k]);
      return lengths;
    }
    for (uint32_t& f : freq)
      if (f) f = (f + 1) / 2;
  }
}

// Canonical codes from lengths (RFC 1951, 3.2.2), bit-reversed for the
// writer, which sends the least significant bit first.
std::vector<uint16_t> canonical_codes(const std::vector<uint8_t>& lengths) {
  std::array<uint16_t, 16> count{}, next{};
  for (uint8_t l : lengths)
    if (l) ++count[l];
  uint16_t code = 0;
  for (int bits = 1; bits < 16; ++bits) {
    code = static_cast<uint16_t>((code + count[size_t(bits - 1)]) << 1);
    next[size_t(bits)] = code;
  }
  std::vector<uint16_t> codes(lengths.size(), 0);
  for (size_t i = 0; i < lengths.size(); ++i) {
    int l = lengths[i];
    if (!l) continue;
    uint16_t c = next[size_t(l)]++, reversed = 0;
    for (int b = 0; b < l; ++b) reversed = static_cast<uint16_t>(reversed | (((c >> b) & 1) << (l - 1 - b)));
    codes[i] = reversed;
  }
  return codes;
}

// The code-length sequence of the two codes, run-length coded with 16, 17
// and 18: each entry a symbol (0..18) and its extra bits' value.
std::vector<std::pair<uint8_t, uint8_t>> run_lengths(const std::vector<uint8_t>& lengths) {
  std::vector<std::pair<uint8_t, uint8_t>> out;
  for (size_t i = 0; i < lengths.size();) {
    uint8_t l = lengths[i];
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == l) ++run;
    size_t left = run;
    if (l == 0) {
      while (left >= 11) {
        size_t k = std::min<size_t>(left, 138);
        out.push_back({18, static_cast<uint8_t>(k - 11)});
        left -= k;
      }
      if (left >= 3) {
        out.push_back({17, static_cast<uint8_t>(left - 3)});
        left = 0;
      }
    } else {
      out.push_back({l, 0});
      --left;
      while (left >= 3) {
        size_t k = std::min<size_t>(left, 6);
        out.push_back({16, static_cast<uint8_t>(k - 3)});
        left -= k;
      }
    }
    for (; left > 0; --left) out.push_back({l, 0});
    i += run;
  }
  return out;
}

constexpr std::array<uint8_t, 19> kClenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

// Writes one block of `symbols`, covering input bytes [begin, end): coded
// with its own Huffman codes, or stored when that takes fewer bits.
void write_block(BitWriter& bits, const std::vector<Symbol>& symbols, const uint8_t* begin, size_t size, bool last) {
  std::vector<uint32_t> lit_freq(286, 0), dist_freq(30, 0);
  for (const Symbol& s : symbols) {
    if (s.dist == 0) {
      ++lit_freq[s.value];
    } else {
      ++lit_freq[size_t(257 + length_code(s.value))];
      ++dist_freq[size_t(dist_code(s.dist))];
    }
  }
  lit_freq[256] = 1;  // the end of the block
  // A block with no match still sends a distance code.
  if (std::all_of(dist_freq.begin(), dist_freq.end(), [](uint32_t f) { return f == 0; })) dist_freq[0] = 1;
  std::vector<uint8_t> lit_len = code_lengths(lit_freq, 15), dist_len = code_lengths(dist_freq, 15);
  size_t hlit = 286, hdist = 30;
  while (hlit > 257 && lit_len[hlit - 1] == 0) --hlit;
  while (hdist > 1 && dist_len[hdist - 1] == 0) --hdist;
  std::vector<uint8_t> both(lit_len.begin(), lit_len.begin() + long(hlit));
  both.insert(both.end(), dist_len.begin(), dist_len.begin() + long(hdist));
  auto runs = run_lengths(both);
  std::vector<uint32_t> clen_freq(19, 0);
  for (auto [sym, extra] : runs) ++clen_freq[sym];
  std::vector<uint8_t> clen_len = code_lengths(clen_freq, 7);
  size_t hclen = 19;
  while (hclen > 4 && clen_len[kClenOrder[hclen - 1]] == 0) --hclen;

  // The coded block's size in bits, to weigh against storing it.
  uint64_t coded = 3 + 5 + 5 + 4 + 3 * hclen;
  for (auto [sym, extra] : runs) coded += clen_len[sym] + kClenExtra[sym];
  for (size_t i = 0; i < 286; ++i) {
    uint64_t extra = i >= 257 ? kLengthExtra[i - 257] : 0;
    coded += lit_freq[i] * (lit_len[i] + extra);
  }
  for (size_t i = 0; i < 30; ++i) coded += dist_freq[i] * (dist_len[i] + kDistExtra[i]);
  uint64_t stored = 3 + 7 + (size + 65534) / 65535 * 32 + size * 8;  // at worst, the alignment
  if (stored < coded) {
    size_t pos = 0;
    do {
      size_t n = std::min<size_t>(65535, size - pos);
      bits.put((last && pos + n == size) ? 1 : 0, 3);
      bits.align();
      bits.put(static_cast<uint32_t>(n), 16);
      bits.put(static_cast<uint32_t>(~n & 0xFFFF), 16);
      for (size_t k = 0; k < n; ++k) bits.put(begin[pos + k], 8);
      pos += n;
    } while (pos < size);
    return;
  }

  std::vector<uint16_t> lit_code = canonical_codes(lit_len), dist_code_bits = canonical_codes(dist_len),
                        clen_code = canonical_codes(clen_len);
  bits.put(last ? 1 : 0, 1);
  bits.put(2, 2);  // dynamic Huffman codes
  bits.put(static_cast<uint32_t>(hlit - 257), 5);
  bits.put(static_cast<uint32_t>(hdist - 1), 5);
  bits.put(static_cast<uint32_t>(hclen - 4), 4);
  for (size_t i = 0; i < hclen; ++i) bits.put(clen_len[kClenOrder[i]], 3);
  for (auto [sym, extra] : runs) {
    bits.put(clen_code[sym], clen_len[sym]);
    if (kClenExtra[sym]) bits.put(extra, kClenExtra[sym]);
  }
  for (const Symbol& s : symbols) {
    if (s.dist == 0) {
      bits.put(lit_code[s.value], lit_len[s.value]);
      continue;
    }
    int lc = length_code(s.value), dc = dist_code(s.dist);
    bits.put(lit_code[size_t(257 + lc)], lit_len[size_t(257 + lc)]);
    bits.put(static_cast<uint32_t>(s.value - kLengthBase[size_t(lc)]), kLengthExtra[size_t(lc)]);
    bits.put(dist_code_bits[size_t(dc)], dist_len[size_t(dc)]);
    bits.put(static_cast<uint32_t>(s.dist - kDistBase[size_t(dc)]), kDistExtra[size_t(dc)]);
  }
  bits.put(lit_code[256], lit_len[256]);
}

uint32_t hash3(const uint8_t* p) {
  uint32_t v = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

std::vector<uint8_t> zlib_compress(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out = {0x78, 0x9C};
  BitWriter bits(out);
  std::vector<int32_t> head(size_t(1) << kHashBits, -1), prev(kWindow, -1);
  std::vector<Symbol> symbols;
  symbols.reserve(kBlockSymbols);
  size_t block_start = 0;
  auto insert = [&](size_t at) {
    if (at + kMinMatch > size) return;
    uint32_t h = hash3(data + at);
    prev[at % kWindow] = head[h];
    head[h] = static_cast<int32_t>(at);
  };
  size_t pos = 0;
  while (pos < size) {
    int best_len = 0, best_dist = 0;
    if (pos + kMinMatch <= size) {
      int limit = static_cast<int>(std::min<size_t>(kMaxMatch, size - pos));
      int32_t cand = head[hash3(data + pos)];
      for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
        size_t dist = pos - static_cast<size_t>(cand);
        if (dist > kWindow - 1) break;
        if (data[size_t(cand) + size_t(best_len)] == data[pos + size_t(best_len)]) {
          int len = 0;
          while (len < limit && data[size_t(cand) + size_t(len)] == data[pos + size_t(len)]) ++len;
          if (len > best_len) {
            best_len = len;
            best_dist = static_cast<int>(dist);
            if (len == limit) break;
          }
        }
        int32_t older = prev[size_t(cand) % kWindow];
        if (older >= cand) break;  // that slot was overwritten by a newer position
        cand = older;
      }
    }
    if (best_len >= kMinMatch) {
      symbols.push_back({static_cast<uint16_t>(best_len), static_cast<uint16_t>(best_dist)});
      for (int k = 0; k < best_len; ++k) insert(pos + size_t(k));
      pos += size_t(best_len);
    } else {
      symbols.push_back({data[pos], 0});
      insert(pos);
      ++pos;
    }
    if (symbols.size() == kBlockSymbols && pos < size) {
      write_block(bits, symbols, data + block_start, pos - block_start, false);
      symbols.clear();
      block_start = pos;
    }
  }
  write_block(bits, symbols, data + block_start, pos - block_start, true);
  bits.align();
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(((b << 16) | a) >> s));
  return out;
}

}  // namespace resources
