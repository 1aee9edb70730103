// Pictures: PCX (header fields, palette from the entry's end, runs across
// scan lines, groups of 4), pixel-run sprites (bottom row first, colour 0
// drawn, packed groups) and GIF (tables, interlace, extensions, LZW), each
// over a memory screen and through fgi_display on a real library. Bad data
// draws less and never writes outside the screen (the sanitizer build
// checks that part).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "resources/byte_source.h"
#include "resources/canvas.h"
#include "resources/gif.h"
#include "resources/library.h"
#include "resources/pcx.h"
#include "resources/prf.h"
#include "resources/writers.h"
#include "support/expected_bytes.h"
#include "support/headless_pc.h"
#include "support/run_program.h"

namespace {

using Bytes = std::vector<uint8_t>;
// test_picture() writes 0 wherever this value would come up, which is what lets count(kUntouched)
// stand for the pixels a reader left alone.
constexpr uint8_t kUntouched = 0xEE;

// A 320x200 page in memory, filled with a colour no picture here uses.
struct Screen {
  Bytes pixels = Bytes(320 * 200, kUntouched);
  uint8_t dac[256][3] = {};
  resources::Canvas canvas;
  // The canvas points into this object's own members. A copied Screen would still draw into the
  // first one, so the helpers take it by reference.
  Screen() {
    canvas.pixels = pixels.data();
    canvas.dac = dac;
  }
  // Has no range check; callers keep x below 320 and y below 200.
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y * 320 + x)]; }
  // Pixels [x, x + n) of row y.
  Bytes row(int x, int y, int n) const {
    // The rows lie one after another in memory, so x + n beyond 320 would run on into the next
    // row.
    auto from = pixels.begin() + y * 320 + x;
    return {from, from + n};
  }
  int count(uint8_t colour) const {
    int n = 0;
    for (uint8_t p : pixels) n += p == colour;
    return n;
  }
  // The reader stores six bits per component, hence the division: 255 in the file becomes 63.
  // Expects 768 bytes, red, green and blue for 256 entries.
  bool palette_is(const uint8_t* rgb8) const {
    for (int i = 0; i < 768; ++i) {
      if (dac[i / 3][i % 3] != rgb8[i] / 4) return false;
    }
    return true;
  }
  // Works because the table starts as zeros. A loaded palette whose values were all below 4 would
  // look the same, so tests that expect no palette use files with larger values.
  bool palette_untouched() const {
    for (int i = 0; i < 768; ++i) {
      if (dac[i / 3][i % 3] != 0) return false;
    }
    return true;
  }
};

// The whole vector as one entry standing alone.
int show_pcx(Screen& s, const Bytes& file, int flags = 0) {
  resources::MemorySource source(file.data(), file.size());
  return resources::display_pcx(source, {0, static_cast<int64_t>(file.size())}, flags, s.canvas);
}
int show_gif(Screen& s, const Bytes& file, int flags = 0) {
  resources::MemorySource source(file.data(), file.size());
  return resources::display_gif(source, {0, static_cast<int64_t>(file.size())}, flags, s.canvas);
}
// The position goes into the canvas, as runs have no header to hold one. y0 is the bottom row of
// the sprite, which grows upwards from there.
void show_prf(Screen& s, const Bytes& runs, int width, bool packed, int x0, int y0) {
  s.canvas.pos_x = x0;
  s.canvas.pos_y = y0;
  resources::MemorySource source(runs.data(), runs.size());
  resources::display_prf(source, {0, static_cast<int64_t>(runs.size())}, width, packed, s.canvas);
}

// Takes the remainder of the raw generator output, whose sequence the C++ standard fixes, so a
// given seed yields the same bytes with any library.
Bytes random_bytes(std::mt19937& rng, size_t n, int below = 256) {
  Bytes out(n);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rng() % static_cast<unsigned>(below));
  return out;
}

// Pictures worth a round trip: flat runs, short runs and noise mixed.
Bytes test_picture(std::mt19937& rng, int w, int h, int colours = 256) {
  Bytes out(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Divides the picture into tiles 16 wide and 8 high and cycles through three kinds. Kind 0
      // gives one value across the tile, kind 1 changes every three columns, kind 2 is noise. At x
      // 20, y 0 the kind is 1 and the value 20 / 3 = 6.
      int kind = (x / 16 + y / 8) % 3;
      unsigned v = kind == 0 ? static_cast<unsigned>(y) : kind == 1 ? static_cast<unsigned>(x / 3 + y) : rng();
      // Keeps the value inside the colour range; packed sprites ask for 16 colours because a run's
      // colour has four bits there.
      v %= static_cast<unsigned>(colours);
      // Never the colour of untouched screen, so a count of it means something.
      out[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(v == kUntouched ? 0 : v);
    }
  }
  return out;
}

// A PCX header of the 256-colour kind, by its fields.
Bytes pcx_header(int xmin, int ymin, int xmax, int ymax, int bytes_per_line, int version = 5, int planes = 1) {
  // The maximum coordinates are inclusive: a picture 8 wide from column 0 has xmax 7. Fields the
  // tests don't need stay 0.
  Bytes h(128, 0);
  // PCX stores its 16-bit fields low byte first, so 1000 is written as 0xE8, 0x03.
  auto put16 = [&h](int at, int v) {
    h[static_cast<size_t>(at)] = static_cast<uint8_t>(v);
    h[static_cast<size_t>(at + 1)] = static_cast<uint8_t>(v >> 8);
  };
  h[0] = 10;
  h[1] = static_cast<uint8_t>(version);
  // Run-length encoding, followed by eight bits per pixel.
  h[2] = 1;
  h[3] = 8;
  put16(4, xmin);
  put16(6, ymin);
  put16(8, xmax);
  put16(10, ymax);
  h[65] = static_cast<uint8_t>(planes);
  put16(66, bytes_per_line);
  return h;
}

// Takes the left side by value and appends to that copy, so a header and several scan lines can be
// chained while the originals stay as they were.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- PCX --------------------------------------------------------------------

struct PcxCase {
  int width, height, x, y;
};

void PrintTo(const PcxCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " at " << c.x << "," << c.y; }

class PcxRoundTrip : public ::testing::TestWithParam<PcxCase> {};

// The seed comes from the size, so a failing case fails the same way again. The reader rounds
// widths up to a multiple of four: the 1 x 1 picture may touch four pixels, which is why the count
// of untouched pixels below is a lower bound and not an exact number.
TEST_P(PcxRoundTrip, TheEncodersPictureComesBackWithItsPalette) {
  const PcxCase& c = GetParam();
  std::mt19937 rng(static_cast<unsigned>(c.width * 1000 + c.height));
  Bytes pixels = test_picture(rng, c.width, c.height);
  Bytes palette = random_bytes(rng, 768);
  Screen s;
  ASSERT_EQ(show_pcx(s, resources::encode_pcx(pixels.data(), c.width, c.height, c.x, c.y, palette.data())), 0);
  EXPECT_TRUE(s.palette_is(palette.data()));
  for (int row = 0; row < c.height; ++row) {
    Bytes expected(pixels.begin() + row * c.width, pixels.begin() + (row + 1) * c.width);
    ASSERT_EQ(s.row(c.x, c.y + row, c.width), expected) << "row " << row;
  }
  // Nothing above or below the picture.
  EXPECT_GE(s.count(kUntouched), 320 * 200 - ((c.width + 3) & ~3) * c.height);
  // A picture that touches the top or bottom of the screen has no neighbouring row to look at.
  if (c.y > 0) {
    EXPECT_EQ(s.row(0, c.y - 1, 320), Bytes(320, kUntouched));
  }
  if (c.y + c.height < 200) {
    EXPECT_EQ(s.row(0, c.y + c.height, 320), Bytes(320, kUntouched));
  }
}

// The left edges are multiples of four, so rounding does not move these pictures. The last one
// ends exactly in the lower right corner: 120 + 200 = 320 and 183 + 17 = 200.
INSTANTIATE_TEST_SUITE_P(Sizes, PcxRoundTrip,
                         ::testing::Values(PcxCase{320, 200, 0, 0}, PcxCase{1, 1, 0, 0}, PcxCase{8, 3, 100, 50},
                                           PcxCase{64, 64, 128, 8}, PcxCase{200, 17, 120, 183}));

// The readers against files from the test support's own writers (every
// pixel a run of one; LZW of literal 9-bit codes): pixels and palette as
// given, whatever the game's encoders do.
struct PlainCase {
  const char* format;
  int width, height, x, y;
};

void PrintTo(const PlainCase& c, std::ostream* os) {
  *os << c.format << " " << c.width << "x" << c.height << " at " << c.x << "," << c.y;
}

class PlainPictures : public ::testing::TestWithParam<PlainCase> {};

// Checks the columns inside the stated width and makes no claim about those beside it, since a PCX
// of width 7 also shows an eighth column.
TEST_P(PlainPictures, ShowEveryPixelWhereItsHeaderPutsItWithItsPalette) {
  const PlainCase& c = GetParam();
  std::mt19937 rng(static_cast<unsigned>(c.width * 7 + c.height));
  Bytes pixels = test_picture(rng, c.width, c.height);
  Bytes palette = random_bytes(rng, 768);
  // Any format name other than pcx is built and read as GIF.
  const bool is_pcx = std::string(c.format) == "pcx";
  Bytes file = is_pcx ? expected::pcx(pixels, c.width, c.height, c.x, c.y, palette)
                      : expected::gif(pixels, c.width, c.height, c.x, c.y, palette);
  Screen s;
  ASSERT_EQ(is_pcx ? show_pcx(s, file) : show_gif(s, file), 0);
  EXPECT_TRUE(s.palette_is(palette.data()));
  for (int row = 0; row < c.height; ++row) {
    Bytes want(pixels.begin() + row * c.width, pixels.begin() + (row + 1) * c.width);
    ASSERT_EQ(s.row(c.x, c.y + row, c.width), want) << "row " << row;
  }
}

// The GIF cases include odd left edges, 101 and 319, because a GIF is placed exactly where its
// header says, while the PCX cases keep to multiples of four.
INSTANTIATE_TEST_SUITE_P(Files, PlainPictures,
                         ::testing::Values(PlainCase{"pcx", 320, 200, 0, 0}, PlainCase{"pcx", 7, 3, 100, 50},
                                           PlainCase{"pcx", 64, 9, 128, 191}, PlainCase{"gif", 320, 200, 0, 0},
                                           PlainCase{"gif", 17, 13, 101, 60}, PlainCase{"gif", 1, 1, 319, 199}));

// Without kAtGraphicsPosition the header's place counts, so the odd position 57,33 must have no
// effect.
TEST(Pcx, AFullScreenPictureFillsTheScreenWhateverTheGraphicsPosition) {
  std::mt19937 rng(7);
  Bytes pixels = test_picture(rng, 320, 200);
  Bytes palette = random_bytes(rng, 768);
  Screen s;
  s.canvas.pos_x = 57;
  s.canvas.pos_y = 33;
  ASSERT_EQ(show_pcx(s, resources::encode_pcx(pixels.data(), 320, 200, 0, 0, palette.data())), 0);
  EXPECT_EQ(s.pixels, pixels);
}

// 103 becomes 100, so the eight pixels cover columns 100 to 107. The row is read from 99 for ten
// pixels to see the untouched column on either side.
TEST(Pcx, TheLeftEdgeIsRoundedDownToAMultipleOfFour) {
  Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  Screen s;
  ASSERT_EQ(show_pcx(s, resources::encode_pcx(pixels.data(), 8, 1, 103, 10, nullptr)), 0);
  EXPECT_EQ(s.row(99, 10, 10), (Bytes{kUntouched, 1, 2, 3, 4, 5, 6, 7, 8, kUntouched}));
}

TEST(Pcx, AWidthRoundedUpToFourShowsTheNextBytesOfTheScanLine) {
  // Width 5, eight bytes a scan line: all eight show.
  Bytes file = pcx_header(0, 0, 4, 0, 8) + Bytes{1, 2, 3, 4, 5, 6, 7, 8};
  Screen s;
  ASSERT_EQ(show_pcx(s, file), 0);
  EXPECT_EQ(s.row(0, 0, 9), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, kUntouched}));
  // Width 5, six bytes a scan line: the two columns past its end stay.
  Screen t;
  // The nines of the second row also prove that a scan line takes six bytes from the data and not
  // the rounded eight; otherwise nines would show up in columns 6 and 7 of the first row.
  ASSERT_EQ(show_pcx(t, pcx_header(0, 0, 4, 1, 6) + Bytes{1, 2, 3, 4, 5, 6, 9, 9, 9, 9, 9, 9}), 0);
  EXPECT_EQ(t.row(0, 0, 8), (Bytes{1, 2, 3, 4, 5, 6, kUntouched, kUntouched}));
  EXPECT_EQ(t.row(0, 1, 8), (Bytes{9, 9, 9, 9, 9, 9, kUntouched, kUntouched}));
}

// A byte with its two top bits set is a count in its low six bits, so 0xC6 repeats the 7 six
// times: four fill row 0 and two begin row 1.
TEST(Pcx, ARunCarriesOnIntoTheNextScanLine) {
  // Width 4, two rows; one run of 6, then two literals.
  Bytes file = pcx_header(0, 0, 3, 1, 4) + Bytes{0xC6, 7, 8, 9};
  Screen s;
  ASSERT_EQ(show_pcx(s, file), 0);
  EXPECT_EQ(s.row(0, 0, 4), (Bytes{7, 7, 7, 7}));
  EXPECT_EQ(s.row(0, 1, 4), (Bytes{7, 7, 8, 9}));
}

// The 5 after 0xC0 has to be consumed, or it would appear as a pixel. 0xC1, 0xC3 is how a pixel of
// value 0xC3 is written: standing alone it would be read as a count of three.
TEST(Pcx, ARunOfCountZeroTakesItsValueAndDrawsNothing) {
  Bytes file = pcx_header(0, 0, 3, 0, 4) + Bytes{0xC0, 5, 1, 2, 0xC1, 0xC3, 4};
  Screen s;
  ASSERT_EQ(show_pcx(s, file), 0);
  EXPECT_EQ(s.row(0, 0, 4), (Bytes{1, 2, 0xC3, 4}));
}

// The graphics position replaces the header's 200,5 and is rounded in the same way: x 43 draws
// from 40, while y 77 stays. The rounding must not be written back to the canvas.
TEST(Pcx, AtTheGraphicsPositionWithFlagTwo) {
  Bytes pixels = {1, 2, 3, 4};
  Screen s;
  s.canvas.pos_x = 43;
  s.canvas.pos_y = 77;
  ASSERT_EQ(show_pcx(s, resources::encode_pcx(pixels.data(), 4, 1, 200, 5, nullptr), resources::kAtGraphicsPosition),
            0);
  EXPECT_EQ(s.row(40, 77, 4), pixels);
  EXPECT_EQ(s.row(200, 5, 4), Bytes(4, kUntouched));
  EXPECT_EQ(s.canvas.pos_x, 43);  // left as it was
}

struct PaletteCase {
  const char* what;
  int version;
  uint8_t marker;    // the first byte of the palette block
  bool short_entry;  // the entry is shorter than a palette block
  int flags;
  bool loaded;
};

void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.what; }

class PcxPalette : public ::testing::TestWithParam<PaletteCase> {};

// The palette block is the last 769 bytes of the entry: a marker and 768 colour bytes. Whatever
// keeps the palette from loading, the call must still succeed and draw the pixels.
TEST_P(PcxPalette, LoadedOnlyFromAVersionFiveBlockThatBeginsWithTwelve) {
  const PaletteCase& c = GetParam();
  std::mt19937 rng(3);
  Bytes palette = random_bytes(rng, 768);
  Bytes pixels = {5, 6, 7, 8};
  Bytes file = resources::encode_pcx(pixels.data(), 4, 1, 0, 0, palette.data());
  file[1] = static_cast<uint8_t>(c.version);
  // Has to happen before the file is shortened: the short file has 732 bytes, and subtracting 769
  // from that unsigned size would wrap round to a huge index.
  file[file.size() - 769] = c.marker;
  if (c.short_entry) file.resize(128 + 4 + 600);  // the data, then part of the palette
  Screen s;
  ASSERT_EQ(show_pcx(s, file, c.flags), 0);
  EXPECT_EQ(s.palette_is(palette.data()), c.loaded);
  if (!c.loaded) {
    EXPECT_TRUE(s.palette_untouched());
  }
  EXPECT_EQ(s.row(0, 0, 4), pixels);  // drawn either way
}

// Version 6 loads its palette as well as version 5, so the version is a lower limit; version 3
// falls below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcxPalette,
    ::testing::Values(PaletteCase{"version 5", 5, 12, false, 0, true}, PaletteCase{"version 6", 6, 12, false, 0, true},
                      PaletteCase{"version 3", 3, 12, false, 0, false},
                      PaletteCase{"no 12 in front", 5, 11, false, 0, false},
                      PaletteCase{"entry shorter than the block", 5, 12, true, 0, false},
                      PaletteCase{"flag 1 keeps it", 5, 12, false, resources::kKeepPalette, false}));

TEST(Pcx, TheHeaderMustBeThereAndBeginWithTen) {
  Bytes pixels = {1, 2, 3, 4};
  Bytes palette(768, 200);
  Bytes good = resources::encode_pcx(pixels.data(), 4, 1, 0, 0, palette.data());
  Bytes wrong_maker = good;
  wrong_maker[0] = 11;
  // Three ways to have no usable header: a wrong first byte, one byte fewer than the 128 needed,
  // and no data at all. Result 2 must come before a pixel or a colour is touched.
  for (const Bytes& bad : {wrong_maker, Bytes(good.begin(), good.begin() + 127), Bytes{}}) {
    Screen s;
    EXPECT_EQ(show_pcx(s, bad), 2);
    EXPECT_EQ(s.count(kUntouched), 320 * 200);
    EXPECT_TRUE(s.palette_untouched());
  }
  // The entry, not the buffer, ends the header.
  Screen s;
  // The buffer holds a complete good file here, but the entry is declared as 100 bytes long, so
  // the header counts as cut short.
  resources::MemorySource source(good.data(), good.size());
  EXPECT_EQ(resources::display_pcx(source, {0, 100}, 0, s.canvas), 2);
}

// The header claims 8 columns but gives 2 bytes a line. The rows must still advance by those 2
// bytes, giving 1 2, then 3 4, then 5 6.
TEST(Pcx, BytesPerLineFewerThanTheWidthDrawOnlyWhatEachLineHolds) {
  Bytes file = pcx_header(0, 0, 7, 2, 2) + Bytes{1, 2, 3, 4, 5, 6};
  Screen s;
  ASSERT_EQ(show_pcx(s, file), 0);
  EXPECT_EQ(s.row(0, 0, 4), (Bytes{1, 2, kUntouched, kUntouched}));
  EXPECT_EQ(s.row(0, 1, 4), (Bytes{3, 4, kUntouched, kUntouched}));
  EXPECT_EQ(s.row(0, 2, 4), (Bytes{5, 6, kUntouched, kUntouched}));
}

TEST(Pcx, ScanLinesLongerThanTheLineBufferAreDecodedWhole) {
  // Two planes of 1500 bytes: 3000 bytes a line, more than the buffer keeps.
  Bytes row0(3000), row1(3000);
  // The values stay below 150 and so below 0xC0, where counts begin; the raw bytes can therefore
  // stand in the file as literal pixels.
  for (size_t i = 0; i < 3000; ++i) {
    row0[i] = static_cast<uint8_t>(i % 100);
    row1[i] = static_cast<uint8_t>(100 + i % 50);
  }
  Bytes file = pcx_header(0, 0, 319, 1, 1500, 5, 2) + row0 + row1;
  Screen s;
  ASSERT_EQ(show_pcx(s, file), 0);
  // Only the first 320 of the 3000 bytes show. Row 1 is right only if the other 2680 were consumed
  // too, as its values start at 100 and those of row 0 end at 99.
  EXPECT_EQ(s.row(0, 0, 320), Bytes(row0.begin(), row0.begin() + 320));
  EXPECT_EQ(s.row(0, 1, 320), Bytes(row1.begin(), row1.begin() + 320));
}

TEST(Pcx, SizesAreCappedAtTheScreenAndPositionsClipped) {
  // xmax 999: width capped at 320, but each scan line still holds 1000 bytes.
  Bytes line0(1000, 1), line1(1000, 2);
  Screen s;
  ASSERT_EQ(show_pcx(s, pcx_header(0, 0, 999, 1, 1000) + line0 + line1), 0);
  EXPECT_EQ(s.row(0, 0, 320), Bytes(320, 1));
  EXPECT_EQ(s.row(0, 1, 320), Bytes(320, 2));
  // A picture reaching past the right and bottom edges: cut off there, no
  // wrap into the next row.
  Screen t;
  Bytes pixels(40 * 20, 3);
  ASSERT_EQ(show_pcx(t, resources::encode_pcx(pixels.data(), 40, 20, 300, 190, nullptr)), 0);
  // Columns 300 to 319 and rows 190 to 199 are on the screen, 20 by 10. Column 0 of row 191 is
  // where the part of row 190 beyond the edge would land if it wrapped.
  EXPECT_EQ(t.count(3), 20 * 10);
  EXPECT_EQ(t.at(0, 191), kUntouched);
  // Far beyond the screen, or at a negative graphics position.
  Screen u;
  ASSERT_EQ(show_pcx(u, resources::encode_pcx(pixels.data(), 40, 20, 60000, 60000, nullptr)), 0);
  EXPECT_EQ(u.count(kUntouched), 320 * 200);
  // The previous picture drew nothing, so the same screen can be used again. From -20,-15 a
  // picture of 40 x 20 leaves its right 20 columns and lower 5 rows in view.
  u.canvas.pos_x = -20;
  u.canvas.pos_y = -15;
  ASSERT_EQ(show_pcx(u, resources::encode_pcx(pixels.data(), 40, 20, 0, 0, nullptr), resources::kAtGraphicsPosition),
            0);
  EXPECT_EQ(u.count(3), 20 * 5);
}

TEST(Pcx, DataEndingEarlyLeavesTheRowsItCouldNotReach) {
  Bytes pixels(8 * 4, 6);
  Bytes file = resources::encode_pcx(pixels.data(), 8, 4, 0, 0, nullptr);
  // Each row is one run of 8 (2 bytes); keep the header, 1.5 rows of data.
  file.resize(128 + 2 + 1);
  // The data now ends after the count byte of the second run. Without its value that run can't be
  // drawn, so row 1 stays untouched.
  Screen s;
  ASSERT_EQ(show_pcx(s, file), 0);
  EXPECT_EQ(s.row(0, 0, 8), Bytes(8, 6));
  EXPECT_EQ(s.row(0, 1, 8), Bytes(8, kUntouched));
  // A row cut in its middle shows what was decoded of it.
  Screen t;
  ASSERT_EQ(show_pcx(t, pcx_header(0, 0, 7, 1, 8) + Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}), 0);
  EXPECT_EQ(t.row(0, 1, 8), (Bytes{9, 9, 9, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}));
}

TEST(Pcx, NothingPastTheEntryIsRead) {
  // The entry ends after the first row; what follows it in the buffer
  // (another entry, in a library) is not decoded as pixels.
  Bytes file = pcx_header(0, 0, 3, 1, 4) + Bytes{1, 2, 3, 4} + Bytes{5, 6, 7, 8};
  // The header promises two rows, but the entry given to the reader is 132 bytes long: the header
  // and one row of four pixels.
  Screen s;
  resources::MemorySource source(file.data(), file.size());
  ASSERT_EQ(resources::display_pcx(source, {0, 128 + 4}, 0, s.canvas), 0);
  EXPECT_EQ(s.row(0, 0, 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(s.row(0, 1, 4), Bytes(4, kUntouched));
}

// ---- pixel runs ---------------------------------------------------------------

TEST(PixelRuns, ARunReachingTheRightEdgeCarriesOnOneRowHigher) {
  Screen s;
  show_prf(s, {4, 15, 1, 5}, 10, false, 20, 50);
  EXPECT_EQ(s.row(20, 50, 10), Bytes(10, 4));
  EXPECT_EQ(s.row(20, 49, 10), (Bytes{4, 4, 4, 4, 4, 1, 1, 1, 1, 1}));
  EXPECT_EQ(s.count(kUntouched), 320 * 200 - 20);
}

// The run of colour 1 starts in column 0, which shows that the empty run before it did not move
// the drawing position.
TEST(PixelRuns, ARunOfZeroDrawsNothingAndDoesNotMove) {
  Screen s;
  show_prf(s, {4, 0, 1, 3}, 10, false, 0, 10);
  EXPECT_EQ(s.row(0, 10, 4), (Bytes{1, 1, 1, kUntouched}));
  EXPECT_EQ(s.count(4), 0);
}

// A group is three bytes: two colours in one byte, then two lengths. 0x3A with 2 and 3 draws
// colour 3 twice, from the high half, and then colour 10 three times, from the low half.
TEST(PixelRuns, APackedGroupHoldsTwoRunsOfFourBitColours) {
  Screen s;
  show_prf(s, {0x3A, 2, 3}, 10, true, 5, 5);
  EXPECT_EQ(s.row(5, 5, 6), (Bytes{3, 3, 10, 10, 10, kUntouched}));
}

// Colour 0 is drawn like the others and is not transparent, in both formats: the packed group
// 0x00, 2, 1 also gives three pixels of 0.
TEST(PixelRuns, ColourZeroOverwritesTheScreen) {
  Screen s;
  show_prf(s, {0, 3}, 3, false, 0, 0);
  show_prf(s, {0x00, 2, 1}, 3, true, 0, 1);
  EXPECT_EQ(s.row(0, 0, 3), Bytes(3, 0));
  EXPECT_EQ(s.row(0, 1, 3), Bytes(3, 0));
}

TEST(PixelRuns, DataEndingMidRowLeavesTheRestOfTheRow) {
  Screen s;
  show_prf(s, {7, 8, 8, 4}, 8, false, 0, 20);
  EXPECT_EQ(s.row(0, 20, 8), Bytes(8, 7));
  EXPECT_EQ(s.row(0, 19, 8), (Bytes{8, 8, 8, 8, kUntouched, kUntouched, kUntouched, kUntouched}));
  // A pair or group cut short at the end is not drawn at all.
  Screen t;
  // The pair 7, 2 and the group 0x12, 1, 1 draw two pixels each, four together. The 9 lacks its
  // length and 0x34 lacks its second one, so neither adds a pixel.
  show_prf(t, {7, 2, 9}, 8, false, 0, 0);
  show_prf(t, {0x12, 1, 1, 0x34, 5}, 8, true, 0, 1);
  EXPECT_EQ(t.count(kUntouched), 320 * 200 - 4);
}

TEST(PixelRuns, OnlyTheEntrysBytesAreRead) {
  Bytes runs = {5, 4, 6, 4};
  Screen s;
  s.canvas.pos_y = 10;
  resources::MemorySource source(runs.data(), runs.size());
  // The length of 2 covers the first pair; the second pair is in the buffer but outside the entry,
  // so row 9 above stays untouched.
  resources::display_prf(source, {0, 2}, 4, false, s.canvas);
  EXPECT_EQ(s.row(0, 10, 4), Bytes(4, 5));
  EXPECT_EQ(s.row(0, 9, 4), Bytes(4, kUntouched));
}

// With no columns a row could never be filled, so the runs must be dropped rather than moved from
// row to row.
TEST(PixelRuns, AWidthOfZeroDrawsNothing) {
  Screen s;
  show_prf(s, {5, 4, 6, 4}, 0, false, 10, 10);
  EXPECT_EQ(s.count(kUntouched), 320 * 200);
}

TEST(PixelRuns, RowsAreClippedAtTheScreensEdges) {
  Screen s;
  Bytes runs;
  // Each pair fills exactly one row of the sprite, which makes the four rows easy to count against
  // the screen's edges.
  for (int i = 0; i < 4; ++i) runs.insert(runs.end(), {9, 20});
  show_prf(s, runs, 20, false, 310, 1);  // 10 columns on, 10 off; rows 1, 0, -1, -2
  EXPECT_EQ(s.count(9), 2 * 10);
  // If the ten hidden columns wrapped, those of row 0 would land at the start of row 1 and those
  // of row 1 at the start of row 2.
  EXPECT_EQ(s.at(0, 1), kUntouched);
  EXPECT_EQ(s.at(0, 2), kUntouched);
}

struct SpriteCase {
  int width, height;
  bool packed;
};

void PrintTo(const SpriteCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << (c.packed ? " packed" : " standard");
}

class SpriteRoundTrip : public ::testing::TestWithParam<SpriteCase> {};

// y0 is the lowest row, so picture row r belongs at y0 - height + 1 + r: with 180 rows the first
// is at 20 and the last at 199. The count at the end is exact because sprites, unlike PCX
// pictures, are not widened to a multiple of four.
TEST_P(SpriteRoundTrip, TheEncodersSpriteIsDrawnUpFromItsLowerLeftCorner) {
  const SpriteCase& c = GetParam();
  std::mt19937 rng(static_cast<unsigned>(c.width * 7 + c.height));
  Bytes pixels = test_picture(rng, c.width, c.height, c.packed ? 16 : 256);
  Bytes runs = resources::encode_pixel_runs(pixels.data(), c.width, c.height, c.packed);
  ASSERT_FALSE(runs.empty());
  Screen s;
  // Column 3 is no multiple of four, so rounding would show, and the widest sprite still fits: 3 +
  // 316 = 319.
  const int x0 = 3, y0 = 199;
  show_prf(s, runs, c.width, c.packed, x0, y0);
  for (int row = 0; row < c.height; ++row) {
    Bytes expected(pixels.begin() + row * c.width, pixels.begin() + (row + 1) * c.width);
    ASSERT_EQ(s.row(x0, y0 - c.height + 1 + row, c.width), expected) << "row " << row;
  }
  EXPECT_EQ(s.count(kUntouched), 320 * 200 - c.width * c.height);
}

// 316x180 of mixed pixels is more than one block of 4092 bytes of runs.
INSTANTIATE_TEST_SUITE_P(Sizes, SpriteRoundTrip,
                         ::testing::Values(SpriteCase{1, 1, false}, SpriteCase{10, 7, false}, SpriteCase{10, 7, true},
                                           SpriteCase{316, 180, false}, SpriteCase{316, 180, true},
                                           SpriteCase{33, 1, true}));

// Colour 16 needs a fifth bit, and the writer answers with an empty result. In the second part the
// runs are 1 twice, 2 once and 3 once; the third has no partner, so it is paired with colour 0 of
// length 0, which draws nothing.
TEST(PixelRunWriter, RefusesPackedColoursAboveFifteenAndPairsAnOddLastRun) {
  Bytes pixels = {3, 3, 16};
  EXPECT_TRUE(resources::encode_pixel_runs(pixels.data(), 3, 1, true).empty());
  Bytes three = {1, 1, 2, 3};
  EXPECT_EQ(resources::encode_pixel_runs(three.data(), 4, 1, true), (Bytes{0x12, 2, 1, 0x30, 1, 0}));
  // A run longer than 255 pixels is split.
  Bytes long_row(300, 5);
  // 300 pixels become 255 and 45, as a length has one byte.
  EXPECT_EQ(resources::encode_pixel_runs(long_row.data(), 300, 1, false), (Bytes{5, 255, 5, 45}));
}

// ---- GIF --------------------------------------------------------------------------

struct GifCase {
  int width, height, x, y;
  bool interlaced, global, local;
};

void PrintTo(const GifCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " at " << c.x << "," << c.y << (c.interlaced ? " interlaced" : "")
      << (c.global ? " global" : "") << (c.local ? " local" : "");
}

class GifRoundTrip : public ::testing::TestWithParam<GifCase> {};

// Having both tables or neither is covered as well as one alone. The untouched pixels are counted
// exactly, since a GIF is drawn at its own width without rounding.
TEST_P(GifRoundTrip, TheEncodersImageComesBackWithTheRightTable) {
  const GifCase& c = GetParam();
  std::mt19937 rng(static_cast<unsigned>(c.width * 31 + c.height + c.interlaced));
  Bytes pixels = test_picture(rng, c.width, c.height);
  Bytes global = random_bytes(rng, 768), local = random_bytes(rng, 768);
  // Holds bare pointers to the pixels and palettes, so those vectors have to live until encode_gif
  // has returned.
  resources::GifImage image;
  image.pixels = pixels.data();
  image.width = c.width;
  image.height = c.height;
  image.x = c.x;
  image.y = c.y;
  image.global_palette = c.global ? global.data() : nullptr;
  image.local_palette = c.local ? local.data() : nullptr;
  image.interlaced = c.interlaced;
  Screen s;
  ASSERT_EQ(show_gif(s, resources::encode_gif(image)), 0);
  for (int row = 0; row < c.height; ++row) {
    Bytes expected(pixels.begin() + row * c.width, pixels.begin() + (row + 1) * c.width);
    ASSERT_EQ(s.row(c.x, c.y + row, c.width), expected) << "row " << row;
  }
  EXPECT_EQ(s.count(kUntouched), 320 * 200 - c.width * c.height);
  if (c.local) {
    EXPECT_TRUE(s.palette_is(local.data()));  // the local table wins
  } else if (c.global) {
    EXPECT_TRUE(s.palette_is(global.data()));
  } else {
    EXPECT_TRUE(s.palette_untouched());
  }
}

// Interlacing stores rows 0, 8, 16 and so on first, then those from 4 in steps of 8, from 2 in
// steps of 4 and from 1 in steps of 2. Heights 9 and 13 leave these passes uneven; for 9 rows the
// order is 0 8, 4, 2 6, 1 3 5 7.
INSTANTIATE_TEST_SUITE_P(
    Images, GifRoundTrip,
    ::testing::Values(GifCase{320, 200, 0, 0, false, true, false}, GifCase{320, 200, 0, 0, true, true, false},
                      GifCase{17, 13, 100, 60, true, true, true}, GifCase{40, 3, 5, 190, false, false, true},
                      GifCase{1, 1, 319, 199, false, false, false}, GifCase{5, 9, 0, 0, true, true, false},
                      GifCase{250, 150, 30, 20, false, true, true}));

// Always writes a global table and no local one, so the first block sits at a fixed offset that
// the tests below use to patch the file. The palette's bytes simply count up and wrap at 256,
// which makes entry n start with 3n: entry 10 is 30, 31, 32.
Bytes small_gif(const Bytes& pixels, int width, int height, bool interlaced = false) {
  static const Bytes palette = [] {
    Bytes p(768);
    for (int i = 0; i < 768; ++i) p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return p;
  }();
  resources::GifImage image;
  image.pixels = pixels.data();
  image.width = width;
  image.height = height;
  image.global_palette = palette.data();
  image.interlaced = interlaced;
  return resources::encode_gif(image);
}

// Six bytes of signature and version, seven of screen descriptor, then 256 colours of three bytes.
constexpr size_t kGifHeaderAndTable = 13 + 768;  // where the first block begins

TEST(Gif, ExtensionBlocksAreSkipped) {
  Bytes pixels = {1, 2, 3, 4, 5, 6};
  Bytes file = small_gif(pixels, 3, 2);
  // After 0x21 and a label come sub-blocks, each led by its length, until a length of 0. The
  // comment takes two so that a reader skipping just the first would stumble over the second.
  Bytes extensions = {0x21, 0xF9, 4, 0,   0,   0,   0, 0,             // graphic control
                      0x21, 0xFE, 3, 'h', 'i', '!', 2, 'x', 'y', 0};  // a comment in two sub-blocks
  // Goes in after the table and before the image, so the reader meets both extensions on its way
  // to the image.
  file.insert(file.begin() + kGifHeaderAndTable, extensions.begin(), extensions.end());
  Screen s;
  ASSERT_EQ(show_gif(s, file), 0);
  EXPECT_EQ(s.row(0, 0, 3), (Bytes{1, 2, 3}));
  EXPECT_EQ(s.row(0, 1, 3), (Bytes{4, 5, 6}));
}

TEST(Gif, OnlyTheFirstImageIsShown) {
  Bytes first = small_gif({1, 1}, 2, 1);
  Bytes second = small_gif({2, 2}, 2, 1);
  // The second file's image block, moved down a row, after the first image.
  Bytes file(first.begin(), first.end() - 1);
  Bytes image(second.begin() + kGifHeaderAndTable, second.end());
  // Offset 3 in the image block is the low byte of its top edge, after the separator and two bytes
  // of left edge. In row 1 a second image would be seen beside the first.
  image[3] = 1;
  file.insert(file.end(), image.begin(), image.end());
  Screen s;
  ASSERT_EQ(show_gif(s, file), 0);
  EXPECT_EQ(s.row(0, 0, 2), (Bytes{1, 1}));
  EXPECT_EQ(s.row(0, 1, 2), Bytes(2, kUntouched));
}

// The signature here is gIf and the version is spoiled at both ends; the file must still show its
// pixel.
TEST(Gif, TheSignatureIsCheckedWithoutRegardToCaseAndTheVersionNotAtAll) {
  Bytes file = small_gif({7}, 1, 1);
  file[0] = 'g';
  file[2] = 'f';
  file[3] = '1';
  file[5] = 'z';
  Screen s;
  EXPECT_EQ(show_gif(s, file), 0);
  EXPECT_EQ(s.at(0, 0), 7);
}

struct BadGifCase {
  const char* what;
  size_t at;  // offset to change (or, for cut, the new size)
  int value;  // -1: cut the file there
};

void PrintTo(const BadGifCase& c, std::ostream* os) { *os << c.what; }

class RefusedGif : public ::testing::TestWithParam<BadGifCase> {};

// Starts from a valid file and spoils one thing. These faults must be found before drawing begins,
// so the global palette may not have been loaded either, even where its table is complete.
TEST_P(RefusedGif, DrawsNothingAndLeavesThePalette) {
  const BadGifCase& c = GetParam();
  Bytes file = small_gif({1, 2, 3, 4}, 2, 2);
  if (c.value < 0) {
    file.resize(c.at);
  } else {
    file[c.at] = static_cast<uint8_t>(c.value);
  }
  Screen s;
  EXPECT_EQ(show_gif(s, file), 2);
  EXPECT_EQ(s.count(kUntouched), 320 * 200);
  EXPECT_TRUE(s.palette_untouched());
}

// The image descriptor has ten bytes: the separator, four 16-bit fields and one byte of flags.
// With no local table the code size follows at once.
constexpr size_t kMinCodeSizeAt = kGifHeaderAndTable + 10;

// The sizes 0, 9 and 12 are refused for 8-bit pixels. Cutting right after the table leaves no
// block at all, which is an error, unlike the trailer in the next test.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGif,
    ::testing::Values(BadGifCase{"signature", 1, 'X'}, BadGifCase{"unknown block", kGifHeaderAndTable, 0x99},
                      BadGifCase{"code size over 12", kMinCodeSizeAt, 12}, BadGifCase{"code size 9", kMinCodeSizeAt, 9},
                      BadGifCase{"code size 0", kMinCodeSizeAt, 0}, BadGifCase{"cut in the header", 10, -1},
                      BadGifCase{"cut in the global table", 400, -1},
                      BadGifCase{"cut before the image", kGifHeaderAndTable, -1},
                      BadGifCase{"cut in the image descriptor", kGifHeaderAndTable + 5, -1}));

// A file that ends properly without an image is no error, so the result is 0. Its global table is
// complete but stays unused: colours are loaded for an image, not for the header.
TEST(Gif, ATrailerBeforeAnyImageShowsNothing) {
  Bytes file = small_gif({1}, 1, 1);
  file[kGifHeaderAndTable] = 0x3B;
  Screen s;
  EXPECT_EQ(show_gif(s, file), 0);
  EXPECT_EQ(s.count(kUntouched), 320 * 200);
  EXPECT_TRUE(s.palette_untouched());
}

// A GIF of `width` x 1 with no colour table whose image data is `codes`,
// each of `bits` bits, with the given LZW minimum code size.
Bytes handmade_gif(int width, int min_code_size, const std::vector<std::pair<int, int>>& codes) {
  // The width goes into a single byte here and again in the image block, so it must not exceed
  // 255. The zero flags say that no colour table follows.
  Bytes file = {'G', 'I', 'F', '8', '7', 'a', static_cast<uint8_t>(width), 0, 1, 0, 0, 0, 0};
  file.insert(file.end(), {0x2C, 0, 0, 0, 0, static_cast<uint8_t>(width), 0, 1, 0, 0});
  file.push_back(static_cast<uint8_t>(min_code_size));
  Bytes data;
  uint32_t bits = 0;
  int count = 0;
  // Packs the codes from the lowest bit up, as GIF does. For 4, 1, 6, 5 of three bits each, the
  // third code brings count to 9 and bits to 0x18C; 0x8C is written and one bit stays. The 5 joins
  // above it, and the rest goes out as 0x0B.
  for (auto [code, size] : codes) {
    bits |= static_cast<uint32_t>(code) << count;
    count += size;
    while (count >= 8) {
      data.push_back(static_cast<uint8_t>(bits));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count) data.push_back(static_cast<uint8_t>(bits));
  // The codes go into one sub-block, whose length byte limits them to 255 bytes.
  file.push_back(static_cast<uint8_t>(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  // The zero length ends the image data and 0x3B ends the file.
  file.insert(file.end(), {0, 0x3B});
  return file;
}

TEST(Gif, ACodeMadeFromThePreviousOneIsDecoded) {
  // Minimum code size 2: clear 4, end 5, first free code 6. "1", then 6,
  // the code being made ("1" + "1"), then the end.
  Screen s;
  // Three pixels come out of an image five wide: an end code before the image is full is accepted,
  // and the other two stay as they were.
  ASSERT_EQ(show_gif(s, handmade_gif(5, 2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}})), 0);
  EXPECT_EQ(s.row(0, 0, 5), (Bytes{1, 1, 1, kUntouched, kUntouched}));
}

TEST(Gif, ACodeNotYetInTheTableStopsTheImage) {
  Screen s;
  // After the code for 1 the next one to be made is 6, so 7 refers to nothing. Decoding ends there
  // for good: the valid 2 that follows is not drawn, and the call still returns 0.
  ASSERT_EQ(show_gif(s, handmade_gif(5, 2, {{4, 3}, {1, 3}, {7, 3}, {2, 3}, {5, 3}})), 0);
  EXPECT_EQ(s.row(0, 0, 5), (Bytes{1, kUntouched, kUntouched, kUntouched, kUntouched}));
  // Right after a clear only a single pixel's code can come.
  Screen t;
  // Code 6 was decodable in the previous test because a code came before it. Straight after a
  // clear there is none to build it from.
  ASSERT_EQ(show_gif(t, handmade_gif(5, 2, {{4, 3}, {6, 3}, {1, 3}})), 0);
  EXPECT_EQ(t.count(kUntouched), 320 * 200);
}

TEST(Gif, MinimumCodeSizeOneStartsWithCodesOfTwoBits) {
  // Clear 2, end 3, first free code 4: after the first code 2 bits can't
  // hold the next one to be made, so the rest are 3 bits wide.
  // 1, 0, then 4 ("1" "0") twice, then the end: 1 0 1 0 1 0.
  Screen s;
  ASSERT_EQ(show_gif(s, handmade_gif(6, 1, {{2, 2}, {1, 2}, {0, 3}, {4, 3}, {4, 3}, {3, 3}})), 0);
  EXPECT_EQ(s.row(0, 0, 7), (Bytes{1, 0, 1, 0, 1, 0, kUntouched}));
}

// Counts what is read, to see where decoding stopped.
class CountingSource : public resources::ByteSource {
 public:
  explicit CountingSource(const Bytes& file) : inner_(file.data(), file.size()) {}
  size_t read(uint8_t* buffer, size_t count) override {
    size_t n = inner_.read(buffer, count);
    // Adds what was really delivered, not what was asked for. Seeking doesn't lower the total, and
    // bytes read twice count twice.
    read_ += n;
    return n;
  }
  bool seek(int64_t position) override { return inner_.seek(position); }
  int64_t position() override { return inner_.position(); }
  size_t bytes_read() const { return read_; }

 private:
  resources::MemorySource inner_;
  size_t read_ = 0;
};

TEST(Gif, DecodingStopsBelowTheLastRowThatShows) {
  // 2000 rows of noise, of which 200 show: no more than a tenth of the data
  // (and a block read ahead) is read.
  std::mt19937 rng(12);
  Bytes pixels = test_picture(rng, 320, 2000);
  Bytes file = small_gif(pixels, 320, 2000);
  Screen s;
  CountingSource source(file);
  ASSERT_EQ(resources::display_gif(source, {0, static_cast<int64_t>(file.size())}, 0, s.canvas), 0);
  EXPECT_EQ(s.pixels, Bytes(pixels.begin(), pixels.begin() + 320 * 200));
  // 200 of 2000 rows is a tenth of the picture, but noise and flat tiles compress differently, so
  // two blocks of 4096 bytes are allowed on top.
  EXPECT_LT(source.bytes_read(), file.size() / 10 + 2 * 4096) << "of " << file.size();
}

TEST(Gif, DataEndingEarlyShowsWhatWasDecoded) {
  std::mt19937 rng(11);
  Bytes pixels = test_picture(rng, 100, 50);
  Bytes file = small_gif(pixels, 100, 50);
  // Half the file keeps the header, the table and the first rows; row 49, the last, has to stay
  // untouched.
  file.resize(file.size() / 2);
  Screen s;
  ASSERT_EQ(show_gif(s, file), 0);
  EXPECT_EQ(s.row(0, 0, 100), Bytes(pixels.begin(), pixels.begin() + 100));
  EXPECT_EQ(s.row(0, 49, 100), Bytes(100, kUntouched));
  // The entry, not the buffer, ends the data.
  Screen t;
  file = small_gif(pixels, 100, 50);
  // Gives the whole file but declares an entry of half its length. The screen must match the one
  // from the shortened file pixel for pixel.
  resources::MemorySource source(file.data(), file.size());
  ASSERT_EQ(resources::display_gif(source, {0, static_cast<int64_t>(file.size() / 2)}, 0, t.canvas), 0);
  EXPECT_EQ(t.pixels, s.pixels);
}

// Interlaced and reaching below the screen: the early passes must still be
// decoded to their end, since the later passes follow them in the data.
TEST(Gif, FlagsKeepThePaletteAndPlaceTheImageAtTheGraphicsPosition) {
  // The image covers columns -10 to 29 and rows 185 to 214. So 30 columns and 15 rows are visible,
  // and each visible row begins at the picture's column 10. The odd offset also shows that GIFs
  // are not rounded to four.
  std::mt19937 rng(5);
  Bytes pixels = test_picture(rng, 40, 30);
  Bytes file = small_gif(pixels, 40, 30, true);
  Screen s;
  s.canvas.pos_x = -10;
  s.canvas.pos_y = 185;
  ASSERT_EQ(show_gif(s, file, resources::kKeepPalette | resources::kAtGraphicsPosition), 0);
  EXPECT_TRUE(s.palette_untouched());
  for (int row = 0; row < 15; ++row) {
    ASSERT_EQ(s.row(0, 185 + row, 30), Bytes(pixels.begin() + row * 40 + 10, pixels.begin() + row * 40 + 40));
  }
  EXPECT_EQ(s.count(kUntouched), 320 * 200 - 30 * 15);
}

// ---- through the kit, on a real library ---------------------------------------

class KitPictures : public HeadlessPc {
 protected:
  // Mode 20 gives the graphics pages the pictures are drawn on; the text mode test changes it
  // afterwards. The library is written to a real file because fgi_open takes a path.
  void SetUp() override {
    HeadlessPc::SetUp();
    fg_setmode(20);
    std::mt19937 rng(9);
    pcx_pixels_ = test_picture(rng, 64, 40);
    palette_ = random_bytes(rng, 768);
    // The number after the type is the sprite's width, which runs don't carry themselves, so it is
    // 10 for the two sprites and 0 for the rest. CUT.PCX and AFTER.BIN must stay neighbours in
    // this order for the truncation test to mean something.
    std::vector<resources::LibraryEntry> entries = {
        {"PIC.PCX", resources::kEntryPcx, 0,
         resources::encode_pcx(pcx_pixels_.data(), 64, 40, 16, 20, palette_.data())},
        {"RUNS.SPR", resources::kEntryPixelRuns, 10, {4, 15, 1, 5}},
        {"PACKED.SPR", resources::kEntryPackedRuns, 10, {0x3A, 2, 3}},
        {"PIC.GIF", resources::kEntryGif, 0, small_gif({8, 9, 10, 11}, 2, 2)},
        {"ODD.BIN", 5, 0, {1, 2, 3}},
        {"BAD.PCX", resources::kEntryPcx, 0, Bytes(200, 0)},
        // A PCX of 4 rows whose data stops after one; the next entry's bytes
        // must not become its pixels.
        {"CUT.PCX", resources::kEntryPcx, 0, pcx_header(0, 100, 3, 103, 4) + Bytes{1, 2, 3, 4}},
        {"AFTER.BIN", 0, 0, Bytes(600, 7)},
    };
    Bytes library = resources::write_library(entries);
    dir_.write("PCXLIB2.FGI", std::string(library.begin(), library.end()));
    path_ = (dir_ / "PCXLIB2.FGI").string();
    handle_ = fgi_open(PText(std::string_view(path_)));
    // A failed assertion here keeps the test body from running, so the tests can rely on an open
    // handle.
    ASSERT_NE(handle_, 0);
  }
  // The same comparison as Screen::palette_is, made on the kit's own colour table.
  bool dac_is_palette() {
    for (int i = 0; i < 768; ++i) {
      if (pc().dac[static_cast<size_t>(i / 3)][static_cast<size_t>(i % 3)] != palette_[static_cast<size_t>(i)] / 4) {
        return false;
      }
    }
    return true;
  }

  TempDir dir_;
  std::string path_;
  int16_t handle_ = 0;
  Bytes pcx_pixels_, palette_;
};

TEST_F(KitPictures, DisplayDrawsEachEntryByItsType) {
  // The lower case name must find PIC.PCX. Its header places it at 16,20, so the two corners
  // looked at are 16,20 and 79,59.
  EXPECT_EQ(fgi_display("pic.pcx", 0, handle_), 0);
  EXPECT_EQ(pixel(0, 16, 20), pcx_pixels_[0]);
  EXPECT_EQ(pixel(0, 16 + 63, 20 + 39), pcx_pixels_.back());
  EXPECT_TRUE(dac_is_palette());

  fg_move(100, 150);
  EXPECT_EQ(fgi_display("RUNS.SPR", 0, handle_), 0);
  // The first row takes ten pixels of the run of 15; the other five are columns 100 to 104 of row
  // 149, so colour 1 starts at 105.
  EXPECT_EQ(pixel(0, 109, 150), 4);
  EXPECT_EQ(pixel(0, 105, 149), 1);
  EXPECT_EQ(fg_getxpos(), 100);  // the position is left as it was
  EXPECT_EQ(fg_getypos(), 150);

  fg_move(200, 10);
  EXPECT_EQ(fgi_display("PACKED.SPR", 0, handle_), 0);
  EXPECT_EQ(pixel(0, 201, 10), 3);
  EXPECT_EQ(pixel(0, 202, 10), 10);

  // No flag is given, so the image goes to 0,0 from its header although the position is at 200,10.
  EXPECT_EQ(fgi_display("PIC.GIF", 0, handle_), 0);
  EXPECT_EQ(pixel(0, 0, 0), 8);
  EXPECT_EQ(pixel(0, 1, 1), 11);
  EXPECT_EQ(pc().dac[10][2], 8);  // the GIF's table: entry 10 holds (30, 31, 32), divided by 4

  // Results tell the failures apart: -3 for an entry that is there but can't be shown, because of
  // its type or because its data is no picture, and -2 for a name that isn't in the library.
  EXPECT_EQ(fgi_display("ODD.BIN", 0, handle_), -3);
  EXPECT_EQ(fgi_display("BAD.PCX", 0, handle_), -3);
  EXPECT_EQ(fgi_display("NONE.PCX", 0, handle_), -2);
}

// Page 0 is checked as well, since a picture drawn on both pages would pass the first check.
TEST_F(KitPictures, PicturesGoToTheActivePage) {
  fg_setpage(2);
  EXPECT_EQ(fgi_display("PIC.PCX", 0, handle_), 0);
  EXPECT_EQ(pixel(2, 16, 20), pcx_pixels_[0]);
  EXPECT_EQ(pixel(0, 16, 20), 0);
}

TEST_F(KitPictures, ATruncatedPictureDoesNotReadTheNextEntry) {
  EXPECT_EQ(fgi_display("CUT.PCX", 0, handle_), 0);
  EXPECT_EQ(pixel(0, 3, 100), 4);
  // The rows below must stay 0. A reader running on past the entry would fill them from what
  // follows in the library, such as the sevens of AFTER.BIN.
  for (int y = 101; y <= 103; ++y) EXPECT_EQ(pixel(0, 0, y), 0) << y;
}

TEST_F(KitPictures, TheRoutinesDrawTheEntryLastFound) {
  // These routines take no name: fgi_filesize finds the entry, and the next display call draws
  // that one. Each lookup therefore has to come directly before the drawing it is meant for.
  ASSERT_GT(fgi_filesize("PIC.PCX", handle_), 0);
  EXPECT_EQ(fg_display_pcx(handle_, resources::kKeepPalette), 0);
  EXPECT_EQ(pixel(0, 16, 20), pcx_pixels_[0]);
  EXPECT_FALSE(dac_is_palette());
  ASSERT_GT(fgi_filesize("PIC.GIF", handle_), 0);
  EXPECT_EQ(fg_display_gif(handle_, 0), 0);
  EXPECT_EQ(pixel(0, 1, 0), 9);
  fg_move(0, 199);
  ASSERT_GT(fgi_filesize("RUNS.SPR", handle_), 0);
  // The width is the caller's to give here, unlike with fgi_display. Ten columns from 0 put the
  // last pixel of the bottom row at 9,199.
  EXPECT_EQ(fg_display_prf(handle_, 10, 0), 0);
  EXPECT_EQ(pixel(0, 9, 199), 4);
  ASSERT_GT(fgi_filesize("ODD.BIN", handle_), 0);
  // Called directly, the routines report 2 for data that isn't their format, where fgi_display
  // gives -3. A handle of 0 gives the same 2.
  EXPECT_EQ(fg_display_pcx(handle_, 0), 2);
  EXPECT_EQ(fg_display_gif(handle_, 0), 2);
  EXPECT_EQ(fg_display_pcx(0, 0), 2);
}

TEST_F(KitPictures, TheTextModeDrawsNothingButStillRefusesBadData) {
  // Replaces the graphics mode set up by the fixture; the colours are saved after the change so
  // that the comparison sees the effect of the pictures alone.
  fg_setmode(3);
  kit::Dac before = pc().dac;
  EXPECT_EQ(fgi_display("PIC.PCX", 0, handle_), 0);
  EXPECT_EQ(fgi_display("PIC.GIF", 0, handle_), 0);
  EXPECT_EQ(fgi_display("RUNS.SPR", 0, handle_), 0);
  // Shows that the header is still examined in text mode, even though a good picture would not be
  // drawn.
  EXPECT_EQ(fgi_display("BAD.PCX", 0, handle_), -3);
  EXPECT_EQ(pc().dac, before);
  for (int page = 0; page < 4; ++page) {
    for (uint8_t p : pc().pages[static_cast<size_t>(page)]) ASSERT_EQ(p, 0);
  }
}

}  // namespace
