// The preview: every picture and sprite decoded from the built libraries
// by the game's readers, and one debug view per screen state, in which the
// game's own texts are drawn in its fonts where the screen draws them and
// the screen's numbers from shared/Layout.h are outlined:
//   green    hot spots, on their four numbers (the pixels just outside the
//            clickable area, where Draw_Hot_Box puts its outer line)
//   yellow   fields the game clears, on their outer edge
//   cyan     text places (a text's left edge on its baseline)
//   magenta  pointer tracks
//   orange   the faces the pictures shown there draw (buttons, keys,
//            answer letters), on their outermost pixels
#include "preview.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/machine.h"
#include "resources/byte_source.h"
#include "resources/font.h"
#include "resources/library.h"
#include "resources/png.h"
#include "shared/Layout.h"

namespace resbuild {
namespace {

namespace fs = std::filesystem;
namespace L = Layout;
using L::HotSpot;
using L::Point;
using L::Rect;

// Turns the two built libraries into PNGs that can be checked by eye. Data goes one way: library
// bytes are read once, a fresh View decodes entries into a 320x200 page of palette indices, and
// the page is turned into ARGB and encoded. A view is composed first (pictures, font, texts,
// marks) and written last, because marks and faces are drawn on the enlarged copy and never on the
// page itself. Names the libraries lack don't stop the run; they collect in one shared problems
// list, which decides the final result.
constexpr int kScale = 3;
// Height of the strip under the page, in page pixels. The legend's baseline (9) and its swatch
// rows (3 to 8) are chosen to fit inside it, so they have to change together.
constexpr int kLegendRows = 12;
// The mark colours are ARGB values for the finished image, not palette indices, so they look the
// same whatever palette the page uses. The top byte must stay ff to be opaque.
constexpr uint32_t kHotColour = 0xff30ff40;
constexpr uint32_t kFieldColour = 0xffffe020;
constexpr uint32_t kPlaceColour = 0xff30e0ff;
constexpr uint32_t kTrackColour = 0xffff40ff;
constexpr uint32_t kFaceColour = 0xffff9020;

// An empty file counts as read and gives an empty vector; false means only that the file could not
// be opened. Binary mode keeps the library offsets true, since a translated line end would shift
// each byte after it.
bool read_file(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Expects w * h pixels in rows from the top, without padding. A file that can't be opened also
// ends in false, because writing to a failed stream leaves it failed.
bool write_png(const fs::path& path, const std::vector<uint32_t>& argb, int w, int h) {
  std::vector<uint8_t> png = resources::encode_png(argb.data(), w, h);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// Palette entries hold 6 bits a channel, so each is widened to 8 before packing. Widened values
// 0x12, 0x34 and 0x56 would give 0xff123456.
uint32_t argb_of(const uint8_t rgb[3]) {
  return 0xff000000u | static_cast<uint32_t>(kit::widen6(rgb[0])) << 16 |
         static_cast<uint32_t>(kit::widen6(rgb[1])) << 8 | kit::widen6(rgb[2]);
}

// One screen state: a page, its palette, the current font and the marks.
class View {
 public:
  // Starts with an all-zero page and its own copy of the shared palette. The canvas points into
  // this very object (pixels_ and dac_), so a copied or moved View would go on drawing into the
  // old one; views are therefore made in place and passed by reference. The library vectors and
  // the problems list are held by reference and must outlive it. Without entries no faces are
  // outlined.
  View(const std::vector<uint8_t>& pictures, const std::vector<uint8_t>& fonts, std::vector<std::string>& problems,
       const std::vector<art::Entry>* entries = nullptr)
      : pictures_(pictures), fonts_(fonts), problems_(problems), entries_(entries) {
    const art::Palette& p = art::palette();
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c) dac_[i][c] = p[i][c];
    canvas_.pixels = pixels_.data();
    canvas_.dac = dac_;
  }

  // fgi_display(name, 0, Handle) after fg_move(0, 0).
  void picture(std::string_view name) { display(name, Point{0, 0}); }
  // fgi_display of a sprite after fg_move(at).
  void sprite(std::string_view name, Point at) { display(name, at); }

  // Looks the font up by name and copies its bytes into font_data_, which stays with the View as
  // long as font_ does. If the name is missing, the problem is noted and the font set before, if
  // there was one, remains current. The choice also governs the legend, so views that draw no text
  // still set a font.
  void font(std::string_view name) {
    resources::MemorySource src(fonts_.data(), fonts_.size());
    resources::FoundEntry e;
    if (resources::find_entry(src, static_cast<int64_t>(fonts_.size()), name, e) != resources::kEntryFound) {
      problems_.push_back("font " + std::string(name) + " not in FONTLIB2.FGI");
      return;
    }
    font_data_.assign(fonts_.begin() + e.span.start, fonts_.begin() + e.span.end());
    if (!resources::define_font(font_data_.data(), font_data_.size(), font_))
      problems_.push_back("font " + std::string(name) + " is not a usable font");
  }

  // DG(x, y, colour, text).
  void text(Point at, uint8_t colour, std::string_view s) {
    // Colour and position are set anew for each call, so a text never continues where the last one
    // ended.
    canvas_.colour = colour;
    canvas_.pos_x = at.x;
    canvas_.pos_y = at.y;
    resources::draw_text(canvas_, font_, reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
  }
  // fg_print: 8x8 cells, lower left corner at the point, set bits only.
  void print(Point at, uint8_t colour, std::string_view s) {
    // The high bit of a row is its leftmost pixel. The row offset runs from -7 to 0, so with at.y
    // = 100 a character covers rows 93 to 100. Clear bits leave the page as it was.
    int x = at.x;
    for (unsigned char ch : s) {
      for (int row = 0; row < 8; ++row)
        for (int bit = 0; bit < 8; ++bit)
          if (kit::kBiosFont8x8[ch][row] & (0x80 >> bit)) canvas_.put(x + bit, at.y - 7 + row, colour);
      x += 8;
    }
  }
  // Both edges belong to the area: left 10 and right 12 fill three columns. Here colour is a
  // palette index, unlike the colours of the marks.
  void rect(Rect r, uint8_t colour) {
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) canvas_.put(x, y, colour);
  }
  // Draws a frame one pixel thick on the rectangle's own edge pixels; the inside is left alone.
  // Thicker frames are made by nesting several calls.
  void box(Rect r, uint8_t colour) {
    for (int x = r.left; x <= r.right; ++x) {
      canvas_.put(x, r.top, colour);
      canvas_.put(x, r.bottom, colour);
    }
    for (int y = r.top; y <= r.bottom; ++y) {
      canvas_.put(r.left, y, colour);
      canvas_.put(r.right, y, colour);
    }
  }
  // Clears the pixels only. Palette, font, marks and the list of shown pictures stay as they are.
  void erase() { pixels_.fill(0); }

  // The four numbers are stored unchanged, and write_debug does the scaling. Rect takes its values
  // as left, right, top, bottom, so both x values come before the y values.
  void hot(HotSpot h) { marks_.push_back({Mark::Hot, Rect{h.min_x, h.max_x, h.min_y, h.max_y}}); }
  void field(Rect r) { marks_.push_back({Mark::Field, r}); }
  void place(Point p) { marks_.push_back({Mark::Place, Rect{p.x, p.x, p.y, p.y}}); }
  void track(Rect r) { marks_.push_back({Mark::Track, r}); }

  // The page at 1x, as the screen shows it.
  std::vector<uint32_t> screen() const {
    // Colours are looked up here and not while drawing, so the palette as it stands now applies to
    // the whole page, including what was drawn earlier.
    std::vector<uint32_t> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) out[i] = argb_of(dac_[pixels_[i]]);
    return out;
  }

  // Builds a 960x636 image: the page at three times its size, then faces, then marks, then the
  // legend. The order matters, because later lines cover earlier ones and the legend fills its
  // strip completely, hiding marks that reach below the page.
  bool write_debug(const fs::path& path, std::string_view caption) {
    const int w = 320 * kScale, h = (200 + kLegendRows) * kScale;
    std::vector<uint32_t> out(static_cast<size_t>(w * h), 0xff000000u);
    std::vector<uint32_t> page = screen();
    // Each page pixel becomes a 3x3 block: pixel (10, 5) fills columns 30 to 32 and rows 15 to 17.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        for (int dy = 0; dy < kScale; ++dy)
          for (int dx = 0; dx < kScale; ++dx)
            out[static_cast<size_t>((y * kScale + dy) * w + x * kScale + dx)] = page[static_cast<size_t>(y * 320 + x)];
    // Clips to the image, which marks need: a hot spot's numbers lie just outside its clickable
    // area and may fall off the page. A left number of -1 scales to -2 and is dropped here.
    auto put = [&](int x, int y, uint32_t c) {
      if (x >= 0 && y >= 0 && x < w && y < h) out[static_cast<size_t>(y * w + x)] = c;
    };
    // Takes both x values first and then both y values, in image pixels, ends included.
    auto frame = [&](int x0, int x1, int y0, int y1, uint32_t c) {
      for (int x = x0; x <= x1; ++x) {
        put(x, y0, c);
        put(x, y1, c);
      }
      for (int y = y0; y <= y1; ++y) {
        put(x0, y, c);
        put(x1, y, c);
      }
    };
    // Offset of the centre within an enlarged pixel, 1 at scale 3. An even scale would have no
    // exact centre.
    const int mid = kScale / 2;
    // Faces first, along the inside of their outermost pixels, so the hot
    // spots' lines (through those pixels' middles) stay visible over them.
    if (entries_)
      for (const art::Entry& e : *entries_)
        if (std::find(shown_.begin(), shown_.end(), e.name) != shown_.end())
          for (const art::Face& f : e.faces)
            frame(f.rect.left * kScale, (f.rect.right + 1) * kScale - 1, f.rect.top * kScale,
                  (f.rect.bottom + 1) * kScale - 1, kFaceColour);
    for (const Mark& m : marks_) {
      const Rect& r = m.r;
      switch (m.kind) {
        case Mark::Hot:  // through the middle of the pixels on the four numbers
          // Numbers 10 and 20 give lines at 31 and 61, the centres of those page pixels. A line
          // one image pixel wide leaves the picture visible on both sides of it.
          frame(r.left * kScale + mid, r.right * kScale + mid, r.top * kScale + mid, r.bottom * kScale + mid,
                kHotColour);
          break;
        case Mark::Field:
        case Mark::Track:
          // The far edge is (right + 1) * 3 - 1, the last image pixel belonging to the right
          // column. Left 10 and right 20 give 30 to 62, so the frame encloses exactly the pixels
          // of the rectangle.
          frame(r.left * kScale, (r.right + 1) * kScale - 1, r.top * kScale, (r.bottom + 1) * kScale - 1,
                m.kind == Mark::Field ? kFieldColour : kTrackColour);
          break;
        case Mark::Place: {
          // A place is a single point stored as a rectangle with equal edges, so left and top are
          // enough. The cross reaches four image pixels each way from the centre of that page
          // pixel.
          int cx = r.left * kScale + mid, cy = r.top * kScale + mid;
          for (int d = -4; d <= 4; ++d) {
            put(cx + d, cy, kPlaceColour);
            put(cx, cy + d, kPlaceColour);
          }
          break;
        }
      }
    }
    // Has to come after the marks, and uses the font current at the end of composing.
    legend(out, w, caption);
    return write_png(path, out, w, h);
  }

 private:
  struct Mark {
    enum Kind { Hot, Field, Place, Track } kind;
    Rect r;
  };

  // Shared by pictures and sprites; only the start position differs. A missing name is noted and
  // the page stays unchanged, so the rest of the view is still composed. A name used in several
  // views is noted once for each use.
  void display(std::string_view name, Point at) {
    resources::MemorySource src(pictures_.data(), pictures_.size());
    resources::FoundEntry e;
    int found = resources::find_entry(src, static_cast<int64_t>(pictures_.size()), name, e);
    if (found != resources::kEntryFound) {
      problems_.push_back(std::string(name) + " not in PCXLIB2.FGI");
      return;
    }
    // Recorded before the reader runs and never removed, so the faces of a picture are still
    // outlined when a later picture covers it or the page is erased.
    shown_.push_back(std::string(name));
    canvas_.pos_x = at.x;
    canvas_.pos_y = at.y;
    // Zero is the reader's success value; anything else is reported.
    if (resources::display_entry(src, e, 0, canvas_) != 0)
      problems_.push_back(std::string(name) + " refused by its reader");
  }

  // The key of the colours and the view's name, under the page.
  void legend(std::vector<uint32_t>& out, int w, std::string_view caption) {
    // The strip is a small page of its own, 320x12 indices, so that the normal text drawing can be
    // used at page scale and enlarged afterwards. The canvas height is set to match this buffer.
    std::array<uint8_t, 320 * kLegendRows> strip{};
    resources::Canvas c;
    c.pixels = strip.data();
    c.height = kLegendRows;
    c.dac = dac_;
    struct Key {
      const char* label;
      uint32_t colour;
    };
    const Key keys[] = {{"hot", kHotColour},
                        {"cleared", kFieldColour},
                        {"text", kPlaceColour},
                        {"track", kTrackColour},
                        {"face", kFaceColour}};
    int x = 4;
    std::vector<std::pair<int, uint32_t>> swatches;
    auto label = [&](std::string_view s) {
      // The index itself doesn't matter as long as it isn't 0: the strip is later read as text or
      // background, not through the palette.
      c.colour = 255;
      c.pos_x = x;
      c.pos_y = 9;
      resources::draw_text(c, font_, reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
      // Relies on draw_text leaving pos_x at the end of the text, which lets labels of any width
      // follow each other with a gap of 6.
      x = c.pos_x + 6;
    };
    for (const Key& k : keys) {
      // Only the position is noted here, because the strip fill below would paint over a swatch
      // drawn now. The first swatch stands at x 4 and its label starts at 12.
      swatches.push_back({x, k.colour});
      x += 8;
      label(k.label);
    }
    x += 10;
    label(caption);
    for (int y = 0; y < kLegendRows; ++y)
      for (int px = 0; px < 320; ++px) {
        uint32_t col = strip[static_cast<size_t>(y * 320 + px)] ? 0xffe0e0e0u : 0xff202028u;
        for (int dy = 0; dy < kScale; ++dy)
          for (int dx = 0; dx < kScale; ++dx)
            out[static_cast<size_t>(((200 + y) * kScale + dy) * w + px * kScale + dx)] = col;
      }
    // Drawn after the strip so that they stay on top. Each is 5 by 6 page pixels: the one at x 4
    // covers image columns 12 to 26. There is no clipping here, so the labels must be short enough
    // for the last swatch to start at 315 or less.
    for (auto [sx, col] : swatches)
      for (int y = 3 * kScale; y < 9 * kScale; ++y)
        for (int px = sx * kScale; px < (sx + 5) * kScale; ++px)
          out[static_cast<size_t>((200 * kScale + y) * w + px)] = col;
  }

  const std::vector<uint8_t>& pictures_;
  const std::vector<uint8_t>& fonts_;
  std::vector<std::string>& problems_;
  std::array<uint8_t, 320 * 200> pixels_{};
  uint8_t dac_[256][3]{};
  resources::Canvas canvas_;
  std::vector<uint8_t> font_data_;
  resources::Font font_;
  std::vector<Mark> marks_;
  const std::vector<art::Entry>* entries_;
  std::vector<std::string> shown_;
};

// ---- sample texts of the screens ---------------------------------------

// The board's layout walk over a phrase, with the line-break threshold the
// board would work out for it; `draw` gets each position's character and
// place.
template <typename Draw>
void board_walk(std::string_view phrase, int test, Draw draw) {
  // A line can end only at a space, so words are never split and may run past the threshold. With
  // test 186, a space at x 185 stays on its line, while one at 186 moves to the next. That space
  // is itself placed at Board_Break_X, and the following word starts one pitch further right.
  int x = L::Play_Screen::Board_First_X, y = L::Play_Screen::Board_Baselines[0], line = 0;
  for (char ch : phrase) {
    if (x >= test && ch == ' ') {
      x = L::Play_Screen::Board_Break_X;
      // There are six baselines, 0 to 5. After the last one x still goes back, but y stays, so the
      // index can't run past the table.
      if (line < 5) y = L::Play_Screen::Board_Baselines[static_cast<size_t>(line + 1)];
      ++line;
    }
    draw(ch, static_cast<int16_t>(x), static_cast<int16_t>(y));
    x += L::Play_Screen::Board_Pitch;
  }
}
constexpr std::string_view kPhrase = "the quick brown fox jumps over the lazy dog";
// Belongs to kPhrase and isn't computed here; another phrase needs its own threshold.
constexpr int kPhraseTest = 186;

std::string upper(std::string_view s) {
  std::string u(s);
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the cast
  // to unsigned char.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The debug views' writer: one PNG a screen state, each composed on a fresh
// View of the libraries; what the libraries lack is gathered in problems.
class Debug_Views {
 public:
  // Keeps references to the libraries, the entries and the problems list, so these must live as
  // long as the writer. The directory is its own copy.
  Debug_Views(const std::vector<uint8_t>& pictures, const std::vector<uint8_t>& fonts,
              const std::vector<art::Entry>& entries, fs::path dir, std::vector<std::string>& problems)
      : pictures_(pictures), fonts_(fonts), entries_(entries), dir_(std::move(dir)), problems_(problems) {}

  template <typename Compose>
  void add(std::string_view file, std::string_view caption, Compose&& compose) {
    // A new View each time keeps marks, font and pixels of one screen state out of the next.
    View v(pictures_, fonts_, problems_, &entries_);
    // Runs at once, before add returns, so the callers' lambdas may capture locals by reference.
    compose(v);
    // The count covers files written successfully; a failed write is not entered in problems.
    if (v.write_debug(dir_ / (std::string(file) + ".png"), caption)) ++written_;
  }
  int written() const { return written_; }

 private:
  const std::vector<uint8_t>& pictures_;
  const std::vector<uint8_t>& fonts_;
  const std::vector<art::Entry>& entries_;
  fs::path dir_;
  std::vector<std::string>& problems_;
  int written_ = 0;
};

namespace M = L::Main_Menu;
namespace C = L::Config_Menu;
namespace P = L::Play_Screen;
namespace S = L::Squares;
namespace H = L::Hint_Peek;
namespace B = L::Score_Board;
namespace W = L::Word_Menu;
namespace E = L::Erase_Screen;

// Every picture and sprite alone: pictures as the screen shows them,
// sprites cut out of a page they were drawn on at their place.
int write_each_alone(const std::vector<uint8_t>& pictures, const std::vector<uint8_t>& fonts,
                     const std::vector<art::Entry>& entries, const fs::path& dir, std::vector<std::string>& problems) {
  int written = 0;
  for (const art::Entry& e : entries) {
    // No entries are passed, as these images show the bare art without outlines.
    View v(pictures, fonts, problems);
    if (!e.sprite) {
      v.picture(e.name);
      std::vector<uint32_t> page = v.screen();
      if (write_png(dir / (e.name + ".png"), page, 320, 200)) ++written;
      continue;
    }
    const int w = e.image.width, h = e.image.height;
    // A sprite's position is its lower left corner, so row h - 1 puts its top row at 0: a sprite
    // 40 high is placed at y 39. Its pixels then fill the page's upper left corner, from which
    // they are cut. Width and height must fit the 320x200 page.
    v.sprite(e.name, Point{0, static_cast<int16_t>(h - 1)});
    std::vector<uint32_t> page = v.screen(), cut(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) cut[static_cast<size_t>(y * w + x)] = page[static_cast<size_t>(y * 320 + x)];
    if (write_png(dir / (e.name + ".png"), cut, w, h)) ++written;
  }
  return written;
}

// The main menu, its dialogs and the configure menu.
void menu_views(Debug_Views& views) {
  // The views differ in what they compose, but each sets a font, since the legend needs one.
  views.add("view-01-main-menu", "main menu", [&](View& v) {
    v.picture("MAIN.PCX");
    v.font("BLOCK05.FGF");
    for (const HotSpot& h : M::Hot_Spots) v.hot(h);
    v.track(M::Pointer_Track);
  });
  views.add("view-02-main-leave", "leave dialog", [&](View& v) {
    v.picture("MAIN.PCX");
    v.font("BLOCK05.FGF");
    // The filled box comes first, because it would paint over the frames and the text. Colours and
    // frames are paired by index.
    v.rect(M::Leave_Box, 4);
    const uint8_t frame_colours[3] = {13, 14, 0};
    for (size_t i = 0; i < 3; ++i) v.box(M::Leave_Frames[i], frame_colours[i]);
    v.text(M::Leave_Text, 15, "LEAVE Y / N ?");
    v.place(M::Leave_Text);
    v.hot(M::Leave_Yes);
    v.hot(M::Leave_No);
    v.track(M::Leave_Track);
  });
  views.add("view-03-no-word-files", "no word files", [&](View& v) {
    v.picture("MAIN.PCX");
    v.erase();
    v.font("BLOCK05.FGF");
    const uint8_t frame_colours[3] = {38, 40, 42};
    for (size_t i = 0; i < 3; ++i) v.box(M::No_Words_Frames[i], frame_colours[i]);
    const char* lines[4] = {"THERE ARE NO WORD FILES .", "YOU MUST CREATE AT LEAST", "1 BEFORE THE GAME CAN PLAY .",
                            "PRESS ANY KEY TO GO BACK . . ."};
    for (size_t i = 0; i < 4; ++i) {
      v.text(M::No_Words_Lines[i], i == 3 ? 15 : 14, lines[i]);
      v.place(M::No_Words_Lines[i]);
    }
  });
  views.add("view-04-config", "configure menu", [&](View& v) {
    v.picture("CONFIG.PCX");
    v.font("CLASIC08.FGF");
    const char* values[5] = {"5", "BASIC.WRD", "NO SOUND!", "YES", "WWWWWWWWWW"};
    // The sample values are matched to Settings_Lines by index, so they have to keep its order.
    for (size_t i = 0; i < 5; ++i) {
      v.text(C::Settings_Lines[i], 0, values[i]);
      v.place(C::Settings_Lines[i]);
    }
    for (const HotSpot& h : C::Hot_Spots) v.hot(h);
    for (const auto& t : C::Teases) v.hot(t.zone);
  });
  views.add("view-05-config-teases", "teasing boxes", [&](View& v) {
    v.picture("CONFIG.PCX");
    v.font("CLASIC08.FGF");
    const char* values[5] = {"8", "USER4.WRD", "YES", "NO HINTS!", "Zed"};
    for (size_t i = 0; i < 5; ++i) v.text(C::Settings_Lines[i], 0, values[i]);
    const char* texts[2] = {"FRESH !", "LIKE YOUR NAME ?"};
    for (size_t i = 0; i < 2; ++i) {
      const auto& t = C::Teases[i];
      v.rect(t.box, 11);
      v.box(t.frame, 1);
      v.text(t.text, 0, texts[i]);
      v.place(t.text);
      v.hot(t.zone);
    }
  });
}

// The play screen with its panels and dialogs.
void play_views(Debug_Views& views) {
  // The common base of the play views. With status false only the fixed labels and the file name
  // are drawn; with status true the fields are blanked and given sample values.
  auto play_screen = [&](View& v, bool status) {
    v.picture("PLAYGAM5.PCX");
    v.font("CLASIC08.FGF");
    v.text(P::Dollar_Label, 32, "$");
    v.text(P::Turns_Label, 32, "Turns left:");
    v.text(P::Word_File_Name, 0, "BASIC.WRD");
    if (status) {
      // Blanking has to come before the texts, since these fields are where the values go.
      for (const Rect& r : P::Cleared_Fields) v.rect(r, 0);
      v.text(P::Money.text, 14, "1250");
      v.text(P::Turns_Left.text, 10, "8");
      v.text(P::Free_Spins_Label, 32, "Free spins:");
      v.text(P::Free_Spins.text, 9, "2");
      v.text(P::Free_Vowel_Label, 14, "Free Vowel");
      v.text(P::Won.text, 15, "12");
      v.text(P::Lost.text, 15, "3");
    }
  };
  views.add("view-06-play", "play screen", [&](View& v) {
    play_screen(v, true);
    // Each character except a space gets an underscore below its baseline; only t, h, e and o are
    // shown as found.
    board_walk(kPhrase, kPhraseTest, [&](char ch, int16_t x, int16_t y) {
      if (ch == ' ') return;
      v.text(Point{x, static_cast<int16_t>(y + P::Underscore_Drop)}, 15, "_");
      if (std::string_view("theo").find(ch) != std::string_view::npos)
        v.text(Point{x, y}, 15, upper(std::string(1, ch)));
    });
    for (const auto& cell : P::Letter_Grid) {
      v.hot(cell.cell);
      // A struck character gets one "-" for each offset, stacked at its mark. This sample set is
      // separate from the letters shown on the board above.
      if (std::string_view("thbwz!',.").find(cell.ch) != std::string_view::npos)
        for (int16_t d : P::Strike_Offsets) v.text(Point{cell.mark.x, static_cast<int16_t>(cell.mark.y + d)}, 0, "-");
    }
    for (const HotSpot& h : {P::Squares_Button, P::Help_Button, P::Vowel_Button, P::Exit_Button}) v.hot(h);
    for (const Rect& r : P::Cleared_Fields) v.field(r);
    for (Point p : {P::Dollar_Label, P::Turns_Label, P::Word_File_Name, P::Money.text, P::Turns_Left.text,
                    P::Free_Spins_Label, P::Free_Spins.text, P::Free_Vowel_Label, P::Won.text, P::Lost.text})
      v.place(p);
    v.track(P::Pointer_Track);
  });
  views.add("view-07-play-message", "refusal message", [&](View& v) {
    play_screen(v, false);
    v.text(P::Squares_Message, 12, "It takes a minimum of $10 to play the squares.");
    v.place(P::Squares_Message);
    v.field(P::Squares_Message_Clear);
    v.field(P::Vowel_Message_Clear);
    v.place(P::Vowel_Message);
    v.place(P::All_Vowels_Message);
  });
  views.add("view-08-play-vowels", "vowel panel", [&](View& v) {
    play_screen(v, true);
    v.sprite("VOWELS.SPR", P::Vowels_Sprite_At);
    v.sprite("ESCHELP.SPR", P::Esc_Help_Sprite_At);
    // Crosses cells 0, 2 and 4, so crossed and open cells can be compared side by side.
    for (size_t i = 0; i < 6; i += 2) v.print(P::Vowel_Cells[i].cross, 0, "X");
    for (const auto& c : P::Vowel_Cells) {
      v.hot(c.cell);
      v.place(c.cross);
    }
    v.track(P::Vowel_Track);
    v.place(P::Vowels_Sprite_At);
    v.place(P::Esc_Help_Sprite_At);
  });
  views.add("view-09-play-help", "help overlay", [&](View& v) {
    play_screen(v, true);
    v.sprite("HELP.SPR", P::Help_Sprite_At);
    v.place(P::Help_Sprite_At);
  });
  views.add("view-10-play-exit", "exit dialog", [&](View& v) {
    play_screen(v, true);
    v.sprite("EXIT.SPR", P::Exit_Sprite_At);
    v.place(P::Exit_Sprite_At);
    v.hot(P::Exit_Yes);
    v.hot(P::Exit_No);
    v.track(P::Exit_Track);
  });
  views.add("view-11-play-next", "next-puzzle dialog", [&](View& v) {
    play_screen(v, true);
    v.sprite("LEAVE.SPR", P::Leave_Sprite_At);
    v.place(P::Leave_Sprite_At);
    v.hot(P::Leave_Yes);
    v.hot(P::Leave_No);
    v.track(P::Leave_Track);
  });
}

// The bonus squares, the hint and the peek.
void squares_hint_peek_views(Debug_Views& views) {
  views.add("view-12-squares", "bonus squares", [&](View& v) {
    v.picture("SPIN.PCX");
    Rect lit = S::Square(11);
    v.box(lit, 15);
    // A second frame one pixel further in makes the highlight two pixels thick: edges 100 and 139
    // would be followed by 101 and 138.
    v.box(Rect{static_cast<int16_t>(lit.left + 1), static_cast<int16_t>(lit.right - 1),
               static_cast<int16_t>(lit.top + 1), static_cast<int16_t>(lit.bottom - 1)},
          15);
    for (int r = 0; r < 16; ++r) v.field(S::Square(r));
    v.hot(S::Spin_Button);
    v.hot(S::Done_Button);
    v.track(S::Track_Before_Spin);
    // No text is drawn on this page; the font is for the legend.
    v.font("CLASIC08.FGF");
  });
  views.add("view-13-hint", "hint", [&](View& v) {
    v.picture("HINT.PCX");
    v.font("CLASIC08.FGF");
    std::string hint = "A speedy animal leaps over a sleepy pet, in a sentence using all letters";
    // Hints are stored padded to 80 characters, so the padding takes part in the walk too and can
    // cause line breaks.
    hint.resize(80, ' ');
    int x = H::Hint_Start.x, y = H::Hint_Start.y, line = 0;
    for (char ch : hint) {
      // Works like board_walk, with its own threshold, four baselines and a step of 8. It goes
      // back to the board's break position, so a word after a break starts 8 pixels to the right
      // of that.
      if (x >= H::Hint_Break_At && ch == ' ') {
        x = L::Play_Screen::Board_Break_X;
        if (line < 3) y = H::Hint_Baselines[static_cast<size_t>(line + 1)];
        ++line;
      }
      // Characters are placed one by one in cells 8 pixels wide, so the font's own widths don't
      // affect the spacing.
      v.text(Point{static_cast<int16_t>(x), static_cast<int16_t>(y)}, 15, std::string(1, ch));
      x += 8;
    }
    for (int16_t b : H::Hint_Baselines) v.place(Point{H::Hint_Start.x, b});
  });
  views.add("view-14-peek", "peek", [&](View& v) {
    v.picture("PEEK.PCX");
    v.font("CLASIC08.FGF");
    board_walk(kPhrase, kPhraseTest, [&](char ch, int16_t x, int16_t y) {
      if (ch == ' ') return;
      v.text(Point{x, y}, 15, upper(std::string(1, ch)));
      v.text(Point{x, static_cast<int16_t>(y + P::Underscore_Drop)}, 15, "_");
    });
    for (int16_t b : P::Board_Baselines) v.place(Point{P::Board_First_X, b});
  });
}

// Fills the six rows with made-up scores, taking each row's height and colour by index from the
// layout tables.
void score_board_view(Debug_Views& views) {
  views.add("view-15-scores", "score board", [&](View& v) {
    v.erase();
    v.picture("SCORCARD.PCX");
    v.font("CLASIC08.FGF");
    const char* names[6] = {"WWWWWWWWWW", "Ann", "4TH PLACE", "Zed", "5TH PLACE", "6TH PLACE"};
    for (size_t i = 0; i < 6; ++i) {
      const int16_t y = B::Row_Y[i];
      const uint8_t c = B::Row_Colours[i];
      v.text(Point{B::Name_X, y}, c, names[i]);
      // The index is unsigned, so the result must not drop below zero. Rows 0 to 5 give 12, 10, 8,
      // 6, 4 and 2.
      v.text(Point{B::Won_X, y}, c, std::to_string(12 - 2 * i));
      v.text(Point{B::Played_X, y}, c, std::to_string(120 - i));
      v.text(Point{B::Level_X, y}, c, std::to_string(8 - i));
      v.text(Point{B::File_X, y}, c, "BASIC");
      for (int16_t x : B::Column_X) v.place(Point{x, y});
    }
    v.hot(B::Clear_Zone);
    v.hot(B::Leave_Zone);
    v.track(B::Pointer_Track);
  });
}

// The word-file menu, its warnings and the erase screen.
void word_editor_views(Debug_Views& views) {
  views.add("view-16-word-menu", "word-file menu", [&](View& v) {
    v.picture("EDIT.PCX");
    v.font("CLASIC12.FGF");
    v.text(W::File_Name, 0, "USER1.WRD");
    v.place(W::File_Name);
    for (const HotSpot& h : W::Hot_Spots) v.hot(h);
    v.track(W::Pointer_Track);
  });
  views.add("view-17-no-file", "missing file", [&](View& v) {
    v.picture("EDIT.PCX");
    // Drawn over the menu page. Both names are recorded, so the faces of both pictures are
    // outlined.
    v.picture("NOFILE.PCX");
    v.font("CLASIC12.FGF");
    v.text(W::Missing_File_Name, 0, "USER3.WRD");
    v.place(W::Missing_File_Name);
  });
  views.add("view-18-floppy", "read-only warning", [&](View& v) {
    v.picture("MAIN.PCX");
    v.picture("FLOPPY.PCX");
    v.font("CLASIC08.FGF");
  });
  views.add("view-19-erase", "erase words", [&](View& v) {
    v.picture("ERASE.PCX");
    v.font("TRADIT08.FGF");
    v.text(E::File_Name, 15, "USER2.WRD");
    v.place(E::File_Name);
    v.box(art::face(E::Erase_Button), 1);
    // Nested within the first frame, so the chosen button gets a double outline.
    v.box(art::grow(art::face(E::Erase_Button), -1, -1), 1);
    v.hot(E::Erase_Button);
    v.hot(E::Keep_Button);
    v.track(E::Choice_Track);
  });
  views.add("view-20-erase-confirm", "erase confirmation", [&](View& v) {
    v.picture("ERASE.PCX");
    v.font("TRADIT08.FGF");
    v.text(E::File_Name, 15, "USER2.WRD");
    v.text(E::Question, 15, "Are you sure Y / N");
    v.place(E::Question);
    v.hot(E::Confirm_Yes);
    v.hot(E::Confirm_No);
    v.track(E::Confirm_Track);
    v.field(E::Question_Clear);
  });
  views.add("view-21-erase-deleting", "deleting", [&](View& v) {
    v.picture("ERASE.PCX");
    v.font("TRADIT08.FGF");
    v.text(E::File_Name, 15, "USER2.WRD");
    // Blanks the question's area first; afterwards it would erase the new text.
    v.rect(E::Question_Clear, 0);
    v.text(E::Deleting_Text, 15, "Deleting");
    for (int16_t x : E::Dot_X) v.text(Point{x, E::Deleting_Text.y}, 15, ".");
    v.place(E::Deleting_Text);
  });
}

// The help viewers' pages.
void help_views(Debug_Views& views) {
  // Continues after view-21, so a view added before these means moving this start. The first file
  // is view-22-help-MAINHLP and the last is view-29-help-PLAYHLP2.
  int n = 22;
  for (const auto& page : {"MAINHLP.PCX", "MAINHLP2.PCX", "CONFHLP.PCX", "CONFHLP2.PCX", "EDITHLP.PCX", "EDITHLP2.PCX",
                           "PLAYHLP.PCX", "PLAYHLP2.PCX"}) {
    std::string file =
        "view-" + std::to_string(n++) + "-help-" + std::string(page).substr(0, std::string(page).find('.'));
    views.add(file, page, [&](View& v) {
      v.picture(page);
      v.font("CLASIC08.FGF");
    });
  }
}

}  // namespace

bool write_previews(const std::string& data_dir, const std::string& out_dir, const std::vector<art::Entry>& entries,
                    int& written, std::string& error) {
  // Both libraries are held in memory for the whole run, since every view refers to these vectors.
  // If either can't be read, nothing is written and the count is left untouched.
  std::vector<uint8_t> pictures, fonts;
  if (!read_file(fs::path(data_dir) / "PCXLIB2.FGI", pictures) ||
      !read_file(fs::path(data_dir) / "FONTLIB2.FGI", fonts)) {
    error = "can't read the libraries in " + data_dir;
    return false;
  }
  fs::path dir(out_dir);
  // With an error code, create_directories reports failure without throwing.
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::vector<std::string> problems;

  // Assigned here and added to below, so the caller's earlier value doesn't matter.
  written = write_each_alone(pictures, fonts, entries, dir, problems);
  Debug_Views views(pictures, fonts, entries, dir, problems);
  menu_views(views);
  play_views(views);
  squares_hint_peek_views(views);
  score_board_view(views);
  word_editor_views(views);
  help_views(views);
  written += views.written();

  // Checked only at the end, so one run lists everything that is missing. The images written by
  // then stay on disk and are counted, even though the result is false.
  if (!problems.empty()) {
    std::ostringstream s;
    for (const auto& p : problems) s << "\n  " << p;
    error = "the libraries are not what the screens ask for:" + s.str();
    return false;
  }
  return true;
}

}  // namespace resbuild
