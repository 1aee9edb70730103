// What looks clickable is what answers. The picture programs list every
// face they draw (build/art/faces.txt: a button, a key, a tile, an answer
// letter, with the colours of its edge); this file holds each face against
// the hot spot of shared/Layout.h it stands for, and then against the
// pixels of the built picture library, so neither a drawing that drifts
// from its hot spot nor a list that drifts from the drawing goes unseen:
//   - on every side the face lies within 2 pixels of its hot spot's
//     numbers (the pixels just outside the clickable area); a side the
//     pointer cannot reach (the screen holds the pointer on a line) only
//     has to cross that line;
//   - in the built picture each side of the face carries its edge colours,
//     none of them spills past the face, and the edge stands out from what
//     lies around it;
//   - a label sits in the middle of its face and never on its rim;
//   - where a menu frames the hot spot under the pointer, the frame shows
//     on every button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/machine.h"
#include "shared/Layout.h"
#include "support/faces.h"
#include "support/headless_pc.h"

namespace {

namespace L = Layout;
using L::HotSpot;
using L::Point;
using L::Rect;

constexpr int kAllowance = 2;

using Face = DrawnFace;

const std::vector<Face>& faces() {
  static const std::vector<Face> all = [] {
    std::vector<std::string> bad;
    std::vector<Face> read = read_faces(faces_file(), bad);
    for (const std::string& line : bad) ADD_FAILURE() << "bad line in faces.txt: " << line;
    return read;
  }();
  return all;
}

// Something the game answers to, as the screens test it: the hot spot, the
// rectangle the pointer is held in meanwhile, and the colour of the frame
// the screen draws on the spot under the pointer (-1: none).
struct Clickable {
  const char* entry;
  std::string id;
  HotSpot spot;
  Rect track;
  int frame;
};

std::vector<Clickable> clickables() {
  namespace M = L::Main_Menu;
  namespace C = L::Config_Menu;
  namespace P = L::Play_Screen;
  namespace S = L::Squares;
  namespace B = L::Score_Board;
  namespace W = L::Word_Menu;
  namespace E = L::Erase_Screen;
  std::vector<Clickable> all = {
      {"MAIN.PCX", "play", M::Play, M::Pointer_Track, 0},
      {"MAIN.PCX", "edit basic", M::Edit_Basic, M::Pointer_Track, 0},
      {"MAIN.PCX", "edit user1", M::Edit_User1, M::Pointer_Track, 0},
      {"MAIN.PCX", "edit user2", M::Edit_User2, M::Pointer_Track, 0},
      {"MAIN.PCX", "edit user3", M::Edit_User3, M::Pointer_Track, 0},
      {"MAIN.PCX", "edit user4", M::Edit_User4, M::Pointer_Track, 0},
      {"MAIN.PCX", "help", M::Help, M::Pointer_Track, 0},
      {"MAIN.PCX", "leave", M::Leave, M::Pointer_Track, 0},
      {"CONFIG.PCX", "basic", C::Word_File_Buttons[0], C::Pointer_Track, 0},
      {"CONFIG.PCX", "user1", C::Word_File_Buttons[1], C::Pointer_Track, 0},
      {"CONFIG.PCX", "user2", C::Word_File_Buttons[2], C::Pointer_Track, 0},
      {"CONFIG.PCX", "user3", C::Word_File_Buttons[3], C::Pointer_Track, 0},
      {"CONFIG.PCX", "user4", C::Word_File_Buttons[4], C::Pointer_Track, 0},
      {"CONFIG.PCX", "sound on", C::Sound_On, C::Pointer_Track, 0},
      {"CONFIG.PCX", "sound off", C::Sound_Off, C::Pointer_Track, 0},
      {"CONFIG.PCX", "hints on", C::Hints_On, C::Pointer_Track, 0},
      {"CONFIG.PCX", "hints off", C::Hints_Off, C::Pointer_Track, 0},
      {"CONFIG.PCX", "help", C::Help, C::Pointer_Track, 0},
      {"CONFIG.PCX", "play", C::Play, C::Pointer_Track, 0},
      {"CONFIG.PCX", "back", C::Quit, C::Pointer_Track, 0},
      // The teasing zones answer to the pointer alone.
      {"CONFIG.PCX", "fresh", C::Fresh_Tease.zone, C::Pointer_Track, -1},
      {"CONFIG.PCX", "name", C::Name_Tease.zone, C::Pointer_Track, -1},
      {"PLAYGAM5.PCX", "vowel", P::Vowel_Button, P::Pointer_Track, -1},
      {"PLAYGAM5.PCX", "squares", P::Squares_Button, P::Pointer_Track, -1},
      {"PLAYGAM5.PCX", "help", P::Help_Button, P::Pointer_Track, -1},
      {"PLAYGAM5.PCX", "exit", P::Exit_Button, P::Pointer_Track, -1},
      {"EXIT.SPR", "yes", P::Exit_Yes, P::Exit_Track, -1},
      {"EXIT.SPR", "no", P::Exit_No, P::Exit_Track, -1},
      {"LEAVE.SPR", "yes", P::Leave_Yes, P::Leave_Track, -1},
      {"LEAVE.SPR", "no", P::Leave_No, P::Leave_Track, -1},
      {"SPIN.PCX", "spin", S::Spin_Button, S::Track_Before_Spin, -1},
      {"SPIN.PCX", "done", S::Done_Button, S::Track_Before_Spin, -1},
      {"SCORCARD.PCX", "clear", B::Clear_Zone, B::Pointer_Track, -1},
      {"SCORCARD.PCX", "leave", B::Leave_Zone, B::Pointer_Track, -1},
      {"EDIT.PCX", "add", W::Add, W::Pointer_Track, 0},
      {"EDIT.PCX", "erase", W::Erase, W::Pointer_Track, 0},
      {"EDIT.PCX", "fix", W::Fix_Edit, W::Pointer_Track, 0},
      {"EDIT.PCX", "help", W::Help, W::Pointer_Track, 0},
      {"EDIT.PCX", "exit", W::Exit, W::Pointer_Track, 0},
      {"ERASE.PCX", "erase", E::Erase_Button, E::Choice_Track, 1},
      {"ERASE.PCX", "keep", E::Keep_Button, E::Choice_Track, 1},
  };
  for (size_t i = 0; i < C::Level_Buttons.size(); ++i)
    all.push_back({"CONFIG.PCX", "level " + std::to_string(i + 1), C::Level_Buttons[i], C::Pointer_Track, 0});
  for (const auto& cell : P::Letter_Grid)
    all.push_back({"PLAYGAM5.PCX", std::string("letter ") + cell.ch, cell.cell, P::Pointer_Track, -1});
  for (const auto& v : P::Vowel_Cells)
    all.push_back({"VOWELS.SPR", std::string("vowel ") + v.ch, v.cell, P::Vowel_Track, -1});
  return all;
}

const Face* find_face(const std::string& entry, const std::string& id) {
  const Face* found = nullptr;
  for (const Face& f : faces())
    if (f.entry == entry && f.id == id) {
      EXPECT_EQ(found, nullptr) << entry << " draws two faces for " << id;
      found = &f;
    }
  return found;
}

std::string describe(Rect r) {
  return std::to_string(r.left) + ".." + std::to_string(r.right) + " x " + std::to_string(r.top) + ".." +
         std::to_string(r.bottom);
}

TEST(Faces, EachClickableThingIsDrawnOnItsHotSpot) {
  ASSERT_FALSE(faces().empty()) << "no faces in " << ZANTOR_BUILD_DIR << "/art/faces.txt";
  for (const Clickable& c : clickables()) {
    SCOPED_TRACE(std::string(c.entry) + " " + c.id);
    const Face* f = find_face(c.entry, c.id);
    ASSERT_NE(f, nullptr) << "no face drawn";
    const Rect r = f->rect;
    const HotSpot h = c.spot;
    // The pointer held on a row answers by x alone, and on a column by y
    // alone: that side's extent is free, but the line must cross the face.
    if (c.track.top == c.track.bottom) {
      EXPECT_TRUE(r.top < c.track.top && c.track.top < r.bottom) << "the pointer's line misses " << describe(r);
    } else {
      EXPECT_LE(std::abs(r.top - h.min_y), kAllowance) << "top of " << describe(r);
      EXPECT_LE(std::abs(r.bottom - h.max_y), kAllowance) << "bottom of " << describe(r);
    }
    if (c.track.left == c.track.right) {
      EXPECT_TRUE(r.left < c.track.left && c.track.left < r.right) << "the pointer's line misses " << describe(r);
    } else {
      EXPECT_LE(std::abs(r.left - h.min_x), kAllowance) << "left of " << describe(r);
      EXPECT_LE(std::abs(r.right - h.max_x), kAllowance) << "right of " << describe(r);
    }
  }
  // And nothing is drawn as clickable that the game does not answer to.
  std::vector<Clickable> all = clickables();
  for (const Face& f : faces()) {
    EXPECT_TRUE(
        std::any_of(all.begin(), all.end(), [&](const Clickable& c) { return f.entry == c.entry && f.id == c.id; }))
        << f.entry << " draws a face for " << f.id << ", which nothing answers to";
  }
}

// The built library, shown through the kit as the game shows it: sprites
// over the play screen at their places.
class BuiltFaces : public BuiltPicturesPc {
 protected:
  void show(const std::string& entry) {
    namespace P = L::Play_Screen;
    const std::map<std::string, Point> sprites = {
        {"VOWELS.SPR", P::Vowels_Sprite_At}, {"EXIT.SPR", P::Exit_Sprite_At}, {"LEAVE.SPR", P::Leave_Sprite_At}};
    auto at = sprites.find(entry);
    fg_move(0, 0);
    if (at != sprites.end()) {
      ASSERT_EQ(fgi_display(PString<13>("PLAYGAM5.PCX"), 0, library_), 0);
      fg_move(at->second.x, at->second.y);
    }
    ASSERT_EQ(fgi_display(PString<13>(entry), 0, library_), 0) << entry;
  }

  double distance(int a, int b) {
    const auto& p = pc().dac[static_cast<size_t>(a)];
    const auto& q = pc().dac[static_cast<size_t>(b)];
    double d = 0;
    for (size_t i = 0; i < 3; ++i) d += (p[i] - q[i]) * (p[i] - q[i]);
    return std::sqrt(d);
  }
};

bool inside(Rect r, int x, int y) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; }

TEST_F(BuiltFaces, EveryFaceEndsWhereItIsListed) {
  for (const Face& f : faces()) {
    SCOPED_TRACE(f.entry + " " + f.id + " at " + describe(f.rect));
    show(f.entry);
    const Rect r = f.rect;
    auto edge = [&](int x, int y) { return std::find(f.edge.begin(), f.edge.end(), at(x, y)) != f.edge.end(); };
    // Each side carries the edge: a plate's rim all along it, a letter's
    // ink somewhere on it.
    struct Side {
      const char* name;
      int x0, y0, dx, dy, n, out_x, out_y;
    };
    const Side sides[4] = {{"top", r.left, r.top, 1, 0, r.right - r.left + 1, 0, -1},
                           {"bottom", r.left, r.bottom, 1, 0, r.right - r.left + 1, 0, 1},
                           {"left", r.left, r.top, 0, 1, r.bottom - r.top + 1, -1, 0},
                           {"right", r.right, r.top, 0, 1, r.bottom - r.top + 1, 1, 0}};
    for (const Side& s : sides) {
      int on_edge = 0, standing_out = 0, outside = 0;
      for (int i = 0; i < s.n; ++i) {
        const int x = s.x0 + s.dx * i, y = s.y0 + s.dy * i;
        on_edge += edge(x, y);
        const int ox = x + s.out_x, oy = y + s.out_y;
        if (at(ox, oy) < 0) continue;
        ++outside;
        standing_out += distance(at(x, y), at(ox, oy)) >= 10.0;
      }
      if (f.glyph) {
        EXPECT_GT(on_edge, 0) << "no ink on its " << s.name << " side";
      } else {
        EXPECT_GE(on_edge * 10, s.n * 9) << "its " << s.name << " side is not its rim";
        EXPECT_GE(standing_out * 10, outside * 8) << "its " << s.name << " side hardly shows";
      }
    }
    // Nothing of the edge's colours in the 3 pixels round the face, but on
    // a neighbouring face.
    int spilt = 0, first_x = 0, first_y = 0;
    for (int y = r.top - 3; y <= r.bottom + 3; ++y)
      for (int x = r.left - 3; x <= r.right + 3; ++x) {
        if (inside(r, x, y) || at(x, y) < 0 || !edge(x, y)) continue;
        bool other = std::any_of(faces().begin(), faces().end(), [&](const Face& g) {
          return g.entry == f.entry && g.id != f.id && inside(g.rect, x, y);
        });
        if (!other && spilt++ == 0) first_x = x, first_y = y;
      }
    EXPECT_EQ(spilt, 0) << "its edge goes on past it, first at (" << first_x << ", " << first_y << ")";
  }
}

TEST_F(BuiltFaces, LabelsSitInTheMiddleOfTheirFaces) {
  for (const Face& f : faces()) {
    if (f.label < 0) continue;
    SCOPED_TRACE(f.entry + " " + f.id + " at " + describe(f.rect));
    show(f.entry);
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = f.rect.top; y <= f.rect.bottom; ++y)
      for (int x = f.rect.left; x <= f.rect.right; ++x)
        if (at(x, y) == f.label) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "no label";
    // Inside the rim: nothing of the label on the face's outermost pixels.
    EXPECT_TRUE(left > f.rect.left && right < f.rect.right && top > f.rect.top && bottom < f.rect.bottom)
        << "the label, at " << left << ".." << right << " x " << top << ".." << bottom << ", reaches the rim";
    EXPECT_LE(std::abs((left - f.rect.left) - (f.rect.right - right)), 1)
        << "the label, at " << left << ".." << right << ", is off the middle";
    if (f.label_centred_y) {
      EXPECT_LE(std::abs((top - f.rect.top) - (f.rect.bottom - bottom)), 1)
          << "the label, at " << top << ".." << bottom << ", is off the middle";
    }
  }
}

// The frame the menu draws on the hot spot under the pointer (two lines on
// the spot's numbers and one pixel inside, in the screen's colour) stands
// out from what it covers all round.
TEST_F(BuiltFaces, HoverFramesShowOnEveryButton) {
  for (const Clickable& c : clickables()) {
    if (c.frame < 0) continue;
    SCOPED_TRACE(std::string(c.entry) + " " + c.id);
    show(c.entry);
    const Rect outer{c.spot.min_x, c.spot.max_x, c.spot.min_y, c.spot.max_y};
    const Rect inner{static_cast<int16_t>(outer.left + 1), static_cast<int16_t>(outer.right - 1),
                     static_cast<int16_t>(outer.top + 1), static_cast<int16_t>(outer.bottom - 1)};
    int framed = 0, showing = 0;
    for (const Rect& ring : {outer, inner})
      for (int y = ring.top; y <= ring.bottom; ++y)
        for (int x = ring.left; x <= ring.right; ++x) {
          if (x != ring.left && x != ring.right && y != ring.top && y != ring.bottom) continue;
          ++framed;
          showing += contrast(at(x, y), c.frame) >= 3.0;
        }
    EXPECT_GE(showing * 100, framed * 95) << showing << " of " << framed << " pixels of the frame show";
  }
}

}  // namespace
