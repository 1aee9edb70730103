// "SCORCARD.PCX": the score board. Column heads over six row plaques, each
// plaque's ground chosen for the colour the game writes that row in (white
// and yellow on dark, magenta, blue, red and light blue on light), and the
// CLEAR and LEAVE buttons on the line y 189 the pointer is held to.
#include "art.h"

namespace art {
namespace {

namespace B = Layout::Score_Board;

}  // namespace

Entry draw_score_board(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  for (int i = 0; i < 3; ++i) box(im, grow(Rect{0, 319, 0, 199}, -i, -i), tone(Gold, i == 1 ? 13 : 6));
  const FontSource& bold = *f.block05;
  const FontSource& small = *f.clasic08;

  const int w = big_text_width(bold, "SCORE CARD", 3, 2);
  big_text(im, bold, 160 - w / 2, 7, 3, 2, "SCORE CARD", Gold, 15.0, 5.0, tone(Night, 0), tone(Violet, 3));
  text_centred(im, small, Rect{8, 311, 40, 50}, tone(Cream, 14), "The six best games with this word file",
               tone(Night, 0));

  // Column heads, each over its column's x.
  const int16_t first_top = static_cast<int16_t>(B::Row_Y[0] - 10);
  const Rect heads{14, 306, static_cast<int16_t>(first_top - 17), static_cast<int16_t>(first_top - 3)};
  shadow(im, heads, tone(Night, 0));
  panel(im, heads, Violet, 6.0, 3.0);
  const char* names[5] = {"NAME", "WON", "PLAYED", "LEVEL", "FILE"};
  for (size_t i = 0; i < 5; ++i)
    text_shadowed(im, bold, B::Column_X[i], heads.bottom - 4, tone(Gold, 15), tone(Violet, 1), names[i]);

  // The plaques: 15 rows each, a pixel apart.
  for (size_t i = 0; i < 6; ++i) {
    const int16_t y = B::Row_Y[i];
    Rect plaque{14, 306, static_cast<int16_t>(y - 10), static_cast<int16_t>(y + 4)};
    shadow(im, plaque, tone(Night, 0));
    if (i < 2) {
      box(im, plaque, i == 0 ? tone(Gold, 12) : tone(Steel, 13));
      gradient(im, grow(plaque, -1, -1), Night, 4.0, 1.0);
    } else {
      box(im, plaque, tone(Wood, 4));
      gradient(im, grow(plaque, -1, -1), Cream, 15.0, 12.0);
      bevel(im, grow(plaque, -1, -1), White, tone(Cream, 8));
    }
    // The place, in a medal at the left of the row.
    const int cx = 8, cy = y - 3;
    disc(im, cx, cy, 5, i == 0 ? tone(Gold, 13) : i == 1 ? tone(Steel, 14) : tone(Wood, 11));
    ring(im, cx, cy, 5, tone(Night, 0));
    std::string n(1, static_cast<char>('1' + i));
    text_centred(im, small,
                 Rect{static_cast<int16_t>(cx - 5), static_cast<int16_t>(cx + 5), static_cast<int16_t>(cy - 5),
                      static_cast<int16_t>(cy + 5)},
                 tone(Night, 0), n);
  }

  // The two buttons, on the pointer's line.
  const int16_t line = B::Pointer_Track.top;
  const Rect clear{B::Clear_Zone.min_x, B::Clear_Zone.max_x, static_cast<int16_t>(line - 7),
                   static_cast<int16_t>(line + 7)};
  const Rect leave{B::Leave_Zone.min_x, B::Leave_Zone.max_x, clear.top, clear.bottom};
  shadow(im, clear, tone(Night, 0));
  shadow(im, leave, tone(Night, 0));
  std::vector<Face> faces{button(im, clear, Scarlet, bold, "CLEAR"), button(im, leave, Leaf, bold, "LEAVE")};
  faces[0].id = "clear";
  faces[1].id = "leave";
  text_centred(im, small, Rect{clear.right, leave.left, clear.top, clear.bottom}, tone(Cream, 14),
               "Any key or LEAVE: go on", tone(Night, 0));
  stars(im, Rect{0, 319, 0, 199});
  return Entry{"SCORCARD.PCX", false, 0, 0, std::move(im), std::move(faces)};
}

}  // namespace art
