// The eight help pages ("MAINHLP.PCX" ... "PLAYHLP2.PCX"): a title bar, the
// page's text from assets/help on a dark panel, and a footer naming the
// viewer's controls (the same for every viewer: left button or Down turns
// on, right button or Up turns back, Esc leaves).
#include <sstream>

#include "art.h"

namespace art {
namespace {

constexpr Rect kBody{6, 313, 30, 175};
constexpr Rect kFooter{6, 313, 177, 196};

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// A word written all in capitals (two letters or more: "PLAY", "F1",
// "USER1") names a button or a key, and is drawn in gold.
bool names_a_control(const std::string& word) {
  int capitals = 0;
  for (unsigned char c : word) {
    if (std::islower(c)) return false;
    if (std::isupper(c)) ++capitals;
  }
  return capitals >= 2 || (capitals == 1 && word.size() >= 2 && std::isdigit(static_cast<unsigned char>(word[1])));
}

// One line, word by word, controls in gold and the rest in cream.
void body_line(Image& im, const FontSource& font, int x, int y, const std::string& line) {
  std::istringstream words(line);
  std::string word;
  const int space = fontc::text_width(font, " ");
  while (words >> word) {
    uint8_t c = names_a_control(word) ? tone(Gold, 14) : tone(Cream, 15);
    text(im, font, x + 1, y + 1, tone(Night, 0), word);
    x = text(im, font, x, y, c, word);
    x += space;
  }
}

}  // namespace

Entry draw_help_page(const Fonts& f, const std::string& name, const Help_Text& help, int page) {
  Image im(kScreenWidth, kScreenHeight);
  backdrop(im, Rect{0, 319, 0, 199});
  for (int i = 0; i < 3; ++i) box(im, grow(Rect{0, 319, 0, 199}, -i, -i), tone(Gold, i == 1 ? 13 : 6));
  const FontSource& bold = *f.block05;

  // Title bar, with the page number on its right.
  const Rect bar{6, 313, 5, 25};
  shadow(im, bar, tone(Night, 0));
  panel(im, bar, Violet, 8.0, 3.0);
  std::string title = help.title.empty() ? name : help.title;
  if (big_text_width(bold, title, 2, 1) <= 210) {
    Ink_Rows ink = ink_rows(bold, "A");
    int cell_top = (bold.height - bold.descent - 1 + ink.top) * 2;
    big_text(im, bold, bar.left + 8, centre_y(bar) - 7 - cell_top, 2, 1, title, Gold, 15.0, 8.0, tone(Violet, 0),
             tone(Violet, 1));
  } else {
    text_centred(im, bold, Rect{bar.left, static_cast<int16_t>(bar.right - 80), bar.top, bar.bottom}, tone(Gold, 15),
                 title, tone(Violet, 0));
  }
  std::string number = "PAGE " + std::to_string(page) + " OF 2";
  text_centred(im, bold, Rect{static_cast<int16_t>(bar.right - 80), bar.right, bar.top, bar.bottom}, tone(Cream, 15),
               number, tone(Violet, 0));

  // The text's last paragraph names the viewer's controls: it goes to the
  // footer; the rest to the panel.
  std::vector<std::string> body = help.lines, footer;
  if (help.title.empty() && body.empty()) body = {"(This page's text is missing from assets/help.)"};
  for (size_t i = body.size(); i-- > 0;)
    if (blank(body[i])) {
      footer.assign(body.begin() + static_cast<long>(i) + 1, body.end());
      body.resize(i);
      break;
    }

  shadow(im, kBody, tone(Night, 0));
  box(im, kBody, tone(Gold, 8));
  gradient(im, grow(kBody, -1, -1), Night, 3.5, 1.0);
  // Every page in the same face and pitch, from the same first line, so
  // turning a page never changes the size or the place of the text.
  const FontSource* font = f.clasic08;
  const int pitch = 10, gap = 5;
  Ink_Rows ink = ink_rows(*font, "Ag");
  int y = kBody.top + 6 - ink.top;
  for (const std::string& l : body) {
    if (blank(l)) {
      y += gap;
      continue;
    }
    body_line(im, *font, kBody.left + 8, y, l);
    y += pitch;
  }

  const FontSource& small = *f.clasic08;
  int fy = centre_y(kFooter) - (static_cast<int>(footer.size()) * 9) / 2;
  for (const std::string& l : footer) {
    text_centred(im, small, Rect{kFooter.left, kFooter.right, static_cast<int16_t>(fy), static_cast<int16_t>(fy + 8)},
                 tone(Gold, 14), l, tone(Night, 0));
    fy += 9;
  }
  stars(im, Rect{0, 319, 0, 199});
  return Entry{name, false, 0, 0, std::move(im), {}};
}

}  // namespace art
