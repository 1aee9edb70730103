// The kit's video: modes, pages, drawing edges and clipping, the 8x8 text,
// text-mode cells, the palette, and what a screenshot shows.
#include <gtest/gtest.h>

#include "support/headless_pc.h"

namespace {

using Video = HeadlessPc;

// Reads page memory, not the rendered picture, so panning and the pointer have no effect on the
// count. page is used as an index unchecked and must be an existing page.
int count_colour(kit::Machine& m, int page, uint8_t colour) {
  int n = 0;
  for (uint8_t v : m.pages[static_cast<size_t>(page)]) n += v == colour;
  return n;
}

TEST_F(Video, SetModeResetsPagesPositionColourAndPages) {
  fg_setmode(20);
  // Page, colour, position and pixels are all moved off their defaults, so the second fg_setmode
  // has something to reset. The pixels go to page 2, which shows that pages other than the first
  // are cleared too.
  fg_setpage(2);
  fg_setcolor(9);
  fg_move(40, 50);
  fg_rect(0, 10, 0, 10);
  fg_setmode(20);
  EXPECT_EQ(fg_getmode(), 20);
  EXPECT_EQ(fg_getpage(), 0);
  EXPECT_EQ(fg_getcolor(), 0);
  EXPECT_EQ(fg_getxpos(), 0);
  EXPECT_EQ(fg_getypos(), 0);
  for (int page = 0; page < 4; ++page) EXPECT_EQ(count_colour(pc(), page, 0), kit::kPageBytes);
}

TEST_F(Video, BestModeNeedsVgaAndAtMostFourPages) {
  // A supported request gives the mode number, here 20; a refused one gives a negative value.
  EXPECT_EQ(fg_bestmode(320, 200, 4), 20);
  EXPECT_LT(fg_bestmode(320, 200, 5), 0);
  EXPECT_LT(fg_bestmode(640, 480, 1), 0);
  kit::HeadlessOptions no_vga;
  no_vga.no_vga = true;
  start(no_vga);
  EXPECT_LT(fg_bestmode(320, 200, 4), 0);
}

// expected_pixels is the area left after clipping, with both edges of each range included.
struct RectCase {
  int left, right, top, bottom;
  int expected_pixels;
};

void PrintTo(const RectCase& c, std::ostream* os) {
  *os << c.left << "-" << c.right << " x " << c.top << "-" << c.bottom;
}

class RectEdges : public HeadlessPc, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectEdges, FillIncludesEdgesAndClipsToTheScreen) {
  const RectCase& c = GetParam();
  fg_setmode(20);
  fg_setcolor(5);
  fg_rect(static_cast<int16_t>(c.left), static_cast<int16_t>(c.right), static_cast<int16_t>(c.top),
          static_cast<int16_t>(c.bottom));
  // Counts the whole page, so pixels that wrapped onto a neighbouring row instead of being clipped
  // would show up as extra.
  EXPECT_EQ(count_colour(pc(), 0, 5), c.expected_pixels);
}

// For example, 315-400 x 195-300 keeps columns 315 to 319 and rows 195 to 199, 5 x 5 = 25 pixels.
// A left edge beyond the right one is not swapped but draws nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RectEdges,
                         ::testing::Values(RectCase{10, 10, 20, 20, 1},       // one pixel
                                           RectCase{0, 9, 0, 4, 50},          // edges included
                                           RectCase{-5, 4, -5, 4, 25},        // clipped at 0
                                           RectCase{315, 400, 195, 300, 25},  // clipped at 319/199
                                           RectCase{0, 319, 0, 199, 64000},   // whole screen
                                           RectCase{10, 9, 0, 5, 0},          // empty
                                           RectCase{400, 500, 10, 20, 0}));   // off screen

TEST_F(Video, BoxDrawsTheOutlineOnItsEdgesOnly) {
  fg_setmode(20);
  fg_setcolor(7);
  fg_box(10, 19, 30, 39);
  // A 10 x 10 outline has four sides of 10 pixels, less the 4 corners counted twice: 36.
  EXPECT_EQ(count_colour(pc(), 0, 7), 36);
  EXPECT_EQ(pixel(0, 10, 30), 7);
  EXPECT_EQ(pixel(0, 19, 39), 7);
  EXPECT_EQ(pixel(0, 11, 31), 0);
  // Clipped: only the edges that lie on the screen are drawn.
  fg_erase();
  // Columns and rows 0 to 9 remain, so the right and bottom edges give 10 + 10 - 1 = 19 pixels.
  // The left and top edges at -10 must not be pulled in to 0.
  fg_box(-10, 9, -10, 9);
  EXPECT_EQ(count_colour(pc(), 0, 7), 19);  // right and bottom edges, sharing (9, 9)
}

TEST_F(Video, DrawingGoesToTheActivePageOnly) {
  fg_setmode(20);
  fg_setpage(3);
  fg_setcolor(1);
  fg_rect(0, 0, 0, 0);
  EXPECT_EQ(pixel(3, 0, 0), 1);
  EXPECT_EQ(pixel(0, 0, 0), 0);
  // The source page comes first, then the destination.
  fg_copypage(3, 1);
  EXPECT_EQ(pixel(1, 0, 0), 1);
  fg_setpage(9);  // no such page: ignored
  EXPECT_EQ(fg_getpage(), 3);
}

TEST_F(Video, PrintDrawsSetBitsWithTheLowerLeftCornerAtThePosition) {
  fg_setmode(20);
  fg_setcolor(14);
  fg_setcolor(0);
  fg_rect(0, 319, 0, 199);
  fg_setcolor(14);
  fg_move(100, 50);
  fg_print("AB", 2);
  for (int ch = 0; ch < 2; ++ch) {
    const uint8_t* glyph = kit::kBiosFont8x8[ch == 0 ? 65 : 66];
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit) {
        // The top bit of each glyph byte is its leftmost pixel.
        bool ink = glyph[row] & (0x80 >> bit);
        // The position names the bottom row, 50, so the eight rows start at 50 - 7 = 43. Clear
        // bits must leave the background at 0.
        EXPECT_EQ(pixel(0, 100 + 8 * ch + bit, 43 + row), ink ? 14 : 0) << ch << " " << row << " " << bit;
      }
  }
  EXPECT_EQ(fg_getxpos(), 116);
}

TEST_F(Video, PrintReadsNoMoreThanTheStringHolds) {
  fg_setmode(20);
  fg_setcolor(3);
  PString<2> two("ii");
  fg_move(0, 7);
  fg_print(two, 100);  // a count past the capacity draws only what is there
  // Two characters of 8 pixels each move the position to 16; a count of 100 taken at its word
  // would give 800.
  EXPECT_EQ(fg_getxpos(), 16);
}

TEST_F(Video, TextModeWritesCellsWithTheAttributeAndWraps) {
  fg_setmode(3);
  // Row and column count from 0, so this is two cells before the end of the 80 x 25 screen.
  fg_locate(24, 78);
  fg_setattr(14, 1, 1);
  fg_text("abc", 3);  // the last cell holds b; c has no room left
  const kit::TextPage& page = pc().text_pages[0];
  EXPECT_EQ(page[24 * 80 + 78].ch, 'a');
  // The foreground is in the low four bits, the background is shifted up by four (1 becomes 16)
  // and blink is the top bit, 128.
  EXPECT_EQ(page[24 * 80 + 78].attr, 14 + 16 + 128);
  EXPECT_EQ(page[24 * 80 + 79].ch, 'b');
  fg_locate(0, 79);
  fg_setattr(7, 0, 0);
  fg_text("xy", 2);
  EXPECT_EQ(page[79].ch, 'x');
  // Cell 80 is the first column of row 1: text that passes column 79 goes on to the next row.
  EXPECT_EQ(page[80].ch, 'y');
}

TEST_F(Video, TextPagesAreSeparateAndCopied) {
  fg_setmode(3);
  fg_setpage(2);
  fg_locate(11, 37);
  fg_text("Name", 4);
  // Page 0 must still be blank here, or the check after the copy would prove nothing.
  EXPECT_EQ(pc().text_pages[0][11 * 80 + 37].ch, ' ');
  fg_copypage(2, 0);
  fg_setpage(0);
  EXPECT_EQ(pc().text_pages[0][11 * 80 + 37].ch, 'N');
  fg_erase();
  EXPECT_EQ(pc().text_pages[0][11 * 80 + 37].ch, ' ');
  EXPECT_EQ(pc().text_pages[0][11 * 80 + 37].attr, 7);
}

TEST_F(Video, TextDumpMapsCodePage437) {
  fg_setmode(3);
  const uint8_t box[] = {201, 205, 178, 187};
  fg_text(std::string_view(reinterpret_cast<const char*>(box), 4), 4);
  std::string dump = pc().text_dump();
  // The dump holds multi-byte characters, so the length to compare comes from the expected string,
  // not from the 4 cells.
  EXPECT_EQ(dump.substr(0, std::string("╔═▓╗").size()), "╔═▓╗");
  int lines = 0;
  for (char c : dump) lines += c == '\n';
  EXPECT_EQ(lines, 25);
}

TEST_F(Video, PaletteIsSixBitsAndWidenedOnlyWhenShown) {
  fg_setmode(20);
  uint8_t rgb[6] = {63, 0, 32, 255, 1, 2};
  // Sets two entries, 10 and 11, from three bytes each: red, green, blue. The 255 is the red of
  // entry 11 and reads back as 255 & 63 = 63.
  fg_setdacs(10, 2, rgb);
  uint8_t back[6] = {};
  fg_getdacs(10, 2, back);
  EXPECT_EQ(back[0], 63);
  EXPECT_EQ(back[3], 63);  // masked to 6 bits
  fg_setcolor(10);
  fg_rect(0, 0, 0, 0);
  std::vector<uint32_t> out;
  int w = 0, h = 0;
  pc().render(out, w, h);
  ASSERT_EQ(w, 320);
  EXPECT_EQ(out[0], 0xFFFF0082u);  // 63 -> 255, 32 -> 130
  EXPECT_EQ(kit::widen6(21), 85);
}

TEST_F(Video, PanShowsThePageFromAnOffsetWithBlackBelow) {
  fg_setmode(20);
  fg_setcolor(15);
  fg_rect(0, 319, 3, 3);
  // Page row 3 moves to the top of the picture. The bottom line would then need page row 202, past
  // the last row, 199, so it is black.
  fg_pan(0, 3);
  std::vector<uint32_t> out;
  int w = 0, h = 0;
  pc().render(out, w, h);
  EXPECT_EQ(out[0], 0xFFFFFFFFu);
  EXPECT_EQ(out[199 * 320], 0xFF000000u);
  fg_pan(0, 0);
  pc().render(out, w, h);
  EXPECT_EQ(out[3 * 320], 0xFFFFFFFFu);
}

TEST_F(Video, FadeInEndsWithTheHiddenPageShown) {
  fg_setmode(20);
  fg_setpage(2);
  fg_setcolor(4);
  fg_rect(0, 319, 0, 199);
  // Page 0 is active again and still blank, so colour 4 can reach it only through the fade from
  // page 2.
  fg_setpage(0);
  fg_sethpage(2);
  fg_fadein(0);
  // Page memory already holds the final picture when fg_fadein returns; the partial stages are
  // produced by render from its last argument.
  EXPECT_EQ(pixel(0, 160, 100), 4);
  // Half way through, about half of the pixels show the new page.
  std::vector<uint32_t> out;
  int w = 0, h = 0;
  pc().render(out, w, h, 0.5);
  uint32_t red = out[0];
  int shown_new = 0;
  pc().render(out, w, h, 1.0);
  red = out[0];
  std::vector<uint32_t> half;
  pc().render(half, w, h, 0.5);
  for (uint32_t p : half) shown_new += p == red;
  // Both pages are a single colour, so counting the new colour counts the replaced pixels: half of
  // 320 x 200 is 32000, give or take one for rounding.
  EXPECT_NEAR(shown_new, 32000, 1);
}

}  // namespace
