// The board of a puzzle: the measurement of a phrase (word slots, spaces,
// the line-break threshold), where the layout walk puts every underscore,
// and the guessing range, which covers every character of the phrase:
// phrases the slots measure whole keep exactly their layout, the others
// (a last word of one letter, two spaces in a row, a leading space, only
// one-letter words, more than 22 words) are played whole as well.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "play_fixture.h"

namespace {

using PlayDef::Board_Measure;
using PlayDef::Measure_Phrase;
using Place = std::pair<int, int>;

// The places of a line's characters that are not spaces, from x0 on.
std::vector<Place> line_places(const std::string& text, int x0, int baseline) {
  std::vector<Place> out;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != ' ') out.push_back({x0 + 8 * static_cast<int>(i), baseline + 2});
  return out;
}

std::vector<Place> join(std::vector<std::vector<Place>> lines) {
  std::vector<Place> out;
  for (auto& l : lines) out.insert(out.end(), l.begin(), l.end());
  return out;
}

// Where the board puts an underscore for positions 1 to Bound.
std::vector<Place> underscores(const PString<80>& phrase, int bound) {
  std::vector<Place> out;
  PlayDef::Board_Walk(phrase, static_cast<Integer>(bound), [&](Char ch) {
    if (ch != ' ') out.push_back({DEF::X, DEF::Y + 2});
  });
  return out;
}

struct BoardCase {
  const char* name;
  std::string phrase;
  int test;  // -1: not checked
  int letter_count;
  int spaces;                 // the range is 1 to letter_count + spaces
  bool measured_whole;        // the slots alone give the same board
  std::vector<Place> places;  // empty: not checked
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

const std::string kFox = "the quick brown fox jumps over the lazy dog";
const std::string kFifteen = "abcdefghijklmno";

const BoardCase kCases[] = {
    {"ab_cd", "ab cd", 84, 4, 1, true, {{12, 47}, {20, 47}, {36, 47}, {44, 47}}},
    {"quick_brown_fox", kFox, 186, 35, 8, true,
     join({line_places("the quick brown fox jumps", 12, 45), line_places("over the lazy dog", 12, 60)})},
    {"four_words_of_fifteen", kFifteen + " " + kFifteen + " " + kFifteen + " " + kFifteen, 96, 60, 3, true,
     join({line_places(kFifteen, 12, 45), line_places(kFifteen, 12, 60), line_places(kFifteen, 12, 75),
           line_places(kFifteen, 12, 90)})},
    {"a_dog", "a dog", -1, 4, 1, true, line_places("a dog", 12, 45)},
    {"one_word", "puzzle", -1, 6, 0, true, line_places("puzzle", 12, 45)},
    // Played whole only since the range was repaired.
    {"last_word_of_one_letter", "this is a", -1, 7, 2, false, line_places("this is a", 12, 45)},
    {"two_spaces_in_a_row", "hello  world", -1, 10, 2, false, line_places("hello  world", 12, 45)},
    {"leading_space", " ab cd", -1, 4, 2, false, line_places(" ab cd", 12, 45)},
    {"only_one_letter_words", "a b c d e f g h i j k l m n o p", 72, 16, 15, false, {}},
    {"more_than_22_words",
     "ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab",
     -1,
     50,
     24,
     false,
     {}},
    {"only_spaces", "", -1, 0, 0, true, {}},
    {"punctuation", "don't stop!", -1, 10, 1, true, line_places("don't stop!", 12, 45)},
    // Seven words and their spaces take 6 x (36 + 7) = 258 pixels, just inside
    // the 260 a line may take: Test = 6 x (30 + 6).
    {"seven_words_just_fit", "aaaaa bbbbb ccccc ddddd eeeee fffff gggggg hh", 216, 38, 7, true,
     join({line_places("aaaaa bbbbb ccccc ddddd eeeee", 12, 45), line_places(" fffff gggggg hh", 4, 60)})},
};

class PlayBoard : public ::testing::TestWithParam<BoardCase> {};

TEST_P(PlayBoard, MeasuresThePhraseAndCoversEveryCharacter) {
  const BoardCase& c = GetParam();
  PString<80> phrase(padded(c.phrase));
  Board_Measure m = Measure_Phrase(phrase);
  if (c.test >= 0) {
    EXPECT_EQ(m.Test, c.test);
  }
  EXPECT_EQ(m.Letter_Count, c.letter_count);
  EXPECT_EQ(m.Spaces, c.spaces);
  size_t last = c.phrase.find_last_not_of(' ');
  EXPECT_EQ(m.Letter_Count + m.Spaces, last == std::string::npos ? 0 : static_cast<int>(last) + 1);

  DEF::Test = m.Test;
  std::vector<Place> drawn = underscores(phrase, m.Last);
  EXPECT_EQ(static_cast<int>(drawn.size()), m.Letter_Count);
  // The range holds every underscore: nothing is left that no scan reaches.
  EXPECT_EQ(underscores(phrase, m.Letter_Count + m.Spaces), drawn);
  if (!c.places.empty()) {
    EXPECT_EQ(drawn, c.places);
  }

  // What the slots alone give: the same board for a phrase they measure
  // whole, a shorter one otherwise.
  std::vector<Place> slot_board = underscores(phrase, m.Measured_N);
  int slot_count = static_cast<int>(slot_board.size());
  bool slots_whole = slot_count == m.Letter_Count && slot_count + m.Measured_Spaces >= m.Last;
  EXPECT_EQ(slots_whole, c.measured_whole);
  if (c.measured_whole) {
    EXPECT_EQ(m.Measured_Spaces, m.Spaces);
    EXPECT_EQ(slot_board, drawn);
  }
}

INSTANTIATE_TEST_SUITE_P(Phrases, PlayBoard, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayBoardMeasure, TheWorkedExampleSlotBySlot) {
  Board_Measure m = Measure_Phrase(PString<80>(padded("ab cd")));
  EXPECT_EQ(m.W[1], 2);
  EXPECT_EQ(m.W[2], 2);
  for (int k = 3; k <= 22; ++k) EXPECT_EQ(m.W[static_cast<size_t>(k)], 1) << k;
  EXPECT_EQ(m.Measured_Spaces, 1);
  EXPECT_EQ(m.Measured_N, 25);

  Board_Measure dog = Measure_Phrase(PString<80>(padded("a dog")));
  EXPECT_EQ(dog.W[1], 1);
  EXPECT_EQ(dog.W[2], 3);
  EXPECT_EQ(dog.Measured_Spaces, 1);
}

TEST(PlayBoardMeasure, WhatTheSlotsAloneMissed) {
  // The slots' range ends before the last letter, or their walk leaves
  // words without underscores; the board now plays them whole.
  struct Short {
    const char* phrase;
    int slot_underscores, slot_range;
  };
  const Short cases[] = {{"this is a", 7, 8},
                         {"hello  world", 10, 11},
                         {"a b c d e f g h i j k l m n o p", 11, 11},
                         {"ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab", 44, 65}};
  for (const Short& c : cases) {
    PString<80> phrase(padded(c.phrase));
    Board_Measure m = Measure_Phrase(phrase);
    DEF::Test = m.Test;
    int slot_count = static_cast<int>(underscores(phrase, m.Measured_N).size());
    EXPECT_EQ(slot_count, c.slot_underscores) << c.phrase;
    EXPECT_EQ(slot_count + m.Measured_Spaces, c.slot_range) << c.phrase;
    EXPECT_GT(m.Letter_Count + m.Spaces, c.slot_range) << c.phrase;
  }
}

TEST(PlayBoardMeasure, ThePhraseEndsAtItsStoredLength) {
  // Whatever lies behind the stored length is no part of the phrase: a
  // short field measures as the same text padded with spaces.
  PString<80> short_field("ab cd");
  short_field.data()[20] = 'x';  // a stray byte behind the length
  Board_Measure a = Measure_Phrase(short_field), b = Measure_Phrase(PString<80>(padded("ab cd")));
  EXPECT_EQ(a.W, b.W);
  EXPECT_EQ(a.Test, b.Test);
  EXPECT_EQ(a.Letter_Count, b.Letter_Count);
  EXPECT_EQ(a.Spaces, b.Spaces);
}

TEST(PlayBoardWalk, LinesAfterTheSixthStandOnTheLast) {
  // A long third word puts the threshold at x = 18: every space breaks.
  PString<80> p(padded("ab cd " + std::string(40, 'x') + " bb cc dd ee ff"));
  Board_Measure m = Measure_Phrase(p);
  ASSERT_EQ(m.Test, 18);
  DEF::Test = m.Test;
  std::vector<int> first_y;
  PlayDef::Board_Walk(p, m.Last, [&](Char ch) {
    if (DEF::X == 12 && ch != ' ') first_y.push_back(DEF::Y);
  });
  EXPECT_EQ(first_y, (std::vector<int>{45, 60, 75, 90, 105, 120, 120, 120}));
}

TEST(PlayBoardWalk, TheLayoutsReportPlacesWithoutTheGameState) {
  // The word tool walks the board and the hint screen without the play
  // screen's pen: the game state is neither read nor left changed.
  DEF::X = DEF::Y = DEF::J = DEF::Test = -7;
  std::vector<Place> board;
  std::vector<int> positions;
  PlayDef::Board_Layout(PString<80>(padded(kFox)), 43, 186, [&](Char ch, const PlayDef::Pen& at) {
    positions.push_back(at.J);
    if (ch != ' ') board.push_back({at.X, at.Y + 2});
  });
  EXPECT_EQ(board, join({line_places("the quick brown fox jumps", 12, 45), line_places("over the lazy dog", 12, 60)}));
  ASSERT_EQ(positions.size(), 43U);
  EXPECT_EQ(positions.front(), 1);
  EXPECT_EQ(positions.back(), 43);

  std::vector<PlayDef::Pen> hint_layout, hint_walk;
  const PString<80> hint("a hint long enough to be broken into two or three lines on its screen");
  PlayDef::Hint_Layout(hint, [&](Char, const PlayDef::Pen& at) { hint_layout.push_back(at); });
  EXPECT_EQ(DEF::X, -7);
  EXPECT_EQ(DEF::Y, -7);
  EXPECT_EQ(DEF::J, -7);
  EXPECT_EQ(DEF::Test, -7);
  PlayDef::Hint_Walk(hint, [&](Char) { hint_walk.push_back({DEF::X, DEF::Y, DEF::J}); });
  ASSERT_EQ(hint_layout.size(), hint_walk.size());
  for (size_t i = 0; i < hint_walk.size(); ++i) {
    EXPECT_EQ(hint_layout[i].X, hint_walk[i].X) << i;
    EXPECT_EQ(hint_layout[i].Y, hint_walk[i].Y) << i;
    EXPECT_EQ(hint_layout[i].J, hint_walk[i].J) << i;
  }
}

class PlayBoardDrawing : public PlayPc {};

TEST_F(PlayBoardDrawing, UnderscoresInColour15AndTheCopyOnPage1) {
  if (!have_fonts()) GTEST_SKIP() << "FONTLIB2.FGI not built";
  FGUnit::Load_Font("CLASIC08.FGF");
  DEF::WordR.WordsR = padded("this is a");
  DEF::The_Phrase = DEF::WordR.WordsR;
  PlayDef::Draw_Board();
  EXPECT_EQ(DEF::ULines, 7);
  EXPECT_EQ(PlayDef::Letter_Count, 7);
  EXPECT_EQ(DEF::Spaces, 2);
  EXPECT_EQ(page(1), page(0));
  // An underscore in every letter's cell, nothing in the cells of spaces.
  auto inked = [&](int x0) {
    for (int y = 38; y <= 49; ++y)
      for (int x = x0; x < x0 + 8; ++x)
        if (pixel(0, x, y) != 0) return true;
    return false;
  };
  const std::string text = "this is a";
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(inked(12 + 8 * static_cast<int>(i)), text[i] != ' ') << i;
  }
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (pixel(0, x, y)) {
        ASSERT_EQ(pixel(0, x, y), 15);
      }

  // The last letter can be found: it stands in the range.
  DEF::Temp = 'a';
  PlayDef::Show_Letter();
  bool a_drawn = false;
  for (int y = 36; y <= 45; ++y)
    for (int x = 76; x < 84; ++x) a_drawn |= pixel(0, x, y) == 15;
  EXPECT_TRUE(a_drawn);
}

}  // namespace
