// "ERASE.PCX": the erase screen. The game writes the file's name and its
// question in colour 15, so both stand on dark ground; it frames the
// button under the pointer in colour 1, so the buttons carry a light gold
// rim on their outer two pixels for that frame to replace.
#include "art.h"

namespace art {
namespace {

namespace E = Layout::Erase_Screen;

void arrow(Image& im, int cx, int tip_y, int dir, uint8_t c) {
  for (int i = 0; i < 4; ++i) hline(im, cx - i, cx + i, tip_y + dir * i, c);
}

// A waste bin, 22 wide and 26 tall.
void bin(Image& im, int x, int y) {
  icon(im, x, y,
       {"........kkkkkk........", ".......kssssssk.......", "kkkkkkkkkkkkkkkkkkkkkk", "ksssssssssssssssssssk.",
        "kkkkkkkkkkkkkkkkkkkkkk", ".kggggggggggggggggggk.", ".kgGgggGgggGgggGgggk..", ".kgGgggGgggGgggGgggk..",
        ".kgGgggGgggGgggGgggk..", ".kgGgggGgggGgggGgggk..", "..kgGggGgggGgggGggk...", "..kgGggGgggGgggGggk...",
        "..kgGggGgggGgggGggk...", "..kgGggGgggGgggGggk...", "..kgGggGgggGgggGggk...", "..kgGggGgggGgggGggk...",
        "...kgGgGgggGgggGgk....", "...kgGgGgggGgggGgk....", "...kgGgGgggGgggGgk....", "...kgggggggggggggk....",
        "....kkkkkkkkkkkkk....."},
       {{'k', Black}, {'s', tone(Steel, 13)}, {'g', tone(Steel, 9)}, {'G', tone(Steel, 5)}});
}

}  // namespace

Entry draw_erase(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  for (int i = 0; i < 3; ++i) box(im, grow(Rect{0, 319, 0, 199}, -i, -i), tone(Scarlet, i == 1 ? 12 : 5));
  const FontSource& trad = *f.tradit08;
  const FontSource& bold = *f.block05;
  const FontSource& small = *f.clasic08;

  text_centred(im, bold, Rect{8, 311, 8, 16}, tone(Gold, 15), E::Title, tone(Night, 0));

  // The name's dark plate, with its label.
  Ink_Rows ink = ink_rows(trad, "ABCgjy");
  Rect plate{static_cast<int16_t>(E::File_Name.x - 5),
             static_cast<int16_t>(E::File_Name.x + 9 * fontc::text_width(trad, "W") + 5),
             static_cast<int16_t>(E::File_Name.y + ink.top - 4), static_cast<int16_t>(E::File_Name.y + ink.bottom + 3)};
  box(im, plate, tone(Gold, 9));
  fill(im, grow(plate, -1, -1), tone(Night, 0));
  text_shadowed(im, trad, plate.left - 5 - fontc::text_width(trad, "File:"), E::File_Name.y, tone(Cream, 15),
                tone(Night, 0), "File:");

  struct Item {
    const char* id;
    HotSpot spot;
    Ramp ramp;
    const char* text;
  };
  const Item items[2] = {{"erase", E::Erase_Button, Scarlet, "ERASE IT"}, {"keep", E::Keep_Button, Leaf, "KEEP IT"}};
  std::vector<Face> faces;
  for (const Item& item : items) {
    Rect r = face(item.spot);
    shadow(im, r, tone(Night, 0));
    faces.push_back(button(im, r, item.ramp, bold, item.text));
    faces.back().id = item.id;
    // A gold rim, for the game's blue highlight frame to replace.
    box(im, r, tone(Gold, 15));
    box(im, grow(r, -1, -1), tone(Gold, 10));
    faces.back().edge = {tone(Gold, 15), tone(Gold, 10)};
  }

  // Between the two: the pointer's way up and down.
  const int x = E::Choice_Track.left;
  const int gap_top = E::Erase_Button.max_y + 3, gap_bottom = E::Keep_Button.min_y - 3;
  vline(im, x, gap_top + 4, gap_bottom - 4, tone(Cream, 12));
  arrow(im, x, gap_top, 1, tone(Cream, 14));
  arrow(im, x, gap_bottom, -1, tone(Cream, 14));
  text_shadowed(im, small, x + 12, (gap_top + gap_bottom) / 2 + 4, tone(Cream, 13), tone(Night, 0), "move");

  // The question's field: the game clears it to black and writes there.
  const Rect well_rect = grow(E::Question_Clear, 4, 4);
  box(im, grow(well_rect, 1, 1), tone(Gold, 9));
  fill(im, well_rect, Black);

  bin(im, 40, 58);
  bin(im, 258, 58);
  int y = 162;
  for (std::string_view line : E::Lines) {
    text_centred(im, small, Rect{8, 311, static_cast<int16_t>(y), static_cast<int16_t>(y + 8)}, tone(Cream, 14), line,
                 tone(Night, 0));
    y += 11;
  }
  stars(im, Rect{0, 319, 0, 199});
  return Entry{"ERASE.PCX", false, 0, 0, std::move(im), std::move(faces)};
}

}  // namespace art
