// The score board: its rows, colours and columns read back from the page
// (drawn in a font whose glyphs spell their codes), the clear and leave
// zones on the pointer's line, the clearing, and the boards of missing,
// read-only, short and odd cards and of a word file without a card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "dos/files.h"
#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"
#include "support/code_font.h"
#include "support/headless_pc.h"

namespace {

using ScorCard::TCard;
namespace L = Layout::Score_Board;

// The board's picture: colours 16 and up, never a row colour.
uint8_t board_paint(int x, int y) { return static_cast<uint8_t>(16 + (x * 3 + y) % 200); }

struct Row {
  std::string name;
  int won, total, level;
  std::string file;
};

std::string record(const Row& r) {
  std::string bytes(30, '\0');
  bytes[0] = static_cast<char>(r.name.size());
  bytes.replace(1, r.name.size(), r.name);
  auto put16 = [&](size_t at, int v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  put16(11, r.won);
  put16(13, r.total);
  put16(15, r.level);
  bytes[17] = static_cast<char>(r.file.size());
  bytes.replace(18, r.file.size(), r.file);
  return bytes;
}

std::string card(const std::vector<Row>& rows) {
  std::string bytes;
  for (const Row& r : rows) bytes += record(r);
  return bytes;
}

const std::vector<Row> Six{{"ALF", 12, 15, 4, "BASIC.WRD"}, {"BEATRICE", 7, 10, 8, "BASIC.WRD"},
                           {"CID", 5, 9, 2, "BASIC.WRD"},   {"DOT", -3, 8, 6, "BASIC.WRD"},
                           {"EVE", 3, 5, 1, "BASIC.WRD"},   {"FAY", 2, 2, 7, "USER1.WRD"}};

class ScoreBoard : public HeadlessPc {
 protected:
  void SetUp() override {
    HeadlessPc::SetUp();
    ASSERT_TRUE(getcwd(old_cwd_, sizeof old_cwd_));
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    write_font_library(dir_);
    write_picture_library(dir_, {picture("SCORCARD.PCX", board_paint)});
    fg_setmode(20);
    fg_mouseini();
    DEF::Handle = fgi_open("PCXLIB2.FGI");
    // The play loop's font is current whenever the board is shown.
    FGUnit::Load_Font("CLASIC08.FGF");
    Card = TCard::Init();
  }
  void TearDown() override {
    Card->Done();
    FGUnit::Free_Font();
    fgi_close(DEF::Handle);
    EXPECT_EQ(chdir(old_cwd_), 0);
    HeadlessPc::TearDown();
  }
  std::string text_at(int x, int place) {
    size_t i = static_cast<size_t>(place - 1);
    return code_text(pc().pages[0], x, L::Row_Y[i], L::Row_Colours[i]);
  }
  // Each row's five items as the page shows them.
  std::vector<std::vector<std::string>> shown_rows() {
    std::vector<std::vector<std::string>> rows;
    for (int place = 1; place <= 6; ++place) {
      std::vector<std::string> items;
      for (int16_t x : L::Column_X) items.push_back(text_at(x, place));
      rows.push_back(items);
    }
    return rows;
  }
  bool page_is_the_picture() {
    for (int y = 0; y < kit::kHeight; ++y)
      for (int x = 0; x < kit::kWidth; ++x)
        if (pixel(0, x, y) != board_paint(x, y)) return false;
    return true;
  }
  // Shows the board; `input` is what the player does first. Returns the
  // rows seen once the board is up and whether the board was still up
  // after the input (it is then left with Esc).
  struct Seen {
    std::vector<std::vector<std::string>> rows;
    bool picture_alone = false;
    bool still_up = false;
  };
  Seen show(std::string_view word_file, const std::string& input = "") {
    // Shared: a board left early leaves these steps unused behind it.
    auto seen = std::make_shared<Seen>();
    at_next_poll([this, seen] {
      seen->rows = shown_rows();
      seen->picture_alone = page_is_the_picture();
    });
    if (!input.empty()) script(input);
    at_next_poll([seen] { seen->still_up = true; });
    script("key Esc");
    Card->Get_Scores(word_file);
    return *seen;
  }

  ScorCard::PCard Card = nullptr;
  TempDir dir_;
  char old_cwd_[4096] = {};
};

TEST_F(ScoreBoard, ShowsEachPlaceInItsRowColourAndColumns) {
  dir_.write("USER3.SCO", card(Six));
  DEF::X = 11;
  DEF::Y = 22;
  DEF::Button = 3;
  DEF::Key = 'q';
  DEF::Aux = 0;
  bool pointer_on_line = false, palette_loaded = false;
  at_next_poll([&] {
    const kit::Mouse& m = pc().mouse;
    pointer_on_line = m.visible && m.left == 15 && m.right == 305 && m.top == 189 && m.bottom == 189;
    palette_loaded = pc().dac[200][0] == 50;
  });
  Seen seen = show("USER3.WRD");
  const std::vector<std::vector<std::string>> expected{
      {"ALF", "12", "15", "4", "USER3"}, {"BEATRICE", "7", "10", "8", "USER3"}, {"CID", "5", "9", "2", "USER3"},
      {"DOT", "-3", "8", "6", "USER3"},  {"EVE", "3", "5", "1", "USER3"},       {"FAY", "2", "2", "7", "USER3"}};
  EXPECT_EQ(seen.rows, expected);
  EXPECT_TRUE(pointer_on_line);
  EXPECT_TRUE(palette_loaded);
  EXPECT_EQ(Card->FileToGet, "USER3.SCO");
  // The board keeps its pointer and keys to itself.
  EXPECT_EQ(DEF::X, 11);
  EXPECT_EQ(DEF::Y, 22);
  EXPECT_EQ(DEF::Button, 3);
  EXPECT_EQ(DEF::Key, 'q');
  EXPECT_EQ(dir_.read("USER3.SCO"), card(Six));
}

struct ZoneCase {
  const char* name;
  std::string input;
  bool clears;
  bool leaves;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class Zones : public ScoreBoard, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(Zones, OnlyThePointersXAndTheLeftButtonCount) {
  const ZoneCase& c = GetParam();
  dir_.write("BASIC.SCO", card(Six));
  Seen seen = show("BASIC.WRD", c.input);
  EXPECT_EQ(dir_.read("BASIC.SCO") != card(Six), c.clears);
  EXPECT_EQ(!seen.still_up, c.leaves);
}

INSTANTIATE_TEST_SUITE_P(
    Line, Zones,
    ::testing::Values(
        ZoneCase{"LeftEndOfTheLine", "click 15 189", false, false},
        ZoneCase{"FirstClearingX", "click 16 189", true, false}, ZoneCase{"LastClearingX", "click 69 189", true, false},
        ZoneCase{"JustPastTheClearingArea", "click 70 189", false, false},
        ZoneCase{"Middle", "click 160 189", false, false},
        ZoneCase{"JustBeforeTheLeavingArea", "click 260 189", false, false},
        ZoneCase{"FirstLeavingX", "click 261 189", false, true},
        ZoneCase{"RightEndOfTheLine", "click 305 189", false, true},
        ZoneCase{"BeyondTheLineIsHeldOnIt", "click 319 20", false, true},
        ZoneCase{"HighUpStillClears", "click 40 10", true, false},
        ZoneCase{"RightButtonDoesNotClear", "click 40 189 right", false, false},
        ZoneCase{"RightButtonDoesNotLeave", "click 280 189 right", false, false},
        ZoneCase{"BothButtonsDoNothing", "move 40 189\ndown right\ndown left\nup left\nup right", false, false},
        ZoneCase{"AnyKeyLeaves", "key a", false, true}, ZoneCase{"AnExtendedKeyLeaves", "key F2", false, true},
        ZoneCase{"AKeyWithAClearingClickIsDiscarded", "move 40 189\ndown left\nkey a\nwait 1\nup left", true, false}));

TEST_F(ScoreBoard, ClearingLeavesSixPlaceholdersWithTheShownSixthLevel) {
  dir_.write("BASIC.SCO", card(Six));
  std::vector<std::vector<std::string>> after_clearing;
  script("click 40 189");
  at_next_poll([&] { after_clearing = shown_rows(); });
  Seen seen = show("BASIC.WRD");
  ASSERT_EQ(seen.rows.size(), 6u);
  const char* labels[] = {"1RST PLACE", "2ND PLACE", "3RD PLACE", "4TH PLACE", "5TH PLACE", "6TH PLACE"};
  std::vector<Row> placeholders;
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(after_clearing[static_cast<size_t>(p)], (std::vector<std::string>{labels[p], "0", "0", "7", "BASIC"}));
    placeholders.push_back({labels[p], 0, 0, 7, "USER1.WRD"});
  }
  // The card on disk: the sixth record's level and word file in all six.
  EXPECT_EQ(dir_.read("BASIC.SCO"), card(placeholders));
}

TEST_F(ScoreBoard, WithoutACardThePictureStandsAloneAndNothingIsCleared) {
  struct Case {
    const char* name;
    const char* word_file;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"NoCardYet", "BASIC.WRD", [] {}},
      // A word file without a card reads no file, whatever lies there.
      {"WordFileWithoutACard", "ADVCD.WRD", [&] { dir_.write("ADVCD.SCO", card(Six)); }},
      {"ReadOnlyCard", "USER2.WRD",
       [&] {
         dir_.write("USER2.SCO", card(Six));
         dos::set_read_only("USER2.SCO", true);
       }},
  };
  for (const Case& c : cases) {
    c.prepare();
    Seen seen = show(c.word_file, "click 40 189");
    EXPECT_TRUE(seen.picture_alone) << c.name;
    EXPECT_TRUE(seen.still_up) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "BASIC.SCO"));
  EXPECT_EQ(dir_.read("ADVCD.SCO"), card(Six));
  EXPECT_EQ(dir_.read("USER2.SCO"), card(Six));
  EXPECT_EQ(Card->FileToGet, "USER2.SCO");
}

TEST_F(ScoreBoard, ShortAndOddCardsShowPlaceholdersAndCutLengths) {
  std::string odd = card({{"ALF", 12, 15, 4, "BASIC.WRD"}, {"BEA", 7, 10, 8, "BASIC.WRD"}});
  odd[30] = static_cast<char>(250);  // the second name's length byte
  dir_.write("USER4.SCO", odd + std::string(20, 'x'));
  Seen seen = show("USER4.WRD");
  const std::vector<std::vector<std::string>> expected{
      {"ALF", "12", "15", "4", "USER4"},     {"BEA", "7", "10", "8", "USER4"},
      {"3RD PLACE", "0", "0", "8", "USER4"}, {"4TH PLACE", "0", "0", "8", "USER4"},
      {"5TH PLACE", "0", "0", "8", "USER4"}, {"6TH PLACE", "0", "0", "8", "USER4"}};
  EXPECT_EQ(seen.rows, expected);

  dir_.write("USER4.SCO", "");
  seen = show("USER4.WRD");
  EXPECT_EQ(seen.rows.at(0), (std::vector<std::string>{"1RST PLACE", "0", "0", "0", "USER4"}));
  EXPECT_EQ(seen.rows.at(5), (std::vector<std::string>{"6TH PLACE", "0", "0", "0", "USER4"}));
}

TEST_F(ScoreBoard, EachLeavingAndClearingClicks) {
  dir_.write("BASIC.SCO", card(Six));
  FGUnit::Music = true;
  show("BASIC.WRD", "click 40 189\nwait 5");
  // The clearing's click, then the leaving's: two tunes of the click cue.
  int tunes = 0;
  uint32_t last = 0;
  for (const auto& change : backend().sound_log()) {
    if (change.hz != 0 && last == 0) ++tunes;
    last = change.hz;
  }
  EXPECT_EQ(tunes, 2);
}

}  // namespace
