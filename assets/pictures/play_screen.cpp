// "PLAYGAM5.PCX": the play screen. The status line and the board stand on
// black, since the game clears their fields and wipes its messages there
// with colour 0; the letter grid shows each guessable character on a light
// key, placed so that the game's strike mark (three "-" in colour 0)
// crosses it; the four buttons and the plate for the word file's name.
#include <string>

#include "art.h"

namespace art {
namespace {

namespace P = Layout::Play_Screen;

constexpr Rect kWordPlate{128, 200, 186, 198};

}  // namespace

void board_frame(Image& im) {
  const int steps[3] = {6, 13, 6};
  for (int i = 0; i < 3; ++i) {
    box(im, grow(Rect{0, 319, 0, 130}, -i, -i), tone(Gold, steps[i]));
    hline(im, i, 319 - i, 32 + i, tone(Gold, steps[i]));
  }
}

Entry draw_play_screen(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  const FontSource& small = *f.clasic08;
  const FontSource& big = *f.clasic12;

  // The stage under the grid and the buttons.
  gradient(im, Rect{0, 319, 131, 199}, Violet, 6.0, 2.0);
  board_frame(im);
  fill(im, kStatusField, Black);
  fill(im, kBoardField, Black);

  // Status line: the two labels the game does not draw, and a faint rule
  // between its two rows.
  hline(im, 5, 315, 16, tone(Night, 4));
  auto right_aligned = [&](int right, int baseline, std::string_view s) {
    text(im, small, right - fontc::text_width(small, s), baseline, tone(Lagoon, 12), s);
  };
  right_aligned(P::Won.clear.left - 2, P::Won.text.y, "Won");
  right_aligned(P::Lost.clear.left - 2, P::Lost.text.y, "Lost");
  // Small gems in the gaps of the second row.
  int k = 0;
  for (int x : {94, 105, 116, 214, 229, 244}) {
    const Ramp gem = (k++ % 2) ? Azure : Gold;
    icon(im, x - 2, 22, {"..a..", ".aba.", "abcba", ".aba.", "..a.."},
         {{'a', tone(gem, 5)}, {'b', tone(gem, 10)}, {'c', tone(gem, 15)}});
  }

  // The letter grid. The strike is "-" at the mark point and 2 and 4 rows
  // lower: each key's character is centred on where that ink falls.
  Ink_Rows dash = ink_rows(small, "-");
  fontc::InkSpan dash_x = fontc::ink_span(small, "-", 0);
  for (const auto& cell : P::Letter_Grid) {
    const bool first_row = cell.cell.min_y < 150;
    const int strike_top = cell.mark.y + dash.top, strike_bottom = cell.mark.y + 4 + dash.bottom;
    const int mid_x = cell.mark.x + (dash_x.left + dash_x.right + 1) / 2;
    const int mid_y = (strike_top + strike_bottom + 1) / 2;
    const int row_mid = first_row ? mid_y : P::Letter_Grid[17].mark.y + 2 + (dash.top + dash.bottom) / 2;
    Rect key{static_cast<int16_t>(cell.mark.x - 3), static_cast<int16_t>(cell.mark.x + 10),
             static_cast<int16_t>(row_mid - 7), static_cast<int16_t>(row_mid + 7)};
    shadow(im, key, tone(Violet, 0));
    box(im, key, tone(Wood, 4));
    Rect top = grow(key, -1, -1);
    gradient(im, top, Cream, 15.0, 11.0);
    bevel(im, top, White, tone(Cream, 5));

    std::string ch(1, static_cast<char>(std::toupper(static_cast<unsigned char>(cell.ch))));
    fontc::InkSpan ink = fontc::ink_span(big, ch, 0);
    Ink_Rows rows = ink_rows(big, ch);
    int x = mid_x - (ink.left + ink.right + 2) / 2;
    int y = mid_y - (rows.top + rows.bottom + 1) / 2;
    // Mid blue, so the black strike shows over the letter's ink too.
    text_bold(im, big, x, y, tone(Azure, 6), ch);
  }

  // Buttons, each face grown from its hot spot.
  struct Item {
    HotSpot spot;
    int grow_x, grow_y;
    Ramp ramp;
    const char* label;
  };
  const Item items[4] = {{P::Vowel_Button, 0, 4, Rose, "BUY A VOWEL  $10"},
                         {P::Squares_Button, 0, 3, Amber, "SPIN THE SQUARES  $10"},
                         {P::Help_Button, 4, 5, Lagoon, "HELP"},
                         {P::Exit_Button, 4, 5, Scarlet, "EXIT"}};
  for (const Item& item : items) {
    Rect r = grow(face(item.spot), item.grow_x, item.grow_y);
    if (r.bottom > kWordPlate.top - 2) r.bottom = static_cast<int16_t>(kWordPlate.top - 2);
    shadow(im, r, tone(Violet, 0));
    button(im, r, item.ramp, *f.block05, item.label);
  }

  // The bottom line: the word file's plate with its label, and the keys.
  box(im, kWordPlate, tone(Wood, 3));
  gradient(im, grow(kWordPlate, -1, -1), Cream, 15.0, 12.0);
  std::string_view label = "Word file:";
  text_shadowed(im, small, kWordPlate.left - 4 - fontc::text_width(small, label), P::Word_File_Name.y,
                tone(Cream, 15), tone(Violet, 0), label);
  text_shadowed(im, small, kWordPlate.right + 8, P::Word_File_Name.y, tone(Gold, 13), tone(Violet, 0),
                "F1 help  F4 scores");
  return Entry{"PLAYGAM5.PCX", false, 0, 0, std::move(im)};
}

}  // namespace art
