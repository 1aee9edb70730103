// "SPIN.PCX": the bonus squares. Sixteen squares on the game's rectangles,
// each showing its prize in its colour (from Layout's prize table, the one
// the spin pays out by), and the joined SPIN and DONE buttons on the line
// the pointer is held to. The game lights a square with white outlines on
// its rectangle, so no square has a white rim of its own.
#include "art.h"

namespace art {
namespace {

namespace S = Layout::Squares;
using Layout::Squares::Prize;

// Each prize's colour; its words are Layout's, the ones speech says.
Ramp ramp_of(Prize p) {
  switch (p) {
    case Prize::Extra_Turn:
      return Azure;
    case Prize::Plus_10:
    case Prize::Plus_20:
      return Leaf;
    case Prize::Plus_50:
      return Gold;
    case Prize::Free_Vowel:
      return Violet;
    case Prize::Free_Spin:
      return Lagoon;
    case Prize::Lose_Turn:
      return Scarlet;
    case Prize::Back_To_10:
      return Wood;
  }
  return Steel;
}

}  // namespace

Entry draw_squares(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  marquee(im, Rect{0, 319, 0, 199}, 10);
  const FontSource& bold = *f.block05;
  const FontSource& big = *f.clasic12;

  // The board behind the squares: a dark tray one pixel round the grid.
  Rect tray{static_cast<int16_t>(S::Column_X[0][0] - 3), static_cast<int16_t>(S::Column_X[3][1] + 3),
            static_cast<int16_t>(S::Row_Y[0][0] - 3), static_cast<int16_t>(S::Row_Y[3][1] + 3)};
  shadow(im, tray, tone(Night, 0));
  fill(im, tray, tone(Night, 0));
  box(im, tray, tone(Gold, 8));

  for (int r = 0; r < 16; ++r) {
    Rect sq = S::Square(r);
    const Prize prize = S::Square_Prizes[static_cast<size_t>(r)];
    const struct {
      Ramp ramp;
      std::string_view top, bottom;
    } l{ramp_of(prize), S::Prize_Label(prize).top, S::Prize_Label(prize).bottom};
    box(im, sq, tone(l.ramp, 2));
    Rect inner = grow(sq, -1, -1);
    gradient(im, inner, l.ramp, 11.0, 5.0);
    // A soft bevel: the spin's white outlines go on these two lines.
    bevel(im, inner, tone(l.ramp, 9), tone(l.ramp, 3));
    if (!l.bottom.empty()) {
      Rect upper{sq.left, sq.right, sq.top, static_cast<int16_t>(centre_y(sq) - 1)};
      Rect lower{sq.left, sq.right, static_cast<int16_t>(centre_y(sq) + 1), sq.bottom};
      text_centred(im, bold, grow(upper, 0, -1), White, l.top, tone(l.ramp, 1));
      text_centred(im, bold, grow(lower, 0, -1), White, l.bottom, tone(l.ramp, 1));
    } else {
      text_centred(im, big, sq, tone(Gold, 15), l.top, tone(l.ramp, 1), true);
    }
  }

  // SPIN and DONE share the column x 157; each keeps its own side of it.
  Rect spin = face(S::Spin_Button), done = face(S::Done_Button);
  spin.right = static_cast<int16_t>(spin.right - 1);
  shadow(im, Rect{spin.left, done.right, spin.top, spin.bottom}, tone(Night, 0));
  std::vector<Face> faces{button(im, spin, Leaf, big, "SPIN", -1, true),
                          button(im, done, Scarlet, big, "DONE", -1, true)};
  faces[0].id = "spin";
  faces[1].id = "done";

  text_centred(im, bold, Rect{8, 311, 163, 171}, tone(Gold, 15), "BONUS  SQUARES", tone(Night, 0));
  const FontSource& small = *f.clasic08;
  text_centred(im, small, Rect{8, 311, 173, 181}, tone(Cream, 14), "A spin costs $10, or one of your free spins.",
               tone(Night, 0));
  text_centred(im, small, Rect{8, 311, 183, 191}, tone(Cream, 14), "One spin a visit. DONE or Esc: back to the puzzle.",
               tone(Night, 0));
  stars(im, Rect{0, 319, 0, 199});
  return Entry{"SPIN.PCX", false, 0, 0, std::move(im), std::move(faces)};
}

}  // namespace art
