// The PNG writer and its deflate compressor, read back by zlib (an
// independent inflater): every stream inflates to its input, every picture
// to its pixels, and what repeats comes out small.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "resources/deflate.h"
#include "resources/png.h"
#include "support/png_file.h"

namespace {

std::vector<uint8_t> inflated(const std::vector<uint8_t>& z, size_t expected_size) {
  std::vector<uint8_t> out(expected_size + 1);
  uLongf size = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK) return {0xEE};
  out.resize(size);
  return out;
}

std::vector<uint8_t> random_bytes(size_t n, int alphabet, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(gen() % static_cast<unsigned>(alphabet));
  return v;
}

struct StreamCase {
  const char* name;
  std::vector<uint8_t> data;
  size_t at_most;  // compressed bytes
};

std::vector<StreamCase> stream_cases() {
  std::vector<StreamCase> cases;
  cases.push_back({"empty", {}, 16});
  cases.push_back({"one_byte", {0x41}, 16});
  // Runs of every length a match can take, and past it.
  std::vector<uint8_t> zeros(100000, 0);
  cases.push_back({"long_run", zeros, 400});
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "the lazy dog asleep in the sun ";
  cases.push_back({"repeated_text", std::vector<uint8_t>(text.begin(), text.end()), 2000});
  // Noise gains nothing: stored blocks, with a few bytes of framing.
  std::vector<uint8_t> noise = random_bytes(200000, 256, 1);
  cases.push_back({"noise", noise, 200000 + 200000 / 1000});
  // Four symbols at random, many blocks' worth of them: 2 bits a byte at
  // best; zlib's best level takes 86808 bytes for these.
  cases.push_back({"small_alphabet", random_bytes(300000, 4, 2), 90000});
  // The same 30000 random bytes twice: the second copy is found far back.
  std::vector<uint8_t> twice = random_bytes(30000, 256, 3);
  twice.insert(twice.end(), twice.begin(), twice.end());
  cases.push_back({"far_repeat", twice, 30000 + 1000});
  std::vector<uint8_t> every;
  for (int k = 0; k < 3; ++k)
    for (int b = 0; b < 256; ++b) every.push_back(static_cast<uint8_t>(b));
  cases.push_back({"every_byte", every, 600});
  return cases;
}

class Deflate : public ::testing::TestWithParam<StreamCase> {};

TEST_P(Deflate, InflatesToItsInputAndIsSmall) {
  const StreamCase& c = GetParam();
  std::vector<uint8_t> z = resources::zlib_compress(c.data.data(), c.data.size());
  EXPECT_EQ(inflated(z, c.data.size()), c.data);
  EXPECT_LE(z.size(), c.at_most);
}

INSTANTIATE_TEST_SUITE_P(Streams, Deflate, ::testing::ValuesIn(stream_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
  const char* name;
  int width, height;
  uint32_t (*pixel)(int x, int y);
  int colour_type;  // 3: indexed, 2: true colour
};

const PictureCase kPictures[] = {
    {"one_pixel", 1, 1, [](int, int) { return 0xFF123456u; }, 3},
    {"menu_sized_bands", 320, 200, [](int, int y) { return 0xFF000000u | uint32_t(y / 8) * 0x0A0B0Cu; }, 3},
    {"exactly_256_colours", 256, 3, [](int x, int) { return 0xFF000000u | uint32_t(x) << 8; }, 3},
    {"257_colours", 257, 3, [](int x, int) { return 0xFF000000u | uint32_t(x) * 0x010101u; }, 2},
    {"smooth_4_3_picture", 640, 480,
     [](int x, int y) { return 0xFF000000u | uint32_t(x % 256) << 16 | uint32_t(y % 256); }, 2},
    // Alpha is dropped: two pixels differing only there are one colour.
    {"alpha_ignored", 2, 1, [](int x, int) { return x ? 0x00FF0000u : 0xFFFF0000u; }, 3},
};

class PngWriter : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PngWriter, ReadsBackAsItsPixels) {
  const PictureCase& c = GetParam();
  std::vector<uint32_t> argb;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) argb.push_back(c.pixel(x, y));
  std::vector<uint8_t> png = resources::encode_png(argb.data(), c.width, c.height);
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], c.colour_type);
  RgbImage image;
  std::string error;
  ASSERT_TRUE(png_file::read(std::string(png.begin(), png.end()), image, error)) << error;
  EXPECT_EQ(image.width, c.width);
  EXPECT_EQ(image.height, c.height);
  for (auto& p : argb) p |= 0xFF000000u;
  EXPECT_EQ(image.argb, argb);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngWriter, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
