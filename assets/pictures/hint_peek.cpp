// "HINT.PCX" and "PEEK.PCX": the game writes the hint (four lines from
// baseline 65) and the whole phrase (in the board's layout) in colour 15,
// so both pictures hold a black field where that text goes, framed in the
// play screen's gold.
#include "art.h"

namespace art {
namespace {

namespace H = Layout::Hint_Peek;

void gold_frame(Image& im, Rect r) {
  const int steps[3] = {6, 13, 6};
  for (int i = 0; i < 3; ++i) box(im, grow(r, -i, -i), tone(Gold, steps[i]));
}

// A light bulb, 15 wide and 21 tall, for the hint.
void bulb(Image& im, int x, int y) {
  icon(im, x, y,
       {".....yyyyy.....", "...yyYYYYYyy...", "..yYYWWYYYYYy..", ".yYYWWYYYYYYYy.", ".yYWWYYYYYYYYy.",
        "yYYWYYYYYYYYYYy", "yYYYYYYYYYYYYYy", "yYYYYYYYYYYYYYy", ".yYYYYYYYYYYYy.", ".yYYYYYYYYYYYy.",
        "..yYYYYYYYYYy..", "...yYYYYYYYy...", "....yYYYYYy....", ".....ggggg.....", ".....GGGGG.....",
        ".....ggggg.....", ".....GGGGG.....", "......ggg......"},
       {{'y', tone(Gold, 7)}, {'Y', tone(Gold, 13)}, {'W', White}, {'g', tone(Steel, 7)}, {'G', tone(Steel, 12)}});
}

// An eye, 21 wide and 11 tall, for the peek.
void eye(Image& im, int x, int y) {
  icon(im, x, y,
       {"......kkkkkkkkk......", "...kkkwwwwwwwwwkkk...", ".kkwwwwwbbbbbwwwwwkk.", "kwwwwwbbbkkkbbbwwwwwk",
        "kwwwwbbbkkkkkbbbwwwwk", "kwwwwbbbkkWkkbbbwwwwk", "kwwwwbbbkkkkkbbbwwwwk", "kwwwwwbbbkkkbbbwwwwwk",
        ".kkwwwwwbbbbbwwwwwkk.", "...kkkwwwwwwwwwkkk...", "......kkkkkkkkk......"},
       {{'k', tone(Night, 0)}, {'w', White}, {'b', tone(Azure, 8)}, {'W', White}});
}

}  // namespace

Entry draw_hint(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  gold_frame(im, Rect{0, 319, 0, 199});
  const FontSource& bold = *f.block05;
  const int w = big_text_width(bold, "HINT", 3, 2);
  big_text(im, bold, 160 - w / 2 + 10, 10, 3, 2, "HINT", Gold, 15.0, 5.0, tone(Night, 0), tone(Violet, 3));
  bulb(im, 160 - w / 2 - 16, 14);

  // The hint's field: its first line's glyphs reach about 8 rows above
  // baseline 65, its last line's descenders 2 below baseline 110.
  Rect field{3, 316, static_cast<int16_t>(H::Hint_Baselines[0] - 15), static_cast<int16_t>(H::Hint_Baselines[3] + 8)};
  gold_frame(im, grow(field, 3, 3));
  fill(im, field, Black);

  const FontSource& small = *f.clasic08;
  text_centred(im, bold, Rect{8, 311, 134, 142}, tone(Gold, 14), H::Hint_Lines[0], tone(Night, 0));
  text_centred(im, small, Rect{8, 311, 156, 164}, tone(Cream, 14), H::Hint_Lines[1], tone(Night, 0));
  text_centred(im, small, Rect{8, 311, 170, 178}, tone(Cream, 14), H::Hint_Lines[2], tone(Night, 0));
  stars(im, Rect{0, 319, 0, 199});
  return Entry{"HINT.PCX", false, 0, 0, std::move(im), {}};
}

Entry draw_peek(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  gradient(im, Rect{0, 319, 0, 199}, Violet, 6.0, 2.0);
  board_frame(im);
  gradient(im, kStatusField, Night, 2.0, 6.0);
  fill(im, kBoardField, Black);
  const FontSource& bold = *f.block05;
  text_centred(im, bold, kStatusField, tone(Gold, 15), "SNEAK  PEEK", tone(Night, 0));
  eye(im, 84, 12);
  eye(im, 215, 12);

  const FontSource& small = *f.clasic08;
  text_centred(im, bold, Rect{8, 311, 142, 150}, tone(Gold, 14), H::Peek_Lines[0], tone(Violet, 0));
  text_centred(im, small, Rect{8, 311, 160, 168}, tone(Cream, 14), H::Peek_Lines[1], tone(Violet, 0));
  text_centred(im, small, Rect{8, 311, 174, 182}, tone(Cream, 14), H::Peek_Lines[2], tone(Violet, 0));
  return Entry{"PEEK.PCX", false, 0, 0, std::move(im), {}};
}

}  // namespace art
