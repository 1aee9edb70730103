// Fix and edit driven by scripts: the order in which the browse keys show
// the records, the screen's texts and the record lines in the console's
// own colour, the edit with its D and R answers and the bytes it leaves,
// and a file with no records.
#include <gtest/gtest.h>

#include "word_screens.h"
#include "words/DoWords.h"

namespace {

// The leading space is part of the text expected from column 27. The screen test uses this string
// twice: readable in attribute 14 while the phrase is typed, and with attribute 0 once the hint is
// asked for.
const std::string kUseable = " abcdefghijklmnopqrstuvwxyz ! ? & / - ' , .";

// Numbering starts at 1 so that record k carries the number the screen shows for it. The result
// depends on the count alone, so tests build the file with one call and use a second call as the
// expected bytes. A count of 0 gives an empty string.
std::string records(int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) bytes += record_bytes("phrase " + std::to_string(k), "hint " + std::to_string(k));
  return bytes;
}

// Each test queues its keys with script() and its screen checks with at_next_poll(), and only then
// calls DoWords::Fix_Edit, which works through that queue. A check therefore sees the screen left
// by the keys queued before it. The checks write to the test's locals by reference, and the
// expectations on those locals must come after the call. A script has to end in Esc at the browse
// screen, the key these tests use to leave.
class FixEdit : public WordScreen {
 protected:
  // The record number the screen shows behind "# ".
  int shown_number() {
    // atoi stops at the first non-digit, so the blanks after the number do no harm: "# 1    "
    // gives 1. A row without the "# " prefix gives -1, which no expected list contains.
    std::string line = text(5, 4, 8);
    if (line.rfind("# ", 0) != 0) return -1;
    return std::atoi(line.c_str() + 2);
  }
  // Returns one message for each text that is not at its row and column in its attribute. An empty
  // result means that all matched, so a test can compare it with an empty vector and a failure
  // prints every mismatch together.
  std::vector<std::string> misplaced(const std::vector<std::tuple<int, int, std::string, int>>& places) {
    std::vector<std::string> wrong;
    for (const auto& [row, col, t, a] : places) {
      auto r = shows(row, col, t, a);
      if (!r) wrong.push_back(r.message());
    }
    return wrong;
  }
};

struct BrowseCase {
  const char* name;
  int records;
  std::vector<std::string> keys;
  std::vector<int> shown;  // on entry, then after each key
};

// GoogleTest finds this through the type's own namespace and prints the case name on failure, not
// a dump of the struct's bytes.
void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

// FixEdit is already a test fixture, so the parameter is added through WithParamInterface, not
// through a second fixture base.
class FixEditBrowse : public FixEdit, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(FixEditBrowse, ShowsTheRecordsInTheirOrder) {
  const BrowseCase& c = GetParam();
  dir_.write("USER1.WRD", records(c.records));
  std::vector<int> shown;
  std::vector<std::string> phrases;
  auto note = [&] {
    shown.push_back(shown_number());
    // Eight columns hold "phrase " and one digit. A case with ten or more records would have its
    // phrase cut off here and fail the comparison below.
    phrases.push_back(text(6, 1, 8));
  };
  // Queued before any key, so the first entry is the screen on entry. One more note follows each
  // key, which is why a case lists one number more than it has keys.
  at_next_poll(note);
  for (const auto& k : c.keys) {
    script("key " + k);
    at_next_poll(note);
  }
  script("key Esc");
  DoWords::Fix_Edit("USER1.WRD");
  EXPECT_EQ(shown, c.shown);
  // The phrase is compared with the number on the same screen, not with the case's list, so this
  // checks that number and text belong to the same record even when the order itself is wrong.
  for (size_t i = 0; i < shown.size() && i < phrases.size(); ++i)
    EXPECT_EQ(phrases[i], "phrase " + std::to_string(shown[i])) << "screen " << i;
  EXPECT_EQ(dir_.read("USER1.WRD"), records(c.records));
}

// Up steps forward and Down steps back. What follows the last record depends on how it was
// reached. After stepping up to 5, Down shows 1. After wrapping back from 1 to 5, Down shows 4,
// and Up shows 5 once more before 1. Keep both kinds of case when changing the stepping.
INSTANTIATE_TEST_SUITE_P(
    Keys, FixEditBrowse,
    ::testing::Values(BrowseCase{"None", 5, {}, {1}},
                      BrowseCase{"UpFiveTimesWrapsToTheFirst", 5, {"Up", "Up", "Up", "Up", "Up"}, {1, 2, 3, 4, 5, 1}},
                      BrowseCase{"PgDnGoesToTheLast", 5, {"PgDn"}, {1, 5}},
                      BrowseCase{"PgDnThenUpShowsTheLastAgainThenTheFirst", 5, {"PgDn", "Up", "Up"}, {1, 5, 5, 1}},
                      BrowseCase{"PgDnTwice", 5, {"PgDn", "PgDn"}, {1, 5, 4}},
                      BrowseCase{"UpUpDown", 5, {"Up", "Up", "Down"}, {1, 2, 3, 2}},
                      BrowseCase{"DownOnTheLastShowsTheFirst", 5, {"Up", "Up", "Up", "Up", "Down"}, {1, 2, 3, 4, 5, 1}},
                      BrowseCase{"PgUpIsUp", 5, {"PgUp", "PgUp"}, {1, 2, 3}},
                      BrowseCase{"DownIsPgDn", 5, {"Down", "Down", "Down"}, {1, 5, 4, 3}},
                      BrowseCase{"OtherKeysAreIgnored", 5, {"x", "Enter", "F1", "Left", "Up"}, {1, 1, 1, 1, 1, 2}},
                      BrowseCase{
                          "OneRecordOnly", 1, {"Up", "Down", "PgUp", "PgDn", "Down", "Up"}, {1, 1, 1, 1, 1, 1, 1}},
                      BrowseCase{"TwoRecords", 2, {"Down", "Down", "Up", "Up"}, {1, 2, 1, 2, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FixEdit, ScreenTextsAndTheRecordLinesInTheConsoleColour) {
  dir_.write("USER2.WRD", records(3));
  std::vector<std::string> browse, phrase_stage, hint_stage, question;
  at_next_poll([&] {
    // Attributes are foreground plus 16 times background, so 15 + 16 * 5 is colour 15 on
    // background 5. The record lines are expected in plain 7.
    browse = misplaced({{0, 28, " Fix & Edit Phrase Menu ", 15 + 16 * 5},
                        {2, 29, "***   ", 11},
                        {2, 35, "USER2.WRD", 15},
                        {2, 47, "***", 11},
                        {24, 2, " (F2)", 15 + 16 * 5},
                        {24, 7, "to Edit Phrase and Hint ", 14 + 16 * 5},
                        {24, 33, " ESC to EXIT ", 12},
                        {24, 48, " (Pg) or (Arrows) ", 15 + 16 * 5},
                        {24, 66, " to Move    ", 14 + 16 * 5},
                        {20, 31, "Total words: ", 14},
                        {20, 44, "3", 15},
                        {5, 4, "# 1    ", 7},
                        {6, 1, "phrase 1", 7},
                        {7, 1, "hint 1", 7},
                        {0, 0, "\xC9", 10},
                        {16, 0, "\xC9", 10},
                        {4, 79, "\xBC", 10}});
    // The cursor state goes into the same list as the misplaced texts, so the one comparison with
    // an empty vector covers it too.
    if (pc().cursor_visible) browse.push_back("cursor shown while browsing");
  });
  script("key F2");
  at_next_poll([&] {
    phrase_stage = misplaced({{20, 6, "Useable characters:", 15 + 128},
                              {20, 27, kUseable, 14},
                              {17, 15, "(1) Type a PHRASE in lower case only.", 14},
                              {18, 15, "(2) Then press (RETURN) key when correct.", 15},
                              {22, 15, "While typing the word, BackSpace erases mistakes.", 12},
                              {10, 1, "Enter PHRASE below:", 14},
                              {8, 10, "Word #: ", 14},
                              {8, 18, "1", 15}});
    if (!pc().cursor_visible) phrase_stage.push_back("cursor hidden while typing");
  });
  script("type new\nkey Enter");
  at_next_poll([&] {
    // Attribute 0 is black on black: the characters must still be in their cells and only become
    // invisible. Blanking them with spaces would fail this check.
    hint_stage = misplaced({{20, 6, "Useable characters:", 0},
                            {20, 27, kUseable, 0},
                            {17, 15, "(1) Now type a HINT sentence in ANY STYLE.", 10},
                            {17, 57, "  ", 0},
                            {12, 1, "Enter HINT below:", 14},
                            {11, 1, "new", 15}});
  });
  script("type clue\nkey Enter");
  at_next_poll([&] {
    // The 13 blanks from column 15 end at column 27, right where the question's own background
    // starts at column 28.
    question = misplaced({{17, 15, std::string(52, ' '), 0},
                          {18, 15, std::string(13, ' '), 0},
                          {18, 28, "   (D)one / (R)edo ?   ", 14 + 16 * 5},
                          {20, 17, "(1) Then press \"D\" for Done, or \"R\" to Redo.", 15},
                          {13, 1, "clue", 15}});
  });
  script("key d\nkey Esc");
  DoWords::Fix_Edit("USER2.WRD");
  EXPECT_EQ(browse, std::vector<std::string>{});
  EXPECT_EQ(phrase_stage, std::vector<std::string>{});
  EXPECT_EQ(hint_stage, std::vector<std::string>{});
  EXPECT_EQ(question, std::vector<std::string>{});
  EXPECT_EQ(fg_getmode(), 20);
  EXPECT_TRUE(pc().mouse.installed);
}

TEST_F(FixEdit, AShorterFieldLeavesTheRestOfItsRowAsItWas) {
  dir_.write("USER1.WRD", record_bytes("a long phrase", "first hint") + record_bytes("ab", "h2"));
  std::string phrase_row, hint_row;
  // Starts at a value other than the expected 0, so the test fails if the check never runs.
  uint8_t blanked = 0xFF;
  script("key Up");
  at_next_poll([&] {
    phrase_row = text(6, 1, 14);
    hint_row = text(7, 1, 10);
    blanked = attr(6, 5);
  });
  script("key Esc");
  // "ab" covers columns 1 and 2 of "a long phrase", the "lo" in columns 3 and 4 stays, and the
  // rest is blank, giving "ablo". The hint row is not blanked at all, so "h2" over "first hint"
  // leaves "h2rst hint".
  DoWords::Fix_Edit("USER1.WRD");
  // Only row 6 from column 5 is blanked between records.
  EXPECT_EQ(phrase_row, "ablo          ");
  EXPECT_EQ(hint_row, "h2rst hint");
  EXPECT_EQ(blanked, 0);
}

struct EditCase {
  const char* name;
  std::string steps;  // from the browse screen of record 1
  int record;         // 0-based record rewritten
  // Handed to record_bytes as they stand, so a case must give the stored form: field80 for typed
  // text, but a bare "F1" for the F1 key.
  std::string phrase, hint;
  int shown_after;  // the record number shown after the edit
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class FixEditRecord : public FixEdit, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FixEditRecord, RewritesTheRecordShownInPlace) {
  const EditCase& c = GetParam();
  dir_.write("USER4.WRD", records(5));
  int shown_after = 0;
  script(c.steps);
  at_next_poll([&] { shown_after = shown_number(); });
  script("key Esc");
  DoWords::Fix_Edit("USER4.WRD");
  // Record 2 starts at byte 2 * 162 = 324. Comparing the whole file also catches a write that
  // spills into a neighbouring record or changes the file's length.
  std::string expected = records(5).replace(static_cast<size_t>(c.record) * 162, 162, record_bytes(c.phrase, c.hint));
  EXPECT_EQ(dir_.read("USER4.WRD"), expected);
  EXPECT_EQ(shown_after, c.shown_after);
}

const std::string kSpaces80(80, ' ');

// After D the screen moves on as the Up key would: 3 to 4, 5 to 1, and 5 to 5 when it was reached
// by wrapping back. F1 replaces the typed "abc" with "F1", while Esc in the hint field keeps "def"
// and ends the entry. At the question, x is ignored and the D after it still counts.
INSTANTIATE_TEST_SUITE_P(
    Edits, FixEditRecord,
    ::testing::Values(
        EditCase{"F2OnRecordThreeThenDShowsFour",
                 "key Up\nkey Up\nkey F2\ntype a cat\nkey Enter\ntype a pet\nkey Enter\nkey D", 2, field80("a cat"),
                 field80("a pet"), 4},
        EditCase{"LowerCaseDToo", "key F2\ntype x\nkey Enter\ntype y\nkey Enter\nkey d", 0, field80("x"), field80("y"),
                 2},
        EditCase{"OnTheLastRecordTheFirstFollows",
                 "key Up\nkey Up\nkey Up\nkey Up\nkey F2\ntype x\nkey Enter\ntype y\nkey Enter\nkey d", 4, field80("x"),
                 field80("y"), 1},
        EditCase{"AfterWrappingBackTheLastShowsAgain", "key PgDn\nkey F2\ntype x\nkey Enter\ntype y\nkey Enter\nkey d",
                 4, field80("x"), field80("y"), 5},
        EditCase{"ReturnWithNothingTypedStoresEightySpaces", "key Up\nkey F2\nkey Enter\nkey Enter\nkey d", 1,
                 kSpaces80, kSpaces80, 3},
        EditCase{"F1StoresF1", "key F2\ntype abc\nkey F1\ntype def\nkey Esc\nkey d", 0, "F1", field80("def"), 2},
        EditCase{
            "RTypesBothAgain",
            "key F2\ntype first\nkey Enter\ntype try\nkey Enter\nkey r\ntype second\nkey Enter\ntype go\nkey Enter\n"
            "key x\nkey D",
            0, field80("second"), field80("go"), 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(FixEdit, EachFieldIsInTheFileWhenTheNextScreenAppears) {
  dir_.write("USER4.WRD", records(2));
  std::string after_phrase, after_hint, after_redo;
  std::vector<std::string> cleared;
  script("key F2\ntype one\nkey Enter");
  // Reads the file while Fix_Edit is still running, so the phrase must already be written and
  // visible to another reader before the hint is typed. The old hint is still expected beside it.
  at_next_poll([&] { after_phrase = dir_.read("USER4.WRD"); });
  script("type two\nkey Enter");
  at_next_poll([&] { after_hint = dir_.read("USER4.WRD"); });
  script("key R");
  at_next_poll([&] {
    after_redo = dir_.read("USER4.WRD");
    // The two entry rows are blanked for the new pass.
    for (int row : {11, 13})
      if (auto r = shows(row, 1, std::string(78, ' '), 15); !r) cleared.push_back(r.message());
  });
  script("type three\nkey Enter\ntype four\nkey Enter\nkey D\nkey Esc");
  DoWords::Fix_Edit("USER4.WRD");
  std::string second = records(2).substr(162);
  EXPECT_EQ(after_phrase, record_bytes(field80("one"), "hint 1") + second);
  EXPECT_EQ(after_hint, record_bytes(field80("one"), field80("two")) + second);
  // R alone writes nothing: the first pass stays in the file until the new phrase is entered.
  EXPECT_EQ(after_redo, after_hint);
  EXPECT_EQ(cleared, std::vector<std::string>{});
  EXPECT_EQ(dir_.read("USER4.WRD"), record_bytes(field80("three"), field80("four")) + second);
}

TEST_F(FixEdit, AFileOfNoRecordsHasNothingToShowOrRewrite) {
  dir_.write("USER3.WRD", "");
  // Gives the shared record a visible 16-character text. If the screen drew it despite the empty
  // file, row 6 would show it in the 16 columns read below.
  DEF::WordR.WordsR = "left from before";
  std::string line, total, row6;
  // None of these three keys may open an edit or replace the message, since the check runs only
  // after all of them.
  script("key Up");
  script("key F2");
  script("key PgDn");
  at_next_poll([&] {
    line = text(5, 4, 50);
    total = text(20, 31, 14);
    row6 = text(6, 1, 16);
  });
  script("key x\nkey Esc");
  DoWords::Fix_Edit("USER3.WRD");
  EXPECT_EQ(line, "No words in this file yet: add some from the menu.");
  EXPECT_EQ(total, "Total words: 0");
  EXPECT_EQ(row6, std::string(16, ' '));
  EXPECT_EQ(dir_.read("USER3.WRD"), "");
  EXPECT_EQ(fg_getmode(), 20);
}

TEST_F(FixEdit, AReadOnlyFileIsNeverChanged) {
  dir_.write("USER1.WRD", records(2));
  dos::set_read_only("USER1.WRD", true);
  script("key F2\ntype x\nkey Enter\ntype y\nkey Enter\nkey d\nkey Esc");
  DoWords::Fix_Edit("USER1.WRD");
  EXPECT_EQ(dir_.read("USER1.WRD"), records(2));
  // The attribute is checked as well as the bytes, so clearing it in order to write would also
  // fail.
  EXPECT_TRUE(dos::read_only("USER1.WRD"));
}

}  // namespace
