// The four font sources in assets/fonts: they parse, they encode to font
// files that the game's own drawing turns into the same pixels as the
// source, and every text a screen draws in them lands where that screen
// needs it: inside its box, and with the letters of the yes/no dialogs on
// the x ranges that take a click on them. Also the parser's error reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fontc/font_source.h"
#include "resources/canvas.h"
#include "resources/font.h"

namespace {

const char* const kFontNames[] = {"BLOCK05", "CLASIC08", "CLASIC12", "TRADIT08"};

const fontc::FontSource& source_font(const std::string& name) {
  static std::map<std::string, fontc::FontSource> fonts;
  auto it = fonts.find(name);
  if (it == fonts.end()) {
    fontc::FontSource font;
    std::string error;
    EXPECT_TRUE(fontc::load_font_source(std::string(ZANTOR_ASSETS) + "/fonts/" + name + ".txt", font, error)) << error;
    it = fonts.emplace(name, std::move(font)).first;
  }
  return it->second;
}

// A 320x200 screen drawn by the game's font code from the encoded font.
struct DrawnText {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(320 * 200, 0);
  int drop = -1;

  DrawnText(const fontc::FontSource& source, int x, int y, const std::string& text) {
    std::vector<uint8_t> file = fontc::encode_font(source);
    resources::Font font;
    if (!resources::define_font(file.data(), file.size(), font)) return;
    drop = font.drop;
    resources::Canvas canvas;
    canvas.pixels = pixels.data();
    canvas.pos_x = x;
    canvas.pos_y = y;
    canvas.colour = 15;
    resources::draw_text(canvas, font, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
  }

  // Inked pixels' bounding box within columns [from, to).
  struct Box {
    int left = 1000, right = -1, top = 1000, bottom = -1;
    bool empty() const { return right < 0; }
  };
  Box ink(int from = 0, int to = 320) const {
    Box box;
    for (int y = 0; y < 200; ++y)
      for (int x = std::max(from, 0); x < std::min(to, 320); ++x)
        if (pixels[y * 320 + x]) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
    return box;
  }
};

TEST(FontSources, EveryFontHasAllPrintableGlyphsOfOneHeight) {
  for (const char* name : kFontNames) {
    SCOPED_TRACE(name);
    const auto& font = source_font(name);
    EXPECT_EQ(font.name, name);
    for (int code = 32; code < 127; ++code) {
      const auto& g = font.glyph(static_cast<unsigned char>(code));
      EXPECT_EQ(g.height, font.height) << "code " << code;
      EXPECT_GT(g.width, 0) << "code " << code;
      bool inked = std::any_of(g.pixels.begin(), g.pixels.end(), [](uint8_t p) { return p != 0; });
      EXPECT_EQ(inked, code != ' ') << "code " << code;
    }
    EXPECT_EQ(font.glyph(127).width, 0);
  }
}

TEST(FontSources, GameDrawsTheSamePixelsAsTheSource) {
  const std::string text = "Hello, World! gjpqy_ 0123456789 $&?";
  for (const char* name : kFontNames) {
    SCOPED_TRACE(name);
    const auto& font = source_font(name);
    DrawnText drawn(font, 5, 60, text);
    EXPECT_EQ(drawn.drop, font.descent);
    std::vector<uint8_t> expected(320 * 200, 0);
    int end = fontc::draw_text(font, expected.data(), 320, 200, 5, 60, 15, text);
    EXPECT_EQ(end, 5 + fontc::text_width(font, text));
    EXPECT_EQ(drawn.pixels, expected);
  }
}

// A text a screen draws and the box its ink must stay in (edges included).
struct PlacedText {
  const char* font;
  int x, y;
  const char* text;
  int left, right, top, bottom;
};
void PrintTo(const PlacedText& t, std::ostream* os) {
  *os << t.font << " \"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

class ScreenTexts : public testing::TestWithParam<PlacedText> {};

TEST_P(ScreenTexts, InkStaysInItsPlace) {
  const PlacedText& t = GetParam();
  DrawnText drawn(source_font(t.font), t.x, t.y, t.text);
  auto box = drawn.ink();
  ASSERT_FALSE(box.empty());
  EXPECT_GE(box.left, t.left);
  EXPECT_LE(box.right, t.right);
  EXPECT_GE(box.top, t.top);
  EXPECT_LE(box.bottom, t.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    AllScreens, ScreenTexts,
    testing::Values(
        // Main menu: the leave dialog's filled box; the no-word-files frames.
        PlacedText{"BLOCK05", 128, 105, "LEAVE Y / N ?", 123, 196, 95, 111},
        PlacedText{"BLOCK05", 90, 55, "THERE ARE NO WORD FILES .", 23, 297, 23, 177},
        PlacedText{"BLOCK05", 88, 85, "YOU MUST CREATE AT LEAST", 23, 297, 23, 177},
        PlacedText{"BLOCK05", 86, 115, "1 BEFORE THE GAME CAN PLAY .", 23, 297, 23, 177},
        PlacedText{"BLOCK05", 88, 145, "PRESS ANY KEY TO GO BACK . . .", 23, 297, 23, 177},
        // Play screen: each status text within the field the loop clears.
        PlacedText{"CLASIC08", 7, 11, "$", 0, 13, 0, 14}, PlacedText{"CLASIC08", 17, 11, "32760", 14, 50, 5, 14},
        PlacedText{"CLASIC08", 220, 11, "Turns left:", 220, 295, 0, 14},
        PlacedText{"CLASIC08", 297, 11, "88", 296, 315, 5, 14},
        PlacedText{"CLASIC08", 90, 11, "Free spins:", 89, 166, 5, 14},
        PlacedText{"CLASIC08", 167, 11, "9", 167, 180, 5, 14},
        PlacedText{"CLASIC08", 132, 27, "Free Vowel", 130, 200, 19, 29},
        PlacedText{"CLASIC08", 42, 27, "999", 41, 80, 19, 29}, PlacedText{"CLASIC08", 288, 27, "999", 287, 315, 19, 29},
        PlacedText{"CLASIC08", 132, 194, "USER4.WRD", 0, 319, 0, 199},
        PlacedText{"CLASIC08", 9, 115, "It takes a minimum of $10 to play the squares.", 5, 315, 100, 117},
        PlacedText{"CLASIC08", 25, 115, "It takes a minimum of $10 to buy a vowel.", 20, 315, 100, 117},
        PlacedText{"CLASIC08", 60, 115, "All 6 vowels have been picked!", 20, 315, 100, 117},
        // Configure menu: the teasing boxes and the longest settings lines.
        PlacedText{"CLASIC08", 244, 161, "FRESH !", 234, 302, 153, 163},
        PlacedText{"CLASIC08", 143, 167, "LIKE YOUR NAME ?", 140, 257, 160, 168},
        PlacedText{"CLASIC08", 140, 157, "NO SOUND!", 140, 319, 148, 158},
        PlacedText{"CLASIC08", 140, 177, "MMMMMMMMMM", 140, 319, 168, 199},
        // Score board: a full name before the won column, the file name on screen.
        PlacedText{"CLASIC08", 20, 92, "WWWWWWWWWW", 20, 109, 0, 199},
        PlacedText{"CLASIC08", 20, 172, "1RST PLACE", 20, 109, 0, 199},
        PlacedText{"CLASIC08", 260, 172, "USER4", 260, 319, 0, 199},
        // Word-file menu and missing-file screen.
        PlacedText{"CLASIC12", 126, 26, "USER4.WRD", 126, 319, 0, 199},
        PlacedText{"CLASIC12", 125, 36, "USER4.WRD", 125, 319, 0, 199},
        // Erase screen: the question inside the band that is cleared after
        // it, "Deleting" before the first dot.
        PlacedText{"TRADIT08", 110, 140, "Are you sure Y / N", 102, 218, 132, 143},
        PlacedText{"TRADIT08", 105, 140, "Deleting", 102, 158, 132, 143},
        PlacedText{"TRADIT08", 129, 35, "USER4.WRD", 129, 319, 0, 199}));

// A letter of a dialog's question and the x range where a click takes it.
struct ClickLetter {
  const char* font;
  int x;
  const char* text;
  size_t index;
  int left, right;
};
void PrintTo(const ClickLetter& c, std::ostream* os) {
  *os << c.font << " '" << c.text[c.index] << "' of \"" << c.text << "\"";
}

class DialogLetters : public testing::TestWithParam<ClickLetter> {};

TEST_P(DialogLetters, LetterLiesWhereItsClickIsTaken) {
  const ClickLetter& c = GetParam();
  const auto& font = source_font(c.font);
  DrawnText drawn(font, c.x, 105, c.text);
  const std::string text = c.text;
  int from = c.x + fontc::text_width(font, text.substr(0, c.index));
  int to = from + font.glyph(static_cast<unsigned char>(text[c.index])).width;
  auto box = drawn.ink(from, to);
  ASSERT_FALSE(box.empty());
  EXPECT_GE(box.left, c.left);
  EXPECT_LE(box.right, c.right);
}

// The leave dialog holds the pointer on x 158 to 182: Y is taken on 159 to
// 172, N on 174 up to that limit. The erase screen takes yes on 189 to 197
// and no on 203 to 213.
INSTANTIATE_TEST_SUITE_P(YesAndNo, DialogLetters,
                         testing::Values(ClickLetter{"BLOCK05", 128, "LEAVE Y / N ?", 6, 159, 172},
                                         ClickLetter{"BLOCK05", 128, "LEAVE Y / N ?", 10, 174, 182},
                                         ClickLetter{"TRADIT08", 110, "Are you sure Y / N", 13, 189, 197},
                                         ClickLetter{"TRADIT08", 110, "Are you sure Y / N", 17, 203, 213}));

TEST(FontSources, BoardCharactersFitTheEightPixelGrid) {
  const auto& font = source_font("CLASIC08");
  const std::string board = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?&/-',.";
  const auto& underscore = font.glyph('_');
  EXPECT_LE(underscore.width, 8);
  // An underscore drawn 2 rows below the baseline stays clear of every
  // board character drawn on it, with at least one blank row between.
  DrawnText line(font, 12, 47, "_");
  int underscore_top = line.ink().top;
  for (char c : board) {
    SCOPED_TRACE(std::string(1, c));
    EXPECT_LE(font.glyph(static_cast<unsigned char>(c)).width, 8);
    DrawnText drawn(font, 12, 45, std::string(1, c));
    EXPECT_LT(drawn.ink().bottom, underscore_top - 1);
  }
  // Neighbouring underscores on the grid do not run together.
  EXPECT_LT(line.ink().right, 12 + 8 - 1);
}

struct BadSource {
  const char* what;
  const char* text;
  const char* error;  // expected at the start of the message
};
void PrintTo(const BadSource& b, std::ostream* os) { *os << b.what; }

class FontSourceErrors : public testing::TestWithParam<BadSource> {};

TEST_P(FontSourceErrors, NamesFileAndLine) {
  fontc::FontSource font;
  std::string error;
  EXPECT_FALSE(fontc::parse_font_source(GetParam().text, "x.txt", font, error));
  EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontSourceErrors,
    testing::Values(
        BadSource{"glyph before the height", "font F\nchar 'A'\n#\n", "x.txt:2: height must come"},
        BadSource{"ragged row", "font F\nheight 2\ndescent 0\nchar 'A'\n##\n#\n", "x.txt:6: row has 1 columns"},
        BadSource{"stray text in a glyph", "font F\nheight 2\ndescent 0\nchar 'A'\n#x\n", "x.txt:5: expected a row"},
        BadSource{"too few rows", "font F\nheight 3\ndescent 0\nchar 'A'\n#\n#\nchar 'B'\n",
                  "x.txt:4: glyph has 2 rows"},
        BadSource{"file ends inside a glyph", "font F\nheight 3\ndescent 0\nchar 'A'\n#\n",
                  "x.txt:4: glyph has 1 rows"},
        BadSource{"two glyphs for one code", "font F\nheight 1\ndescent 0\ncode 65\n#\nchar 'A'\n#\n",
                  "x.txt:6: second glyph"},
        BadSource{"char with two characters", "font F\nheight 1\ndescent 0\nchar 'AB'\n", "x.txt:4: expected char"},
        BadSource{"code out of range", "font F\nheight 1\ndescent 0\ncode 200\n", "x.txt:4: code outside"},
        BadSource{"unknown line", "font F\nwidth 3\n", "x.txt:2: expected font"},
        BadSource{"missing glyphs", "font F\nheight 1\ndescent 0\nchar 'A'\n#\n", "x.txt:6: no glyph for code 32"}));

TEST(FontSourceErrors, DescentMustMatchTheBlankRowsOfA) {
  // Every glyph one pixel; "A" has one blank row below its ink, the
  // declared descent is 0.
  std::string text = "font F\nheight 2\ndescent 0\n";
  for (int code = 32; code < 127; ++code)
    text += "code " + std::to_string(code) + "\n#\n" + (code == 'A' ? "." : "#") + "\n";
  fontc::FontSource font;
  std::string error;
  EXPECT_FALSE(fontc::parse_font_source(text, "x.txt", font, error));
  EXPECT_NE(error.find("\"A\" has 1 blank rows at its bottom, the descent is 0"), std::string::npos) << error;
  text.replace(text.find("descent 0"), 9, "descent 1");
  EXPECT_TRUE(fontc::parse_font_source(text, "x.txt", font, error)) << error;
}

TEST(FontSources, InkSpanSkipsSpacesAndCountsFromTheStart) {
  const auto& font = source_font("BLOCK05");
  EXPECT_EQ(fontc::ink_span(font, "A B", 1).left, -1);
  auto b = fontc::ink_span(font, "A B", 2);
  EXPECT_EQ(b.left, fontc::text_width(font, "A "));
  EXPECT_EQ(fontc::ink_span(font, "A", 5).left, -1);
}

}  // namespace
