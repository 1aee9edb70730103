// "CONFIG.PCX": the configure menu. Twenty buttons in four columns with
// their headings, the light plate on which the game writes the five
// settings lines in colour 0 beside the picture's labels, and the apple the
// "fresh" teasing zone answers to.
#include <string>

#include "art.h"

namespace art {
namespace {

namespace C = Layout::Config_Menu;

void heading(Image& im, const FontSource& font, int left, int right, int baseline, std::string_view s) {
  int w = fontc::text_width(font, s);
  text_shadowed(im, font, (left + right + 1 - w) / 2, baseline, tone(Gold, 14), tone(Night, 0), s);
}

// The apple on its crate, filling the "fresh" zone: 14 pixels wide, 26
// tall. Returns its colours.
std::vector<uint8_t> apple(Image& im, int x, int y) {
  const std::vector<std::pair<char, uint8_t>> key{
      {'r', tone(Scarlet, 9)}, {'R', tone(Scarlet, 14)}, {'d', tone(Scarlet, 4)}, {'w', tone(Wood, 7)},
      {'L', tone(Leaf, 10)},   {'c', tone(Wood, 10)},    {'C', tone(Wood, 13)},   {'k', tone(Wood, 6)}};
  icon(im, x, y,
       {"......ww......", ".....w........", ".....w.LLL....", "....wLLLL.....", "...rrrwrrr....", ".rrrrrrrrrrr..",
        "rRRrrrrrrrrrr.", "rRRrrrrrrrrrrr", "rRrrrrrrrrrrrr", "rRrrrrrrrrrrrr", "rrrrrrrrrrrrrr", "rrrrrrrrrrrrrd",
        "rrrrrrrrrrrrrd", ".rrrrrrrrrrrd.", ".rrrrrrrrrrdd.", "..rrrrrrrrdd..", "...rrrddrdd...", "CCCCCCCCCCCCCC",
        "cccccccccccccc", "kkkkkkkkkkkkkk", "CCCCCCCCCCCCCC", "cccccccccccccc", "kkkkkkkkkkkkkk", "CCCCCCCCCCCCCC",
        "cccccccccccccc", "kkkkkkkkkkkkkk"},
       key);
  std::vector<uint8_t> colours;
  for (const auto& k : key) colours.push_back(k.second);
  return colours;
}

}  // namespace

Entry draw_config_menu(const Fonts& f) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  for (int i = 0; i < 3; ++i) box(im, grow(Rect{0, 319, 0, 199}, -i, -i), tone(Gold, i == 1 ? 13 : 6));

  const FontSource& label = *f.clasic08;
  const FontSource& big = *f.clasic12;

  // The level column: 1 loses at the first miss, 8 allows eight, so the
  // buttons run from red to green.
  heading(im, *f.block05, C::Level_Buttons[0].min_x, C::Level_Buttons[0].max_x, 18, "LEVEL");
  std::vector<Face> faces;
  auto add = [&](Face f, std::string id) {
    f.id = std::move(id);
    faces.push_back(std::move(f));
  };
  const Ramp level_ramps[8] = {Scarlet, Scarlet, Amber, Amber, Gold, Leaf, Leaf, Lagoon};
  for (size_t i = 0; i < 8; ++i) {
    Rect r = face(C::Level_Buttons[i]);
    shadow(im, r, tone(Night, 0));
    add(button(im, r, level_ramps[i], big, std::to_string(i + 1), -1, true), "level " + std::to_string(i + 1));
  }

  heading(im, *f.block05, C::Word_File_Buttons[0].min_x, C::Word_File_Buttons[0].max_x, 18, "WORDS");
  const char* files[5] = {"BASIC", "USER 1", "USER 2", "USER 3", "USER 4"};
  const char* file_ids[5] = {"basic", "user1", "user2", "user3", "user4"};
  for (size_t i = 0; i < 5; ++i) {
    Rect r = face(C::Word_File_Buttons[i]);
    shadow(im, r, tone(Night, 0));
    add(button(im, r, Azure, *f.block05, files[i]), file_ids[i]);
  }

  heading(im, *f.block05, C::Sound_On.min_x, C::Sound_On.max_x, 18, "SOUND");
  heading(im, *f.block05, C::Hints_On.min_x, C::Hints_On.max_x, 78, "HINTS");
  struct Switch {
    const char* id;
    HotSpot spot;
    Ramp ramp;
    const char* text;
  };
  const Switch switches[4] = {{"sound on", C::Sound_On, Violet, "ON"},
                              {"sound off", C::Sound_Off, Violet, "OFF"},
                              {"hints on", C::Hints_On, Rose, "ON"},
                              {"hints off", C::Hints_Off, Rose, "OFF"}};
  for (const Switch& s : switches) {
    Rect r = face(s.spot);
    shadow(im, r, tone(Night, 0));
    add(button(im, r, s.ramp, *f.block05, s.text), s.id);
  }

  // The three big buttons on the right, each with its key below the word.
  struct Big {
    const char* id;
    HotSpot spot;
    Ramp ramp;
    const char* text;
    const char* key;
  };
  const Big bigs[3] = {{"help", C::Help, Amber, "HELP", "F1"},
                       {"play", C::Play, Leaf, "PLAY", ""},
                       {"back", C::Quit, Scarlet, "BACK", "ESC"}};
  for (const Big& b : bigs) {
    Rect r = face(b.spot);
    shadow(im, r, tone(Night, 0));
    if (*b.key) {
      Face plate = button(im, r, b.ramp, big, "");
      Rect upper{r.left, r.right, r.top, static_cast<int16_t>(r.top + 20)};
      Rect lower{r.left, r.right, static_cast<int16_t>(r.top + 19), r.bottom};
      text_centred(im, big, upper, White, b.text, tone(b.ramp, 1), true);
      text_centred(im, *f.block05, lower, tone(Gold, 14), b.key, tone(b.ramp, 2));
      plate.label = White;
      plate.label_centred_y = false;
      add(plate, b.id);
    } else {
      add(button(im, r, b.ramp, big, b.text, -1, true), b.id);
    }
  }

  // The settings plate: labels on the left, the game's lines from x 140,
  // wide enough for a name of ten of the font's widest letters (MMMMMMMMMM:
  // 80 pixels, ink to x 218) to stand clear of its bevel.
  const Rect plate{70, 221, 126, 183};
  shadow(im, plate, tone(Night, 0));
  box(im, plate, tone(Wood, 3));
  Rect inner = grow(plate, -1, -1);
  gradient(im, inner, Cream, 15.0, 12.0);
  bevel(im, inner, White, tone(Cream, 6));
  for (size_t i = 0; i < C::Settings_Labels.size(); ++i) {
    const Point at = C::Settings_Lines[i];
    int w = fontc::text_width(label, C::Settings_Labels[i]);
    text(im, label, at.x - 8 - w, at.y, tone(Azure, 3), C::Settings_Labels[i]);
    text(im, label, at.x - 6, at.y, tone(Azure, 5), ":");
  }
  // A rule between the labels and the values.
  vline(im, C::Level_Line.x - 3, plate.top + 4, plate.bottom - 4, tone(Cream, 8));

  // The two teasing zones: the apple, and a tag under the player's name.
  {
    const HotSpot z = C::Fresh_Tease.zone;
    Face f;
    // A pixel to the right of the zone's first inside column: the plate's
    // edge stands there.
    f.rect = Rect{static_cast<int16_t>(z.min_x + 2), z.max_x, static_cast<int16_t>(z.min_y + 1),
                  static_cast<int16_t>(z.max_y - 1)};
    f.glyph = true;
    f.edge = apple(im, f.rect.left, f.rect.top);
    add(f, "fresh");
  }
  {
    Face f;
    f.rect = face(C::Name_Tease.zone);
    fill(im, f.rect, tone(Gold, 15));
    box(im, f.rect, tone(Gold, 10));
    f.edge = {tone(Gold, 10)};
    add(f, "name");
  }

  // Under the big buttons: what the menu is for.
  text_centred(im, big, Rect{235, 312, 124, 140}, tone(Gold, 14), "SET UP", tone(Night, 0), true);
  text_centred(im, big, Rect{235, 312, 140, 156}, tone(Gold, 14), "YOUR", tone(Night, 0), true);
  text_centred(im, big, Rect{235, 312, 156, 172}, tone(Gold, 14), "GAME", tone(Night, 0), true);
  sparkle(im, 244, 178, tone(Gold, 14), 2);
  sparkle(im, 302, 122, tone(Azure, 14), 2);

  std::string_view foot = "Right button or Esc: back to the main menu";
  int w = fontc::text_width(label, foot);
  text_shadowed(im, label, 160 - w / 2, 194, tone(Cream, 13), tone(Night, 0), foot);
  stars(im, Rect{0, 319, 0, 199});
  return Entry{"CONFIG.PCX", false, 0, 0, std::move(im), std::move(faces)};
}

}  // namespace art
