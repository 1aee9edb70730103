// The text form of word files: one record a line, "phrase | hint", in
// UTF-8. Lines whose first character that is not blank is '#' are comments;
// blank lines are skipped. The first '|' ends the phrase (a hint may hold
// more bars); spaces and tabs around each field are dropped. Where that
// drops what Add words would have stored (blanks before a phrase, more than
// one blank after the bar) or splits at a bar a typed phrase could hold (a
// second '|'), the record carries a warning with its line and column.
//
// Text is never silently changed on its way into a record: a character the
// game cannot type or show (anything but the printable ASCII characters),
// bytes that are not UTF-8, and a field longer than a record holds are
// refused with their line and column. The way out maps code page 437 to
// Unicode, so every stored byte shows as the character the PC showed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/DEF.h"

namespace words_tool {

// One record read from text, as it will be stored: each field padded with
// spaces to 80 characters, as the editor pads what is typed.
struct TextRecord {
  WordRec record;
  int line = 0;
  int phrase_column = 0;  // column (in characters, from 1) of the phrase's first character
  int hint_column = 0;
};

// Text that cannot become a record, or that becomes one other than typed.
struct TextError {
  int line = 0;
  int column = 0;
  std::string message;
};

// Every record of `text`; false when any line was refused (`errors` says
// which and why; the good lines are still in `records`). `warnings` gets,
// in the order of the lines, where a stored record holds less than typing
// the line into Add words would have stored; the record is kept.
bool parse_text(std::string_view text, std::vector<TextRecord>& records, std::vector<TextError>& errors,
                std::vector<TextError>& warnings);
bool parse_text(std::string_view text, std::vector<TextRecord>& records, std::vector<TextError>& errors);

// A field as text: its characters (to its length byte) in UTF-8, with the
// padding at its end (spaces and zero bytes) removed.
std::string field_text(const PString<80>& field);
// A record as a line of the text form, without the line end.
std::string record_line(const WordRec& record);
// A field as stored: `text` (up to 80 characters) and spaces up to 80.
PString<80> padded_field(std::string_view text);

// Code page 437 bytes as UTF-8 (control codes as the glyphs the PC showed).
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace words_tool
