// Add words driven by scripts: its three stages as the player sees them,
// the bytes each answer leaves in the word file, and that a field is in the
// file before the next screen appears.
#include <gtest/gtest.h>

#include "word_screens.h"
#include "words/DoWords.h"

namespace {

// Each test queues keys and callbacks first and then calls DoWords::Add_Words once, which works
// through that queue until an N at the question ends it. The callbacks run in the middle of that
// call, when the input queued before them is used up, and note the screen or the file in local
// variables. The checks follow after the return and compare these notes, and the bytes of the word
// file, with records built by the test support. Whatever is queued after the call would come too
// late.
const std::string kUseable = " abcdefghijklmnopqrstuvwxyz ! ? & / - ' , .";

// A text expected on the screen, with row and column counted from 0. The attribute is the PC's
// text attribute: foreground in the low four bits, background times 16, and 128 for blinking, so
// 15 + 16 * 5 is bright white on magenta.
struct Place {
  int row, col;
  std::string text;
  int attribute;
};

class AddWords : public WordScreen {
 protected:
  // Gathers the messages instead of failing at once, since it runs inside a callback while the
  // program waits for a key. An empty list means every text is in place, and a failure later shows
  // all the wrong ones together.
  std::vector<std::string> misplaced(const std::vector<Place>& places) {
    std::vector<std::string> wrong;
    for (const auto& p : places) {
      auto r = shows(p.row, p.col, p.text, p.attribute);
      if (!r) wrong.push_back(r.message());
    }
    return wrong;
  }
};

TEST_F(AddWords, EachStageShowsItsTextsWithTheirAttributes) {
  const std::vector<Place> phrase_stage{{0, 28, " Add-Words Phrase Menu ", 15 + 16 * 5},
                                        {20, 6, "Useable characters:", 15 + 128},
                                        {20, 27, kUseable, 14},
                                        {2, 26, "*****    ", 10},
                                        {2, 35, "USER1.WRD", 15},
                                        {2, 44, "    *****", 10},
                                        {17, 15, "(1) Type in PHRASE. LOWER CASE ONLY!", 14},
                                        {18, 15, "(2) Then press (RETURN) key when correct.", 15},
                                        {22, 15, "While typing the phrase, BackSpace erases mistakes.", 12},
                                        {10, 1, "Enter PHRASE below:", 14},
                                        {7, 10, "Word #: ", 14},
                                        {7, 18, "1", 15},
                                        {0, 0, "\xC9\xCD", 13},
                                        {16, 79, "\xBB", 13},
                                        {24, 0, "\xC8", 13},
                                        {23, 79, "\xBA", 13}};
  // Attribute 0 is black on black: the list of useable characters is still in the screen's cells
  // at this stage but can't be seen.
  const std::vector<Place> hint_stage{{17, 15, "(1) Now type a HINT or sentence in ANY STYLE.", 10},
                                      {20, 6, "Useable characters:", 0},
                                      {20, 27, kUseable, 0},
                                      {12, 1, "Enter HINT below:", 14},
                                      {11, 1, "the cat", 15}};
  // Row 18 is blanked for ten cells only, columns 15 to 24, because the question itself starts at
  // column 25.
  const std::vector<Place> question_stage{
      {17, 15, std::string(52, ' '), 0},
      {18, 15, std::string(10, ' '), 0},
      {18, 25, " Another (Y)es / (N)o or (C)hange ", 14 + 16 * 5},
      {20, 12, "(1) Then press \"Y\" for more, \"N\" to quit, or \"C\" to change.", 15},
      {13, 1, "a pet", 10},
      {11, 1, "the cat", 15}};
  std::vector<std::string> wrong[3];
  bool cursor[3] = {};
  // Queued ahead of the first typed line, so it sees the phrase stage before any key arrives. The
  // two callbacks further down stand behind an Enter each and so see the next stage.
  at_next_poll([&] {
    wrong[0] = misplaced(phrase_stage);
    cursor[0] = pc().cursor_visible;
  });
  script("type the cat\nkey Enter");
  at_next_poll([&] {
    wrong[1] = misplaced(hint_stage);
    cursor[1] = pc().cursor_visible;
  });
  script("type a pet\nkey Enter");
  at_next_poll([&] {
    wrong[2] = misplaced(question_stage);
    cursor[2] = pc().cursor_visible;
  });
  script("key n");
  DoWords::Add_Words("USER1.WRD");
  for (int stage = 0; stage < 3; ++stage) EXPECT_EQ(wrong[stage], std::vector<std::string>{}) << "stage " << stage;
  EXPECT_TRUE(cursor[0]);
  EXPECT_TRUE(cursor[1]);
  // The cursor shows while a field is typed and is gone at the question, which takes a single key.
  EXPECT_FALSE(cursor[2]);
  EXPECT_EQ(fg_getmode(), 20);
  EXPECT_TRUE(pc().mouse.installed);
  EXPECT_FALSE(pc().mouse.visible);
}

// The file is read while Add_Words is still running, so the bytes must have reached it by then and
// not merely when the program closes it.
TEST_F(AddWords, EachFieldIsInTheFileWhenTheNextScreenAppears) {
  std::string after_phrase, after_hint, after_second_phrase;
  script("type one\nkey Enter");
  at_next_poll([&] { after_phrase = dir_.read("USER2.WRD"); });
  script("type first\nkey Enter");
  at_next_poll([&] { after_hint = dir_.read("USER2.WRD"); });
  script("key y\ntype two\nkey Enter");
  at_next_poll([&] { after_second_phrase = dir_.read("USER2.WRD"); });
  script("type second\nkey Enter\nkey n");
  DoWords::Add_Words("USER2.WRD");
  // The phrase goes in with the hint the record buffer held: none at first,
  // the last record's hint for the next one.
  EXPECT_EQ(after_phrase, record_bytes(field80("one"), ""));
  EXPECT_EQ(after_hint, record_bytes(field80("one"), field80("first")));
  EXPECT_EQ(after_second_phrase, after_hint + record_bytes(field80("two"), field80("first")));
  // The second hint is written over the record already there: the file stays at two records, 324
  // bytes, as it was after the second phrase.
  EXPECT_EQ(dir_.read("USER2.WRD"), after_hint + record_bytes(field80("two"), field80("second")));
}

// One run of Add_Words on a prepared file. A count of -1 and a count of 0 differ: the first leaves
// no file at all, the second an empty one.
struct AddCase {
  const char* name;
  int records_before;    // -1: no file
  size_t partial_bytes;  // stray bytes behind the records
  bool read_only;
  std::string steps;
  // Only what stands behind the old records at the end: an entry replaced with C appears once,
  // with its last text.
  std::vector<std::pair<std::string, std::string>> added;  // as stored
  std::vector<std::string> numbers;                        // shown behind "Word #: ", screen by screen
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

// Numbered from 0, so each record differs and a wrong write shows which one it hit. A count of 0
// gives an empty string.
std::string old_records(int count) {
  std::string bytes;
  for (int k = 0; k < count; ++k) bytes += record_bytes("old " + std::to_string(k), "hint " + std::to_string(k));
  return bytes;
}

class AddWordsFile : public AddWords, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddWordsFile, LeavesTheBytesItsAnswersPrescribe) {
  const AddCase& c = GetParam();
  std::string before;
  if (c.records_before >= 0) {
    before = old_records(c.records_before) + std::string(c.partial_bytes, 'x');
    dir_.write("USER3.WRD", before);
    if (c.read_only) dos::set_read_only("USER3.WRD", true);
  }
  std::vector<std::string> numbers;
  // Every new entry screen shows its number while the phrase is typed.
  std::string steps = c.steps;
  // Four cells are read and cut at the first space, so "13" is noted without the blanks behind it.
  auto note_number = [&] { numbers.push_back(text(7, 18, 4).substr(0, text(7, 18, 4).find(' '))); };
  at_next_poll(note_number);
  size_t start = 0;
  // Only lines ended by a newline are taken, so the steps of a case must end with one or their
  // last key is never sent.
  for (size_t at; (at = steps.find('\n', start)) != std::string::npos; start = at + 1) {
    std::string line = steps.substr(start, at - start);
    script(line);
    // Y and C open another entry screen. The callback goes in right behind the key and before the
    // next typed line, so it reads the number while the new phrase is still empty.
    if (line == "key y" || line == "key Y" || line == "key c" || line == "key C") at_next_poll(note_number);
  }
  DoWords::Add_Words("USER3.WRD");
  // The stray bytes are left out on purpose: with one record and 50 of them, the new record starts
  // at byte 162 and its 162 bytes cover them all. A read-only file must keep everything it had.
  std::string expected = c.records_before >= 0 ? old_records(c.records_before) : "";
  if (c.read_only) expected = before;
  for (const auto& [phrase, hint] : c.added) expected += record_bytes(phrase, hint);
  EXPECT_EQ(dir_.read("USER3.WRD"), expected);
  EXPECT_EQ(numbers, c.numbers);
  if (c.read_only) {
    EXPECT_TRUE(dos::read_only("USER3.WRD"));
  }
}

const std::string kSpaces80(80, ' ');

// For files that can be written, the number shown is the count of whole records plus one: twelve
// give 13, and one record with 50 stray bytes gives 2. C keeps the number and Y moves on by one.
// F1 is expected as a bare text of length two, not filled up to eighty. The lambda at the end
// turns the case names into test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, AddWordsFile,
    ::testing::Values(
        AddCase{"MissingFileIsCreated",
                -1,
                0,
                false,
                "type the cat\nkey Enter\ntype a pet\nkey Enter\nkey n\n",
                {{field80("the cat"), field80("a pet")}},
                {"1"}},
        AddCase{"EmptyFileGetsItsFirstRecord",
                0,
                0,
                false,
                "type a\nkey Enter\ntype b\nkey Enter\nkey N\n",
                {{field80("a"), field80("b")}},
                {"1"}},
        AddCase{"TwelveRecordsShowThirteenAndAppendRecordTwelve",
                12,
                0,
                false,
                "type new one\nkey Enter\ntype its hint\nkey Enter\nkey n\n",
                {{field80("new one"), field80("its hint")}},
                {"13"}},
        AddCase{"ReturnWithNothingTypedStoresEightySpaces",
                -1,
                0,
                false,
                "key Enter\nkey Enter\nkey n\n",
                {{kSpaces80, kSpaces80}},
                {"1"}},
        AddCase{"F1StoresF1AndEscEndsLikeReturn",
                -1,
                0,
                false,
                "type ab\nkey F1\ntype cd\nkey Esc\nkey n\n",
                {{"F1", field80("cd")}},
                {"1"}},
        AddCase{"AnExtendedKeyEndsTheEntry",
                -1,
                0,
                false,
                "type ab\nkey Up\ntype cd\nkey F2\nkey n\n",
                {{field80("ab"), field80("cd")}},
                {"1"}},
        AddCase{"CReplacesTheSameRecord",
                2,
                0,
                false,
                "type one\nkey Enter\ntype h1\nkey Enter\nkey c\ntype two\nkey Enter\ntype h2\nkey Enter\nkey N\n",
                {{field80("two"), field80("h2")}},
                {"3", "3"}},
        AddCase{"CapitalCToo",
                -1,
                0,
                false,
                "type one\nkey Enter\ntype h1\nkey Enter\nkey C\ntype two\nkey Enter\ntype h2\nkey Enter\nkey n\n",
                {{field80("two"), field80("h2")}},
                {"1", "1"}},
        AddCase{"YAppendsTheNextRecord",
                1,
                0,
                false,
                "type one\nkey Enter\ntype h1\nkey Enter\nkey Y\ntype two\nkey Enter\ntype h2\nkey Enter\nkey y\n"
                "type three\nkey Enter\ntype h3\nkey Enter\nkey n\n",
                {{field80("one"), field80("h1")}, {field80("two"), field80("h2")}, {field80("three"), field80("h3")}},
                {"2", "3", "4"}},
        AddCase{"OtherKeysAtTheQuestionAreIgnored",
                -1,
                0,
                false,
                "type a\nkey Enter\ntype b\nkey Enter\nkey x\nkey Enter\nkey Esc\nkey F2\nkey n\n",
                {{field80("a"), field80("b")}},
                {"1"}},
        AddCase{"APartialRecordIsCoveredByTheNewOne",
                1,
                50,
                false,
                "type a\nkey Enter\ntype b\nkey Enter\nkey n\n",
                {{field80("a"), field80("b")}},
                {"2"}},
        AddCase{"ReadOnlyFileTakesNothing",
                2,
                0,
                true,
                "type a\nkey Enter\ntype b\nkey Enter\nkey y\ntype c\nkey Enter\ntype d\nkey Enter\nkey n\n",
                {},
                // Nothing was stored, so the next record has the same number.
                {"1", "1"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
