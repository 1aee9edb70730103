// The score cards on disk: the 30-byte record byte by byte, the ranking of
// a result into a card (every case of the ranking rules), cards that are
// short, oversized in their length bytes, empty or read-only, and word
// files without a card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "app/State.h"
#include "dos/files.h"
#include "scores/ScorCard.h"
#include "support/run_program.h"

namespace {

using ScorCard::PCard;
using ScorCard::TCard;

// One place as the test writes and expects it.
struct Row {
  std::string name;
  int won, total, level;
  std::string file;
  // Compares all five fields, so a ranking test fails on a wrong level or word file as well as on
  // a wrong name or score.
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os) {
  *os << "{" << r.name << " " << r.won << "/" << r.total << " L" << r.level << " " << r.file << "}";
}

// A placeholder as the program leaves it: its label, level and word file.
Row Holder(int place, int level, const std::string& file = "BASIC.WRD") {
  // Places count from 1. Holder(2, 4) gives "2ND PLACE" with 0 wins of 0, level 4 and BASIC.WRD.
  return {std::string(ScorCard::Place_Label(place)), 0, 0, level, file};
}

void put16(std::string& bytes, size_t at, int value) {
  // Low byte first. The mask keeps the low 16 bits, so a negative value is stored in two's
  // complement: -5 becomes FB FF.
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The record as the file holds it, written out here byte by byte; the
// bytes behind each length are zeros.
std::string record(const Row& r) {
  std::string bytes(30, '\0');
  bytes[0] = static_cast<char>(r.name.size());
  // Swaps in as many bytes as it takes out, so the record stays 30 bytes long. The name must have
  // at most 10 characters: bytes 11 to 16 hold the three numbers, and a longer name would be
  // partly overwritten by them while its length byte still counted it whole.
  bytes.replace(1, r.name.size(), r.name);
  put16(bytes, 11, r.won);
  put16(bytes, 13, r.total);
  put16(bytes, 15, r.level);
  bytes[17] = static_cast<char>(r.file.size());
  // The word file may take bytes 18 to 29, so 12 characters at most; a longer one would make the
  // record outgrow its 30 bytes and shift those behind it.
  bytes.replace(18, r.file.size(), r.file);
  return bytes;
}

std::string card(const std::vector<Row>& rows) {
  std::string bytes;
  for (const Row& r : rows) bytes += record(r);
  return bytes;
}

std::vector<Row> rows_of(const std::string& bytes) {
  std::vector<Row> rows;
  // Takes whole records only, so each decode has its 30 bytes to read. A partial record at the end
  // is dropped without notice: 107 bytes give three rows. Tests that care about such a tail must
  // check the size or the raw bytes as well.
  for (size_t at = 0; at + 30 <= bytes.size(); at += 30) {
    ScorCard::ScoreRec rec;
    rec.decode(reinterpret_cast<const uint8_t*>(bytes.data() + at));
    rows.push_back({rec.NameR.str(), rec.WonR, rec.TotalR, rec.LevelR, rec.FileR.str()});
  }
  return rows;
}

// A card object used in a scratch folder that the test runs in.
class ScoreCard : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Shared_State();
    ASSERT_TRUE(getcwd(old_cwd_, sizeof old_cwd_));
    // The cards are opened by bare names such as BASIC.SCO, so the working directory decides where
    // they land. It must change before a test writes its first card.
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    Card = TCard::Init();
  }
  void TearDown() override {
    Card->Done();
    // The fixture's members are destroyed after TearDown, so the process has already left the
    // scratch folder when dir_ goes.
    EXPECT_EQ(chdir(old_cwd_), 0);
    Reset_Shared_State();
  }
  bool exists(const std::string& name) { return std::filesystem::exists(dir_ / name); }

  PCard Card = nullptr;
  TempDir dir_;
  char old_cwd_[4096] = {};
};

TEST(ScoreRec, EncodesEachFieldAtItsOffset) {
  ScorCard::ScoreRec rec;
  rec.NameR = "ANN";
  rec.WonR = 0x0102;
  rec.TotalR = -2;
  rec.LevelR = 8;
  rec.FileR = "USER2.WRD";
  // Left unset on purpose of the check: encode has to fill all 30 bytes itself, including the
  // zeros behind a short name and file, for the comparison to hold.
  uint8_t out[30];
  rec.encode(out);
  // 0x0102 has two different bytes, so a swapped order would show: 02 comes first at offset 11.
  // The total of -2 follows as FE FF, and the level sits at 15, the file's length at 17.
  const uint8_t expected[30] = {3, 'A', 'N', 'N', 0,   0,   0,   0,   0,   0,   0,   0x02, 0x01, 0xFE, 0xFF,
                                8, 0,   9,   'U', 'S', 'E', 'R', '2', '.', 'W', 'R', 'D',  0,    0,    0};
  EXPECT_EQ(std::string(out, out + 30), std::string(expected, expected + 30));
}

TEST(ScoreRec, DecodeCutsLengthsToTheirFieldsAndKeepsTheBytes) {
  std::string bytes = record({"ABCDEFGHIJ", 7, 9, 3, "BASIC.WRD"});
  // Both lengths claim more than their fields hold: 200 is cut to the name's 10 and 255 to the
  // file's 12.
  bytes[0] = static_cast<char>(200);
  bytes[17] = static_cast<char>(255);
  ScorCard::ScoreRec rec;
  rec.decode(reinterpret_cast<const uint8_t*>(bytes.data()));
  EXPECT_EQ(rec.NameR, "ABCDEFGHIJ");
  // The cut length takes in the three zero bytes behind "BASIC.WRD", hence 12 and not 9; the next
  // check therefore looks at the first nine characters alone.
  EXPECT_EQ(rec.FileR.length(), 12);
  EXPECT_EQ(rec.FileR.view().substr(0, 9), "BASIC.WRD");
  EXPECT_EQ(rec.WonR, 7);
  EXPECT_EQ(rec.TotalR, 9);
  EXPECT_EQ(rec.LevelR, 3);
}

TEST_F(ScoreCard, AFirstResultMakesTheWhole180ByteCard) {
  // The arguments run level, total, won: level 3, 2 wins out of 5. The name's trailing spaces
  // count as part of it, so its length byte is 10.
  Card->Write_Card("Ann       ", "BASIC.WRD", 3, 5, 2);
  std::string expected;
  // Builds the records without the program's encoder or labels, so an error there cannot slip into
  // the expected bytes too. One byte per number is enough for values this small.
  auto rec = [&](const char* name, int won, int total) {
    std::string r(30, '\0');
    r[0] = static_cast<char>(std::strlen(name));
    r.replace(1, std::strlen(name), name);
    r[11] = static_cast<char>(won);
    r[13] = static_cast<char>(total);
    r[15] = 3;  // every place carries the result's level
    r[17] = 9;
    r.replace(18, 9, "BASIC.WRD");
    expected += r;
  };
  rec("Ann       ", 2, 5);
  for (const char* label : {"2ND PLACE", "3RD PLACE", "4TH PLACE", "5TH PLACE", "6TH PLACE"}) rec(label, 0, 0);
  ASSERT_EQ(expected.size(), 180u);
  EXPECT_EQ(dir_.read("BASIC.SCO"), expected);
  EXPECT_EQ(Card->FileToGet, "BASIC.SCO");
}

// ---- the ranking -----------------------------------------------------------

struct RankCase {
  const char* name;
  // No value means that no file is written at all, while an empty vector makes a card of zero
  // bytes; the two are separate cases.
  std::optional<std::vector<Row>> before;  // nullopt: no card yet
  Row result;                              // its level and word file are the ones played
  std::vector<Row> after;
};

void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }

class Ranking : public ScoreCard, public ::testing::WithParamInterface<RankCase> {};

TEST_P(Ranking, PutsTheResultWhereTheRulesSay) {
  const RankCase& c = GetParam();
  if (c.before) dir_.write("BASIC.SCO", card(*c.before));
  // Write_Card takes level, total, won, the reverse of the order in Row. All three are integers,
  // so a mix-up would compile.
  Card->Write_Card(c.result.name, c.result.file, static_cast<Integer>(c.result.level),
                   static_cast<Integer>(c.result.total), static_cast<Integer>(c.result.won));
  EXPECT_EQ(rows_of(dir_.read("BASIC.SCO")), c.after);
  // Catches leftover bytes at the end, which rows_of would skip.
  EXPECT_EQ(dir_.read("BASIC.SCO").size(), 30 * c.after.size());
}

const Row A{"ALF", 9, 12, 4, "BASIC.WRD"};
const Row B{"BEA", 7, 10, 4, "BASIC.WRD"};
const Row C{"CID", 5, 9, 2, "BASIC.WRD"};
const Row D{"DOT", 4, 8, 6, "BASIC.WRD"};
const Row E{"EVE", 3, 5, 1, "BASIC.WRD"};
const Row F{"FAY", 2, 2, 8, "BASIC.WRD"};
// Wins fall from 9 to 2, and every place is a real result. The rows above must stay defined first,
// since objects in one file are initialised in order and this copies them.
const std::vector<Row> Full{A, B, C, D, E, F};
const Row Zed0{"ZED", 0, 4, 3, "BASIC.WRD"};
// One real result over five placeholders that carry its level 4, as a first result leaves them.
const std::vector<Row> One_Result{A, Holder(2, 4), Holder(3, 4), Holder(4, 4), Holder(5, 4), Holder(6, 4)};

// A result goes above the first place with fewer wins, so ties go below: 5 wins on Full lands
// under CID and FAY drops out. Places move down only as far as the first placeholder, which is
// overwritten: 10 wins on One_Result moves ALF to second and leaves places 3 to 6 alone. A first
// place without wins is replaced, not moved. No wins enter only where there is no record yet.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ranking,
    ::testing::Values(
        RankCase{"FirstResultEvenWithNoWin",
                 std::nullopt,
                 Zed0,
                 {Zed0, Holder(2, 3), Holder(3, 3), Holder(4, 3), Holder(5, 3), Holder(6, 3)}},
        RankCase{"EqualToThirdGoesBelowIt",
                 Full,
                 {"NEW", 5, 6, 7, "BASIC.WRD"},
                 {A, B, C, {"NEW", 5, 6, 7, "BASIC.WRD"}, D, E}},
        RankCase{"TieWithFirstGoesSecond",
                 Full,
                 {"NEW", 9, 9, 1, "BASIC.WRD"},
                 {A, {"NEW", 9, 9, 1, "BASIC.WRD"}, B, C, D, E}},
        RankCase{"BestOfAllMovesEveryoneDown",
                 Full,
                 {"NEW", 10, 10, 1, "BASIC.WRD"},
                 {{"NEW", 10, 10, 1, "BASIC.WRD"}, A, B, C, D, E}},
        RankCase{"NoWinNeverEntersAFullCard", Full, {"NEW", 0, 3, 1, "BASIC.WRD"}, Full},
        RankCase{"NoWinNeverEntersACardOfPlaceholders",
                 std::vector<Row>{Holder(1, 5), Holder(2, 5), Holder(3, 5), Holder(4, 5), Holder(5, 5), Holder(6, 5)},
                 {"NEW", 0, 3, 1, "BASIC.WRD"},
                 {Holder(1, 5), Holder(2, 5), Holder(3, 5), Holder(4, 5), Holder(5, 5), Holder(6, 5)}},
        RankCase{"NotBetterThanTheSixthIsNotRecorded", Full, {"NEW", 2, 2, 1, "BASIC.WRD"}, Full},
        RankCase{"BetterThanTheSixthOnlyOverwritesIt",
                 Full,
                 {"NEW", 3, 3, 1, "BASIC.WRD"},
                 {A, B, C, D, E, {"NEW", 3, 3, 1, "BASIC.WRD"}}},
        RankCase{"BeatingAFirstResultOfNoWinReplacesIt",
                 std::vector<Row>{Zed0, Holder(2, 3), Holder(3, 3), Holder(4, 3), Holder(5, 3), Holder(6, 3)},
                 {"NEW", 1, 1, 2, "BASIC.WRD"},
                 {{"NEW", 1, 1, 2, "BASIC.WRD"}, Holder(2, 3), Holder(3, 3), Holder(4, 3), Holder(5, 3), Holder(6, 3)}},
        RankCase{"SecondOfOneResultOverwritesThePlaceholder",
                 One_Result,
                 {"NEW", 2, 3, 1, "BASIC.WRD"},
                 {A, {"NEW", 2, 3, 1, "BASIC.WRD"}, Holder(3, 4), Holder(4, 4), Holder(5, 4), Holder(6, 4)}},
        RankCase{"FirstOfOneResultMovesItOverTheSecondPlaceholder",
                 One_Result,
                 {"NEW", 10, 11, 1, "BASIC.WRD"},
                 {{"NEW", 10, 11, 1, "BASIC.WRD"}, A, Holder(3, 4), Holder(4, 4), Holder(5, 4), Holder(6, 4)}},
        RankCase{"NameAndFileAreCutToTheirFields",
                 One_Result,
                 {"ABCDEFGHIJKLM", 1, 1, 1, "BASIC.WRD"},
                 {A, {"ABCDEFGHIJ", 1, 1, 1, "BASIC.WRD"}, Holder(3, 4), Holder(4, 4), Holder(5, 4), Holder(6, 4)}},
        // Short cards: the places not there count as placeholders carrying
        // the level and word file of the last record there.
        RankCase{"ShortCardFillsTheMissingPlaces",
                 std::vector<Row>{A, B, C},
                 {"NEW", 1, 1, 1, "BASIC.WRD"},
                 {A, B, C, {"NEW", 1, 1, 1, "BASIC.WRD"}, Holder(5, 2), Holder(6, 2)}},
        RankCase{
            "ShortCardNoWinAddsNothing", std::vector<Row>{A, B}, {"NEW", 0, 1, 1, "BASIC.WRD"}, std::vector<Row>{A, B}},
        RankCase{"EmptyCardStartsAFreshOne",
                 std::vector<Row>{},
                 Zed0,
                 {Zed0, Holder(2, 3), Holder(3, 3), Holder(4, 3), Holder(5, 3), Holder(6, 3)}}));

TEST_F(ScoreCard, AResultThatDoesNotEnterLeavesTheFileUntouched) {
  std::string before = card({A, B});
  dir_.write("BASIC.SCO", before);
  // No wins do not beat the placeholders that stand in for places 3 to 6, so the card must also
  // not be filled up: it stays at 60 bytes.
  Card->Write_Card("NEW", "BASIC.WRD", 1, 1, 0);
  EXPECT_EQ(dir_.read("BASIC.SCO"), before);
}

TEST_F(ScoreCard, EachWordFileHasItsOwnCard) {
  const std::pair<const char*, const char*> pairs[] = {{"BASIC.WRD", "BASIC.SCO"},
                                                       {"USER1.WRD", "USER1.SCO"},
                                                       {"USER2.WRD", "USER2.SCO"},
                                                       {"USER3.WRD", "USER3.SCO"},
                                                       {"USER4.WRD", "USER4.SCO"}};
  // One card object serves all five files in turn, so nothing of the previous card may carry over
  // into the next.
  for (const auto& [words, scores] : pairs) {
    Card->Write_Card("ANN", words, 2, 3, 1);
    EXPECT_EQ(Card->FileToGet, scores);
    EXPECT_EQ(rows_of(dir_.read(scores)).at(0), (Row{"ANN", 1, 3, 2, words}));
  }
}

TEST_F(ScoreCard, AWordFileWithoutACardRecordsNothing) {
  // The match is exact, so the lower-case name finds no card either. FileToGet ends up empty, and
  // the folder check below shows that no file was made.
  for (const char* words : {"ADVCD.WRD", "basic.wrd", "", "NOSUCH.WRD"}) {
    Card->Write_Card("ANN", words, 2, 3, 1);
    EXPECT_EQ(Card->FileToGet, "") << words;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(ScoreCard, AReadOnlyCardStaysAsItWas) {
  std::string before = card(Full);
  dir_.write("BASIC.SCO", before);
  ASSERT_EQ(dos::set_read_only("BASIC.SCO", true), dos::kOk);
  // 20 wins would take first place on this card, so the unchanged bytes can only come from the
  // read-only mark.
  Card->Write_Card("NEW", "BASIC.WRD", 1, 20, 20);
  EXPECT_EQ(dir_.read("BASIC.SCO"), before);
  EXPECT_TRUE(dos::read_only("BASIC.SCO"));
  EXPECT_FALSE(exists("BASIC.SCO.new"));
}

TEST_F(ScoreCard, OddBytesAreReadSafely) {
  struct Odd {
    const char* name;
    std::string bytes;
    std::vector<Row> after;  // after a result of 1 win
  };
  std::string long_lengths = card({A, B, C, D, E, Holder(6, 4)});
  long_lengths[0] = static_cast<char>(250);       // name length of place 1
  // The second record starts at byte 30 and its file length is at offset 17, so this is byte 47.
  // The 99 is cut to 12 and the 250 above to 10, which is why the expected strings are padded with
  // zeros to those lengths.
  long_lengths[30 + 17] = static_cast<char>(99);  // file length of place 2
  std::string a_name_cut = "ALF" + std::string(7, '\0');
  std::string b_file_cut = "BASIC.WRD" + std::string(3, '\0');
  const Odd cases[] = {
      {"TrailingPartialRecord",
       card({A, B, C}) + std::string(17, 'x'),
       {A, B, C, {"NEW", 1, 1, 1, "BASIC.WRD"}, Holder(5, 2), Holder(6, 2)}},
      {"LessThanOneRecord",
       std::string(29, 'x'),
       {{"NEW", 1, 1, 1, "BASIC.WRD"}, Holder(2, 1), Holder(3, 1), Holder(4, 1), Holder(5, 1), Holder(6, 1)}},
      {"LengthsBeyondTheirFields",
       long_lengths,
       {{a_name_cut, 9, 12, 4, "BASIC.WRD"}, {"BEA", 7, 10, 4, b_file_cut}, C, D, E, {"NEW", 1, 1, 1, "BASIC.WRD"}}},
      {"NegativeWinsAreBeaten",
       card({{"NEG", -5, 1, 1, "BASIC.WRD"}}),
       {{"NEW", 1, 1, 1, "BASIC.WRD"}, Holder(2, 1), Holder(3, 1), Holder(4, 1), Holder(5, 1), Holder(6, 1)}},
  };
  for (const Odd& c : cases) {
    // Replaces the card left by the previous case, so each case starts from its own bytes.
    dir_.write("BASIC.SCO", c.bytes);
    Card->Write_Card("NEW", "BASIC.WRD", 1, 1, 1);
    EXPECT_EQ(rows_of(dir_.read("BASIC.SCO")), c.after) << c.name;
  }
}

TEST_F(ScoreCard, FilesBesideTheCardThatAreNotOursStayUntouched) {
  dir_.write("BASIC.SCO.new", std::string(77, 'z'));
  dir_.write("BASIC.SCO.jnl", "a file of the player's");
  dir_.write("BASIC.SCO", card(One_Result));
  Card->Write_Card("NEW", "BASIC.WRD", 1, 1, 1);
  // Shows that the result was still recorded despite the two files: 1 win overwrites the
  // placeholder in second place.
  EXPECT_EQ(rows_of(dir_.read("BASIC.SCO")).at(1), (Row{"NEW", 1, 1, 1, "BASIC.WRD"}));
  EXPECT_EQ(dir_.read("BASIC.SCO.new"), std::string(77, 'z'));
  EXPECT_EQ(dir_.read("BASIC.SCO.jnl"), "a file of the player's");
}

TEST_F(ScoreCard, RecordsPastTheSixthStayWhenAResultIsRanked) {
  const std::string seventh = "a seventh record, 30 bytes....";
  dir_.write("BASIC.SCO", card(Full) + seventh + "and a partial one");
  Card->Write_Card("NEW", "BASIC.WRD", 1, 20, 20);
  std::string after = dir_.read("BASIC.SCO");
  // 180 bytes of ranked places, the 30 of the seventh record and the 17 of the partial one make
  // 227. FAY, pushed out of sixth place, must not move into the seventh record.
  ASSERT_EQ(after.size(), 7u * 30 + 17);
  EXPECT_EQ(rows_of(after).at(0), (Row{"NEW", 20, 20, 1, "BASIC.WRD"}));
  EXPECT_EQ(after.substr(180), seventh + "and a partial one");
}

}  // namespace
