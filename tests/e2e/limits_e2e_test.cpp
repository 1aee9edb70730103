// The limits exactly at their edge, on every path that has them: a word
// file of 32,767 records (the most a record number reaches) is played,
// edited and filled to the last record by Add words, while one of 32,768
// is refused by each, and the word tool imports 32,767 lines but not one
// more; the longest word a board line holds, fifteen letters, passes the
// tool's checks and sixteen do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/run_program.h"
#include "support/script.h"

namespace {

namespace fs = std::filesystem;
namespace M = Layout::Main_Menu;
namespace C = Layout::Config_Menu;
namespace W = Layout::Word_Menu;
using script::click;

constexpr int kMostRecords = 32767;
constexpr size_t kRecordBytes = 162;
const std::string kLeaveGame = "key Esc\nkey y\n";

std::string record(const std::string& phrase, const std::string& hint) {
  return expected::word_record_string(phrase, hint);
}
// A word file of `count` records, all the same playable phrase.
std::string word_file(int count) {
  const std::string one = record("bb cc", "two pairs");
  std::string bytes;
  bytes.reserve(one.size() * static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) bytes += one;
  return bytes;
}

class Limits : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(copy_built_libraries(dir_.path()), ""); }
  ProgramResult run(const std::string& steps) {
    dir_.write("input.txt", steps);
    return run_program(ZANTOR_BIN, dir_.path(),
                       {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()}, {"ZANTOR_CLOCK", "10:00:00.00"}});
  }
  ProgramResult tool(const std::vector<std::string>& args) {
    return run_program(ZANTOR_WORDS_BIN, dir_.path(), {}, args);
  }
  TempDir dir_;
};

struct Edge {
  int records;
  bool taken;
};
void PrintTo(const Edge& e, std::ostream* os) { *os << e.records << " records"; }

class WordFileLimit : public Limits, public ::testing::WithParamInterface<Edge> {};

TEST_P(WordFileLimit, IsPlayedEditedAndFilledUpToTheLastRecord) {
  const Edge& e = GetParam();
  dir_.write("BASIC.WRD", word_file(e.records));
  dir_.write("USER1.WRD", word_file(e.records));
  // A game with BASIC.WRD: played, a card is written; refused, the message
  // and back to the main menu.
  ProgramResult game = run(click(M::Play) + "type Ann\nkey Enter\n" + click(C::Word_File_Buttons[0]) + click(C::Play) +
                           "key b\nkey Esc\nkey y\nkey x\n" + kLeaveGame);
  ASSERT_EQ(game.exit_code, 0) << game.err;
  EXPECT_EQ(fs::exists(dir_ / "BASIC.SCO"), e.taken);
  // Fix and edit on USER1.WRD shows its first record, or the refusal.
  ProgramResult fix = run(click(M::Edit_User1) + click(W::Fix_Edit) + "text " + (dir_ / "fix.txt").string() +
                          "\nkey Esc\n" + click(W::Exit) + kLeaveGame);
  ASSERT_EQ(fix.exit_code, 0) << fix.err;
  EXPECT_EQ(dir_.read("fix.txt").find("This word file is too large to edit.") == std::string::npos, e.taken)
      << dir_.read("fix.txt");
  EXPECT_EQ(dir_.read("USER1.WRD").size(), kRecordBytes * static_cast<size_t>(e.records));
}

INSTANTIATE_TEST_SUITE_P(AtTheEdge, WordFileLimit,
                         ::testing::Values(Edge{kMostRecords, true}, Edge{kMostRecords + 1, false}));

// Add words fills the last record of a file one short of the most, and a
// full file says so and keeps every byte.
TEST_F(Limits, AddWordsFillsTheLastRecordAndNoMore) {
  const std::string add = click(M::Edit_User1) + click(W::Add) +
                          "type one more\nkey Enter\ntype the last\nkey Enter\n" + "text " +
                          (dir_ / "add.txt").string() + "\nkey n\n" + click(W::Exit) + kLeaveGame;
  dir_.write("USER1.WRD", word_file(kMostRecords - 1));
  ProgramResult r = run(add);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string last = dir_.read("USER1.WRD").substr(kRecordBytes * (kMostRecords - 1));
  EXPECT_EQ(last, record("one more" + std::string(72, ' '), "the last" + std::string(72, ' ')));

  const std::string full = dir_.read("USER1.WRD");
  r = run(add);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(dir_.read("add.txt").find("Could not save: the word file is full."), std::string::npos)
      << dir_.read("add.txt");
  EXPECT_EQ(dir_.read("USER1.WRD"), full);
}

TEST_F(Limits, TheToolImportsTheMostRecordsAndRefusesOneMore) {
  // Phrases of letters alone, each its own: "baaa", "caaa" ...
  auto phrase = [](int k) {
    std::string word = "aaaa";
    for (size_t i = 0; i < word.size(); ++i, k /= 26) word[i] = static_cast<char>('a' + k % 26);
    return "the phrase " + word;
  };
  std::string text;
  for (int k = 0; k < kMostRecords; ++k) text += phrase(k) + " | a hint\n";
  dir_.write("most.txt", text);
  dir_.write("more.txt", text + "one phrase too many | a hint\n");
  ProgramResult most = tool({"import", "most.txt", "-o", (dir_ / "MOST.WRD").string()});
  EXPECT_EQ(most.exit_code, 0) << most.err;
  EXPECT_EQ(fs::file_size(dir_ / "MOST.WRD"), kRecordBytes * kMostRecords);
  ProgramResult more = tool({"import", "more.txt", "-o", (dir_ / "MORE.WRD").string()});
  EXPECT_NE(more.exit_code, 0);
  EXPECT_NE((more.out + more.err).find("32767"), std::string::npos) << more.out << more.err;
  EXPECT_FALSE(fs::exists(dir_ / "MORE.WRD") && fs::file_size(dir_ / "MORE.WRD") > 0);
}

TEST_F(Limits, TheLongestWordABoardLineHoldsIsFifteenLetters) {
  dir_.write("fifteen.txt", "abcdefghijklmno | fifteen letters\n");
  dir_.write("sixteen.txt", "abcdefghijklmnop | sixteen letters\n");
  EXPECT_EQ(tool({"check", "fifteen.txt"}).exit_code, 0);
  ProgramResult sixteen = tool({"check", "sixteen.txt"});
  EXPECT_EQ(sixteen.exit_code, 1) << sixteen.out << sixteen.err;
}

}  // namespace
