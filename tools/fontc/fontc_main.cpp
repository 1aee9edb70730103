// fontc: checks a glyph-grid font source and, on request, previews it.
//
//   fontc FONT.txt                     parse and report errors (exit 1)
//   fontc FONT.txt OUT.FGF             write the font file
//   fontc --preview FONT.txt OUT.png   every glyph, sample lines and the
//                                      texts the screens draw in this font,
//                                      at their screen x, with the x ranges
//                                      that take a click on them marked red;
//                                      drawn 320 pixels wide, scaled by 3
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fontc/font_source.h"
#include "resources/png.h"

namespace {

// These numbers are stored in Image::pixels and index kColours, so both lists must keep the same
// order and length.
enum : uint8_t { kBack = 0, kInk = 1, kGuide = 2, kZone = 3, kLabel = 4 };
constexpr uint32_t kColours[] = {0xff101018, 0xffffffff, 0xff404860, 0xffe03030, 0xff80c0ff};

// A text a screen draws, where it draws it, and the x ranges (inclusive)
// where a click picks one of its letters.
struct ScreenText {
  const char* font;
  int x;
  const char* text;
  std::vector<std::pair<int, int>> zones;
};

// run_preview draws the entries whose font equals the loaded font's name, letter case included; a
// font with another name gets none.
const std::vector<ScreenText> kScreenTexts = {
    {"BLOCK05", 128, "LEAVE Y / N ?", {{159, 172}, {174, 182}}},
    {"BLOCK05", 90, "THERE ARE NO WORD FILES .", {}},
    {"BLOCK05", 88, "YOU MUST CREATE AT LEAST", {}},
    {"BLOCK05", 86, "1 BEFORE THE GAME CAN PLAY .", {}},
    {"BLOCK05", 88, "PRESS ANY KEY TO GO BACK . . .", {}},
    {"CLASIC08", 220, "Turns left:", {{220, 295}}},
    {"CLASIC08", 90, "Free spins:", {{90, 166}}},
    {"CLASIC08", 132, "Free Vowel", {{130, 200}}},
    {"CLASIC08", 143, "LIKE YOUR NAME ?", {{140, 257}}},
    {"CLASIC08", 9, "It takes a minimum of $10 to play the squares.", {{5, 315}}},
    {"CLASIC08", 25, "It takes a minimum of $10 to buy a vowel.", {{20, 315}}},
    {"CLASIC08", 60, "All 6 vowels have been picked!", {{20, 315}}},
    {"CLASIC08", 140, "NO SOUND!  NO HINTS!  BASIC.WRD", {}},
    {"CLASIC12", 126, "USER1.WRD", {}},
    {"CLASIC12", 20, "Add words  Erase  Fix and edit", {}},
    {"TRADIT08", 110, "Are you sure Y / N", {{189, 197}, {203, 213}}},
    {"TRADIT08", 105, "Deleting", {{105, 159}}},
    {"TRADIT08", 129, "USER4.WRD", {}},
};

// A 320-pixel-wide image of colour numbers. The constructor repeats the 320 of `width`, so the two
// must change together. put drops points outside, which lets callers draw without clipping.
struct Image {
  int width = 320;
  int height = 0;
  std::vector<uint8_t> pixels;
  Image(int h) : height(h), pixels(static_cast<size_t>(320 * h), kBack) {}
  void put(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = c;
  }
};

int run_preview(const fontc::FontSource& font, const std::string& out_path) {
  // The 4 extra rows keep the marker lines clear of the text: a glyph ends at y + descent, the
  // line lies 2 rows below that, and the next row of glyphs starts 5 rows below it.
  const int pitch = font.height + 4;
  std::vector<std::string> samples = {
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
      "abcdefghijklmnopqrstuvwxyz",
      "0123456789 !\"#$%&'()*+,-./",
      ":;<=>?@[\\]^_`{|}~",
      "The quick brown fox jumps over the lazy dog.",
      "PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS!",
  };
  // The height is fixed before anything is drawn: a row for each sample, 10 more, and one for each
  // matching screen text. Drawing past the bottom is dropped without an error, so a new section
  // needs its rows added here.
  int rows = static_cast<int>(samples.size()) + 10;
  for (const auto& t : kScreenTexts)
    if (font.name == t.font) rows += 1;
  Image image(rows * pitch + 3 * pitch + 8);

  int y = pitch;
  // Every glyph in a cell of its own, its width shown by a guide line.
  int x = 4;
  for (int code = 32; code < 127; ++code) {
    const auto& g = font.glyph(static_cast<unsigned char>(code));
    // Wraps before a cell with its 3-pixel gap would pass the right edge: at x = 310 a glyph 8
    // wide needs 321 of 320 columns and moves to the next row.
    if (x + g.width + 3 > image.width) {
      x = 4;
      y += pitch;
    }
    for (int i = 0; i < g.width; ++i) image.put(x + i, y + font.descent + 2, kGuide);
    fontc::draw_text(font, image.pixels.data(), image.width, image.height, x, y, kInk,
                     std::string(1, static_cast<char>(code)));
    x += g.width + 3;
  }
  y += 2 * pitch;
  for (const auto& s : samples) {
    fontc::draw_text(font, image.pixels.data(), image.width, image.height, 4, y, kInk, s);
    y += pitch;
  }
  // The board: capitals on the 8-pixel grid, underscores 2 rows lower.
  if (font.name == "CLASIC08") {
    const std::string board = "THE QUICK BROWN FOX, JUMPS! WHY? A&B / X-RAY'S.";
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = 0; i < board.size(); ++i) {
        // 37 cells fill a row, from x = 12 to the last at 300. The character at index 37, the '/',
        // starts the second row 15 pixels lower.
        int bx = 12 + 8 * static_cast<int>(i % 37);
        int by = y + static_cast<int>(i / 37) * 15;
        if (board[i] == ' ') continue;
        std::string c = pass == 0 ? std::string(1, board[i]) : "_";
        fontc::draw_text(font, image.pixels.data(), image.width, image.height, bx, by + 2 * pass, kInk, c);
      }
    }
    y += 2 * 15 + pitch;
  }
  for (const auto& t : kScreenTexts) {
    if (font.name != t.font) continue;
    for (const auto& [left, right] : t.zones)
      for (int zx = left; zx <= right; ++zx) image.put(zx, y + font.descent + 2, kZone);
    // A single point above the text marks its start x. It lies descent + 1 rows over the top of
    // the glyph cells, so the text cannot cover it.
    image.put(t.x, y - font.height, kLabel);
    fontc::draw_text(font, image.pixels.data(), image.width, image.height, t.x, y, kInk, t.text);
    y += pitch;
  }

  constexpr int kScale = 3;
  std::vector<uint32_t> argb(static_cast<size_t>(image.width * kScale * image.height * kScale));
  // Each source pixel becomes a 3 by 3 block, since integer division maps px 6, 7 and 8 all to
  // column 2.
  for (int py = 0; py < image.height * kScale; ++py)
    for (int px = 0; px < image.width * kScale; ++px)
      argb[py * image.width * kScale + px] = kColours[image.pixels[(py / kScale) * image.width + px / kScale]];
  auto png = resources::encode_png(argb.data(), image.width * kScale, image.height * kScale);
  std::ofstream out(out_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open leaves the stream in a failed state that write does not clear, so this test
  // covers both.
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", out_path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool preview = !args.empty() && args[0] == "--preview";
  // With the flag gone, args[0] is the font source in both modes.
  if (preview) args.erase(args.begin());
  if (args.empty() || args.size() > 2 || (preview && args.size() != 2)) {
    std::fprintf(stderr, "usage: fontc FONT.txt [OUT.FGF]\n       fontc --preview FONT.txt OUT.png\n");
    return 2;
  }
  fontc::FontSource font;
  std::string error;
  // The source is read and checked before an output file is opened, so a faulty source leaves an
  // existing output file as it was.
  if (!fontc::load_font_source(args[0], font, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (preview) return run_preview(font, args[1]);
  if (args.size() == 2) {
    auto data = fontc::encode_font(font);
    std::ofstream out(args[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", args[1].c_str());
      return 1;
    }
  }
  return 0;
}
