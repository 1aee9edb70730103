// The built libraries (build/data/PCXLIB2.FGI and FONTLIB2.FGI) read through
// the kit as the game reads them: every entry the game asks for is there
// and draws, every font defines and prints, and each picture serves the
// code that draws on it: the fields the play loop clears lie on black,
// texts drawn in colour 0 stand on light ground and texts in colour 15 on
// dark, the strike marks and the vowel crosses show, the dialogs' Y and N
// lie on their click ranges, the buttons stand out where the screens test
// them, and the VGA colours the code draws with keep their standard values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/machine.h"
#include "shared/Layout.h"
#include "support/headless_pc.h"

namespace {

namespace L = Layout;
using L::HotSpot;
using L::Rect;

std::string data_file(const char* name) { return std::string(ZANTOR_BUILD_DIR) + "/data/" + name; }

const std::vector<const char*> kPictures = {
    "MAIN.PCX",     "CONFIG.PCX",  "PLAYGAM5.PCX", "SPIN.PCX",    "HINT.PCX",    "PEEK.PCX",     "SCORCARD.PCX",
    "EDIT.PCX",     "NOFILE.PCX",  "FLOPPY.PCX",   "ERASE.PCX",   "MAINHLP.PCX", "MAINHLP2.PCX", "CONFHLP.PCX",
    "CONFHLP2.PCX", "EDITHLP.PCX", "EDITHLP2.PCX", "PLAYHLP.PCX", "PLAYHLP2.PCX"};
const std::vector<const char*> kSprites = {"VOWELS.SPR", "ESCHELP.SPR", "HELP.SPR", "EXIT.SPR", "LEAVE.SPR"};
const std::vector<const char*> kFonts = {"BLOCK05.FGF", "CLASIC08.FGF", "CLASIC12.FGF", "TRADIT08.FGF"};

class ResourceData : public HeadlessPc {
 protected:
  void SetUp() override {
    HeadlessPc::SetUp();
    fg_setmode(20);
    vga_ = pc().dac;
    pictures_ = fgi_open(PString<255>(data_file("PCXLIB2.FGI")));
    fonts_ = fgi_open(PString<255>(data_file("FONTLIB2.FGI")));
    ASSERT_NE(pictures_, 0) << "no " << data_file("PCXLIB2.FGI");
    ASSERT_NE(fonts_, 0) << "no " << data_file("FONTLIB2.FGI");
  }
  void TearDown() override {
    if (font_number_) fgf_release(font_number_);
    if (pictures_) fgi_close(pictures_);
    if (fonts_) fgi_close(fonts_);
    HeadlessPc::TearDown();
  }

  int16_t show(const char* name, int x = 0, int y = 0) {
    fg_move(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return fgi_display(PString<13>(name), 0, pictures_);
  }
  void load_font(const char* name) {
    int32_t size = fgi_filesize(PString<13>(name), fonts_);
    ASSERT_GT(size, 0) << name;
    font_.assign(static_cast<size_t>(size), 0);
    ASSERT_EQ(fgi_readnext(font_.data(), static_cast<uint16_t>(size), fonts_), 0) << name;
    font_number_ = fgf_define(font_.data(), static_cast<uint16_t>(size));
    ASSERT_NE(font_number_, 0) << name;
  }
  void print(int x, int y, int colour, const std::string& s) {
    fg_setcolor(static_cast<int16_t>(colour));
    fg_move(static_cast<int16_t>(x), static_cast<int16_t>(y));
    fgf_print(PString<80>(s), static_cast<int16_t>(s.size()));
  }

  bool black(int colour) {
    const auto& e = pc().dac[static_cast<size_t>(colour)];
    return e[0] == 0 && e[1] == 0 && e[2] == 0;
  }
  // The fewest pixels of `r` (edges included) that fail `ok`, and where.
  template <typename Ok>
  std::string failing(Rect r, Ok ok) {
    int bad = 0, first_x = -1, first_y = -1;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x)
        if (!ok(pixel(0, x, y))) {
          if (bad++ == 0) first_x = x, first_y = y;
        }
    return bad ? std::to_string(bad) + " pixels, the first at (" + std::to_string(first_x) + ", " +
                     std::to_string(first_y) + ")"
               : "";
  }
  // The mean colour of some pixels, in 6-bit components.
  std::array<double, 3> mean(const std::vector<std::pair<int, int>>& at) {
    std::array<double, 3> m{};
    for (auto [x, y] : at)
      for (size_t c = 0; c < 3; ++c) m[c] += pc().dac[pixel(0, x, y)][c];
    for (double& v : m) v /= std::max<size_t>(1, at.size());
    return m;
  }

  kit::Dac vga_{};
  int16_t pictures_ = 0, fonts_ = 0, font_number_ = 0;
  std::vector<uint8_t> font_;
};

TEST_F(ResourceData, EveryPictureAndSpriteIsFoundAndShown) {
  for (const char* name : kPictures) {
    EXPECT_GT(fgi_filesize(PString<13>(name), pictures_), 0) << name;
    EXPECT_EQ(show(name), 0) << name;
  }
  for (const char* name : kSprites) {
    EXPECT_GT(fgi_filesize(PString<13>(name), pictures_), 0) << name;
    EXPECT_EQ(show(name, 100, 150), 0) << name;
  }
}

TEST_F(ResourceData, EveryFontIsDefinedAndPrints) {
  for (const char* name : kFonts) {
    SCOPED_TRACE(name);
    fg_erase();
    load_font(name);
    print(10, 50, 15, "Ag");
    EXPECT_GT(fg_getxpos(), 10);
    int ink = 0;
    for (int y = 30; y < 70; ++y)
      for (int x = 0; x < 60; ++x) ink += pixel(0, x, y) == 15;
    EXPECT_GT(ink, 10);
    fgf_release(font_number_);
    font_number_ = 0;
  }
}

// The code draws with fixed indices: 0-15 everywhere, 32 on the play
// screen, 38, 40 and 42 over the main menu's palette.
TEST_F(ResourceData, EveryPictureKeepsTheVgaColoursTheCodeDrawsWith) {
  std::vector<int> fixed;
  for (int i = 0; i < 16; ++i) fixed.push_back(i);
  fixed.insert(fixed.end(), {32, 38, 40, 42});
  for (const char* name : kPictures) {
    ASSERT_EQ(show(name), 0) << name;
    for (int i : fixed)
      EXPECT_EQ(pc().dac[static_cast<size_t>(i)], vga_[static_cast<size_t>(i)]) << name << " entry " << i;
  }
}

// Where the code writes or clears, the ground the picture gives it.
enum class Ground { Black, Light, Dark };
struct GroundCase {
  const char* picture;
  Rect area;
  Ground ground;
  const char* what;
};
void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.picture << " " << c.what; }

class PictureGround : public ResourceData, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(PictureGround, SuitsWhatTheCodeDrawsThere) {
  const GroundCase& c = GetParam();
  ASSERT_EQ(show(c.picture), 0);
  std::string bad;
  switch (c.ground) {
    case Ground::Black:
      bad = failing(c.area, [&](int p) { return black(p); });
      break;
    case Ground::Light:
      bad = failing(c.area, [&](int p) { return luminance(p) >= 0.45; });
      break;
    case Ground::Dark:
      bad = failing(c.area, [&](int p) { return luminance(p) <= 0.06; });
      break;
  }
  EXPECT_EQ(bad, "");
}

namespace P = L::Play_Screen;
namespace C = L::Config_Menu;
// A text's area: from its left edge over `width` pixels, from the capitals'
// top to the descenders' bottom of an 8-pixel face.
constexpr Rect text_at(L::Point p, int width) {
  return Rect{p.x, static_cast<int16_t>(p.x + width), static_cast<int16_t>(p.y - 7), static_cast<int16_t>(p.y + 2)};
}

INSTANTIATE_TEST_SUITE_P(
    Data, PictureGround,
    ::testing::Values(
        GroundCase{"PLAYGAM5.PCX", P::Money.clear, Ground::Black, "money field"},
        GroundCase{"PLAYGAM5.PCX", P::Turns_Left.clear, Ground::Black, "turns field"},
        GroundCase{"PLAYGAM5.PCX", P::Free_Spins_Band, Ground::Black, "free spins band"},
        GroundCase{"PLAYGAM5.PCX", P::Free_Vowel_Band, Ground::Black, "free vowel band"},
        GroundCase{"PLAYGAM5.PCX", P::Won.clear, Ground::Black, "won field"},
        GroundCase{"PLAYGAM5.PCX", P::Lost.clear, Ground::Black, "lost field"},
        GroundCase{"PLAYGAM5.PCX", text_at(P::Dollar_Label, 6), Ground::Black, "the $ label"},
        GroundCase{"PLAYGAM5.PCX", text_at(P::Turns_Label, 74), Ground::Black, "Turns left:"},
        GroundCase{"PLAYGAM5.PCX", P::Squares_Message_Clear, Ground::Black, "the message band"},
        GroundCase{"PLAYGAM5.PCX", Rect{4, 315, 36, 124}, Ground::Black, "the board's six lines"},
        GroundCase{"PLAYGAM5.PCX", text_at(P::Word_File_Name, 62), Ground::Light, "word file name"},
        GroundCase{"PEEK.PCX", Rect{4, 315, 36, 124}, Ground::Black, "the peeked phrase"},
        GroundCase{"HINT.PCX", Rect{4, 315, 57, 112}, Ground::Black, "the hint's four lines"},
        GroundCase{"CONFIG.PCX", text_at(C::Level_Line, 76), Ground::Light, "level line"},
        GroundCase{"CONFIG.PCX", text_at(C::Word_File_Line, 76), Ground::Light, "word file line"},
        GroundCase{"CONFIG.PCX", text_at(C::Sound_Line, 76), Ground::Light, "sound line"},
        GroundCase{"CONFIG.PCX", text_at(C::Hints_Line, 76), Ground::Light, "hints line"},
        GroundCase{"CONFIG.PCX", text_at(C::Player_Line, 76), Ground::Light, "player line"},
        GroundCase{"EDIT.PCX", Rect{126, 196, 15, 29}, Ground::Light, "word file name (12-pixel face)"},
        GroundCase{"NOFILE.PCX", Rect{125, 195, 25, 39}, Ground::Light, "missing file name (12-pixel face)"},
        GroundCase{"ERASE.PCX", text_at(L::Erase_Screen::File_Name, 66), Ground::Dark, "file name in white"},
        GroundCase{"ERASE.PCX", L::Erase_Screen::Question_Clear, Ground::Black, "the question"}));

// The labels the picture carries beside the places the code fills: some
// ink of its own just left of each place.
TEST_F(ResourceData, LabelsStandBesideTheFieldsTheCodeFills) {
  struct Label {
    const char* picture;
    Rect area;
    const char* what;
  };
  const Label labels[] = {
      {"PLAYGAM5.PCX", Rect{5, 39, 19, 29}, "Won"},
      {"PLAYGAM5.PCX", Rect{250, 286, 19, 29}, "Lost"},
      {"PLAYGAM5.PCX", Rect{60, 126, 186, 196}, "Word file"},
      {"CONFIG.PCX", Rect{72, 136, 128, 181}, "Level, Word file, Sound, Hints, Player"},
      {"EDIT.PCX", Rect{20, 118, 12, 32}, "Word file"},
  };
  for (const Label& l : labels) {
    ASSERT_EQ(show(l.picture), 0);
    int first = pixel(0, l.area.left, l.area.top), other = 0;
    for (int y = l.area.top; y <= l.area.bottom; ++y)
      for (int x = l.area.left; x <= l.area.right; ++x) other += pixel(0, x, y) != first;
    EXPECT_GT(other, 20) << l.picture << ": no label " << l.what;
  }
}

// Each button shows on its hot spot: the face differs from the ground
// a few pixels round it.
TEST_F(ResourceData, ButtonsStandOutOnTheirHotSpots) {
  struct Screen {
    const char* picture;
    std::vector<HotSpot> spots;
  };
  namespace M = L::Main_Menu;
  namespace W = L::Word_Menu;
  namespace S = L::Squares;
  namespace E = L::Erase_Screen;
  namespace B = L::Score_Board;
  std::vector<HotSpot> config(C::Hot_Spots.begin(), C::Hot_Spots.end());
  const Screen screens[] = {
      {"MAIN.PCX", {M::Hot_Spots.begin(), M::Hot_Spots.end()}},
      {"CONFIG.PCX", config},
      {"EDIT.PCX", {W::Hot_Spots.begin(), W::Hot_Spots.end()}},
      {"PLAYGAM5.PCX", {P::Squares_Button, P::Help_Button, P::Vowel_Button, P::Exit_Button}},
      {"SPIN.PCX", {S::Spin_Button, S::Done_Button}},
      {"ERASE.PCX", {E::Erase_Button, E::Keep_Button}},
      {"SCORCARD.PCX", {B::Clear_Zone, B::Leave_Zone}},
  };
  for (const Screen& s : screens) {
    ASSERT_EQ(show(s.picture), 0);
    for (const HotSpot& h : s.spots) {
      std::vector<std::pair<int, int>> inside, around;
      for (int y = h.min_y + 1; y < h.max_y; ++y)
        for (int x = h.min_x + 1; x < h.max_x; ++x) inside.push_back({x, y});
      // The ground: a ring 8 to 10 pixels out (past rims and shadows).
      for (int y = h.min_y - 10; y <= h.max_y + 10; ++y)
        for (int x = h.min_x - 10; x <= h.max_x + 10; ++x) {
          bool in_ring = x < h.min_x - 7 || x > h.max_x + 7 || y < h.min_y - 7 || y > h.max_y + 7;
          if (in_ring && x >= 0 && y >= 0 && x < 320 && y < 200) around.push_back({x, y});
        }
      auto a = mean(inside), b = mean(around);
      double d =
          std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
      EXPECT_GT(d, 8.0) << s.picture << " button at " << h.min_x << ", " << h.min_y;
    }
  }
}

// The strike mark ("-" in colour 0 at the mark point and 2 and 4 rows
// lower, in CLASIC08) shows on every key of the grid: most of its pixels
// fall where black stands out, and the key carries its character.
TEST_F(ResourceData, StrikeMarksShowOnEveryLetterOfTheGrid) {
  load_font("CLASIC08.FGF");
  for (const auto& cell : P::Letter_Grid) {
    ASSERT_EQ(show("PLAYGAM5.PCX"), 0);
    std::vector<uint8_t> before(pc().pages[0].begin(), pc().pages[0].end());
    for (int16_t d : P::Strike_Offsets) print(cell.mark.x, cell.mark.y + d, 0, "-");
    int struck = 0, shown = 0, ink = 0;
    for (int y = cell.mark.y - 12; y <= cell.mark.y + 8; ++y)
      for (int x = cell.mark.x - 3; x <= cell.mark.x + 10; ++x) {
        uint8_t was = before[static_cast<size_t>(y * 320 + x)];
        if (pixel(0, x, y) != was) {
          ++struck;
          shown += contrast(was, 0) >= 2.5;
        }
      }
    for (int y = cell.cell.min_y - 3; y <= cell.cell.max_y + 3; ++y)
      for (int x = cell.cell.min_x; x <= cell.cell.max_x; ++x)
        ink += luminance(before[static_cast<size_t>(y * 320 + x)]) < 0.3;
    EXPECT_GE(struck, 9) << "the strike of '" << cell.ch << "'";
    EXPECT_GE(shown * 3, struck * 2) << "the strike of '" << cell.ch << "' hardly shows";
    EXPECT_GE(ink, 4) << "no character drawn on the key of '" << cell.ch << "'";
  }
}

// The vowel panel: each vowel's "X" (fg_print, colour 0) falls on light
// ground, over a letter.
TEST_F(ResourceData, VowelCrossesShowOnEveryVowel) {
  for (const auto& v : P::Vowel_Cells) {
    ASSERT_EQ(show("PLAYGAM5.PCX"), 0);
    ASSERT_EQ(show("VOWELS.SPR", P::Vowels_Sprite_At.x, P::Vowels_Sprite_At.y), 0);
    std::vector<uint8_t> before(pc().pages[0].begin(), pc().pages[0].end());
    fg_setcolor(0);
    fg_move(v.cross.x, v.cross.y);
    fg_print(PString<1>("X"), 1);
    int shown = 0, ink = 0;
    for (int y = v.cross.y - 7; y <= v.cross.y; ++y)
      for (int x = v.cross.x; x < v.cross.x + 8; ++x) {
        uint8_t was = before[static_cast<size_t>(y * 320 + x)];
        shown += luminance(was) >= 0.45 && pixel(0, x, y) == 0;
      }
    for (int y = v.cell.min_y - 3; y <= v.cell.max_y + 3; ++y)
      for (int x = v.cell.min_x; x <= v.cell.max_x; ++x)
        ink += luminance(before[static_cast<size_t>(y * 320 + x)]) < 0.3;
    EXPECT_GE(shown, 6) << "the cross of '" << v.ch << "'";
    EXPECT_GE(ink, 3) << "no letter in the cell of '" << v.ch << "'";
  }
}

// The two dialogs carry their answers on the click ranges: yellow ink of
// the Y inside the yes range and of the N inside the no range, on the
// pointer's line, and no other yellow there.
TEST_F(ResourceData, DialogAnswersLieOnTheirClickRanges) {
  struct Dialog {
    const char* sprite;
    L::Point at;
    HotSpot yes, no;
    int line;
  };
  const Dialog dialogs[] = {{"EXIT.SPR", P::Exit_Sprite_At, P::Exit_Yes, P::Exit_No, P::Exit_Track.top},
                            {"LEAVE.SPR", P::Leave_Sprite_At, P::Leave_Yes, P::Leave_No, P::Leave_Track.top}};
  for (const Dialog& d : dialogs) {
    ASSERT_EQ(show("PLAYGAM5.PCX"), 0);
    ASSERT_EQ(show(d.sprite, d.at.x, d.at.y), 0);
    // Between the question and the dialog's frame (itself partly yellow).
    std::vector<int> yellow;
    for (int x = d.yes.min_x - 12; x <= d.no.max_x + 6; ++x) {
      bool any = false;
      for (int y = d.line - 2; y <= d.line + 2; ++y) any = any || pixel(0, x, y) == 14;
      if (any) yellow.push_back(x);
    }
    ASSERT_FALSE(yellow.empty()) << d.sprite;
    auto within = [&](HotSpot h) {
      return std::any_of(yellow.begin(), yellow.end(), [&](int x) { return h.min_x < x && x < h.max_x; });
    };
    EXPECT_TRUE(within(d.yes)) << d.sprite << ": no Y on the yes range";
    EXPECT_TRUE(within(d.no)) << d.sprite << ": no N on the no range";
    EXPECT_GE(yellow.front(), d.yes.min_x - 3) << d.sprite;
    EXPECT_LE(yellow.back(), d.no.max_x + 3) << d.sprite;
  }
}

// The score board writes each row in its own colour: every row's ground
// reads against it.
TEST_F(ResourceData, ScoreRowsReadOnTheirGround) {
  namespace B = L::Score_Board;
  ASSERT_EQ(show("SCORCARD.PCX"), 0);
  for (size_t i = 0; i < B::Row_Y.size(); ++i) {
    const Rect row{B::Name_X, 300, static_cast<int16_t>(B::Row_Y[i] - 8), static_cast<int16_t>(B::Row_Y[i] + 2)};
    EXPECT_EQ(failing(row, [&](int p) { return contrast(p, B::Row_Colours[i]) >= 3.0; }), "") << "row " << i + 1;
  }
}

// The spin lights a square with white outlines on its rectangle: no square
// is white there already.
TEST_F(ResourceData, SquaresShowTheirHighlight) {
  ASSERT_EQ(show("SPIN.PCX"), 0);
  for (int r = 0; r < 16; ++r) {
    const Rect s = L::Squares::Square(r);
    const Rect in{static_cast<int16_t>(s.left + 1), static_cast<int16_t>(s.right - 1), static_cast<int16_t>(s.top + 1),
                  static_cast<int16_t>(s.bottom - 1)};
    int pale = 0;
    for (const Rect& o : {s, in})
      for (int x = o.left; x <= o.right; ++x)
        for (int y = o.top; y <= o.bottom; ++y) {
          bool edge = x == o.left || x == o.right || y == o.top || y == o.bottom;
          pale += edge && contrast(pixel(0, x, y), 15) < 1.5;
        }
    EXPECT_EQ(pale, 0) << "square " << r;
  }
}

}  // namespace
