// The word-file pictures: "EDIT.PCX" (the word-file menu: five buttons and
// the plate the game writes the file's name on in colour 0), "NOFILE.PCX"
// (the missing-file screen, with its own plate for the name) and
// "FLOPPY.PCX" (the read-only warning, a panel shown over the screen
// before the menu).
#include "art.h"

namespace art {
namespace {

namespace W = Layout::Word_Menu;

// A light plate for a name the game writes in colour 0 in CLASIC12 at
// `at`: wide enough for "USER1.WRD" and then some.
Rect name_plate(Image& im, const FontSource& font, Point at, int chars_wide) {
  // The ink rows are offsets from the baseline at.y, so the top one is negative. The sample mixes
  // capitals with descenders, which gives the plate one height for every name: five rows above the
  // tallest ink and four below the lowest.
  Ink_Rows ink = ink_rows(font, "ABCgjy");
  // Counting every character as a "W" leaves room for wide letters: with 9, the plate spans nine
  // of them plus 6 pixels on the left and 7 on the right.
  int w = fontc::text_width(font, "W") * chars_wide;
  Rect plate{static_cast<int16_t>(at.x - 6), static_cast<int16_t>(at.x + w + 6),
             static_cast<int16_t>(at.y + ink.top - 5), static_cast<int16_t>(at.y + ink.bottom + 4)};
  shadow(im, plate, tone(Night, 0));
  box(im, plate, tone(Wood, 3));
  Rect inner = grow(plate, -1, -1);
  gradient(im, inner, Cream, 15.0, 12.0);
  bevel(im, inner, White, tone(Cream, 6));
  // This is the outer rectangle, rim included; callers set their label to the left of its edge.
  return plate;
}

// A spiral notebook, 56 wide and 72 tall.
void notebook(Image& im, int x, int y) {
  Rect cover{static_cast<int16_t>(x), static_cast<int16_t>(x + 55), static_cast<int16_t>(y),
             static_cast<int16_t>(y + 71)};
  shadow(im, cover, tone(Night, 0));
  fill(im, cover, tone(Azure, 6));
  box(im, cover, tone(Azure, 1));
  Rect page{static_cast<int16_t>(x + 6), static_cast<int16_t>(x + 52), static_cast<int16_t>(y + 3),
            static_cast<int16_t>(y + 68)};
  fill(im, page, tone(Cream, 15));
  box(im, page, tone(Cream, 7));
  // The rules run from y + 12 to y + 61 in steps of 7, eight in all, and stop short of the page's
  // rim.
  for (int ly = page.top + 9; ly < page.bottom - 2; ly += 7)
    hline(im, page.left + 3, page.right - 3, ly, tone(Azure, 11));
  vline(im, page.left + 9, page.top + 1, page.bottom - 1, tone(Scarlet, 11));
  // Each ring is a light row over a dark one, from the cover across the page's left edge, so the
  // rings have to be drawn after both.
  for (int ry = y + 6; ry < y + 68; ry += 8) {
    hline(im, x + 1, x + 9, ry, tone(Steel, 13));
    hline(im, x + 1, x + 9, ry + 1, tone(Steel, 6));
  }
  // A few words written on it.
  for (int i = 0; i < 5; ++i) {
    // Each written line sits three rows above its rule. The remainders vary the lengths without a
    // random source, so the picture comes out the same each time: for i = 3 the first stroke runs
    // from page.left + 12 to + 24 and the second starts at + 27.
    int ly = page.top + 8 + 7 * i;
    hline(im, page.left + 12, page.left + 12 + 10 + (i * 7) % 19, ly - 2, tone(Night, 4));
    hline(im, page.left + 26 + (i * 5) % 7, page.right - 5 - (i * 3) % 9, ly - 2, tone(Night, 4));
  }
}

// A pencil, lying from the lower left to the upper right, 60 by 60.
void pencil(Image& im, int x, int y) {
  // Here i steps along the shaft, up and to the right, while t steps across it, from the lit edge
  // to the dark one.
  for (int i = 0; i < 46; ++i) {
    int px = x + 8 + i, py = y + 52 - i;
    for (int t = -4; t <= 4; ++t) {
      uint8_t c = t < -2 ? tone(Amber, 13) : t < 2 ? tone(Amber, 9) : tone(Amber, 5);
      // The test for the rubber must come first, since i > 36 holds there too. The ferrule takes
      // steps 37 to 40, the rubber 41 to 45.
      if (i > 40) c = t < 0 ? tone(Rose, 12) : tone(Rose, 7);         // the rubber
      else if (i > 36) c = t < 0 ? tone(Steel, 14) : tone(Steel, 8);  // its ferrule
      im.put(px + t, py + t, c);
      // Diagonal steps alone reach only every other pixel, like a chessboard; the neighbour to the
      // right fills the holes.
      im.put(px + t + 1, py + t, c);
    }
  }
  // The tip starts on the shaft's first step and paints over it, so it comes second. Its half
  // width falls by one every two steps: 4, 4, 3, 3, 2, 2, 1, 1. The last two steps are the dark
  // lead.
  for (int i = 0; i < 8; ++i) {  // the sharpened tip
    int px = x + 8 - i, py = y + 52 + i;
    for (int t = -4 + i / 2; t <= 4 - i / 2; ++t) {
      uint8_t c = i > 5 ? tone(Night, 1) : tone(Wood, 12);
      im.put(px + t, py + t, c);
      im.put(px + t + 1, py + t, c);
    }
  }
}

void frame(Image& im) {
  for (int i = 0; i < 3; ++i) box(im, grow(Rect{0, 319, 0, 199}, -i, -i), tone(Gold, i == 1 ? 13 : 6));
}

}  // namespace

Entry draw_word_menu(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  marquee(im, Rect{0, 319, 0, 199}, 10);
  const FontSource& big = *f.clasic12;
  const FontSource& bold = *f.block05;
  const FontSource& small = *f.clasic08;

  Rect plate = name_plate(im, big, W::File_Name, 9);
  std::string_view label = "WORD FILE";
  // Taking off the label's width makes it end 6 pixels before the plate, on the same baseline as
  // the name.
  text_shadowed(im, bold, plate.left - 6 - fontc::text_width(bold, label), W::File_Name.y, tone(Gold, 15),
                tone(Night, 0), label);

  struct Item {
    const char* id;
    HotSpot spot;
    Ramp ramp;
    const char* text;
    const char* note;
  };
  const Item items[5] = {{"add", W::Add, Leaf, "ADD WORDS", "new phrases"},
                         {"erase", W::Erase, Scarlet, "ERASE FILE", "all of it"},
                         {"fix", W::Fix_Edit, Azure, "FIX AND EDIT", "one by one"},
                         {"help", W::Help, Amber, "HELP", "or F1"},
                         {"exit", W::Exit, Violet, "EXIT", "or Esc"}};
  std::vector<Face> faces;
  for (const Item& item : items) {
    // Button, shadow and note are all placed from the hot spot's face, so a change in Layout moves
    // them together.
    Rect r = face(item.spot);
    shadow(im, r, tone(Night, 0));
    faces.push_back(button(im, r, item.ramp, big, item.text, -1, true));
    faces.back().id = item.id;
    text_shadowed(im, small, r.right + 9, centre_y(r) + 3, tone(Cream, 13), tone(Night, 0), item.note);
  }
  notebook(im, 22, 76);
  // Drawn after the notebook so that it lies across it, with the point below the cover and the
  // rubber past its right edge.
  pencil(im, 24, 98);
  text_centred(im, bold, Rect{10, 90, 60, 68}, tone(Gold, 14), "EDITOR", tone(Night, 0));
  stars(im, Rect{0, 319, 0, 199});
  return Entry{"EDIT.PCX", false, 0, 0, std::move(im), std::move(faces)};
}

Entry draw_no_file(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  frame(im);
  const FontSource& big = *f.clasic12;
  const FontSource& bold = *f.block05;
  const FontSource& small = *f.clasic08;

  text_centred(im, bold, Rect{8, 311, 6, 14}, tone(Gold, 15), W::No_File_Title, tone(Night, 0));
  Rect plate = name_plate(im, big, W::Missing_File_Name, 9);
  std::string_view label = "The file";
  text_shadowed(im, big, plate.left - 6 - fontc::text_width(big, label), W::Missing_File_Name.y, White, tone(Night, 0),
                label);

  // The scale and spacing must match those given to big_text, or the words are no longer centred
  // on x 160.
  const int w = big_text_width(bold, "NOT THERE", 2, 1);
  big_text(im, bold, 160 - w / 2, 54, 2, 1, "NOT THERE", Scarlet, 15.0, 7.0, tone(Night, 0), tone(Violet, 2));
  // Each line has a field of 10 rows at a pitch of 12. Seven lines fit: the seventh ends at y 171,
  // just above the prompt's field.
  int y = 90;
  for (std::string_view line : W::No_File_Lines) {
    text_centred(im, small, Rect{8, 311, static_cast<int16_t>(y), static_cast<int16_t>(y + 9)}, tone(Cream, 14), line,
                 tone(Night, 0));
    y += 12;
  }
  text_centred(im, bold, Rect{8, 311, 172, 180}, tone(Gold, 14), W::No_File_Prompt, tone(Night, 0));
  stars(im, Rect{0, 319, 0, 199});
  return Entry{"NOFILE.PCX", false, 0, 0, std::move(im), {}};
}

Entry draw_floppy(const Fonts& f) {
  // A panel, placed on a multiple of 4 and 4 pixels wide at a time, as the
  // video mode draws pictures.
  const int x0 = 48, y0 = 52, w = 224, h = 96;
  // From here on coordinates count from the panel's own corner, not the screen's.
  Image im(w, h);
  Rect all{0, static_cast<int16_t>(w - 1), 0, static_cast<int16_t>(h - 1)};
  box(im, all, Black);
  box(im, grow(all, -1, -1), Yellow);
  box(im, grow(all, -2, -2), Light_Magenta);
  gradient(im, grow(all, -3, -3), Scarlet, 7.0, 3.0);
  // The floppy disk, its write-protect tab open.
  icon(im, 12, 22,
       {"kkkkkkkkkkkkkkkkkkkk..", "kbbbsssssssssssssbbbk.", "kbbbsssssssskkssbbbbbk", "kbbbsssssssskkssbbbbbk",
        "kbbbsssssssskkssbbbbbk", "kbbbsssssssssssbbbbbbk", "kbbbbbbbbbbbbbbbbbbbbk", "kbbbbbbbbbbbbbbbbbbbbk",
        "kbbwwwwwwwwwwwwwwwbbbk", "kbbwwwwwwwwwwwwwwwbbbk", "kbbwwllllllllllwwwbbbk", "kbbwwwwwwwwwwwwwwwbbbk",
        "kbbwwllllllllwwwwwbbbk", "kbbwwwwwwwwwwwwwwwbbbk", "kbbwwllllllllllwwwbbbk", "kbbwwwwwwwwwwwwwwwbbbk",
        "kbbwwwwwwwwwwwwwwwbbbk", "kbbwwwwwwwwwwwwwwwbbbk", "kbbwwwwwwwwwwwwwwwbbbk", "kbbwwwwwwwwwwwwwwwbbbk",
        "kkbbbbbbbbbbbbbbbbbbbk", "..kkkkkkkkkkkkkkkkkkkk"},
       {{'k', Black}, {'b', tone(Azure, 5)}, {'s', tone(Steel, 12)}, {'w', White}, {'l', tone(Azure, 10)}});
  const FontSource& bold = *f.block05;
  const FontSource& small = *f.clasic08;
  text_shadowed(im, bold, 46, 18, Yellow, Black, W::Read_Only_Title);
  // Baselines go 34, 45, 56 and so on. A sixth line would stand at 89, close to the end of the red
  // ground at row 92.
  int y = 34;
  for (std::string_view line : W::Read_Only_Lines) {
    text_shadowed(im, small, 46, y, White, Black, line);
    y += 11;
  }
  // The corner travels with the image: 48 + 224 / 2 = 160 and 52 + 96 / 2 = 100, the middle of the
  // screen. The panel has no buttons, so its list of faces is empty.
  return Entry{"FLOPPY.PCX", false, x0, y0, std::move(im), {}};
}

}  // namespace art
