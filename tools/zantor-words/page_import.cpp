// The browser page's upload of a word list as text (web/page.js): the text
// read and checked exactly as `zantor-words import` reads and checks it,
// by the same parser and the same report, compiled into the browser build.
// The page stores what this encodes; nothing here touches a file.
//
// zantor_words_import(text, size) returns a JSON object:
//   {"records": N, "storable": true|false, "problems": [{"line", "column", "message"}]}
// `storable` is false where the page stores nothing even when the player
// keeps the records: a line that is no record (`import --force` leaves such
// lines out; the page asks for the list mended instead), more records than
// the game takes, or no record at all. The records (N of them, each as the game's 162 bytes) are then at
// zantor_words_bytes(), zantor_words_size() bytes, until the next call.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "words/Share.h"
#include "zantor-words/text_report.h"

namespace {

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string answer;
std::vector<uint8_t> encoded;

}  // namespace

extern "C" const char* zantor_words_import(const uint8_t* text, int size) {
  using namespace words_tool;
  std::vector<TextRecord> records;
  std::vector<TextError> errors;
  const bool parsed = parse_text(
      std::string_view(reinterpret_cast<const char*>(text), size > 0 ? static_cast<size_t>(size) : 0), records, errors);
  Duplicates seen;
  const std::vector<TextReport> reports = text_reports(records, errors, false, seen);
  const bool storable = parsed && !records.empty() && records.size() <= static_cast<size_t>(Share::Max_Words);

  encoded.clear();
  if (storable) {
    encoded.resize(records.size() * WordRec::kBytes);
    for (size_t k = 0; k < records.size(); ++k) records[k].record.encode(encoded.data() + k * WordRec::kBytes);
  }
  answer = "{\"records\": " + std::to_string(records.size()) + ", \"storable\": " + (storable ? "true" : "false") +
           ", \"problems\": [";
  for (size_t k = 0; k < reports.size(); ++k) {
    if (k) answer += ", ";
    answer += "{\"line\": " + std::to_string(reports[k].line) + ", \"column\": " + std::to_string(reports[k].column) +
              ", \"message\": " + json_string(reports[k].message) + "}";
  }
  answer += "]}";
  return answer.c_str();
}

extern "C" const uint8_t* zantor_words_bytes() { return encoded.data(); }
extern "C" int zantor_words_size() { return static_cast<int>(encoded.size()); }
