// Word files and score cards for the tool: read as the game reads them
// (whole records only, length bytes cut to their capacity) with a warning
// for everything the game would skip or cut, and written record by record
// through the game's own word-file writing (Share), so a file the tool
// writes is one the editor could have written, kill-safe in the same way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scores/ScorCard.h"
#include "shared/DEF.h"

namespace words_tool {

// A file that could not be read or written, and why, in words.
struct FileError {
  std::string message;
};

// Why the file `name` cannot be read: missing, a folder, or unreadable.
std::string cannot_read(const std::string& name);

// Calls `each` with every record of a word file and its number (from 1),
// one at a time, so a file of any size can be listed or checked. `warn`
// gets what the game would skip or cut (a length byte past 80, a trailing
// partial record). False when the file cannot be read at all.
bool for_each_record(const std::string& name, const std::function<void(const WordRec&, int)>& each,
                     const std::function<void(const std::string&)>& warn, FileError& error);
// All the records of a word file, for the commands that need them together.
bool read_word_file(const std::string& name, std::vector<WordRec>& records, std::vector<std::string>& warnings,
                    FileError& error);

// Writes `records` into the word file `name`, each through
// Share::Write_Words, the editor's kill-safe write in place (links, owner
// and mode kept). With `append` they go behind its records (the file is
// made when missing); otherwise over its old records, the rest of which is
// emptied in the same write and then cut off. Refused while the game holds
// the folder's lock. False, with the reason, when the file is read-only or
// a write fails.
bool write_word_file(const std::string& name, const std::vector<WordRec>& records, bool append, FileError& error);

// The six places of a score card, as the score board reads them: places
// the card does not hold read as placeholders. `held` is how many whole
// records the card holds.
struct Card {
  std::vector<ScorCard::ScoreRec> places;
  int held = 0;
};
bool read_card(const std::string& name, Card& card, std::vector<std::string>& warnings, FileError& error);

// A place holds no result: the placeholder label of a place, no games.
bool is_placeholder(const ScorCard::ScoreRec& place);

}  // namespace words_tool
