// The keyboard pointer over the real game's screens, in-process on the
// built libraries: whole walks played by keys alone, a table of stops, each
// naming the screen the hop keys reached, the hot spot the pointer must be
// inside (support/hot_spots.h) and the label the description gives it. The stop
// after a Space shows that the press acted as the click there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Main.h"
#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "support/game_pc.h"
#include "support/hot_spots.h"

namespace {

// The hot spot of the support's table, by its screen and name.
const expected::Spot& spot(std::string_view screen, std::string_view name) {
  for (const expected::Spot& s : expected::hot_spots())
    if (s.screen == screen && s.name == name) return s;
  ADD_FAILURE() << "no hot spot " << screen << " " << name;
  static const expected::Spot none{};
  return none;
}

struct Stop {
  std::string keys;     // script lines given before the stop
  std::string screen;   // the described screen then
  expected::Spot spot;  // the pointer is inside it...
  std::string label;    // ...and the description calls it this
};

struct Seen {
  std::string screen, label;
  int x = 0, y = 0;
};

class KeyboardWalk : public GamePc {
 protected:
  void SetUp() override {
    GamePc::SetUp();
    ASSERT_EQ(copy_built_libraries(dir_.path()), "");
    DEF::Handle = fgi_open("PCXLIB2.FGI");
    ASSERT_NE(DEF::Handle, 0);
    kit_keyboard_pointer(true);
  }
  void TearDown() override {
    fgi_close(DEF::Handle);
    GamePc::TearDown();
  }
  // Gives each stop's keys, then looks at the described screen and the
  // pointer; `finish` ends the walk on the main menu's leave dialog.
  void walk(const std::vector<Stop>& stops, const std::string& finish) {
    seen_.assign(stops.size(), Seen{});
    for (size_t i = 0; i < stops.size(); ++i) {
      script(stops[i].keys);
      at_next_poll([this, i] {
        Seen& s = seen_[i];
        s.x = pc().mouse.x;
        s.y = pc().mouse.y;
        const KitScreen* d = kit_described_screen();
        s.screen = d ? d->name : "(none)";
        for (int k = 0; d && k < d->count; ++k) {
          const KitHotSpot& h = d->spots[k];
          if (h.min_x < s.x && s.x < h.max_x && h.min_y < s.y && s.y < h.max_y) {
            s.label = h.label;
            break;
          }
        }
      });
    }
    script(finish);
    Main::Init_Main();
    Main::Do_Main();
    for (size_t i = 0; i < stops.size(); ++i) {
      const Stop& want = stops[i];
      const Seen& got = seen_[i];
      SCOPED_TRACE("stop " + std::to_string(i) + " (" + want.screen + ", " + want.label + ")");
      EXPECT_EQ(got.screen, want.screen);
      EXPECT_TRUE(want.spot.min_x < got.x && got.x < want.spot.max_x && want.spot.min_y < got.y &&
                  got.y < want.spot.max_y)
          << "pointer at " << got.x << "," << got.y;
      EXPECT_EQ(got.label, want.label);
    }
  }
  ScorCard::ScoreRec first_place(const std::string& card) {
    ScorCard::ScoreRec r;
    std::string bytes = dir_.read(card);
    EXPECT_GE(bytes.size(), ScorCard::ScoreRec::kBytes);
    if (bytes.size() >= ScorCard::ScoreRec::kBytes) r.decode(reinterpret_cast<const uint8_t*>(bytes.data()));
    return r;
  }

  std::vector<Seen> seen_;
};

std::string times(int n, const std::string& line) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line + "\n";
  return out;
}

// Main menu to the score board and back, every panel and dialog of a game
// on the way; only the player's name and guesses are typed.
TEST_F(KeyboardWalk, AWholeGameByKeysAlone) {
  dir_.write("BASIC.WRD", record_bytes("bad fig" + std::string(73, ' '), "a hint"));
  const std::vector<Stop> stops = {
      {"key Tab", "main menu", spot("main menu", "Play"), "Play"},
      {"key Space\ntype Ann\nkey Enter\nkey Tab", "configure menu", spot("configure menu", "level 1"), "Level 1"},
      {times(7, "key Down"), "configure menu", spot("configure menu", "level 8"), "Level 8"},
      {"key Space\n" + times(11, "key Tab"), "configure menu", spot("configure menu", "play"), "Play"},
      {"key Space\nkey Tab", "play screen", spot("letter grid", "b"), "B"},
      {"key Space\ntype df\nkey Shift+Tab\nkey Shift+Tab", "play screen", spot("play screen", "vowel button"),
       "Buy a vowel, 10 dollars"},
      {"key Space\nwait 3", "vowel panel", spot("vowel panel", "a"), "A"},
      {"key Space\nwait 3\nkey Shift+Tab", "play screen", spot("play screen", "squares button"),
       "Spin the squares, 10 dollars"},
      {"key Space\nwait 3\nkey Tab", "bonus squares", spot("bonus squares", "spin"), "Spin"},
      {"key Space\nwait 200\nkey Tab", "bonus squares", spot("bonus squares", "done"), "Done"},
      {"key Space\nwait 3\nkey Backspace\nwait 3", "exit dialog", spot("exit dialog", "Y"), "Yes, end this game"},
      {"key Right", "exit dialog", spot("exit dialog", "N"), "No, play on"},
      {"key Space\nwait 3\ntype g\nkey Tab\nkey Tab", "play screen", spot("letter grid", "c"), "C"},
      {times(3, "key Shift+Tab"), "play screen", spot("play screen", "vowel button"), "Buy a vowel, 10 dollars"},
      {"key Space\nwait 3\nkey Tab\nkey Tab", "vowel panel", spot("vowel panel", "i"), "I"},
      {"key Space\nwait 60", "next puzzle dialog", spot("next-puzzle dialog", "Y"), "Yes, another puzzle"},
      {"key Right", "next puzzle dialog", spot("next-puzzle dialog", "N"), "No, end the game"},
      {"key Space\nwait 3\nkey Tab", "score board", spot("score board", "clear"), "Clear the scores"},
      {"key Tab", "score board", spot("score board", "leave"), "Leave"},
      {"key Space\nwait 3\nkey Shift+Tab", "main menu", spot("main menu", "Leave"), "Leave"},
      {"key Space\nwait 3\nkey Tab", "leave dialog", spot("leave dialog", "Y"), "Yes, leave"},
  };
  walk(stops, "key Space");
  ScorCard::ScoreRec r = first_place("BASIC.SCO");
  EXPECT_EQ(r.NameR, "Ann" + std::string(7, ' '));
  EXPECT_EQ(r.WonR, 1);
  EXPECT_EQ(r.TotalR, 1);
  EXPECT_EQ(r.LevelR, 8);
}

// The word-file menu with Add words, the erase screen and its question,
// the help viewers, and the configure menu left by its Back button.
TEST_F(KeyboardWalk, TheWordFileMenuHelpAndBackByKeysAlone) {
  dir_.write("BASIC.WRD", record_bytes("bad fig" + std::string(73, ' '), "a hint"));
  const std::vector<Stop> stops = {
      {"key Tab\nkey Tab", "main menu", spot("main menu", "Edit BASIC.WRD"), "Edit BASIC"},
      {"key Space\nwait 3\nkey Tab", "word-file menu", spot("word-file menu", "add"), "Add words"},
      {"key Space\nwait 3\ntype our new phrase\nkey Enter\ntype its hint\nkey Enter\nkey n\nwait 3\nkey Down",
       "word-file menu", spot("word-file menu", "erase"), "Erase words"},
      {"key Space\nwait 3\nkey Tab", "erase screen", spot("erase screen", "erase"), "Erase the word file"},
      {"key Space\nwait 3\nkey Tab", "erase question", spot("erase confirmation", "Y"), "Yes, erase it"},
      {"key Right", "erase question", spot("erase confirmation", "N"), "No, keep it"},
      {"key Space\nwait 3\nkey Shift+Tab", "word-file menu", spot("word-file menu", "exit"), "Exit"},
      {"key Up", "word-file menu", spot("word-file menu", "help"), "Help"},
      // The help viewer hides the pointer: its arrows turn its pages and
      // leave it; the menu puts the pointer back at its start, on no spot.
      {"key Space\nwait 3\nkey Down\nwait 3\nkey Down\nwait 3\nkey Shift+Tab", "word-file menu",
       spot("word-file menu", "exit"), "Exit"},
      {"key Space\nwait 3\nkey Shift+Tab\nkey Shift+Tab", "main menu", spot("main menu", "Help"), "Help"},
      {"key Space\nwait 3\nkey Esc\nwait 3\nkey Tab", "main menu", spot("main menu", "Play"), "Play"},
      {"key Space\ntype Bo\nkey Enter\nwait 3\nkey Shift+Tab", "configure menu", spot("configure menu", "quit"),
       "Back"},
      {"key Space\nwait 3\nkey Left", "main menu", spot("main menu", "Edit BASIC.WRD"), "Edit BASIC"},
  };
  walk(stops, "key Esc\nkey y");
  EXPECT_EQ(dir_.read("BASIC.WRD").size(), 2u * 162u) << "the phrase added by keys is not there";
}

}  // namespace
