// What is wrong with records read from text, place by place, as `import`
// and `check` report it and as the browser page shows an uploaded list:
// one list, so the tool and the page can never judge a text differently.
#pragma once

#include <string>
#include <vector>

#include "shared/DEF.h"
#include "zantor-words/checks.h"
#include "zantor-words/text_form.h"

namespace words_tool {

// One problem at its line and column (in characters, from 1).
struct TextReport {
  int line = 0;
  int column = 0;
  std::string message;
};

// Every problem of a text, in the order of its lines: each line that became
// no record (`errors`), the first record past the most the game takes,
// every check of each record (advice only when `strict`), and a phrase seen
// before (in `seen`, which remembers each new one). `held` counts records
// already in the file the text goes behind.
std::vector<TextReport> text_reports(const std::vector<TextRecord>& records, const std::vector<TextError>& errors,
                                     bool strict, Duplicates& seen, int held = 0);

// Why a file of more than Share::Max_Words records is refused.
std::string too_many_records();
// A record's phrase in double quotes, as every message names it.
std::string quoted_phrase(const WordRec& record);

}  // namespace words_tool
