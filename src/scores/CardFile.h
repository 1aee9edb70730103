// The score-card file as the card's methods share it: the one file
// variable, the reading of a place that never trusts the file, and the
// storing of the six places in place.
#pragma once

#include <array>
#include <string_view>

#include "dos/files.h"
#include "scores/ScorCard.h"

namespace ScorCard {

// The six places of a card; [0] is place 1.
using Card = std::array<ScoreRec, kPlaces>;

// Open only inside one method call (the board keeps it open while shown).
extern dos::RecordFile ScoreFile;

// The score-card file of a word file; "" for one without a card.
std::string_view Card_File_Of(std::string_view WordName);

// ScoreR becomes the placeholder of Place: its label, 0 won, 0 played;
// its level and word file stay as the buffer holds them.
void Make_Placeholder(int Place);

// Reads place Place (1 to 6) of the open ScoreFile into ScoreR. A record
// the file doesn't hold reads as that place's placeholder, carrying the
// level and word file of the place above it (nothing for place 1), as a
// placeholder written after it would. False for such a missing record.
bool Read_Place(int Place);

// Writes the six places over the first six records of the open ScoreFile,
// in place and kill-safe; records past the sixth stay as they are. A
// failure is kept for the board to show (Save_Fault); false then, and the
// file is as it was.
bool Store_Card(const Card& Places);

// The code of the last failed store of a card (a dos code), 0 when the last
// store worked or the board has shown the failure.
extern int Save_Fault;

}  // namespace ScorCard
