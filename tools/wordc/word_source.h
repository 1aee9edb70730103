// The first word files' sources (assets/words/*.txt) and the rules every
// phrase and hint of them must keep, so that each puzzle can be played and
// won as the board and the hint screen lay it out.
//
// Source format: one record per line, "phrase | hint"; lines starting with
// '#' are comments; blank lines are ignored. Spaces around the bar are
// dropped.
//
// A record is written as the game's editor writes one: both fields with
// length 80, the text followed by spaces up to 80 characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wordc {

constexpr int kFieldSize = 80;    // capacity of the phrase and of the hint
constexpr int kRecordSize = 162;  // two fields, each a length byte and 80 bytes
constexpr int kMaxTyped = 78;     // the most the editor's line input takes
constexpr int kMaxWord = 15;      // letters of the longest word the board takes
constexpr int kBoardLines = 6;
constexpr int kHintLines = 4;

struct WordEntry {
  std::string phrase;
  std::string hint;
  int line = 0;  // in the source file
};

// Parses a source text; `file_name` labels the error ("file:line: ...").
bool parse_word_source(std::string_view text, std::string_view file_name, std::vector<WordEntry>& entries,
                       std::string& error);

// One 162-byte record: each field has length 80, padded with spaces.
std::array<uint8_t, kRecordSize> encode_record(std::string_view phrase, std::string_view hint);

// A field of a record (`field` at its length byte), cut to its length.
std::string field_text(const uint8_t* field);

// The board's measurement and layout walk over the 80 positions of a
// phrase field, as the play screen does them.
struct BoardCell {
  int position = 0;  // 1 to 80
  int x = 0;
  int y = 0;  // baseline
};
struct BoardLayout {
  int spaces = 0;        // spaces that belong to the guessing range
  int test = 0;          // the line-break threshold, in pixels
  int underscores = 0;   // characters to find (the puzzle's letter count)
  int range = 0;         // positions 1 to range are scanned for guesses
  int lines = 0;         // board lines holding a character to find
  std::vector<BoardCell> cells;  // one for every underscore drawn
};
BoardLayout measure_board(std::string_view phrase);

// The hint screen's walk over the 80 positions of a hint field.
struct HintLayout {
  int lines = 0;   // lines holding a visible character
  int max_x = 0;   // x of the rightmost visible character
};
HintLayout measure_hint(std::string_view hint);

// Everything wrong with a phrase and its hint, one message each; empty when
// the record can be played: only lower-case letters, single spaces and the
// marks ! ? & / - ' , . in the phrase, words of at most 15 characters, every
// character on the board's six lines and inside the screen and within the
// guessing range; the hint printable, on the hint screen's four lines and
// without the phrase's words (short common words aside).
std::vector<std::string> check_phrase(std::string_view phrase, std::string_view hint);

}  // namespace wordc
