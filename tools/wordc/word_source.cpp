// Word-file sources: parsing, the record encoding the editor uses, and the
// checks that keep every first puzzle playable. The board measurement here
// repeats the play screen's on purpose, word slots, trailing spaces and all:
// a phrase passes only when that measurement puts every one of its
// characters on the board and in the range the guesses are scanned over.
#include "wordc/word_source.h"

#include <algorithm>
#include <set>

namespace wordc {
namespace {

// A space that comes when all 22 slots are taken is passed over, so words beyond the 22nd add
// nothing to the measured length and check_phrase finds characters missing from the board.
constexpr int kWordSlots = 22;
constexpr int kScreenWidth = 320;
constexpr int kCellWidth = 8;  // text on the board and the hint screen stands on an 8-pixel grid
constexpr std::string_view kMarks = "!?&/-',.";

// The carriage return is taken off the end only, which covers lines ending in CR LF. The result is
// a view into the caller's text, so that text must outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The field as stored: the text and spaces up to 80 positions.
std::string padded(std::string_view text) {
  // Text beyond 80 characters is cut silently here; check_phrase reports anything over 78 before
  // its phrase is measured.
  std::string field(text.substr(0, kFieldSize));
  field.resize(kFieldSize, ' ');
  return field;
}

bool is_phrase_char(char c) { return (c >= 'a' && c <= 'z') || c == ' ' || kMarks.find(c) != std::string_view::npos; }

// Lower-case letter runs: the words a hint must not repeat.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // A mark ends a word just as a space does, so "don't" gives "don" and "t". The short leftovers
    // do no harm, since check_phrase skips words under three letters.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // The last word has no following character to close it, so it is added here.
  if (!word.empty()) words.push_back(word);
  return words;
}

// Words a hint may share with its phrase: too common to give it away.
const std::set<std::string> kCommonWords = {
    "the", "and", "for", "you", "your", "are", "but", "not", "with", "all", "its", "our", "was",
    "who", "has", "have", "had", "his", "her", "she", "him", "they", "them", "this", "that", "what",
    "when", "from", "into", "than", "then", "too", "how", "can", "will", "one", "were", "their"};

// Makes "cats" and "cat" compare equal by dropping one final s. Words of three letters or fewer
// stay whole, so "bus" is not cut to "bu". The result need not be a real word, as both sides of
// the comparison are cut the same way.
std::string stem(std::string word) {
  if (word.size() > 3 && word.back() == 's') word.pop_back();
  return word;
}

}  // namespace

bool parse_word_source(std::string_view text, std::string_view file_name, std::vector<WordEntry>& entries,
                       std::string& error) {
  entries.clear();
  int line_number = 0;
  size_t pos = 0;
  // With `<=` a text ending in a newline gives one more empty line, which is skipped. After the
  // last line pos becomes size + 1 and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_number;
    // The line is trimmed already, so an indented '#' starts a comment too. Skipped lines have
    // been counted, which keeps the reported numbers true to the file.
    if (line.empty() || line.front() == '#') continue;
    size_t bar = line.find('|');
    // Exactly one bar is accepted. An empty phrase or hint passes here and is left to
    // check_phrase. On an error the entries parsed before this line stay in the vector.
    if (bar == std::string_view::npos || line.find('|', bar + 1) != std::string_view::npos) {
      error = std::string(file_name) + ":" + std::to_string(line_number) + ": expected \"phrase | hint\"";
      return false;
    }
    entries.push_back({std::string(trim(line.substr(0, bar))), std::string(trim(line.substr(bar + 1))), line_number});
  }
  return true;
}

std::array<uint8_t, kRecordSize> encode_record(std::string_view phrase, std::string_view hint) {
  std::array<uint8_t, kRecordSize> record{};
  const std::string fields[2] = {padded(phrase), padded(hint)};
  for (int f = 0; f < 2; ++f) {
    // The fields start at bytes 0 and 81, each one length byte and 80 characters, which fills the
    // 162 bytes exactly.
    uint8_t* at = record.data() + f * (kFieldSize + 1);
    at[0] = kFieldSize;
    std::copy(fields[f].begin(), fields[f].end(), at + 1);
  }
  return record;
}

std::string field_text(const uint8_t* field) {
  // A length byte can hold up to 255; the limit keeps the read inside the field. Padding within
  // the length is returned with the text.
  int length = std::min<int>(field[0], kFieldSize);
  return std::string(reinterpret_cast<const char*>(field + 1), static_cast<size_t>(length));
}

BoardLayout measure_board(std::string_view phrase) {
  const std::string field = padded(phrase);
  BoardLayout board;

  // Word slots: each space closes the first open slot with the characters
  // since the space that closed the slot before it.
  std::array<int, kWordSlots + 1> w{};  // w[1] .. w[22]
  for (int i = 1; i <= kFieldSize; ++i) {
    // For "cat dog" the space at 4 gives w[1] = 4 - 1 - 0 = 3 and the one at 8 gives w[2] = 8 - 2
    // - 3 = 3. The space at 9 gives 0, which leaves slot 3 open, and the one at 10 sets it to 1.
    // The padding goes on filling slots with 1 in this way.
    if (field[i - 1] != ' ') continue;
    int k = 1;
    while (k <= kWordSlots && w[k] != 0) ++k;
    if (k > kWordSlots) continue;
    int before = 0;
    for (int j = 1; j < k; ++j) before += w[j];
    // Only a slot longer than 1 moves the count of spaces on, which keeps the padding's slots of 1
    // out of it. A phrase ending in a one-letter word is caught by the same test: "plan b" keeps
    // spaces at 0.
    w[k] = i - k - before;
    if (k == 1)
      board.spaces = 0;
    else if (w[k] > 1)
      board.spaces = k - 1;
  }
  auto prefix = [&](int m) {
    int sum = 0;
    for (int j = 1; j <= m; ++j) sum += w[j];
    return sum;
  };
  const int bound = prefix(kWordSlots) + board.spaces;

  // The threshold counts 6 pixels a character although the walk moves by 8. The largest m from 7
  // down to 2 whose words fit in 260 sets it from the words before m. For "cat dog", m = 7 gives 6
  // * (11 + 1) = 72, which fits, so the threshold is 6 * (10 + 6) = 96.
  board.test = 6 * w[1];
  for (int m = 7; m >= 2; --m) {
    if (6 * (prefix(m) + board.spaces) <= 260) {
      board.test = 6 * (prefix(m - 1) + m - 1);
      break;
    }
  }

  // The layout walk: a space breaks the line once x has reached the threshold.
  static constexpr int kBaselines[] = {45, 60, 75, 90, 105, 120};
  int x = 12;
  int y = kBaselines[0];
  int breaks = 0;
  for (int j = 1; j <= bound && j <= kFieldSize; ++j) {
    char c = field[j - 1];
    // Breaks happen at spaces alone, so a long word runs on past the threshold. The pen is set to
    // 4 and the step below adds 8, so the next line's first character stands at 12 like the first
    // line's.
    if (x >= board.test && c == ' ') {
      x = 4;
      // Lines past the sixth share the last baseline, which keeps the index in range, while
      // `breaks` counts on so that check_phrase can report how many lines are needed.
      y = kBaselines[std::min(breaks + 1, 5)];
      ++breaks;
    }
    if (c != ' ') {
      board.cells.push_back({j, x, y});
      board.lines = breaks + 1;
    }
    x += kCellWidth;
  }
  board.underscores = static_cast<int>(board.cells.size());
  board.range = board.underscores + board.spaces;
  return board;
}

// Works like the board's walk but with a fixed threshold: the first space at x 250 or more breaks,
// which on the first line means position 31 (x = 252) or later. Breaks within the padding don't
// count, because lines and max_x change at visible characters alone.
HintLayout measure_hint(std::string_view hint) {
  const std::string field = padded(hint);
  HintLayout layout;
  int x = 12;
  int breaks = 0;
  for (char c : field) {
    if (x >= 250 && c == ' ') {
      x = 4;
      ++breaks;
    }
    if (c != ' ') {
      layout.lines = breaks + 1;
      layout.max_x = std::max(layout.max_x, x);
    }
    x += kCellWidth;
  }
  return layout;
}

std::vector<std::string> check_phrase(std::string_view phrase, std::string_view hint) {
  std::vector<std::string> problems;
  auto problem = [&](std::string what) { problems.push_back(std::move(what)); };

  if (phrase.empty()) problem("the phrase is empty");
  if (phrase == "blank") problem("\"blank\" is the placeholder the game never plays");
  if (phrase.size() > kMaxTyped) problem("the phrase is longer than 78 characters");
  for (char c : phrase)
    if (!is_phrase_char(c)) {
      problem(std::string("the phrase holds '") + c + "', which cannot be guessed or bought");
      break;
    }
  if (!phrase.empty() && (phrase.front() == ' ' || phrase.back() == ' ')) problem("the phrase starts or ends with a space");
  if (phrase.find("  ") != std::string_view::npos) problem("the phrase holds two spaces in a row");
  size_t start = 0;
  while (start < phrase.size()) {
    size_t end = phrase.find(' ', start);
    if (end == std::string_view::npos) end = phrase.size();
    // Marks count towards the 15 as letters do, since a word here is whatever stands between two
    // spaces.
    if (end - start > static_cast<size_t>(kMaxWord))
      problem("the word \"" + std::string(phrase.substr(start, end - start)) + "\" is longer than 15 characters");
    start = end + 1;
  }

  // The board is measured once the simple rules hold. The phrase then has at most 78 characters,
  // so padding follows it and closes its last word.
  if (problems.empty()) {
    const BoardLayout board = measure_board(phrase);
    const auto letters = static_cast<int>(std::count_if(phrase.begin(), phrase.end(), [](char c) { return c != ' '; }));
    // "plan b" has 5 letters on the board but a range of 5 + 0, short of its 6 positions, so its
    // last letter would never be scanned. With more than 22 words the first comparison fails
    // instead, as letters are missing from the cells.
    if (board.underscores != letters || board.range < static_cast<int>(phrase.size()))
      problem("the board does not cover the whole phrase (it ends with a one-letter word or has too many words)");
    if (board.lines > kBoardLines) problem("the phrase needs " + std::to_string(board.lines) + " board lines, 6 fit");
    for (const BoardCell& cell : board.cells)
      if (cell.x + kCellWidth > kScreenWidth) {
        problem("the phrase runs past the right edge of the board");
        break;
      }
  }

  if (hint.empty()) problem("the hint is empty");
  if (hint.size() > kMaxTyped) problem("the hint is longer than 78 characters");
  for (char c : hint)
    if (c < 32 || c > 126 || c == '|') {
      problem("the hint holds a character the editor cannot type");
      break;
    }
  if (!hint.empty() && (hint.front() == ' ' || hint.back() == ' ')) problem("the hint starts or ends with a space");
  // Measured even when the hint has other problems, so one run lists them together.
  const HintLayout layout = measure_hint(hint);
  if (layout.lines > kHintLines) problem("the hint needs " + std::to_string(layout.lines) + " lines, 4 fit");
  if (layout.max_x + kCellWidth > kScreenWidth) problem("the hint runs past the right edge of the screen");

  std::set<std::string> hint_words;
  for (const std::string& word : words_of(hint)) hint_words.insert(stem(word));
  for (const std::string& word : words_of(phrase)) {
    if (word.size() < 3 || kCommonWords.count(word)) continue;
    if (hint_words.count(stem(word))) {
      problem("the hint gives away the word \"" + word + "\"");
      break;
    }
  }
  return problems;
}

}  // namespace wordc
