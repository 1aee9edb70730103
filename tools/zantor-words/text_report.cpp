/*
 * Merges the parser's errors with the findings on each parsed record into one list sorted by line.
 * Counting and the search for repeated phrases follow the order of the records, so these must come
 * in text order.
 */
#include "zantor-words/text_report.h"

#include <algorithm>

#include "words/Share.h"

namespace words_tool {

std::string too_many_records() {
  return "the game refuses a word file of more than " + std::to_string(Share::Max_Words) +
         " records: it can't be played or edited";
}

std::string quoted_phrase(const WordRec& record) { return "\"" + field_text(record.WordsR) + "\""; }

std::vector<TextReport> text_reports(const std::vector<TextRecord>& records, const std::vector<TextError>& errors,
                                     bool strict, Duplicates& seen, int held) {
  std::vector<TextReport> reports;
  for (const TextError& e : errors) reports.push_back({e.line, e.column, e.message});
  int count = held;
  for (const TextRecord& r : records) {
    const std::string phrase = quoted_phrase(r.record);
    // Equality, not greater-than, makes this one report however many records follow.
    if (++count == Share::Max_Words + 1) reports.push_back({r.line, r.phrase_column, too_many_records()});
    for (const Problem& p : check_record(r.record)) {
      if (p.advice && !strict) continue;
      int column = p.part == Part::Phrase ? r.phrase_column : r.hint_column;
      // Positions count from 1: position 3 in a phrase starting at column 5 is column 7.
      if (p.position > 0) column += p.position - 1;
      reports.push_back({r.line, column, phrase + ": " + p.message});
    }
    // Zero means a new phrase, a positive number a line of the text, a negative one a record's
    // number.
    if (int first = seen.first_place(r.record.WordsR, r.line))
      reports.push_back({r.line, r.phrase_column,
                         phrase + ": the phrase is there twice (first " +
                             (first > 0 ? "on line " + std::to_string(first) : "as record " + std::to_string(-first)) +
                             ")"});
  }
  // Stable, so reports on one line keep the order they were added in.
  std::stable_sort(reports.begin(), reports.end(),
                   [](const TextReport& a, const TextReport& b) { return a.line < b.line; });
  return reports;
}

}  // namespace words_tool
