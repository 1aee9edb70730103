// The word-file tool's parts: the text form (records read from lines, text
// refused with its line and column, code page 437 out as UTF-8), the
// record checks against worked examples of the board and the hint screen,
// and every record of the built BASIC.WRD and ADVCD.WRD: written as the
// editor writes them, clean under the strict checks, no phrase twice.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "zantor-words/checks.h"
#include "zantor-words/text_form.h"

namespace {

using words_tool::Part;

// The text must not be longer than 80: the unsigned subtraction would wrap round and std::string
// would throw.
std::string field80(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// Stores both texts with the length they come with, so a case can choose between a bare field and
// one padded by field80.
WordRec record(const std::string& phrase, const std::string& hint) {
  WordRec r;
  r.WordsR = phrase;
  r.HintsR = hint;
  return r;
}

// ---- the text form --------------------------------------------------------

TEST(TextForm, ReadsRecordsPaddedAsTheEditorPadsThem) {
  std::vector<words_tool::TextRecord> records;
  std::vector<words_tool::TextError> errors;
  // Eight lines, four of which give no record: a comment behind a byte order mark, an empty line,
  // one of blanks and tabs, and an indented comment. The others try a carriage return, tabs at
  // both ends, a second bar, an empty hint and a missing final line end.
  const std::string text =
      "\xEF\xBB\xBF# a comment\n"
      "\n"
      "   \t\n"
      "  # an indented comment\n"
      "good morning | Said on waking\r\n"
      "\tup | and | down\t\n"
      "no hint|\n"
      "last line without an end|Hint";
  ASSERT_TRUE(words_tool::parse_text(text, records, errors)) << errors.front().message;
  struct Expected {
    int line, phrase_column, hint_column;
    std::string phrase, hint;
  };
  const Expected expected[] = {{5, 1, 16, "good morning", "Said on waking"},
                               {6, 2, 7, "up", "and | down"},
                               {7, 1, 9, "no hint", ""},
                               {8, 1, 26, "last line without an end", "Hint"}};
  // Has to stop the test on a mismatch, as the loop indexes `expected` by the number of records.
  ASSERT_EQ(records.size(), std::size(expected));
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].line, expected[i].line);
    EXPECT_EQ(records[i].phrase_column, expected[i].phrase_column) << expected[i].phrase;
    EXPECT_EQ(records[i].hint_column, expected[i].hint_column) << expected[i].phrase;
    EXPECT_EQ(records[i].record.WordsR.str(), field80(expected[i].phrase));
    EXPECT_EQ(records[i].record.HintsR.str(), field80(expected[i].hint));
  }
}

struct BadLine {
  const char* what;
  std::string line;
  int column;
  const char* message;  // part of the message expected
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.what; }

class TextRefused : public testing::TestWithParam<BadLine> {};

TEST_P(TextRefused, WithItsLineAndColumn) {
  const BadLine& c = GetParam();
  std::vector<words_tool::TextRecord> records;
  std::vector<words_tool::TextError> errors;
  // The bad line is the third; the lines around it are good and kept.
  EXPECT_FALSE(words_tool::parse_text("# words\nfine | ok\n" + c.line + "\nalso fine | ok\n", records, errors));
  ASSERT_FALSE(errors.empty());
  bool named = false;
  // Any error must be on the bad line, but only those with the expected text are held to the
  // column, so a line may raise further errors elsewhere.
  for (const auto& e : errors) {
    EXPECT_EQ(e.line, 3);
    if (e.message.find(c.message) == std::string::npos) continue;
    EXPECT_EQ(e.column, c.column) << e.message;
    named = true;
  }
  EXPECT_TRUE(named) << errors[0].message;
  EXPECT_EQ(records.size(), 2u);
}

// In the wide character case the euro sign is the 14th character, though its bytes start at the
// 16th. A field that is too long is reported at its first character beyond 80: the hint after
// "long | " starts at column 8, so that one is at 88, while the message gives the full 85. The
// bytes C0 AF are a two-byte form of "/", which UTF-8 forbids, so they are refused and not read as
// a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRefused,
    testing::Values(
        BadLine{"no bar", "just a phrase", 1, "no '|'"}, BadLine{"no bar, indented", "   just a phrase", 4, "no '|'"},
        BadLine{"accented letter", "caf\xC3\xA9 au lait | A drink", 4, "'\xC3\xA9' (U+00E9) cannot be stored"},
        // Columns count characters, not bytes.
        BadLine{"after a wide character", "\xC3\xA9t\xC3\xA9 | Summer \xE2\x82\xAC", 14, "U+20AC"},
        BadLine{"tab inside a field", "good | a\ttab", 9, "a tab cannot be stored"},
        BadLine{"control character", std::string("bell | ring") + '\x07', 12, "U+0007"},
        BadLine{"delete character", "rub\x7Fout | x", 4, "U+007F"},
        BadLine{"not UTF-8", "bad \xE9 byte | Latin-1", 5, "0xE9 is not UTF-8"},
        BadLine{"overlong UTF-8", "over\xC0\xAF | x", 5, "0xC0 is not UTF-8"},
        BadLine{"cut short UTF-8", "cut | \xE2\x82", 7, "0xE2 is not UTF-8"},
        BadLine{"phrase too long", std::string(81, 'a') + " | long", 81, "81 characters long; a record holds 80"},
        BadLine{"hint too long", "long | " + std::string(85, 'b'), 88, "the hint is 85 characters long"}));

TEST(TextForm, RecordsGoOutAsUtf8LinesWithoutTheirPadding) {
  WordRec r = record(field80("the cat"), "F1");
  EXPECT_EQ(words_tool::record_line(r), "the cat | F1");
  // Bytes the PC showed as other characters, and padding of zero bytes.
  r.WordsR = std::string("caf\x82 ") + std::string(3, '\0');
  // Even byte 0x01 has a picture in code page 437, a smiling face, and is written as that
  // character and not as a control code.
  r.HintsR = std::string("\x01\xE1\xFE");
  EXPECT_EQ(words_tool::record_line(r), "caf\xC3\xA9 | \xE2\x98\xBA\xC3\x9F\xE2\x96\xA0");
  // The bar stays with a space on either side even when both fields are empty.
  EXPECT_EQ(words_tool::record_line(record("", "")), " | ");
}

// ---- the checks -----------------------------------------------------------

struct Fault {
  const char* what;
  std::string phrase;
  std::string hint;
  Part part;
  // Counted from 1 within the field; 0 stands for the field as a whole, as with an empty phrase or
  // too many lines.
  int position;         // where the problem is reported
  const char* message;  // part of the message expected
};
void PrintTo(const Fault& c, std::ostream* os) { *os << c.what; }

class RecordFaults : public testing::TestWithParam<Fault> {};

TEST_P(RecordFaults, AreNamedWithTheirPlace) {
  const Fault& c = GetParam();
  bool named = false;
  std::string all;
  // Text, part, position and the advice flag must all match in the same problem. Other problems
  // may come with it, and a failure prints them all.
  for (const auto& p : words_tool::check_record(record(c.phrase, c.hint))) {
    all += p.message + "\n";
    named = named || (p.message.find(c.message) != std::string::npos && p.part == c.part && p.position == c.position &&
                      !p.advice);
  }
  EXPECT_TRUE(named) << all;
}

// As long as a word on the board may be.
const std::string kFifteen = "abcdefghijklmno";

// Character n of a line stands at x 12 + 8 * (n - 1). In the right edge case the spaces are at x
// 100, 228 and 260, all short of 264, so the line never breaks and character 39 lands at 316,
// where its 8 columns no longer fit a screen that ends at 319. The hint case reaches the same
// place: "everywhere" ends at character 40, but 39 is the first that does not fit. The long phrase
// has 12 * 6 + 7 = 79 characters and is reported at the first one past 78.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFaults,
    testing::Values(
        Fault{"capital letter", "The Cat", "A pet", Part::Phrase, 1, "the capital 'T' can never be guessed"},
        Fault{"capital inside", "good Morning", "A greeting", Part::Phrase, 6, "capital 'M'"},
        Fault{"digit", "route 66", "A highway", Part::Phrase, 7, "the digit '6' can never be guessed"},
        Fault{"semicolon", "wait; see", "Patience", Part::Phrase, 5, "';' can never be guessed"},
        Fault{"quotation mark", "say \"hi\"", "Greet", Part::Phrase, 5, "'\"' can never be guessed"},
        Fault{"byte the game cannot type", "caf\x82", "A drink", Part::Phrase, 4, "byte 0x82 cannot be typed"},
        Fault{"empty phrase", "", "Nothing", Part::Phrase, 0, "the phrase is empty"},
        Fault{"phrase of spaces", std::string(80, ' '), "Return pressed", Part::Phrase, 0, "nothing to guess"},
        Fault{"placeholder", "blank", "Free", Part::Phrase, 0, "placeholder the game never plays"},
        Fault{"phrase too long", "abcde abcde abcde abcde abcde abcde abcde abcde abcde abcde abcde abcde abcdefg",
              "Letters", Part::Phrase, 79, "79 characters long; the game takes 78"},
        Fault{"long word", "supercalifragilistic fun", "A song", Part::Phrase, 1,
              "\"supercalifragilistic\" has 20 characters; the board takes 15"},
        // A one-letter first word sets the break threshold to 6: every space breaks.
        Fault{"more than six lines", "a " + kFifteen + " " + kFifteen + " bb cc dd ee ff gg hh ii jj kk ll", "Letters",
              Part::Phrase, 0, "needs 14 lines on the board; 6 fit"},
        // No space reaches the break threshold of 264: the last "g" stands at x 316.
        Fault{"past the right edge", "abcdefghijk abcdefghijklmno abc abcdefg", "Pairs", Part::Phrase, 39,
              "runs past the right edge of the board"},
        // The space before "everywhere" stands at x 244, short of the break at 250.
        Fault{"hint past the edge", "good morning", "A greeting that is said daily everywhere", Part::Hint, 39,
              "runs past the right edge of the hint screen"},
        Fault{"hint too long", "good morning", std::string(79, 'x'), Part::Hint, 79, "79 characters long"},
        Fault{"hint with a tab", "good morning", "Said\twhen waking", Part::Hint, 5,
              "in the hint cannot be typed or shown"}));

struct Advice {
  std::string phrase, hint;
  const char* message;
};
void PrintTo(const Advice& c, std::ostream* os) { *os << c.message; }

class StyleAdvice : public testing::TestWithParam<Advice> {};

// Exactly one problem is allowed, so each record has to be free of faults and of any second piece
// of advice.
TEST_P(StyleAdvice, IsAdviceOnly) {
  const auto problems = words_tool::check_record(record(GetParam().phrase, GetParam().hint));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].advice);
  EXPECT_NE(problems[0].message.find(GetParam().message), std::string::npos) << problems[0].message;
}

// A hint of 80 blanks counts as empty, just like one of length 0, because that is how an empty
// field looks once padded. The socks case is found from "sock" in the hint, and the message names
// the word of the phrase.
INSTANTIATE_TEST_SUITE_P(Cases, StyleAdvice,
                         testing::Values(Advice{"good morning", "", "the hint is empty"},
                                         Advice{"good morning", std::string(80, ' '), "the hint is empty"},
                                         Advice{"good morning", "Said every morning",
                                                "gives away the word \"morning\""},
                                         Advice{"a pair of socks", "Keeps your sock dry", "\"socks\""},
                                         Advice{"hello  world", "A greeting", "two spaces in a row"}));

TEST(RecordChecks, PassPlayableRecordsOfEveryShape) {
  // Padded and bare fields are mixed on purpose, as both have to pass.
  const WordRec playable[] = {
      record(field80("good morning"), field80("Said on waking up, to the family")),
      record("a bird in the hand is worth two in the bush", "Keep what you have"),
      // Long words each take a line of their own: five lines of the six.
      record(kFifteen + " " + kFifteen + " " + kFifteen + " " + kFifteen + " abcdefghijklmn", "Letters"),
      // Every mark that can be guessed.
      record("what? stop! rock & roll, and/or a well-known one's dog.", "Marks"),
      // The game plays these whole, as the board measures them short.
      record("this is a", "Pointing out"), record(" leading space", "Still played"),
      // A hint in any style; the longest lines break at the right place.
      record("good morning", "Hello! (Said at 7 o'clock; #1 of the day's words.)"),
      record("good morning", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb c d e"),
      // "blank" padded, as a typed one is stored, is an ordinary phrase.
      record(field80("blank"), "Played"),
      // The editor's F1 hint.
      record(field80("the cat"), "F1")};
  // Advice fails this test as well: these records must raise nothing at all.
  for (const WordRec& r : playable) {
    for (const auto& p : words_tool::check_record(r)) ADD_FAILURE() << "\"" << r.WordsR.str() << "\": " << p.message;
  }
  // Each space after a 15-letter word is wide enough to the right to break the line, so four words
  // give four lines.
  EXPECT_EQ(words_tool::board_lines(PString<80>(kFifteen + " " + kFifteen + " " + kFifteen + " " + kFifteen)), 4);
  EXPECT_EQ(words_tool::board_lines(PString<80>("the quick brown fox jumps over the lazy dog")), 2);
  EXPECT_EQ(words_tool::hint_lines(PString<80>("A greeting")), 1);
  // A line breaks at the first space from x 250 on: at the 31st character.
  EXPECT_EQ(words_tool::hint_lines(PString<80>("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb c d e")),
            3);
}

TEST(RecordChecks, DuplicatesAreComparedWithoutPadding) {
  // The object remembers what it was given, so the order of these calls matters. The answer is the
  // place of the first equal phrase, or 0 for a new one, which is why places have to start at 1.
  words_tool::Duplicates seen;
  EXPECT_EQ(seen.first_place(PString<80>(field80("the cat")), 1), 0);
  EXPECT_EQ(seen.first_place(PString<80>("the dog"), 2), 0);
  // Matches the padded phrase entered at place 1, although this one is bare.
  EXPECT_EQ(seen.first_place(PString<80>("the cat"), 3), 1);
  EXPECT_EQ(seen.first_place(PString<80>("The cat"), 4), 0);  // another phrase for the game
  EXPECT_EQ(seen.first_place(PString<80>(field80("the dog")), 5), 2);
}

// ---- the built word files -------------------------------------------------

struct BuiltFile {
  const char* name;
  size_t at_least;
};
void PrintTo(const BuiltFile& f, std::ostream* os) { *os << f.name; }

// A file that cannot be opened gives an empty vector and no error, so callers have to check for
// that themselves.
std::vector<uint8_t> built(const char* name) {
  std::ifstream in(std::string(ZANTOR_BUILD_DIR) + "/data/" + name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class BuiltWordFiles : public testing::TestWithParam<BuiltFile> {};

TEST_P(BuiltWordFiles, EveryRecordIsPlayableAndInTheHouseStyle) {
  const std::vector<uint8_t> bytes = built(GetParam().name);
  ASSERT_EQ(bytes.size() % WordRec::kBytes, 0u);
  const size_t count = bytes.size() / WordRec::kBytes;
  // Also catches a missing file, whose 0 bytes pass the remainder check above.
  EXPECT_GE(count, GetParam().at_least);
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* at = bytes.data() + k * WordRec::kBytes;
    // Looks at the raw bytes because decode cuts larger lengths down to 80; afterwards a byte of
    // 200 could not be told from a right one.
    ASSERT_EQ(at[0], 80) << "record " << k + 1;
    ASSERT_EQ(at[81], 80) << "record " << k + 1;
    WordRec r;
    r.decode(at);
    // Advice is not filtered out, so in the built files a mere matter of style, such as an empty
    // hint, is a failure too.
    for (const auto& problem : words_tool::check_record(r))
      ADD_FAILURE() << GetParam().name << " record " << k + 1 << " \"" << r.WordsR.str() << "\": " << problem.message;
  }
}

// The numbers are lower bounds, so adding records needs no change here.
INSTANTIATE_TEST_SUITE_P(BothFiles, BuiltWordFiles,
                         testing::Values(BuiltFile{"BASIC.WRD", 300}, BuiltFile{"ADVCD.WRD", 150}));

TEST(BuiltWordFiles, NoPhraseIsThereTwice) {
  std::map<std::string, std::string> seen;  // phrase -> where
  for (const char* name : {"BASIC.WRD", "ADVCD.WRD"}) {
    const std::vector<uint8_t> bytes = built(name);
    // Without this a missing file would pass, since the loop below would have nothing to compare.
    ASSERT_FALSE(bytes.empty()) << name;
    for (size_t k = 0; k + WordRec::kBytes <= bytes.size(); k += WordRec::kBytes) {
      WordRec r;
      r.decode(bytes.data() + k);
      // For example offset 324 is 324 / 162 + 1 = record 3.
      std::string where = std::string(name) + " record " + std::to_string(k / WordRec::kBytes + 1);
      // The key keeps its padding, so two phrases compare equal only if they are padded alike; the
      // length check in the test above sees to that. On a repeat the map keeps the first place,
      // which the message then shows beside the new one.
      auto [it, fresh] = seen.emplace(r.WordsR.str(), where);
      EXPECT_TRUE(fresh) << "\"" << r.WordsR.str() << "\" in " << it->second << " and " << where;
    }
  }
}

}  // namespace
