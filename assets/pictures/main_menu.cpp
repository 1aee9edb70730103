// "MAIN.PCX": the main menu. The title logo, eight buttons on the menu's
// hot spots, and a footer naming the two keys. The no-word-files screen and
// the leave dialog are drawn by the game over this picture's palette.
#include "art.h"

namespace art {
namespace {

namespace M = Layout::Main_Menu;

void logo(Image& im, const Fonts& f) {
  const FontSource& font = *f.block05;
  const int scale = 4, spacing = 2;
  int w = big_text_width(font, "ZANTOR", scale, spacing);
  Ink_Rows ink = ink_rows(font, "ZANTOR");
  int cap = (ink.bottom - ink.top + 1) * scale;
  // The letters' ink stands between y 9 and the buttons' top.
  int ink_top_in_cell = (font.height - font.descent - 1 + ink.top) * scale;
  int top = 9 + (32 - cap) / 2 - ink_top_in_cell;
  big_text(im, font, 160 - w / 2, top, scale, spacing, "ZANTOR", Gold, 15.0, 5.0, tone(Night, 0), tone(Violet, 3));
  sparkle(im, 160 - w / 2 - 10, 16, tone(Gold, 14), 3);
  sparkle(im, 160 + w / 2 + 10, 34, tone(Gold, 14), 3);
  sparkle(im, 160 + w / 2 + 22, 14, tone(Azure, 14), 2);
  sparkle(im, 160 - w / 2 - 24, 36, tone(Azure, 14), 2);
}

// A small picture on the left of each button's label.
void play_icon(Image& im, int x, int y) {
  icon(im, x, y, {"#.....", "###...", "#####.", "######", "#####.", "###...", "#....."}, {{'#', tone(Gold, 14)}});
}

}  // namespace

Entry draw_main_menu(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  marquee(im, Rect{0, 319, 0, 199}, 10);
  logo(im, f);

  struct Item {
    const char* id;
    HotSpot spot;
    Ramp ramp;
    const char* label;
  };
  const Item items[] = {
      {"play", M::Play, Leaf, "PLAY"},
      {"edit basic", M::Edit_Basic, Azure, "EDIT BASIC"},
      {"edit user1", M::Edit_User1, Azure, "EDIT USER 1"},
      {"edit user2", M::Edit_User2, Azure, "EDIT USER 2"},
      {"edit user3", M::Edit_User3, Azure, "EDIT USER 3"},
      {"edit user4", M::Edit_User4, Azure, "EDIT USER 4"},
      {"help", M::Help, Amber, "HELP"},
      {"leave", M::Leave, Scarlet, "LEAVE"},
  };
  std::vector<Face> faces;
  for (const auto& item : items) {
    Rect r = face(item.spot);
    shadow(im, r, tone(Night, 0));
    faces.push_back(button(im, r, item.ramp, *f.clasic12, item.label, -1, true));
    faces.back().id = item.id;
  }
  Rect play = face(M::Play);
  play_icon(im, play.left + 12, centre_y(play) - 3);

  // Between the two columns, a string of bulbs.
  for (int y = 56; y <= 172; y += 12) {
    disc(im, 159, y, 1, (y / 12) % 2 ? tone(Gold, 15) : tone(Amber, 9));
    im.put(159, y, White);
  }

  // The footer, inside the marquee.
  const FontSource& small = *f.clasic08;
  std::string_view keys = "F1  HELP          ESC  LEAVE";
  int w = text_width(small, keys);
  text_shadowed(im, small, 160 - w / 2, 191, tone(Cream, 14), tone(Night, 0), keys);
  stars(im, Rect{0, 319, 0, 199});
  return Entry{"MAIN.PCX", false, 0, 0, std::move(im), std::move(faces)};
}

}  // namespace art
