// ScorCard: the score cards. Each playable word file has one (BASIC.WRD ->
// BASIC.SCO, USER1.WRD to USER4.WRD -> USER1.SCO to USER4.SCO) holding the
// six best results reached with it: six 30-byte records, best first, with
// placeholders ("1RST PLACE" ...) for places no result has reached. The
// play loop owns one TCard for a game: it ranks the game's result in with
// Write_Card and shows the card with Get_Scores (the score board).
//
// A card is always replaced as a whole, so a program killed at any moment
// leaves either the card as it was or the card with the new result; a card
// read from disk is never trusted: missing records read as placeholders and
// length bytes are cut to their field's capacity.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shared/Types.h"

namespace ScorCard {

// One place of a card, as a 30-byte record: the name (length byte and 10
// characters), won, played and level (16-bit, least significant byte
// first), the word file played (length byte and 12 characters).
struct ScoreRec {
  PString<10> NameR;
  Integer WonR = 0;
  Integer TotalR = 0;
  Integer LevelR = 0;
  PString<12> FileR;

  static constexpr int kBytes = 30;
  void encode(uint8_t out[kBytes]) const;
  // The bytes are kept as stored; a length byte beyond its field's
  // capacity is cut to the capacity.
  void decode(const uint8_t in[kBytes]);
};

constexpr int kPlaces = 6;
constexpr int kCardBytes = kPlaces * ScoreRec::kBytes;  // 180

// The label a placeholder carries at place 1 to 6 ("1RST PLACE" ...).
std::string_view Place_Label(int Place);

// The one record buffer the card's methods share. Placeholders take their
// level and word-file fields from it, as it stands when they are written.
extern ScoreRec ScoreR;

class TCard;
using PCard = TCard*;

class TCard {
 public:
  // Allocates a card object; FileToGet stays empty until a method selects
  // a file.
  static PCard Init();
  // Releases the object.
  virtual void Done();

  // Ranks one game's result into the card of WordName: above every place
  // with fewer wins, below those with as many or more. A word file with no
  // card yet gets a fresh card with the result first (even with 0 wins).
  // Records nothing for a word file without a card (ADVCD.WRD) or when the
  // card can't be written (a read-only card). The card on disk is the new
  // one when this returns.
  void Write_Card(std::string_view Name, std::string_view WordName, Integer Level, Integer Total, Integer Won);
  // Makes room at place Slot (1 to 5) of the card being written by moving
  // the real results below it down one place; the sixth is lost. Only
  // Write_Card calls it.
  void UpDate_Card(Integer Slot);
  // The score board of WordName, until the player leaves it; the player
  // may clear the card there. Draws in the current font.
  void Get_Scores(std::string_view WordName);

  // The score-card file the last Write_Card or Get_Scores selected ("" for
  // a word file without a card).
  PString<12> FileToGet;

 protected:
  TCard() = default;
  virtual ~TCard() = default;
};

// Back to the program's start, for tests (the one reset calls it).
void Reset();

}  // namespace ScorCard
