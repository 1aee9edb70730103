// Word files record by record: counting whole records, reading and
// rewriting record k, appending, the fields as stored.
#include <gtest/gtest.h>

#include "shared/DEF.h"
#include "support/game_pc.h"
#include "words/Share.h"

namespace {

std::string record(const std::string& phrase, const std::string& hint) { return record_bytes(phrase, hint); }

struct SizeCase {
  size_t bytes;
  int records;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.bytes << " bytes"; }

class WordFileSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WordFileSize, CountsWholeRecordsOnly) {
  TempDir dir;
  // The filler is no valid record; the count has to follow from the file's size alone.
  dir.write("USER1.WRD", std::string(GetParam().bytes, 'x'));
  ASSERT_TRUE(Share::Open_Word_File((dir / "USER1.WRD").string()));
  EXPECT_EQ(Share::Word_Count(), GetParam().records);
  Share::Close_Word_File();
}

// A record takes 162 bytes and a remainder is dropped: 161 bytes hold none, and 325 = 2 * 162 + 1
// hold two.
INSTANTIATE_TEST_SUITE_P(Sizes, WordFileSize,
                         ::testing::Values(SizeCase{0, 0}, SizeCase{161, 0}, SizeCase{162, 1}, SizeCase{325, 2},
                                           SizeCase{1620, 10}));

TEST(WordFile, ReadsRewritesAndAppendsRecords) {
  TempDir dir;
  std::string name = (dir / "USER2.WRD").string();
  dir.write("USER2.WRD", record("one", "first") + record("two", "second"));
  ASSERT_TRUE(Share::Open_Word_File(name));
  // Records are numbered from 0, so this is the second one.
  ASSERT_TRUE(Share::Read_Word(1));
  EXPECT_EQ(DEF::WordR.WordsR, "two");
  EXPECT_EQ(DEF::WordR.HintsR, "second");
  // A read past the end leaves the record in hand as it was.
  EXPECT_FALSE(Share::Read_Word(2));
  EXPECT_EQ(DEF::WordR.WordsR, "two");
  DEF::WordR.WordsR = "three";
  // Only the phrase was replaced in the shared record, so the hint "second" from record 1 is
  // written along with "three". Index 2 equals the count, which makes this an append.
  EXPECT_TRUE(Share::Write_Word(2));   // appends
  // The file now has records 0 to 2; only index 3 would continue it.
  EXPECT_FALSE(Share::Write_Word(4));  // no gap can be made
  DEF::WordR.WordsR = "uno";
  EXPECT_TRUE(Share::Write_Word(0));
  EXPECT_EQ(Share::Word_Count(), 3);
  Share::Close_Word_File();
  EXPECT_EQ(dir.read("USER2.WRD"), record("uno", "second") + record("two", "second") + record("three", "second"));
}

TEST(WordFile, ManyRecordsGoInWithOneWrite) {
  TempDir dir;
  std::string name = (dir / "USER3.WRD").string();
  dir.write("USER3.WRD", record("one", "first") + record("two", "second") + record("three", "third"));
  auto rec = [](const char* phrase, const char* hint) {
    WordRec r;
    r.WordsR = phrase;
    r.HintsR = hint;
    return r;
  };
  ASSERT_TRUE(Share::Open_Word_File(name));
  // Over records 1 and 2 and on past the end; no gap can be made.
  EXPECT_TRUE(Share::Write_Words(1, {rec("dos", "b"), rec("tres", "c"), rec("cuatro", "d")}));
  EXPECT_FALSE(Share::Write_Words(5, {rec("gap", "x")}));
  // Index 4 is the next free place, so this is not refused as a gap: the four records already
  // there plus Max_Words more are too many, which Save_Fault then reports as kFull.
  EXPECT_FALSE(Share::Write_Words(4, std::vector<WordRec>(static_cast<size_t>(Share::Max_Words), rec("full", "x"))));
  EXPECT_EQ(Share::Save_Fault(), Share::kFull);
  // Cuts the file to three records, dropping "cuatro". The comparison below also proves that the
  // two refused writes left nothing behind.
  EXPECT_TRUE(Share::Cut_Words(3));
  Share::Close_Word_File();
  EXPECT_EQ(dir.read("USER3.WRD"), record("one", "first") + record("dos", "b") + record("tres", "c"));
}

TEST(WordFile, RecordsHoldThePhraseFirstThenTheHint) {
  // Offsets 0 and 81 hold the lengths; each text follows its length byte.
  WordRec r;
  r.WordsR = "ab";
  r.HintsR = "xyz";
  uint8_t out[WordRec::kBytes];
  r.encode(out);
  // Zero-filled, so the comparison also requires zero bytes after each text. Building the strings
  // from pointer ranges keeps those zeros, where a C string would end at the first one.
  uint8_t want[WordRec::kBytes] = {};
  want[0] = 2, want[1] = 'a', want[2] = 'b';
  want[81] = 3, want[82] = 'x', want[83] = 'y', want[84] = 'z';
  EXPECT_EQ(std::string(out, out + WordRec::kBytes), std::string(want, want + WordRec::kBytes));
  WordRec back;
  back.decode(want);
  EXPECT_EQ(back.WordsR, "ab");
  EXPECT_EQ(back.HintsR, "xyz");
}

TEST(WordFile, LengthBytesBeyondTheCapacityAreCut) {
  uint8_t bytes[WordRec::kBytes] = {};
  bytes[0] = 200;
  // 81 is the smallest length that does not fit the 80 characters of a field.
  bytes[81] = 81;
  WordRec r;
  r.decode(bytes);
  EXPECT_EQ(r.WordsR.length(), 80);
  EXPECT_EQ(r.HintsR.length(), 80);
}

TEST(WordFile, ReadOnlyFilesDoNotOpenAndAreNotChanged) {
  TempDir dir;
  std::string name = (dir / "USER3.WRD").string();
  dir.write("USER3.WRD", record("keep", "me"));
  dos::set_read_only(name, true);
  EXPECT_FALSE(Share::Open_Word_File(name));
  EXPECT_FALSE(Share::Write_Word(0));
  // Creating has to fail too, without emptying the file that is there.
  EXPECT_FALSE(Share::Create_Word_File(name));
  EXPECT_EQ(dir.read("USER3.WRD"), record("keep", "me"));
}

// The match is exact, case included, so "basic.wrd" has no card. A name without one gives an empty
// string and not null, which EXPECT_STREQ would tell apart.
TEST(WordFile, ScoreCardsBelongToTheFiveEditableFiles) {
  EXPECT_STREQ(Share::Score_Card_Of("BASIC.WRD"), "BASIC.SCO");
  EXPECT_STREQ(Share::Score_Card_Of("USER4.WRD"), "USER4.SCO");
  EXPECT_STREQ(Share::Score_Card_Of("ADVCD.WRD"), "");
  EXPECT_STREQ(Share::Score_Card_Of("basic.wrd"), "");
}

}  // namespace
