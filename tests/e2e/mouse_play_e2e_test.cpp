// A whole game by mouse, and the menus round it, through the real program:
// each click lands where the art draws a face (build/art/faces.txt), on its
// middle or on an edge or corner where the face meets the hot spot, and
// each answers; clicks just past the faces of the letter grid answer
// nothing. The name is the only thing typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/faces.h"
#include "support/png_reader.h"
#include "support/run_program.h"

namespace {

namespace L = Layout;
using L::HotSpot;
using L::Rect;

// Every guessable character once: each key of the grid is a find.
const std::string kPhrase = "bcdfg hjklm npqrs tvwxz !?&/- ',.";

struct Spot {
  int x, y;
};

// Where a click on a face answers: the face within the hot spot's
// clickable pixels and the pointer's limits.
Rect answering(const Rect& face, const HotSpot& h, const Rect& track) {
  return Rect{static_cast<int16_t>(std::max({face.left, static_cast<int16_t>(h.min_x + 1), track.left})),
              static_cast<int16_t>(std::min({face.right, static_cast<int16_t>(h.max_x - 1), track.right})),
              static_cast<int16_t>(std::max({face.top, static_cast<int16_t>(h.min_y + 1), track.top})),
              static_cast<int16_t>(std::min({face.bottom, static_cast<int16_t>(h.max_y - 1), track.bottom}))};
}

// The middle, then the four corners, then the four edges' middles.
Spot point_of(const Rect& r, int kind) {
  const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
  const Spot spots[9] = {{mx, my},     {r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom},
                         {r.left, my}, {r.right, my},   {mx, r.top},      {mx, r.bottom}};
  return spots[kind % 9];
}

std::string click(Spot s) { return "click " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n"; }

class MousePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(copy_built_libraries(dir_.path()), "");
    dir_.write("BASIC.WRD",
               expected::word_record_string(kPhrase + std::string(80 - kPhrase.size(), ' '), "all of them"));
    std::vector<std::string> bad;
    faces_ = read_faces(faces_file(), bad);
    ASSERT_TRUE(bad.empty());
  }
  const DrawnFace& face(const std::string& entry, const std::string& id) {
    for (const DrawnFace& f : faces_)
      if (f.entry == entry && f.id == id) return f;
    ADD_FAILURE() << "no face " << entry << " " << id;
    static const DrawnFace none;
    return none;
  }
  // A click on the face, where it answers, of the given kind.
  std::string on(const std::string& entry, const std::string& id, const HotSpot& h, const Rect& track, int kind) {
    return click(point_of(answering(face(entry, id).rect, h, track), kind));
  }
  PngImage shot(const std::string& name) {
    PngImage image;
    EXPECT_TRUE(read_stored_png(dir_.read(name), image)) << name;
    return image;
  }
  static bool same(const PngImage& a, const PngImage& b, Rect r) {
    if (a.width != 320 || b.width != 320) return false;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x)
        if (a.argb[static_cast<size_t>(y * 320 + x)] != b.argb[static_cast<size_t>(y * 320 + x)]) return false;
    return true;
  }

  TempDir dir_;
  std::vector<DrawnFace> faces_;
};

TEST_F(MousePlay, EveryFaceAnswersWhereItIsDrawnAndTheGridNowhereElse) {
  namespace M = L::Main_Menu;
  namespace C = L::Config_Menu;
  namespace P = L::Play_Screen;
  namespace B = L::Score_Board;
  // Shots are taken with the pointer on a spot of the stage that answers
  // nothing, below the grid's tray, out of the regions compared.
  const std::string rest = "move 205 171\nwait 1\n";
  const Rect grid{0, 319, 134, 163}, board{4, 315, 33, 126}, turns = P::Turns_Left.clear;

  std::string s;
  s += on("MAIN.PCX", "play", M::Play, M::Pointer_Track, 1);
  s += "type Ann\nkey Enter\n";
  s += on("CONFIG.PCX", "level 8", C::Level_Buttons[7], C::Pointer_Track, 4);
  s += on("CONFIG.PCX", "play", C::Play, C::Pointer_Track, 1);
  s += rest + "shot start.png\n";

  // Just past each key's face, on the tray: nothing is guessed. (Points
  // the pointer's limits would move, or that fall on another hot spot, are
  // left out.)
  auto on_a_hot_spot = [](int x, int y) {
    for (const auto& c : P::Letter_Grid)
      if (c.cell.contains(x, y)) return true;
    for (const HotSpot& h : {P::Squares_Button, P::Help_Button, P::Vowel_Button, P::Exit_Button})
      if (h.contains(x, y)) return true;
    return false;
  };
  int misses = 0;
  for (const auto& cell : P::Letter_Grid) {
    const Rect f = face("PLAYGAM5.PCX", std::string("letter ") + cell.ch).rect;
    const int mx = (f.left + f.right) / 2, my = (f.top + f.bottom) / 2;
    for (Spot p : {Spot{f.left - 3, my}, Spot{f.right + 3, my}, Spot{mx, f.top - 3}, Spot{mx, f.bottom + 3}}) {
      if (!P::Pointer_Track.contains(p.x, p.y) || on_a_hot_spot(p.x, p.y)) continue;
      s += click(p);
      ++misses;
    }
  }
  ASSERT_GT(misses, 56);
  s += rest + "shot misses.png\n";

  // HELP on a corner opens the keys' overlay; a click closes it. EXIT on a
  // corner opens its dialog; its N, on the letter's edge, plays on.
  s += on("PLAYGAM5.PCX", "help", P::Help_Button, P::Pointer_Track, 4) + "wait 6\nshot help.png\n";
  s += rest + "click 205 171\n" + rest + "shot after-help.png\n";
  s += on("PLAYGAM5.PCX", "exit", P::Exit_Button, P::Pointer_Track, 1) + "wait 3\nshot exit.png\n";
  s += on("EXIT.SPR", "no", P::Exit_No, P::Exit_Track, 5) + rest + "shot after-exit.png\n";

  // The grid, each key on another part of its face; a few finds in, a
  // vowel bought on the vowel button's corner ('a' is a miss: a turn).
  int kind = 0;
  for (const auto& cell : P::Letter_Grid) {
    s += on("PLAYGAM5.PCX", std::string("letter ") + cell.ch, cell.cell, P::Pointer_Track, kind++);
    if (kind == 5) {
      s += on("PLAYGAM5.PCX", "vowel", P::Vowel_Button, P::Pointer_Track, 3);
      s += on("VOWELS.SPR", "vowel a", P::Vowel_Cells[0].cell, P::Vowel_Track, 5);
      s += rest + "shot after-vowel.png\n";
    }
  }
  // Won: the next-puzzle dialog's N on its edge, the score board's LEAVE
  // on its edge, the main menu's LEAVE on a corner and the dialog's Y.
  s += on("LEAVE.SPR", "no", P::Leave_No, P::Leave_Track, 5);
  s += on("SCORCARD.PCX", "leave", B::Leave_Zone, B::Pointer_Track, 5);
  s += on("MAIN.PCX", "leave", M::Leave, M::Pointer_Track, 4);
  s += "click 159 103\n";
  dir_.write("input.txt", s);

  ProgramResult run = run_program(ZANTOR_BIN, dir_.path(),
                                  {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()}, {"ZANTOR_CLOCK", "09:30:00.00"}});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;

  PngImage start = shot("start.png");
  EXPECT_TRUE(same(start, shot("misses.png"), grid)) << "a click past a key's face guessed";
  EXPECT_TRUE(same(start, shot("misses.png"), board)) << "a click past a key's face guessed";
  EXPECT_FALSE(same(start, shot("help.png"), board)) << "HELP did not answer on its corner";
  EXPECT_TRUE(same(start, shot("after-help.png"), board));
  EXPECT_FALSE(same(start, shot("exit.png"), board)) << "EXIT did not answer on its corner";
  EXPECT_TRUE(same(start, shot("after-exit.png"), board)) << "the exit dialog's N did not answer on its edge";
  EXPECT_FALSE(same(start, shot("after-vowel.png"), turns)) << "the vowel was not bought";

  // The one puzzle won, and so every key answered once.
  ScorCard::ScoreRec r;
  std::string card = dir_.read("BASIC.SCO");
  ASSERT_GE(card.size(), ScorCard::ScoreRec::kBytes);
  r.decode(reinterpret_cast<const uint8_t*>(card.data()));
  EXPECT_EQ(r.NameR, std::string("Ann") + std::string(7, ' '));
  EXPECT_EQ(r.WonR, 1);
  EXPECT_EQ(r.TotalR, 1);
  EXPECT_EQ(r.LevelR, 8);
}

TEST_F(MousePlay, TheMenusAnswerOnTheirFacesCorners) {
  namespace M = L::Main_Menu;
  namespace C = L::Config_Menu;
  namespace W = L::Word_Menu;
  namespace E = L::Erase_Screen;
  // Resting places that answer nothing: between the menus' buttons.
  const std::string rest_main = "move 159 76\nwait 1\n", rest_words = "move 160 73\nwait 1\n",
                    rest_config = "move 150 130\nwait 1\n";
  const Rect words_title{10, 310, 10, 40}, plate{70, 219, 126, 183};
  const Rect level_line{140, 219, 129, 139}, sound_line{140, 219, 149, 159}, hints_line{140, 219, 159, 169};

  std::string s = rest_main + "shot main.png\n";
  s += on("MAIN.PCX", "edit basic", M::Edit_Basic, M::Pointer_Track, 2);
  s += rest_words + "shot words.png\n";
  // HELP: two pages turned and left by the left button.
  s += on("EDIT.PCX", "help", W::Help, W::Pointer_Track, 3) + "wait 4\nshot help.png\n";
  s += "click 160 100\nwait 4\nclick 160 100\nwait 4\n" + rest_words + "shot words-after-help.png\n";
  // ERASE FILE, then KEEP IT on its top edge, on the pointer's column.
  s += on("EDIT.PCX", "erase", W::Erase, W::Pointer_Track, 4) + "wait 2\nshot erase.png\n";
  s += on("ERASE.PCX", "keep", E::Keep_Button, E::Choice_Track, 7) + "wait 2\n" + rest_words +
       "shot words-after-erase.png\n";
  s += on("EDIT.PCX", "exit", W::Exit, W::Pointer_Track, 1) + rest_main + "shot main-again.png\n";
  // The configure menu: sound and hints off and level 1 on corners, then
  // sound on again, then BACK.
  s += on("MAIN.PCX", "play", M::Play, M::Pointer_Track, 4) + "type Ann\nkey Enter\n";
  s += rest_config + "shot config.png\n";
  s += on("CONFIG.PCX", "sound off", C::Sound_Off, C::Pointer_Track, 2);
  s += on("CONFIG.PCX", "hints off", C::Hints_Off, C::Pointer_Track, 3);
  s += on("CONFIG.PCX", "level 1", C::Level_Buttons[0], C::Pointer_Track, 4);
  s += rest_config + "shot config-set.png\n";
  s += on("CONFIG.PCX", "sound on", C::Sound_On, C::Pointer_Track, 1);
  s += rest_config + "shot config-sound.png\n";
  s += on("CONFIG.PCX", "back", C::Quit, C::Pointer_Track, 4);
  // LEAVE on a corner; the dialog's Y.
  s += on("MAIN.PCX", "leave", M::Leave, M::Pointer_Track, 3);
  s += "click 159 103\n";
  dir_.write("input.txt", s);

  ProgramResult run = run_program(ZANTOR_BIN, dir_.path(),
                                  {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()}, {"ZANTOR_CLOCK", "09:30:00.00"}});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const Rect all{0, 319, 0, 199};
  PngImage main = shot("main.png"), words = shot("words.png"), config = shot("config.png");
  EXPECT_FALSE(same(main, words, words_title)) << "EDIT BASIC did not answer on its corner";
  EXPECT_FALSE(same(words, shot("help.png"), words_title)) << "the word menu's HELP did not answer on its corner";
  EXPECT_TRUE(same(words, shot("words-after-help.png"), all));
  EXPECT_FALSE(same(words, shot("erase.png"), words_title)) << "ERASE FILE did not answer on its corner";
  EXPECT_TRUE(same(words, shot("words-after-erase.png"), all)) << "KEEP IT did not answer on its edge";
  EXPECT_TRUE(same(main, shot("main-again.png"), all)) << "EXIT did not answer on its corner";
  EXPECT_TRUE(std::filesystem::exists(dir_ / "BASIC.WRD"));
  PngImage set = shot("config-set.png"), sound = shot("config-sound.png");
  EXPECT_FALSE(same(config, set, sound_line)) << "SOUND OFF did not answer on its corner";
  EXPECT_FALSE(same(config, set, hints_line)) << "HINTS OFF did not answer on its corner";
  EXPECT_FALSE(same(config, set, level_line)) << "level 1 did not answer on its corner";
  EXPECT_TRUE(same(config, sound, sound_line)) << "SOUND ON did not answer on its corner";
  EXPECT_FALSE(same(config, sound, plate));
}

}  // namespace
