// The play screen's sprites. Each is drawn on an image of its own size and
// placed, while drawing, by the screen point its lower left corner goes to,
// so the letters that take a click land on the game's click ranges.
//   VOWELS.SPR, ESCHELP.SPR  the vowel panel and its note (any colours)
//   HELP.SPR                 the keys of the play screen (any colours)
//   EXIT.SPR, LEAVE.SPR      the two yes/no dialogs, in the sixteen VGA
//                            colours like the main menu's leave dialog, so
//                            they go to the library as packed runs
#include <algorithm>
#include <string>

#include "art.h"

namespace art {
namespace {

namespace P = Layout::Play_Screen;

// An image that covers the screen rectangle `r`: draws in screen
// coordinates, and remembers the corner it goes to.
struct Sprite_Canvas {
  explicit Sprite_Canvas(Rect rect) : r(rect) {}
  Rect r;
  Image screen{kScreenWidth, kScreenHeight};
  std::vector<Face> faces;  // in screen coordinates

  Entry cut(const char* name) const {
    Image im(r.right - r.left + 1, r.bottom - r.top + 1);
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) im.put(x - r.left, y - r.top, screen.at(x, y));
    return Entry{name, true, 0, 0, std::move(im), faces};
  }
};

// The screen rectangle of a sprite `w` wide and `h` tall at `corner`.
constexpr Rect at(Point corner, int w, int h) {
  return Rect{corner.x, static_cast<int16_t>(corner.x + w - 1), static_cast<int16_t>(corner.y - h + 1), corner.y};
}

// Draws one character bold (twice, a pixel apart) with its ink centred on
// (cx, cy), its shadow under both. Returns the bounds of its ink in `c`.
Rect bold_char(Image& im, const FontSource& font, int cx, int cy, uint8_t c, char ch, uint8_t shade) {
  std::string s(1, ch);
  fontc::InkSpan ink = fontc::ink_span(font, s, 0);
  Ink_Rows rows = ink_rows(font, s);
  int x = cx - (ink.left + ink.right + 2) / 2;
  int y = (2 * cy - rows.top - rows.bottom + 1) / 2;
  text(im, font, x + 1, y + 1, shade, s);
  text(im, font, x + 2, y + 1, shade, s);
  text_bold(im, font, x, y, c, s);
  return Rect{static_cast<int16_t>(x + ink.left), static_cast<int16_t>(x + ink.right + 1),
              static_cast<int16_t>(y + rows.top), static_cast<int16_t>(y + rows.bottom)};
}

Face letter_face(const char* id, Rect ink, uint8_t c) {
  Face f;
  f.id = id;
  f.rect = ink;
  f.glyph = true;
  f.edge = {c};
  return f;
}

int mid(HotSpot h) { return (h.min_x + h.max_x + 1) / 2; }

// A yes/no dialog in the style of the main menu's: red inside yellow,
// magenta and black frames; a heading, then the question ending in
// "Y / N" with each letter over its click range on the pointer's line.
Entry yes_no(const Fonts& f, const char* name, Rect r, std::string_view heading, std::string_view question, HotSpot yes,
             HotSpot no, int pointer_y) {
  Sprite_Canvas s{r};
  Image& im = s.screen;
  box(im, r, Black);
  box(im, grow(r, -1, -1), Yellow);
  box(im, grow(r, -2, -2), Light_Magenta);
  fill(im, grow(r, -3, -3), Red);
  const FontSource& small = *f.clasic08;
  const FontSource& big = *f.clasic12;
  int w = fontc::text_width(small, heading);
  text(im, small, centre_x(r) - w / 2 + 1, r.top + 11, Black, heading);
  text(im, small, centre_x(r) - w / 2, r.top + 10, White, heading);
  hline(im, r.left + 6, r.right - 6, r.top + 13, Light_Red);
  // The answers, their ink centred on the pointer's line.
  int yx = mid(yes), nx = mid(no);
  s.faces.push_back(letter_face("yes", bold_char(im, big, yx, pointer_y, Yellow, 'Y', Black), Yellow));
  bold_char(im, big, (yx + nx) / 2, pointer_y, White, '/', Black);
  s.faces.push_back(letter_face("no", bold_char(im, big, nx, pointer_y, Yellow, 'N', Black), Yellow));
  Ink_Rows rows = ink_rows(small, question);
  int qy = (2 * pointer_y - rows.top - rows.bottom + 1) / 2;
  int qw = fontc::text_width(small, question);
  text(im, small, yes.min_x - 4 - qw + 1, qy + 1, Black, question);
  text(im, small, yes.min_x - 4 - qw, qy, White, question);
  return s.cut(name);
}

Entry vowels(const Fonts& f) {
  const Rect r = at(P::Vowels_Sprite_At, 128, 38);
  Sprite_Canvas s{r};
  Image& im = s.screen;
  box(im, r, tone(Violet, 0));
  Rect inner = grow(r, -1, -1);
  gradient(im, inner, Violet, 9.0, 4.0);
  bevel(im, inner, tone(Violet, 14), tone(Violet, 2));
  const FontSource& small = *f.clasic08;
  text_centred(im, small, Rect{r.left, r.right, static_cast<int16_t>(r.top + 2), static_cast<int16_t>(r.top + 11)},
               White, P::Vowels_Title, tone(Violet, 1));
  // One light key per vowel, 10 pixels wide, within 2 pixels of its cell
  // and under the point where the game's "X" (an 8x8 character whose ink
  // is 7 wide) crosses it out.
  for (const auto& v : P::Vowel_Cells) {
    const int cross_mid2 = 2 * v.cross.x + 6;
    int left = (v.cell.min_x + v.cell.max_x + cross_mid2 - 18 + 2) / 4;
    left =
        std::clamp(left, std::max(v.cell.min_x - 2, v.cell.max_x - 11), std::min(v.cell.min_x + 2, v.cell.max_x - 7));
    const int cy = v.cross.y - 4;
    Rect tile{static_cast<int16_t>(left), static_cast<int16_t>(left + 9), static_cast<int16_t>(cy - 5),
              static_cast<int16_t>(cy + 5)};
    box(im, tile, tone(Wood, 3));
    Rect top = grow(tile, -1, -1);
    gradient(im, top, Cream, 15.0, 11.0);
    bevel(im, top, White, tone(Cream, 5));
    const uint8_t ink = tone(Scarlet, 6);
    text_centred(im, small, tile, ink,
                 std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(v.ch)))));
    Face f;
    f.id = std::string("vowel ") + v.ch;
    f.rect = tile;
    f.edge = {tone(Wood, 3)};
    f.label = ink;
    s.faces.push_back(f);
  }
  return s.cut("VOWELS.SPR");
}

Entry esc_help(const Fonts& f) {
  const Rect r = at(P::Esc_Help_Sprite_At, 128, 20);
  Sprite_Canvas s{r};
  Image& im = s.screen;
  box(im, r, tone(Violet, 0));
  Rect inner = grow(r, -1, -1);
  fill(im, inner, tone(Night, 3));
  bevel(im, inner, tone(Violet, 10), tone(Violet, 2));
  const FontSource& small = *f.clasic08;
  text_centred(im, small, Rect{r.left, r.right, r.top, static_cast<int16_t>(r.top + 10)}, tone(Gold, 14),
               P::Esc_Help_Lines[0], tone(Night, 0));
  text_centred(im, small, Rect{r.left, r.right, static_cast<int16_t>(r.top + 9), r.bottom}, tone(Gold, 14),
               P::Esc_Help_Lines[1], tone(Night, 0));
  return s.cut("ESCHELP.SPR");
}

Entry help_overlay(const Fonts& f) {
  const Rect r = at(P::Help_Sprite_At, 116, 80);
  Sprite_Canvas s{r};
  Image& im = s.screen;
  box(im, r, tone(Lagoon, 0));
  Rect inner = grow(r, -1, -1);
  gradient(im, inner, Lagoon, 5.0, 1.5);
  bevel(im, inner, tone(Lagoon, 14), tone(Lagoon, 0));
  const FontSource& small = *f.clasic08;
  text_centred(im, small, Rect{r.left, r.right, static_cast<int16_t>(r.top + 2), static_cast<int16_t>(r.top + 12)},
               tone(Gold, 15), P::Help_Title, tone(Lagoon, 0));
  hline(im, r.left + 8, r.right - 8, r.top + 14, tone(Lagoon, 10));
  int y = r.top + 25;
  for (const P::Key_Line& l : P::Help_Lines) {
    if (!l.key.empty()) {
      text(im, small, r.left + 9, y, tone(Gold, 14), l.key);
      text(im, small, r.left + 30, y, White, l.what);
    } else {
      int w = fontc::text_width(small, l.what);
      text(im, small, centre_x(r) - w / 2, y + 2, tone(Lagoon, 13), l.what);
    }
    y += 10;
  }
  return s.cut("HELP.SPR");
}

}  // namespace

std::vector<Entry> draw_play_sprites(const Fonts& f) {
  std::vector<Entry> out;
  out.push_back(vowels(f));
  out.push_back(esc_help(f));
  out.push_back(help_overlay(f));
  out.push_back(yes_no(f, "EXIT.SPR", at(P::Exit_Sprite_At, 94, 34), P::Exit_Lines[0], P::Exit_Lines[1], P::Exit_Yes,
                       P::Exit_No, P::Exit_Track.top));
  out.push_back(yes_no(f, "LEAVE.SPR", at(P::Leave_Sprite_At, 124, 34), P::Leave_Lines[0], P::Leave_Lines[1],
                       P::Leave_Yes, P::Leave_No, P::Leave_Track.top));
  return out;
}

}  // namespace art
