// The checks of a word file's records: everything that stops a player from
// ever winning a puzzle or seeing it whole. The board and the hint screen
// are measured by the play screen's own walks (PlayDef::Measure_Phrase,
// Board_Walk, Hint_Walk) over the fields exactly as they are stored, so
// a record passes only when the game itself puts all of it on the screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shared/DEF.h"

namespace words_tool {

enum class Part { Phrase, Hint };

struct Problem {
  Part part = Part::Phrase;
  int position = 0;  // 1 to 80 in its field; 0 when it is about the whole field
  std::string message;
  bool advice = false;  // a matter of taste (strict checks), not a fault
};

// Every problem of one record, faults first and then advice. A placeholder
// ("blank" of length 5) or an empty phrase is reported as such and its
// phrase is not checked further.
std::vector<Problem> check_record(const WordRec& record);

// Lines the board and the hint screen need for a record, as the game lays
// them out (a line counts when it shows a character).
int board_lines(const PString<80>& phrase);
int hint_lines(const PString<80>& hint);

// Phrases already seen, to report a phrase that is there twice. Phrases are
// compared without the padding at their end.
class Duplicates {
 public:
  // The place (a record or line number) a phrase was first seen at, or 0
  // when it is new (it is then remembered at `place`).
  int first_place(const PString<80>& phrase, int place);

 private:
  std::map<std::string, int> seen_;
};

}  // namespace words_tool
