// Text lines to records and records to text lines.
#include "zantor-words/text_form.h"

#include <cstdio>

#include "kit/machine.h"

namespace words_tool {
namespace {

// Counted in characters after the blanks around a field are dropped. The 80 in take_field's
// message is written out separately, so the two must agree.
constexpr int kFieldSize = 80;

// One decoded character of a line and the column it stands in.
struct Glyph {
  // Holds the raw byte when valid is false, so test valid before reading this as a character.
  char32_t code = 0;
  // Counts characters from 1, not bytes; a tab counts as one.
  int column = 0;
  bool valid = true;  // false for a byte that does not start valid UTF-8
};

// Decodes one line; an invalid sequence becomes one invalid glyph per
// byte, so the column of everything behind it stays right.
std::vector<Glyph> decode_utf8(std::string_view line) {
  std::vector<Glyph> glyphs;
  size_t i = 0;
  int column = 1;
  while (i < line.size()) {
    auto b = static_cast<unsigned char>(line[i]);
    // The lead byte tells how many continuation bytes follow, -1 meaning it cannot start a
    // character. For E2 80 99, extra is 2 and code starts at 2; the loop shifts in six bits a
    // byte, giving 0x80 and then 0x2019.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // Checked before the loop, so a sequence cut off by the line's end is refused without reading
    // past it.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < line.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(line[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, below the 0x80 a two-byte form must reach, so it is
    // refused.
    if (ok && (code < kLeast[static_cast<size_t>(extra)] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
      ok = false;
    if (ok) {
      glyphs.push_back({code, column, true});
      i += static_cast<size_t>(extra) + 1;
    } else {
      // Only the one byte is consumed and the next is decoded afresh: C3 41 gives an invalid C3
      // and then a valid 'A'.
      glyphs.push_back({b, column, false});
      ++i;
    }
    ++column;
  }
  return glyphs;
}

// Only space and tab count. A no-break space at the edge of a field is therefore not dropped but
// refused by take_field, with the advice to type a plain space.
bool is_blank(const Glyph& g) { return g.valid && (g.code == ' ' || g.code == '\t'); }

// Expects a valid code point and checks nothing. U+00E9 takes the two-byte branch and becomes C3
// A9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// What to type instead of a character a word processor puts in place of
// a plain one ("" when there is nothing plain like it).
const char* plain_for(char32_t c) {
  // These answers only go into the error message; the character itself is still refused, not
  // replaced.
  switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
      return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
      return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
      return "-";
    case 0x2026:
      return "...";
    case 0x00A0:
    case 0x2007:
    case 0x202F:
      return " ";
    default:
      return "";
  }
}

std::string describe(const Glyph& g) {
  char buffer[48];
  // Tested first because the code here is a bare byte: shown as a character, 0xE9 would look like
  // a letter the text does not hold.
  if (!g.valid) {
    std::snprintf(buffer, sizeof buffer, "the byte 0x%02X is not UTF-8 text", static_cast<unsigned>(g.code));
    return buffer;
  }
  if (g.code == '\t') return "a tab cannot be stored: the game types and shows printable ASCII only";
  if (g.code < 0x20 || g.code == 0x7F) {
    std::snprintf(buffer, sizeof buffer, "the control character U+%04X", static_cast<unsigned>(g.code));
    return std::string(buffer) + " cannot be stored: the game types and shows printable ASCII only";
  }
  std::string shown = "'";
  append_utf8(shown, g.code);
  std::snprintf(buffer, sizeof buffer, "' (U+%04X)", static_cast<unsigned>(g.code));
  std::string out = shown + buffer + " cannot be stored: the game types and shows printable ASCII only";
  const std::string plain = plain_for(g.code);
  // A space is named in words, since a bare blank in the message could not be seen.
  if (plain == " ") out += "; type a plain space instead";
  else if (!plain.empty()) out += "; type " + plain + " instead";
  return out;
}

// One field of a line, glyphs [from, to) with its blanks around it dropped;
// its bytes, or errors.
bool take_field(const std::vector<Glyph>& glyphs, size_t from, size_t to, const char* what, int line,
                std::string& bytes, int& column, std::vector<TextError>& errors) {
  while (from < to && is_blank(glyphs[from])) ++from;
  while (to > from && is_blank(glyphs[to - 1])) --to;
  // An empty field still needs a place for reports. An empty phrase gets the column of its bar; an
  // empty hint at the line's end gets the column one past the last character, so "cat |" gives 6.
  column = from < glyphs.size() ? glyphs[from].column : (glyphs.empty() ? 1 : glyphs.back().column + 1);
  bool ok = true;
  bytes.clear();
  for (size_t i = from; i < to; ++i) {
    const Glyph& g = glyphs[i];
    if (!g.valid || g.code < 0x20 || g.code > 0x7E) {
      errors.push_back({line, g.column, describe(g)});
      ok = false;
      // Going on after a bad character reports all of them in one pass.
      continue;
    }
    bytes += static_cast<char>(g.code);
  }
  // The length counts refused characters too, so a field can be reported for both reasons. The
  // column is that of the 81st character, the first that does not fit.
  if (to - from > static_cast<size_t>(kFieldSize)) {
    errors.push_back(
        {line, glyphs[from + kFieldSize].column,
         std::string("the ") + what + " is " + std::to_string(to - from) + " characters long; a record holds 80"});
    ok = false;
  }
  return ok;
}

}  // namespace

// Cuts silently at 80 characters; parse_text calls it only with fields take_field has already
// found short enough.
PString<80> padded_field(std::string_view text) {
  std::string field(text.substr(0, kFieldSize));
  field.resize(kFieldSize, ' ');
  return PString<80>(field);
}

bool parse_text(std::string_view text, std::vector<TextRecord>& records, std::vector<TextError>& errors) {
  std::vector<TextError> warnings;
  return parse_text(text, records, errors, warnings);
}

bool parse_text(std::string_view text, std::vector<TextRecord>& records, std::vector<TextError>& errors,
                std::vector<TextError>& warnings) {
  records.clear();
  errors.clear();
  warnings.clear();
  // A byte-order mark is no part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line_number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Steps over the line feed. On a last line without one, pos lands past the end and stops the
    // loop; a line feed at the very end starts no further line.
    pos = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<Glyph> glyphs = decode_utf8(line);
    size_t first = 0;
    while (first < glyphs.size() && is_blank(glyphs[first])) ++first;
    if (first == glyphs.size() || (glyphs[first].valid && glyphs[first].code == '#')) continue;

    size_t bar = first;
    while (bar < glyphs.size() && !(glyphs[bar].valid && glyphs[bar].code == '|')) ++bar;
    if (bar == glyphs.size()) {
      errors.push_back({line_number, glyphs[first].column, "expected \"phrase | hint\": the line has no '|'"});
      continue;
    }
    TextRecord r;
    r.line = line_number;
    std::string phrase, hint;
    bool ok = take_field(glyphs, first, bar, "phrase", line_number, phrase, r.phrase_column, errors);
    // take_field stands before && ok so that the hint is checked and its errors reported even when
    // the phrase has failed.
    ok = take_field(glyphs, bar + 1, glyphs.size(), "hint", line_number, hint, r.hint_column, errors) && ok;
    // A refused line gets errors but no warnings, as those describe a record that is kept.
    if (!ok) continue;
    // What Add words would have kept and the text form drops or splits.
    if (first > 0)
      warnings.push_back({line_number, 1, "the blanks before the phrase are dropped (Add words would store them)"});
    size_t hint_start = bar + 1;
    if (hint_start < glyphs.size() && is_blank(glyphs[hint_start])) ++hint_start;  // "| hint": the bar's own blank
    // In "cat |  pet" the blank at column 6 is allowed, and the warning points at the second one,
    // column 7.
    if (hint_start < glyphs.size() && is_blank(glyphs[hint_start]))
      warnings.push_back({line_number, glyphs[hint_start].column,
                          "the blanks before the hint are dropped (Add words would store them)"});
    for (size_t k = bar + 1; k < glyphs.size(); ++k)
      if (glyphs[k].valid && glyphs[k].code == '|') {
        warnings.push_back({line_number, glyphs[k].column,
                            "a second '|': the phrase ends at the first, so this one is part of the hint"});
        // One warning a line is enough, however many bars the hint holds.
        break;
      }
    r.record.WordsR = padded_field(phrase);
    r.record.HintsR = padded_field(hint);
    records.push_back(r);
  }
  return errors.empty();
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) append_utf8(out, kit::kCp437[static_cast<unsigned char>(c)]);
  return out;
}

std::string field_text(const PString<80>& field) {
  // Trimmed before the conversion, while padding can still be told by its byte values. Blanks
  // inside the text stay.
  std::string_view bytes = field.view();
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.remove_suffix(1);
  return cp437_to_utf8(bytes);
}

// The single blank after the bar is the one parse_text drops without a warning.
std::string record_line(const WordRec& record) { return field_text(record.WordsR) + " | " + field_text(record.HintsR); }

}  // namespace words_tool
