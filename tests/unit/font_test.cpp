// Proportional fonts: the file format and its writer, defining a font in
// place, drawing text through fgf_print (baseline and drop, colour escape,
// skipped codes, the 128-character limit, the position left behind), the
// registry with release, and fonts that lie about their sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resources/font.h"
#include "resources/writers.h"
#include "support/expected_bytes.h"
#include "support/headless_pc.h"

namespace {

using resources::GlyphBitmap;

// A glyph from rows of '#' (ink) and '.', top row first.
GlyphBitmap glyph(std::initializer_list<const char*> rows) {
  GlyphBitmap g;
  g.width = static_cast<int>(std::strlen(*rows.begin()));
  g.height = static_cast<int>(rows.size());
  for (const char* row : rows)
    for (int x = 0; x < g.width; ++x) g.pixels.push_back(row[x] == '#');
  return g;
}

GlyphBitmap& glyph_of(std::array<GlyphBitmap, 96>& glyphs, char c) { return glyphs[static_cast<size_t>(c - 32)]; }

// The test font: "A" with 2 blank rows at its bottom (drop 2), a "g" inked
// down to its bottom row, a space 4 wide without rows, an "I" 2 wide, and a
// "W" 12 wide (two row bytes) with ink in its first and last column.
std::array<GlyphBitmap, 96> test_glyphs(int i_width = 2) {
  std::array<GlyphBitmap, 96> glyphs{};
  glyph_of(glyphs, ' ').width = 4;
  glyph_of(glyphs, 'A') = glyph({".##...", "#..#..", "####..", "#..#..", "#..#..", "#..#..", "......", "......"});
  glyph_of(glyphs, 'g') = glyph({".....", ".....", ".###.", "#..#.", ".###.", "...#.", "...#.", "###.."});
  GlyphBitmap& i = glyph_of(glyphs, 'I');
  i.width = i_width;
  i.height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < i_width; ++x) i.pixels.push_back(y < 6 && x == 0);
  glyph_of(glyphs, 'W') = glyph({"#..........#"});
  return glyphs;
}

// The test font as the readers get it: from the test support's own writer.
std::vector<uint8_t> test_font(int i_width = 2) {
  std::array<expected::Glyph, 96> plain{};
  const std::array<GlyphBitmap, 96> glyphs = test_glyphs(i_width);
  for (size_t c = 0; c < 96; ++c) {
    plain[c].width = glyphs[c].width;
    for (int y = 0; y < glyphs[c].height; ++y) {
      std::string row;
      for (int x = 0; x < glyphs[c].width; ++x)
        row += glyphs[c].pixels[static_cast<size_t>(y * glyphs[c].width + x)] ? '#' : '.';
      plain[c].rows.push_back(row);
    }
  }
  return expected::font(plain, 16);  // 2 row bytes x 8 rows, as the offsets below take it
}

class Fonts : public HeadlessPc {
 protected:
  void SetUp() override {
    HeadlessPc::SetUp();
    fg_setmode(20);
    font_ = test_font();
    ASSERT_EQ(fgf_define(font_.data(), static_cast<uint16_t>(font_.size())), 1);
    fg_setcolor(15);
  }
  void print_at(int x, int y, const std::string& text) {
    fg_move(static_cast<int16_t>(x), static_cast<int16_t>(y));
    fgf_print(PText(std::string_view(text)), static_cast<int16_t>(text.size()));
  }
  int ink_pixels(int page = 0) {
    int n = 0;
    for (uint8_t v : pc().pages[static_cast<size_t>(page)]) n += v != 0;
    return n;
  }
  std::vector<uint8_t> font_;
};

TEST(FontFile, WriterLaysOutTablesAndSlotsTopRowFirst) {
  std::vector<uint8_t> file = resources::write_font(test_glyphs());
  // Factors: the widest glyph's row bytes (W: 2) and the tallest's rows (8).
  ASSERT_EQ(file.size(), 194u + 96u * 16u);
  EXPECT_EQ(file[0] * file[1], 16);
  EXPECT_EQ(file[2 + ('A' - 32)], 6);
  EXPECT_EQ(file[98 + ('A' - 32)], 8);
  EXPECT_EQ(file[2 + 0], 4);   // the space: 4 wide,
  EXPECT_EQ(file[98 + 0], 0);  // no rows
  const uint8_t* a = file.data() + 194 + ('A' - 32) * 16;
  EXPECT_EQ(a[0], 0x60);  // .##...
  EXPECT_EQ(a[2], 0xF0);  // ####..
  EXPECT_EQ(a[7], 0x00);
  const uint8_t* w = file.data() + 194 + ('W' - 32) * 16;
  EXPECT_EQ(w[0], 0x80);
  EXPECT_EQ(w[1], 0x10);
  EXPECT_EQ(resources::font_slot_size(file.data(), file.size()), 16u);
}

TEST(FontFile, WriterRefusesWhatTheFormatCannotHold) {
  auto glyphs = test_glyphs();
  glyph_of(glyphs, 'x').width = 128;  // widths are 0 to 127
  glyph_of(glyphs, 'x').height = 1;
  glyph_of(glyphs, 'x').pixels.assign(128, 0);
  EXPECT_TRUE(resources::write_font(glyphs).empty());

  glyphs = test_glyphs();
  glyph_of(glyphs, 'x') = GlyphBitmap{3, 2, std::vector<uint8_t>(5, 1)};  // 5 pixels for 3 x 2
  EXPECT_TRUE(resources::write_font(glyphs).empty());

  glyphs = test_glyphs();
  glyph_of(glyphs, 'x') = GlyphBitmap{127, 100, std::vector<uint8_t>(12700, 1)};  // 96 x 1600 > 64 KB
  EXPECT_TRUE(resources::write_font(glyphs).empty());
}

TEST(FontFile, DefineReversesEveryGlyphsRowsInPlaceAndFindsTheDrop) {
  std::vector<uint8_t> file = test_font();
  const std::vector<uint8_t> before = file;
  resources::Font font;
  ASSERT_TRUE(resources::define_font(file.data(), file.size(), font));
  EXPECT_EQ(font.drop, 2);
  EXPECT_EQ(font.slot_size, 16u);
  EXPECT_EQ(font.data, file.data());
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 194, before.begin()));  // tables untouched
  for (char c : std::string("AgI")) {
    const size_t slot = 194 + static_cast<size_t>(c - 32) * 16;
    for (int r = 0; r < 8; ++r)
      EXPECT_EQ(file[slot + static_cast<size_t>(r)], before[slot + 7 - static_cast<size_t>(r)]) << c << r;
    for (int pad = 8; pad < 16; ++pad) EXPECT_EQ(file[slot + static_cast<size_t>(pad)], 0);
  }
  // Two row bytes: rows move as wholes (W has one row, so it stays).
  const size_t w = 194 + ('W' - 32) * 16;
  EXPECT_EQ(file[w], 0x80);
  EXPECT_EQ(file[w + 1], 0x10);
}

TEST(FontFile, AnAllBlankADropsItsHeightAndAZeroWidthADropsNothing) {
  auto glyphs = test_glyphs();
  glyph_of(glyphs, 'A') = glyph({"....", "....", "...."});
  std::vector<uint8_t> file = resources::write_font(glyphs);
  resources::Font font;
  ASSERT_TRUE(resources::define_font(file.data(), file.size(), font));
  EXPECT_EQ(font.drop, 3);

  glyphs = test_glyphs();
  glyph_of(glyphs, 'A') = GlyphBitmap{0, 5, {}};
  file = resources::write_font(glyphs);
  ASSERT_TRUE(resources::define_font(file.data(), file.size(), font));
  EXPECT_EQ(font.drop, 0);
}

// Fonts whose sizes lie: each is refused whole (fgf_define returns 0), its
// bytes are left as they were and the current font stays current.
struct BadFont {
  const char* what;
  void (*spoil)(std::vector<uint8_t>& file, size_t& size);
};

void PrintTo(const BadFont& c, std::ostream* os) { *os << c.what; }

const BadFont kBadFonts[] = {
    {"slot smaller than a glyph's bitmap",
     [](std::vector<uint8_t>& f, size_t&) {
       f[0] = 1;
       f[1] = 7;
     }},  // A: 8 bytes
    {"slot size 0", [](std::vector<uint8_t>& f, size_t&) { f[0] = 0; }},
    {"glyph taller than the slot holds", [](std::vector<uint8_t>& f, size_t&) { f[98 + ('I' - 32)] = 17; }},
    {"glyph wider than the slot holds", [](std::vector<uint8_t>& f, size_t&) { f[2 + ('A' - 32)] = 17; }},
    {"file one byte short of its slots", [](std::vector<uint8_t>&, size_t& n) { --n; }},
    {"file shorter than its tables", [](std::vector<uint8_t>&, size_t& n) { n = 150; }},
    {"file of only the factor bytes", [](std::vector<uint8_t>&, size_t& n) { n = 2; }},
    {"empty file", [](std::vector<uint8_t>&, size_t& n) { n = 0; }},
    {"slot size of 255 x 255", [](std::vector<uint8_t>& f, size_t&) { f[0] = f[1] = 255; }},
};

class BadFonts : public HeadlessPc, public ::testing::WithParamInterface<BadFont> {};

TEST_P(BadFonts, AreRefusedAndNeverReadOutsideTheirBytes) {
  fg_setmode(20);
  std::vector<uint8_t> good = test_font(3);
  ASSERT_EQ(fgf_define(good.data(), static_cast<uint16_t>(good.size())), 1);

  std::vector<uint8_t> bad = test_font();
  size_t size = bad.size();
  GetParam().spoil(bad, size);
  bad.resize(size);  // exactly the bytes that are there, so a stray read is caught
  bad.shrink_to_fit();
  const std::vector<uint8_t> before = bad;
  EXPECT_EQ(fgf_define(bad.data(), static_cast<uint16_t>(bad.size())), 0);
  EXPECT_EQ(bad, before);
  resources::Font font;
  EXPECT_FALSE(resources::define_font(bad.data(), bad.size(), font));

  fg_move(10, 20);
  fgf_print("I", 1);
  EXPECT_EQ(fg_getxpos(), 13);  // still the good font, "I" 3 wide
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFonts, ::testing::ValuesIn(kBadFonts));

TEST_F(Fonts, GlyphsStandOnTheDroppedBaselineAndYIsLeftAsItWas) {
  print_at(10, 50, "Ag");
  // "A" has 2 blank bottom rows: its lowest ink is on the y given.
  EXPECT_EQ(pixel(0, 10, 50), 15);  // #..#.. row 5 of A
  EXPECT_EQ(pixel(0, 13, 50), 15);
  EXPECT_EQ(pixel(0, 10, 51), 0);
  EXPECT_EQ(pixel(0, 11, 45), 15);  // .##... top row, 5 rows up
  EXPECT_EQ(pixel(0, 11, 44), 0);
  // "g" follows at x 16 with its bottom row 2 rows below the y given.
  EXPECT_EQ(pixel(0, 16, 52), 15);  // ###..
  EXPECT_EQ(pixel(0, 18, 52), 15);
  EXPECT_EQ(pixel(0, 19, 52), 0);
  EXPECT_EQ(pixel(0, 19, 51), 15);  // ...#.
  EXPECT_EQ(ink_pixels(), 14 + 13);
  EXPECT_EQ(fg_getxpos(), 10 + 6 + 5);
  EXPECT_EQ(fg_getypos(), 50);
}

TEST_F(Fonts, BitsGoLeftToRightFromTheMostSignificantAcrossRowBytes) {
  print_at(100, 100, "W");
  EXPECT_EQ(pixel(0, 100, 102), 15);
  EXPECT_EQ(pixel(0, 111, 102), 15);
  EXPECT_EQ(ink_pixels(), 2);
  EXPECT_EQ(fg_getxpos(), 112);
}

TEST_F(Fonts, SpacesOnlyMoveXByTheirWidthAndDrawNothing) {
  print_at(30, 40, "     ");
  EXPECT_EQ(fg_getxpos(), 30 + 5 * 4);
  EXPECT_EQ(fg_getypos(), 40);
  EXPECT_EQ(ink_pixels(), 0);
}

TEST_F(Fonts, ControlAndHighCodesAdvanceNothingAndDrawNothing) {
  print_at(10, 50, "AA");
  const kit::Page plain = pc().pages[0];
  const int plain_x = fg_getxpos();
  for (const std::string& text : std::vector<std::string>{"A\tA",
                                                          "A\x82"
                                                          "A",
                                                          std::string("\0A\x1f\xff"
                                                                      "A",
                                                                      5)}) {
    fg_erase();
    print_at(10, 50, text);
    EXPECT_EQ(fg_getxpos(), plain_x) << text.size();
    EXPECT_TRUE(pc().pages[0] == plain);
  }
}

TEST_F(Fonts, ColourEscapeSwitchesTheColourForTheRestAndAfter) {
  print_at(10, 50,
           "A\x7f\x04"
           "A");
  EXPECT_EQ(pixel(0, 10, 50), 15);
  EXPECT_EQ(pixel(0, 16, 50), 4);
  EXPECT_EQ(fg_getcolor(), 4);
  EXPECT_EQ(fg_getxpos(), 22);  // the pair takes no room
  fg_rect(0, 0, 0, 0);          // later drawing goes on in colour 4
  EXPECT_EQ(pixel(0, 0, 0), 4);
}

TEST_F(Fonts, ATrailingColourEscapeIsIgnored) {
  const std::string text = "A\x7f\x09";
  fg_move(10, 50);
  fgf_print(PText(std::string_view(text)), 2);  // the colour lies beyond the count
  EXPECT_EQ(fg_getcolor(), 15);
  EXPECT_EQ(fg_getxpos(), 16);
}

TEST_F(Fonts, CountZeroOrLessDrawsNothingAndLeavesThePosition) {
  for (int16_t count : {0, -1}) {
    fg_move(10, 50);
    fgf_print("AAA", count);
    EXPECT_EQ(fg_getxpos(), 10);
    EXPECT_EQ(fg_getypos(), 50);
    EXPECT_EQ(ink_pixels(), 0);
  }
}

TEST_F(Fonts, OneCallDrawsAtMost128Characters) {
  const std::string many(200, 'I');
  PString<255> text(many);
  fg_move(0, 20);
  fgf_print(text, 200);
  EXPECT_EQ(fg_getxpos(), 128 * 2);
  EXPECT_EQ(ink_pixels(), 128 * 6);
  // A colour pair that starts as the 128th character has no colour in reach.
  std::string spaces_then_escape(127, ' ');
  spaces_then_escape += "\x7f\x05";
  PString<255> escape(spaces_then_escape);
  fgf_print(escape, 129);
  EXPECT_EQ(fg_getcolor(), 15);
}

TEST_F(Fonts, CountBeyondTheTextsStorageDrawsOnlyWhatIsThere) {
  PString<3> text("III");
  fg_move(0, 20);
  fgf_print(text, 100);
  EXPECT_EQ(fg_getxpos(), 6);
}

TEST_F(Fonts, TextGoesToTheActivePageAndNotInTextMode) {
  fg_setpage(2);
  print_at(10, 50, "A");
  EXPECT_EQ(pixel(2, 10, 50), 15);
  EXPECT_EQ(ink_pixels(0), 0);

  fg_setmode(3);
  fg_move(10, 50);
  fgf_print("A", 1);
  EXPECT_EQ(fg_getxpos(), 10);
}

TEST_F(Fonts, GlyphsAcrossTheScreensEdgesAreClipped) {
  print_at(-3, 1, "A");           // top left: most of it off the screen
  print_at(316, 197, "W");        // its right column beyond the right edge
  print_at(316, 199, "W");        // its one row below the bottom edge
  print_at(-40, 300, "A");        // wholly off
  EXPECT_EQ(pixel(0, 0, 1), 15);  // column 3 of the two "#..#.." rows above A's blank ones
  EXPECT_EQ(pixel(0, 0, 0), 15);
  EXPECT_EQ(pixel(0, 316, 199), 15);
  EXPECT_EQ(ink_pixels(), 3);
}

TEST_F(Fonts, NoCurrentFontAfterItsReleaseDrawsNothing) {
  fgf_release(1);
  print_at(10, 50, "A");
  EXPECT_EQ(fg_getxpos(), 10);
  EXPECT_EQ(ink_pixels(), 0);
}

TEST_F(Fonts, ReleasingAnotherFontKeepsTheCurrentOne) {
  std::vector<uint8_t> second = test_font(3);
  ASSERT_EQ(fgf_define(second.data(), static_cast<uint16_t>(second.size())), 2);
  fgf_release(1);
  fgf_release(0);
  fgf_release(33);
  print_at(10, 50, "I");
  EXPECT_EQ(fg_getxpos(), 13);
}

TEST_F(Fonts, ThirtyTwoFontsFillTheRegistryAndAReleaseMakesRoom) {
  std::vector<std::vector<uint8_t>> buffers;
  for (int n = 2; n <= 32; ++n) {
    buffers.push_back(test_font(n % 5 + 2));
    ASSERT_EQ(fgf_define(buffers.back().data(), static_cast<uint16_t>(buffers.back().size())), n);
  }
  std::vector<uint8_t> one_more = test_font(6);
  EXPECT_EQ(fgf_define(one_more.data(), static_cast<uint16_t>(one_more.size())), 0);
  print_at(0, 20, "I");
  EXPECT_EQ(fg_getxpos(), 32 % 5 + 2);  // the 32nd is still current

  fgf_release(7);
  EXPECT_EQ(fgf_define(one_more.data(), static_cast<uint16_t>(one_more.size())), 7);
  print_at(0, 20, "I");
  EXPECT_EQ(fg_getxpos(), 6);
}

// As the game does on every screen: load a font into a buffer of its own,
// define it, draw, release it and free the buffer. Under the sanitizers a
// draw from a freed buffer fails here.
TEST_F(Fonts, AThousandDefineAndReleaseRoundsEachDrawInTheNewFont) {
  fgf_release(1);
  for (int round = 0; round < 1000; ++round) {
    const int width = round % 7 + 2;
    auto buffer = std::make_unique<std::vector<uint8_t>>(test_font(width));
    const int16_t number = fgf_define(buffer->data(), static_cast<uint16_t>(buffer->size()));
    ASSERT_EQ(number, 1) << round;
    fg_erase();
    print_at(100, 50, "IA");
    ASSERT_EQ(fg_getxpos(), 100 + width + 6) << round;
    ASSERT_EQ(pixel(0, 100, 50), 15);
    ASSERT_EQ(pixel(0, 100 + width, 50), 15) << round;
    fgf_release(number);
    buffer.reset();
    print_at(100, 50, "IA");
    ASSERT_EQ(fg_getxpos(), 100);
  }
}

TEST(FontDraw, OnAMemoryCanvasFromTheResourceLayer) {
  std::vector<uint8_t> file = test_font();
  resources::Font font;
  ASSERT_TRUE(resources::define_font(file.data(), file.size(), font));
  std::vector<uint8_t> pixels(40 * 10, 0);
  resources::Canvas canvas;
  canvas.pixels = pixels.data();
  canvas.width = 40;
  canvas.height = 10;
  canvas.pos_x = 2;
  canvas.pos_y = 7;
  canvas.colour = 3;
  const uint8_t text[] = {'A', 127, 9, 'g', 'W'};
  resources::draw_text(canvas, font, text, 5);
  EXPECT_EQ(canvas.pos_x, 2 + 6 + 5 + 12);
  EXPECT_EQ(canvas.pos_y, 7);
  EXPECT_EQ(canvas.colour, 9);
  EXPECT_EQ(pixels[7 * 40 + 2], 3);   // A's lowest ink on y 7
  EXPECT_EQ(pixels[9 * 40 + 8], 9);   // g's bottom row on y 9
  EXPECT_EQ(pixels[9 * 40 + 13], 9);  // W's one row on y 9, columns 13 and 24
  EXPECT_EQ(pixels[9 * 40 + 24], 9);
  resources::draw_text(canvas, resources::Font{}, text, 5);  // no font
  EXPECT_EQ(canvas.pos_x, 25);
}

// The rows right of a glyph's width in its last byte are drawn as they are:
// whole bytes go to the screen.
TEST(FontDraw, WholeRowBytesAreDrawn) {
  std::vector<uint8_t> file(194 + 96, 0);
  file[0] = file[1] = 1;
  file[2 + ('A' - 32)] = 3;
  file[98 + ('A' - 32)] = 1;
  file[194 + ('A' - 32)] = 0xFF;
  resources::Font font;
  ASSERT_TRUE(resources::define_font(file.data(), file.size(), font));
  std::vector<uint8_t> pixels(16, 0);
  resources::Canvas canvas;
  canvas.pixels = pixels.data();
  canvas.width = 16;
  canvas.height = 1;
  canvas.colour = 1;
  const uint8_t text[] = {'A', 'A'};
  resources::draw_text(canvas, font, text, 2);
  EXPECT_EQ(canvas.pos_x, 6);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 1), 11);  // 0-7 and 3-10
}

}  // namespace
