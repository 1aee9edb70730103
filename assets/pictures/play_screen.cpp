// "PLAYGAM5.PCX": the play screen. The status line and the board stand on
// black, since the game clears their fields and wipes its messages there
// with colour 0; the letter grid shows each guessable character on a light
// key, placed so that the game's strike mark (three "-" in colour 0)
// crosses it; the four buttons and the plate for the word file's name.
#include <algorithm>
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

  std::vector<Face> faces;
  // A sunken tray under the grid and the two small buttons: the keys are
  // small (each answers only on its own cell), and the tray gathers them
  // into a keyboard the eye finds at once.
  const Rect tray{6, 313, 134, 168};
  fill(im, tray, tone(Violet, 2));
  bevel(im, tray, tone(Violet, 0), tone(Violet, 9));
  hline(im, tray.left + 1, tray.right - 1, 151, tone(Violet, 1));
  // The letter grid: a key 10 pixels square on each cell, no more than 2
  // pixels past the cell on any side, so it answers wherever it is drawn.
  // Within that it leans towards the game's strike mark (three "-" from
  // the mark point down), and the letter stands in the key's middle.
  fontc::InkSpan dash_x = fontc::ink_span(small, "-", 0);
  for (const auto& cell : P::Letter_Grid) {
    const HotSpot c = cell.cell;
    const int strike_mid2 = 2 * cell.mark.x + dash_x.left + dash_x.right;  // twice the strike's middle
    const int cell_mid2 = c.min_x + c.max_x;
    // The key's left edge: as near the mean of the two middles as the
    // allowance lets it.
    int left = (cell_mid2 + strike_mid2 - 18 + 2) / 4;
    left = std::clamp(left, std::max(c.min_x - 2, c.max_x - 2 - 9), std::min(c.min_x + 2, c.max_x + 2 - 9));
    const bool first_row = c.min_y < 150;
    const int top = first_row ? c.min_y - 2 : c.min_y - 1;
    Rect key{static_cast<int16_t>(left), static_cast<int16_t>(left + 9), static_cast<int16_t>(top),
             static_cast<int16_t>(top + 9)};
    shadow(im, key, tone(Violet, 0));
    box(im, key, tone(Wood, 5));
    Rect body = grow(key, -1, -1);
    gradient(im, body, Cream, 15.0, 11.0);
    bevel(im, body, White, tone(Cream, 6));

    std::string ch(1, static_cast<char>(std::toupper(static_cast<unsigned char>(cell.ch))));
    // Mid blue, so the black strike shows over the letter's ink too.
    const uint8_t ink = tone(Azure, 6);
    text_centred(im, small, key, ink, ch);
    Face f;
    f.id = std::string("letter ") + cell.ch;
    f.rect = key;
    f.edge = {tone(Wood, 5)};
    f.label = ink;
    faces.push_back(f);
  }

  // Buttons, each face within 2 pixels of its hot spot.
  struct Item {
    const char* id;
    HotSpot spot;
    Rect at;
    Ramp ramp;
    const char* label;
  };
  const Item items[4] = {
      {"vowel", P::Vowel_Button, Rect{P::Vowel_Button.min_x, P::Vowel_Button.max_x, 174, 184}, Rose,
       "BUY A VOWEL  $10"},
      {"squares", P::Squares_Button, Rect{P::Squares_Button.min_x, P::Squares_Button.max_x, 174, 184}, Amber,
       "SPIN THE SQUARES  $10"},
      {"help", P::Help_Button, grow(face(P::Help_Button), 1, 2), Lagoon, "HELP"},
      {"exit", P::Exit_Button, grow(face(P::Exit_Button), 1, 2), Scarlet, "EXIT"}};
  for (const Item& item : items) {
    shadow(im, item.at, tone(Violet, 0));
    faces.push_back(button(im, item.at, item.ramp, *f.block05, item.label));
    faces.back().id = item.id;
  }

  // The bottom line: the word file's plate with its label, and the keys.
  box(im, kWordPlate, tone(Wood, 3));
  gradient(im, grow(kWordPlate, -1, -1), Cream, 15.0, 12.0);
  std::string_view label = "Word file:";
  text_shadowed(im, small, kWordPlate.left - 4 - fontc::text_width(small, label), P::Word_File_Name.y, tone(Cream, 15),
                tone(Violet, 0), label);
  text_shadowed(im, small, kWordPlate.right + 8, P::Word_File_Name.y, tone(Gold, 13), tone(Violet, 0),
                "F1 help  F4 scores");
  return Entry{"PLAYGAM5.PCX", false, 0, 0, std::move(im), std::move(faces)};
}

}  // namespace art
