// The name entry: the text-mode name menu as the player sees it, the name
// it gives, its help page, and the fifty random names.
#include <gtest/gtest.h>

#include <set>

#include "app/Main.h"
#include "dos/clock.h"
#include "shared/DEF.h"
#include "support/headless_pc.h"
#include "support/run_program.h"

namespace {

// Starts each test in mode 20 with the mouse ready, since the name menu switches to text by itself
// and has to bring mode 20 back, as the first test checks.
class NameMenu : public HeadlessPc {
 protected:
  void SetUp() override {
    HeadlessPc::SetUp();
    fg_setmode(20);
    fg_mouseini();
  }
  // Splits a dump written by the script's text command into rows, so index 0 is the top row of the
  // screen.
  std::vector<std::string> rows(const std::string& file) {
    std::vector<std::string> out;
    std::stringstream lines(dir_.read(file));
    for (std::string row; std::getline(lines, row);) out.push_back(row);
    return out;
  }
  std::string path(const std::string& name) { return (dir_ / name).string(); }
  TempDir dir_;
};

// A row of the dump from a column, as many cells as `text` has characters.
std::string cells(const std::string& row, int column, const std::string& text) {
  // The dump is UTF-8; the rows checked here hold ASCII left of the frame.
  size_t start = 0;
  int col = 0;
  // Steps over whole characters, because a column is not a byte offset once the frame appears. The
  // lead byte gives the length: below 0x80 one byte, below 0xE0 two, otherwise three. With a frame
  // character in column 0, column 1 begins at byte 3. A row that is too short yields an empty
  // string, which fails the comparison.
  while (col < column && start < row.size()) {
    unsigned char c = static_cast<unsigned char>(row[start]);
    start += c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
    ++col;
  }
  // Counts bytes here, which equals cells only while the text looked for is ASCII.
  return row.substr(start, text.size());
}

// The dump is scripted before the typing, so it shows the menu as it first waits for input.
TEST_F(NameMenu, ShowsItsRowsAsTheTableLaysThemOut) {
  script("text " + path("menu.txt") + "\ntype Ann\nkey Enter");
  Main::Name_Menu();
  auto r = rows("menu.txt");
  ASSERT_EQ(r.size(), 25u);
  struct Place {
    int row, col;
    std::string text;
  };
  // Rows and columns count from 0. The last entry stops after the word and its space, so the
  // number that follows is left unchecked.
  const Place places[] = {{2, 25, "***"},
                          {2, 30, " N A M E   M E N U "},
                          {2, 51, "***"},
                          {11, 20, "Enter your name:"},
                          {11, 48, "<-- End"},
                          {18, 16, "Up to 10 characters. Press RETURN key when done."},
                          {19, 16, "BACKSPACE key erases previous character entered."},
                          {20, 16, "If you don't enter a name then press ESC."},
                          {22, 32, "***  ZANTOR  ***"},
                          {23, 27, "Version "}};
  for (const auto& p : places) EXPECT_EQ(cells(r[static_cast<size_t>(p.row)], p.col, p.text), p.text) << p.row;
  EXPECT_EQ(r[0].substr(0, 3), "╔");
  EXPECT_EQ(r[4].substr(0, 3), "╚");
  EXPECT_EQ(DEF::Name, "Ann       ");
  EXPECT_EQ(fg_getmode(), 20);
}

// Adding 128 sets the blink bit, so 12 + 128 is colour 12 blinking. The cells are read from page
// 0, which is shown, and from page 2, which must hold the same attributes.
TEST_F(NameMenu, AttributesAndBlinkAsTheTableGivesThem) {
  struct Cell {
    int row, col;
    uint8_t attr;
  };
  const Cell expected[] = {{2, 25, 12 + 128}, {2, 51, 12 + 128}, {2, 30, 15},  {11, 20, 15}, {11, 48, 15}, {18, 16, 10},
                           {18, 43, 12},      {19, 16, 12},      {19, 26, 10}, {20, 16, 10}, {20, 53, 12}, {22, 32, 12},
                           {22, 37, 15},      {22, 45, 12},      {23, 27, 14}, {0, 0, 13},   {16, 79, 13}};
  std::vector<uint8_t> shown, built;
  at_next_poll([&] {
    for (const Cell& c : expected) {
      shown.push_back(pc().text_pages[0][static_cast<size_t>(c.row * 80 + c.col)].attr);
      built.push_back(pc().text_pages[2][static_cast<size_t>(c.row * 80 + c.col)].attr);
    }
    EXPECT_EQ(pc().visual_page, 0);
    EXPECT_EQ(pc().active_page, 0);
    // The prompt starts in column 20 and has 16 characters, so it ends in column 35; the cursor
    // waits at 37, after one blank.
    EXPECT_EQ(pc().cursor_row, 11);
    EXPECT_EQ(pc().cursor_col, 37);
  });
  script("key Enter");
  Main::Name_Menu();
  // Without this check a callback that did not run would leave the vectors empty and the loop
  // would pass without comparing a cell.
  ASSERT_EQ(shown.size(), std::size(expected));
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], expected[i].attr) << expected[i].row << "," << expected[i].col;
    EXPECT_EQ(built[i], expected[i].attr);
  }
}

// Digits, blanks and signs don't count as a name, whichever key ends the entry. Unlike a typed
// name, a drawn one is not padded: it has no space, and the shortest in the list, such as TWIT,
// has four letters.
TEST_F(NameMenu, NoLetterDrawsARandomName) {
  const char* entries[] = {"key Enter", "type 123\nkey Enter", "type  - !\nkey Esc", "key Esc", "key Down"};
  for (const char* entry : entries) {
    script(entry);
    Main::Name_Menu();
    EXPECT_TRUE(Main::Name_Has_Letter()) << entry;
    EXPECT_EQ(DEF::Name.view().find(' '), std::string::npos) << entry;
    EXPECT_GE(DEF::Name.length(), 4) << entry;
  }
}

TEST_F(NameMenu, EscAfterTypingKeepsTheName) {
  script("type Zed\nkey Esc");
  Main::Name_Menu();
  EXPECT_EQ(DEF::Name, "Zed       ");
}

// The x closes the help page and must not end up in the name. Bob is gone by then, so the result
// is Al padded with eight spaces.
TEST_F(NameMenu, F1ShowsTheHelpAndDiscardsWhatWasTyped) {
  script("type Bob\nkey F1\ntext " + path("help.txt") + "\nkey x\ntype Al\nkey Enter");
  Main::Name_Menu();
  EXPECT_EQ(DEF::Name, "Al        ");
  auto r = rows("help.txt");
  ASSERT_EQ(r.size(), 25u);
  EXPECT_EQ(cells(r[0], 30, " N A M E   H E L P "), " N A M E   H E L P ");
  EXPECT_EQ(cells(r[5], 5, "Type in a name up to 10 characters"), "Type in a name up to 10 characters");
  EXPECT_EQ(cells(r[12], 5, "configure menu."), "configure menu.");
  EXPECT_EQ(r[1].substr(0, 3), "▓");
}

TEST(RandomName, EveryOneOfTheFiftyAndNoOther) {
  const std::set<std::string> all = {
      "BLOCKHEAD", "HOMEY",    "HEADCHEESE", "TWIT",     "TWANG",      "DIMTWIT",   "POKEY",    "GUMBY",
      "BEAVIS",    "BEAUFORD", "PEABODY",    "DORK",     "DINGUS",     "PORKY",     "DAFFY",    "KNUCKLE",
      "DELBERT",   "DOOFUS",   "DRUID",      "PLUTO",    "FREAK",      "MILKTOAST", "JERKO",    "MOUSEY",
      "DWEEB",     "DUMBO",    "JERKY",      "DUDD",     "NINCOMPOOP", "CRAWDAD",   "FISHHEAD", "BADBREATH",
      "TOOTHLESS", "HEADLESS", "BIRDBRAIN",  "WIMPY",    "POPEYE",     "WALDORF",   "DUMPY",    "SLINKY",
      "SLIMEY",    "PODUNK",   "LUNKHEAD",   "GOOFBALL", "TOOTHROT",   "FATLIP",    "FRUMPY",   "GRUMPY",
      "CROSSEYED", "GUMROTT"};
  // Guards the list itself: a name entered twice would shrink the set, and the count of 50 at the
  // end could not be reached.
  ASSERT_EQ(all.size(), 50u);
  // Static, because a lambda without captures can still read it; the loop moves the clock by
  // changing this variable.
  static int64_t now = 0;
  dos::set_time_source([] { return now; });
  std::set<std::string> drawn;
  // Stops as soon as 50 names have been seen. Steps of 7 below 20000 allow at most 2858 draws, so
  // a name that can't come up ends in a failed count and not in an endless loop.
  for (now = 0; now < 20000 && drawn.size() < 50; now += 7) {
    Main::Random_Name();
    ASSERT_TRUE(all.count(DEF::Name.str())) << DEF::Name.str();
    drawn.insert(DEF::Name.str());
  }
  // The time source outlives this test, so it is taken away before another test asks for the time.
  dos::set_time_source(nullptr);
  EXPECT_EQ(drawn.size(), 50u);
}

}  // namespace
