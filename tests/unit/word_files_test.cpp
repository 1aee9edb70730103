// The first word files: the board measurement the checks rely on (against
// the play screen's own worked examples), the rules that refuse unplayable
// records, and every record of the built BASIC.WRD and ADVCD.WRD: written
// as the editor writes them, playable, and no phrase twice.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "wordc/word_source.h"

namespace {

// In each example underscores plus spaces make up the range: 35 + 8 = 43 for the quick brown fox.
// For "this is a" the range ends at 8, on the second space, which counts among the 7 underscores
// and not among the spaces.
struct BoardCase {
  const char* phrase;
  int spaces, test, underscores, range, lines;
};
void PrintTo(const BoardCase& c, std::ostream* os) { *os << '"' << c.phrase << '"'; }

class BoardMeasure : public testing::TestWithParam<BoardCase> {};

TEST_P(BoardMeasure, MatchesThePlayScreen) {
  const BoardCase& c = GetParam();
  auto board = wordc::measure_board(c.phrase);
  EXPECT_EQ(board.spaces, c.spaces);
  EXPECT_EQ(board.test, c.test);
  EXPECT_EQ(board.underscores, c.underscores);
  EXPECT_EQ(board.range, c.range);
  EXPECT_EQ(board.lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, BoardMeasure,
    testing::Values(BoardCase{"ab cd", 1, 84, 4, 5, 1},
                    BoardCase{"the quick brown fox jumps over the lazy dog", 8, 186, 35, 43, 2},
                    BoardCase{"abcdefghijklmno abcdefghijklmno abcdefghijklmno abcdefghijklmno", 3, 96, 60, 63, 4},
                    BoardCase{"a dog", 1, 84, 4, 5, 1},
                    // Measured short: the last word of one letter stays out of the range.
                    BoardCase{"this is a", 1, 96, 7, 8, 1},
                    BoardCase{"a b c d e f g h i j k l m n o p", 0, 72, 11, 11, 3}));

// Cells are numbered from 0 and hold the letters without the spaces between words, while x still
// leaves room for those spaces. "jumps" ends with the 21st letter, cell 20, which is the 25th
// character: 12 + 24 * 8 = 204. Lines lie 15 rows apart from y 45, so the fourth line is at 45 + 3
// * 15 = 90.
TEST(BoardMeasure, LaysOutLinesOnTheGrid) {
  auto board = wordc::measure_board("the quick brown fox jumps over the lazy dog");
  // "jumps" ends the first line; "over" starts the second at x 12.
  EXPECT_EQ(board.cells[20].x, 204);
  EXPECT_EQ(board.cells[20].y, 45);
  EXPECT_EQ(board.cells[21].x, 12);
  EXPECT_EQ(board.cells[21].y, 60);
  auto words = wordc::measure_board("abcdefghijklmno abcdefghijklmno abcdefghijklmno abcdefghijklmno");
  // Cell 15 is the first letter of the second word. Each word has 15 letters and takes its own
  // line, so cell 59, the last letter, is on the fourth.
  EXPECT_EQ(words.cells[15].y, 60);
  EXPECT_EQ(words.cells[59].y, 90);
}

struct RefusedCase {
  const char* what;
  const char* phrase;
  const char* hint;
  const char* problem;  // part of the message expected
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class RefusedRecords : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecords, NameTheProblem) {
  const RefusedCase& c = GetParam();
  // One record can break several rules at once, so the test looks for the expected text among all
  // the problems and does not demand that it be the first or the only one.
  auto problems = wordc::check_phrase(c.phrase, c.hint);
  ASSERT_FALSE(problems.empty());
  bool named = false;
  for (const auto& p : problems) named = named || p.find(c.problem) != std::string::npos;
  EXPECT_TRUE(named) << problems.front();
}

// Each record is built around one rule. The long phrase has 12 groups of "abcde " and 8 more
// letters, 80 characters against a limit of 78. In the plural case the hint says "sock" while the
// message names "socks", so a word need not be repeated letter for letter to count as given away.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRecords,
    testing::Values(
        RefusedCase{"capital letter", "Hello there", "A greeting", "cannot be guessed"},
        RefusedCase{"digit", "route 66", "A highway", "cannot be guessed"},
        RefusedCase{"semicolon", "wait; see", "Patience", "cannot be guessed"},
        RefusedCase{"double space", "hello  world", "A greeting", "two spaces"},
        RefusedCase{"trailing space", "hello world ", "A greeting", "starts or ends"},
        RefusedCase{"long word", "supercalifragilistic fun", "A song", "longer than 15"},
        RefusedCase{"one-letter last word", "this is a", "Pointing out", "does not cover"},
        RefusedCase{"too many words",
                    "an ox is as big as it is or so we go up to me if he is in an ox we go ok", "Nonsense",
                    "does not cover"},
        // A one-letter first word sets the break threshold to 12: every space breaks.
        RefusedCase{"more than six lines", "a abcdefghijklmno abcdefghijklmno bb cc dd ee ff gg hh ii jj kk ll",
                    "Letters", "the phrase needs 14 board lines"},
        RefusedCase{"past the right edge", "abcdefghijk abcdefghijklmno abc abcdefg",
                    "Pairs", "past the right edge"},
        RefusedCase{"placeholder", "blank", "Nothing", "placeholder"},
        RefusedCase{"phrase too long",
                    "abcde abcde abcde abcde abcde abcde abcde abcde abcde abcde abcde abcde abcdefgh",
                    "Letters", "longer than 78"},
        RefusedCase{"empty hint", "good morning", "", "hint is empty"},
        RefusedCase{"hint repeats a word", "good morning", "Said every morning", "gives away the word \"morning\""},
        RefusedCase{"hint repeats a plural", "a pair of socks", "Keeps your sock dry", "gives away the word \"socks\""},
        // The space before "everywhere" stands at x 244, short of the break at 250.
        RefusedCase{"hint past the edge", "good morning", "A greeting that is said daily everywhere",
                    "past the right edge"},
        RefusedCase{"hint with a tab", "good morning", "Said\twhen waking", "cannot type"}));

TEST(RefusedRecords, LongAndLongWordedPhrasesThatFitPass) {
  // Long words each take a line of their own: five lines of the six.
  std::string five = "abcdefghijklmno abcdefghijklmno abcdefghijklmno abcdefghijklmno abcdefghijklmn";
  EXPECT_EQ(wordc::measure_board(five).lines, 5);
  EXPECT_TRUE(wordc::check_phrase(five, "Letters").empty());
  // A one-letter word at the start is no problem in itself as long as the lines it causes fit.
  EXPECT_TRUE(wordc::check_phrase("a bird in the hand is worth two in the bush", "Keep what you have").empty());
  EXPECT_TRUE(wordc::check_phrase("good morning", "Said on waking up, to the family").empty());
}

TEST(WordRecords, AreWrittenAsTheEditorWritesThem) {
  // A record is two fields of one length byte and 80 characters, 2 * 81 = 162 bytes. The length
  // bytes say 80 and not 12 or 17, because the blanks that fill up the field count as text.
  auto record = wordc::encode_record("good morning", "Said on waking up");
  ASSERT_EQ(record.size(), 162u);
  EXPECT_EQ(record[0], 80);
  EXPECT_EQ(record[81], 80);
  std::string phrase(record.begin() + 1, record.begin() + 81);
  std::string hint(record.begin() + 82, record.end());
  EXPECT_EQ(phrase, std::string("good morning") + std::string(68, ' '));
  EXPECT_EQ(hint, std::string("Said on waking up") + std::string(63, ' '));
}

// Takes off the padding of a stored field; with it, check_phrase would refuse the phrase for
// ending in a space. Leading spaces stay, and a field of blanks becomes empty.
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct BuiltFile {
  const char* name;
  size_t at_least;
};
void PrintTo(const BuiltFile& f, std::ostream* os) { *os << f.name; }

class BuiltWordFiles : public testing::TestWithParam<BuiltFile> {};

TEST_P(BuiltWordFiles, EveryRecordIsPlayable) {
  const std::string path = std::string(ZANTOR_BUILD_DIR) + "/data/" + GetParam().name;
  // Opened as binary so that no byte is translated; the record offsets depend on the exact size.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Checked before the division, which would silently drop a partial record at the end.
  ASSERT_EQ(bytes.size() % wordc::kRecordSize, 0u);
  const size_t count = bytes.size() / wordc::kRecordSize;
  EXPECT_GE(count, GetParam().at_least);
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* record = bytes.data() + k * wordc::kRecordSize;
    // Stops at the first wrong length byte, since a shifted file would make each later record look
    // faulty as well.
    ASSERT_EQ(record[0], wordc::kFieldSize) << "record " << k;
    ASSERT_EQ(record[81], wordc::kFieldSize) << "record " << k;
    const std::string phrase = trimmed(wordc::field_text(record));
    // field_text is handed the address of a field's length byte; the hint's follows the phrase's
    // 81 bytes.
    const std::string hint = trimmed(wordc::field_text(record + 81));
    // Reports each problem and goes on, so one run lists the faults of the whole file. This
    // message counts records from 1, the assertions above from 0.
    for (const auto& problem : wordc::check_phrase(phrase, hint))
      ADD_FAILURE() << GetParam().name << " record " << k + 1 << " \"" << phrase << "\": " << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(BothFiles, BuiltWordFiles,
                         testing::Values(BuiltFile{"BASIC.WRD", 300}, BuiltFile{"ADVCD.WRD", 150}));

TEST(BuiltWordFiles, NoPhraseIsThereTwice) {
  // One map serves both files, so a phrase that is in each of them is caught as well.
  std::map<std::string, std::string> seen;  // phrase -> where
  for (const char* name : {"BASIC.WRD", "ADVCD.WRD"}) {
    std::ifstream in(std::string(ZANTOR_BUILD_DIR) + "/data/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // k is a byte offset that moves by whole records, hence the division by the record size for
    // the number shown.
    for (size_t k = 0; k + wordc::kRecordSize <= bytes.size(); k += wordc::kRecordSize) {
      std::string phrase = trimmed(wordc::field_text(bytes.data() + k));
      std::string where = std::string(name) + " record " + std::to_string(k / wordc::kRecordSize + 1);
      // emplace leaves an entry that is already there untouched, so on a repeat `it` still names
      // the first place.
      auto [it, fresh] = seen.emplace(phrase, where);
      EXPECT_TRUE(fresh) << "\"" << phrase << "\" in " << it->second << " and " << where;
    }
  }
}

TEST(WordSources, ParserNamesTheLineOfAMissingBar) {
  std::vector<wordc::WordEntry> entries;
  std::string error;
  EXPECT_TRUE(wordc::parse_word_source("# comment\n\ngood morning | Said on waking\n", "w.txt", entries, error));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].phrase, "good morning");
  EXPECT_EQ(entries[0].hint, "Said on waking");
  // The comment and the blank line are counted, so the number is the one an editor shows.
  EXPECT_EQ(entries[0].line, 3);
  EXPECT_FALSE(wordc::parse_word_source("a b | c\nno bar here\n", "w.txt", entries, error));
  EXPECT_EQ(error, "w.txt:2: expected \"phrase | hint\"");
  // This parser takes exactly one bar to a line; a second one is an error and not part of the
  // hint.
  EXPECT_FALSE(wordc::parse_word_source("a | b | c\n", "w.txt", entries, error));
}

}  // namespace
