// The score-card file as the card's methods share it: the one file
// variable, the reading of a place that never trusts the file, and the
// storing of a whole card at once.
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

// The six places, as a whole new file of that name: written beside it and
// renamed over it, so a kill leaves the old card or the new one.
bool Store_Card(std::string_view File, const Card& Places);

}  // namespace ScorCard
