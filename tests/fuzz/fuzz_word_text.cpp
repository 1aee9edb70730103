// Fuzzes the word tool's text form and checks: random bytes as a text of
// "phrase | hint" lines, every record read from it checked and written
// back as a line, and the same bytes as stored records (length bytes of
// any value) checked and listed. Every error must name a line and column
// inside the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zantor-words/checks.h"
#include "zantor-words/text_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<words_tool::TextRecord> records;
  std::vector<words_tool::TextError> errors;
  words_tool::parse_text(text, records, errors);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const auto& e : errors)
    if (e.line < 1 || e.line > lines || e.column < 1 || static_cast<size_t>(e.column) > size + 1) __builtin_trap();
  for (const auto& r : records) {
    for (const auto& p : words_tool::check_record(r.record))
      if (p.position < 0 || p.position > 80) __builtin_trap();
    // A record read from text reads back from its own line.
    std::vector<words_tool::TextRecord> again;
    std::vector<words_tool::TextError> none;
    const std::string line = words_tool::record_line(r.record);
    if (!words_tool::parse_text(line, again, none) && line.find('|') == line.rfind('|')) __builtin_trap();
  }

  for (size_t at = 0; at + WordRec::kBytes <= size; at += WordRec::kBytes) {
    WordRec r;
    r.decode(data + at);
    words_tool::check_record(r);
    words_tool::record_line(r);
  }
  return 0;
}
