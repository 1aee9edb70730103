// The phrase chooser: a cycle through the word file without repeats, the
// records it never plays, and the files where the old chooser would have
// drawn for ever or written past its memory: only placeholders left in a
// cycle, no playable record at all, no records, more than 1000 records.
#include <gtest/gtest.h>

#include <set>

#include "play_fixture.h"

namespace {

using PlayDef::Pick_Phrase;

class PickPhrase : public PlayPc {
 protected:
  // A game starts: nothing played, no phrase in hand.
  void new_game() {
    DEF::Save.clear();
    DEF::Store = 1;
    DEF::WordR = WordRec{};
  }
  std::string pick() {
    EXPECT_TRUE(Pick_Phrase("BASIC.WRD"));
    // The clock moves on between puzzles, and so does the seed.
    backend().sleep_us(30000);
    std::string p = DEF::WordR.WordsR.str();
    return p.substr(0, p.find_last_not_of(' ') + 1);
  }
};

TEST_F(PickPhrase, ThreeRecordsThreeDifferentPhrasesThenANewCycle) {
  word_file({"one", "two", "three"});
  new_game();
  std::set<std::string> first;
  for (int k = 0; k < 3; ++k) first.insert(pick());
  EXPECT_EQ(first, (std::set<std::string>{"one", "two", "three"}));
  // The cycle is over: every record may be drawn again.
  EXPECT_EQ(DEF::Store, 1);
  EXPECT_EQ(std::count(DEF::Save.begin(), DEF::Save.end(), true), 0);
  std::string fourth = pick();
  EXPECT_TRUE(first.count(fourth));
  EXPECT_EQ(DEF::Store, 2);
}

TEST_F(PickPhrase, PlaceholdersAreNeverPlayedAndEndTheCycleEarly) {
  // "blank" of five letters and the empty phrase are placeholders; "blank"
  // padded to 80 characters is a phrase like any other.
  word_file({"blank", "", "blank", "real"}, "BASIC.WRD", false);
  Share::Open_Word_File("BASIC.WRD");
  DEF::WordR.WordsR = padded("blank");
  Share::Write_Word(2);
  Share::Close_Word_File();
  new_game();
  std::multiset<std::string> drawn;
  for (int k = 0; k < 20; ++k) drawn.insert(pick());
  EXPECT_EQ(drawn.count("blank") + drawn.count("real"), 20u);
  EXPECT_GT(drawn.count("blank"), 0u);
  EXPECT_GT(drawn.count("real"), 0u);
  // Each cycle plays the two phrases once each.
  new_game();
  std::string a = pick(), b = pick();
  EXPECT_NE(a, b);
}

TEST_F(PickPhrase, AFileWithNothingToPlayGivesUp) {
  struct Case {
    const char* what;
    std::vector<std::string> phrases;
  };
  const Case cases[] = {{"no records", {}}, {"only placeholders", {"blank", "", "blank"}}};
  for (const Case& c : cases) {
    word_file(c.phrases, "BASIC.WRD", false);
    new_game();
    EXPECT_FALSE(Pick_Phrase("BASIC.WRD")) << c.what;
  }
}

TEST_F(PickPhrase, AMissingFilePlaysThePhraseInHandIfTheGameHasOne) {
  new_game();
  EXPECT_FALSE(Pick_Phrase("USER4.WRD"));
  word_file({"only"});
  pick();
  ASSERT_TRUE(Share::Delete_Word_File("BASIC.WRD"));
  EXPECT_EQ(pick(), "only");
}

TEST_F(PickPhrase, MoreThanAThousandRecordsAreAllDrawnInOneCycle) {
  constexpr int kCount = 1500;
  std::vector<std::string> phrases;
  for (int k = 0; k < kCount; ++k) phrases.push_back("phrase " + std::to_string(k));
  word_file(phrases);
  new_game();
  std::set<std::string> drawn;
  for (int k = 0; k < kCount; ++k) drawn.insert(pick());
  EXPECT_EQ(drawn.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(DEF::Store, 1);
  EXPECT_EQ(DEF::Save.size(), static_cast<size_t>(kCount));
  pick();
  EXPECT_EQ(DEF::Store, 2);
}

TEST_F(PickPhrase, TheSameClockDrawsTheSamePhrases) {
  std::vector<std::string> phrases;
  for (int k = 0; k < 40; ++k) phrases.push_back("p" + std::to_string(k));
  word_file(phrases);
  auto run = [&] {
    static int64_t now = 0;
    now = 4321;
    dos::set_time_source([] { return now; });
    new_game();
    std::vector<std::string> seq;
    for (int k = 0; k < 10; ++k) {
      EXPECT_TRUE(Pick_Phrase("BASIC.WRD"));
      seq.push_back(DEF::WordR.WordsR.str());
      now += 137;
    }
    return seq;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
