// The record checks. Messages name what the player would meet, in words a
// person writing word files understands.
#include "zantor-words/checks.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

#include "game/PlayDef.h"
#include "kit/machine.h"
#include "shared/Layout.h"

namespace words_tool {
namespace {

namespace L = Layout::Play_Screen;
namespace H = Layout::Hint_Peek;

// Decides whether the game can show a word record whole and let a player guess it, and words the
// obstacles as messages with a position. check_record passes the phrase and then the hint through
// their checks, which append to one shared list, and then moves faults ahead of advice. Character
// and length rules work on the text without its padding, while line counts come from running the
// play screen's layout walks over the stored field and watching the pen. Duplicates stands apart:
// it keeps its phrases across calls, so its caller decides which records are compared with one
// another.
constexpr int kMaxTyped = 78;  // the most the editor's line input takes
constexpr int kMaxWord = 15;   // letters of the longest word a board line takes

// Only the end is cut, so an index into the result plus one is still the position in the field.
// The view borrows the field's bytes and must not outlive it.
std::string_view trimmed(const PString<80>& field) {
  std::string_view text = field.view();
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

bool typeable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }
// What a player can find: a guess (the guessing keys) or a vowel bought
// (the vowel panel's letters); a space needs finding not at all.
bool playable(unsigned char c) {
  if (c == DEF::SPACE) return true;
  // Both tables are the game's own, so a letter added to either becomes playable here without a
  // change. The bounds are inclusive.
  for (int K = DEF::Alphabet3.low; K <= DEF::Alphabet3.high; ++K)
    if (DEF::Alphabet3[K] == c) return true;
  for (const auto& Cell : Layout::Play_Screen::Vowel_Cells)
    if (static_cast<unsigned char>(Cell.ch) == c) return true;
  return false;
}

// Control and high bytes have no readable form in a message, so 0x07 comes out as "byte 0x07"
// while a q comes out as 'q'.
std::string quoted(unsigned char c) {
  if (typeable(c)) return std::string("'") + static_cast<char>(c) + "'";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "byte 0x%02X", c);
  return buffer;
}

// What a layout walk showed: the lines holding a character and whether
// any character stands past the screen's right edge. A line break puts the
// pen at the break x, where no unbroken line ever places a character.
struct Shown {
  int lines = 0;
  int past_edge_at = 0;  // position of the first character past the edge, 0 for none
};

// Takes a layout walk as a callable. Both walks are held to the same break x and pitch, so a walk
// with others could not be measured here.
template <typename Walk>
Shown measure(Walk walk) {
  Shown shown;
  int line = 1;
  walk([&](Char Ch, const PlayDef::Pen& At) {
    if (At.X == L::Board_Break_X) ++line;
    if (Ch == DEF::SPACE) return;
    shown.lines = line;
    // A character takes up Board_Pitch from the pen, so one that ends exactly at kWidth still
    // fits.
    if (shown.past_edge_at == 0 && At.X + L::Board_Pitch > kit::kWidth) shown.past_edge_at = At.J;
  });
  return shown;
}

Shown on_board(const PString<80>& phrase) {
  // The layout needs the figures of the measuring pass, so that pass comes first and over the same
  // phrase.
  const PlayDef::Board_Measure M = PlayDef::Measure_Phrase(phrase);
  return measure([&](const PlayDef::Pen_Step& each) { PlayDef::Board_Layout(phrase, M.Last, M.Test, each); });
}

Shown on_hint_screen(const PString<80>& hint) {
  return measure([&](const PlayDef::Pen_Step& each) { PlayDef::Hint_Layout(hint, each); });
}

// Lower-case letter runs of a text: the words a hint should not repeat.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') {
      word += c;
    } else if (!word.empty()) {
      // Anything but a letter ends a word: "Rock'n'Roll" gives rock, n and roll.
      words.push_back(word);
      word.clear();
    }
  }
  // The last word may have no separator behind it to push it.
  if (!word.empty()) words.push_back(word);
  return words;
}

// Words a hint may share with its phrase: too common to give it away.
const std::set<std::string> kCommonWords = {
    "the",  "and",  "for",  "you",  "your", "are", "but", "not", "with", "all",  "its",  "our",  "was",
    "who",  "has",  "have", "had",  "his",  "her", "she", "him", "they", "them", "this", "that", "what",
    "when", "from", "into", "than", "then", "too", "how", "can", "will", "one",  "were", "their"};

std::string stem(std::string word) {
  // Phrase and hint both go through this, so "cats" meets "cat", and "glass" turning into "glas"
  // still matches itself. Words of three letters such as "gas" keep their s.
  if (word.size() > 3 && word.back() == 's') word.pop_back();
  return word;
}

// An empty phrase or the placeholder ends the check at once; past that the faults add up, so one
// phrase can bring several messages.
void check_phrase(const PString<80>& field, std::vector<Problem>& problems) {
  auto fault = [&](int position, std::string message) {
    problems.push_back({Part::Phrase, position, std::move(message), false});
  };
  if (field.length() == 0) {
    fault(0, "the phrase is empty: the game never plays this record");
    return;
  }
  if (field == "blank") {
    fault(0, "\"blank\" is the placeholder the game never plays");
    return;
  }
  const std::string_view text = trimmed(field);
  // A field of spaces has a length above 0 and gets past the first test; it is caught here.
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    fault(0, "the phrase is empty: there is nothing to guess");
    return;
  }

  // One message for each kind of character that can't be played, at its
  // first place.
  int capital = 0, digit = 0, other = 0, untypeable = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    int position = static_cast<int>(i) + 1;
    // This test goes first because such a byte is not playable either and would otherwise fall
    // under the general message.
    if (!typeable(c)) {
      if (!untypeable) untypeable = position;
    } else if (c >= 'A' && c <= 'Z') {
      if (!capital) capital = position;
    } else if (c >= '0' && c <= '9') {
      if (!digit) digit = position;
    } else if (!playable(c)) {
      if (!other) other = position;
    }
  }
  // Takes a position counted from 1. It must not get 0, the sign for "none found", which would
  // wrap to an index far past the text.
  auto at = [&](int position) { return static_cast<unsigned char>(text[static_cast<size_t>(position - 1)]); };
  if (capital)
    fault(capital, "the capital " + quoted(at(capital)) + " can never be guessed: the game takes lower case only");
  if (digit) fault(digit, "the digit " + quoted(at(digit)) + " can never be guessed");
  if (other)
    fault(other, quoted(at(other)) + " can never be guessed: a phrase holds a-z, spaces and ! ? & / - ' , . only");
  if (untypeable) fault(untypeable, "the " + quoted(at(untypeable)) + " cannot be typed or shown by the game");

  if (text.size() > static_cast<size_t>(kMaxTyped))
    fault(kMaxTyped + 1, "the phrase is " + std::to_string(text.size()) + " characters long; the game takes 78");
  size_t start = 0;
  while (start < text.size()) {
    // Two spaces in a row give an empty word, with end equal to start, which passes the length
    // test and moves on by one.
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end - start > static_cast<size_t>(kMaxWord))
      fault(static_cast<int>(start) + 1, "the word \"" + std::string(text.substr(start, end - start)) + "\" has " +
                                             std::to_string(end - start) + " characters; the board takes 15");
    start = end + 1;
  }

  const Shown board = on_board(field);
  if (board.lines > static_cast<int>(L::Board_Baselines.size()))
    fault(0, "the phrase needs " + std::to_string(board.lines) + " lines on the board; " +
                 std::to_string(L::Board_Baselines.size()) + " fit");
  if (board.past_edge_at) fault(board.past_edge_at, "the phrase runs past the right edge of the board");

  // The added one turns the index into a position: "a  b" is reported at 2.
  if (text.find("  ") != std::string_view::npos)
    problems.push_back(
        {Part::Phrase, static_cast<int>(text.find("  ")) + 1, "the phrase holds two spaces in a row", true});
}

void check_hint(const PString<80>& field, const PString<80>& phrase, std::vector<Problem>& problems) {
  auto fault = [&](int position, std::string message) {
    problems.push_back({Part::Hint, position, std::move(message), false});
  };
  const std::string_view text = trimmed(field);
  // A hint is read and not guessed, so capitals and digits pass. The first bad byte is the one
  // reported.
  for (size_t i = 0; i < text.size(); ++i)
    if (!typeable(static_cast<unsigned char>(text[i]))) {
      fault(static_cast<int>(i) + 1,
            "the " + quoted(static_cast<unsigned char>(text[i])) + " in the hint cannot be typed or shown by the game");
      break;
    }
  if (text.size() > static_cast<size_t>(kMaxTyped))
    fault(kMaxTyped + 1, "the hint is " + std::to_string(text.size()) + " characters long; the game takes 78");
  const Shown screen = on_hint_screen(field);
  if (screen.lines > static_cast<int>(H::Hint_Baselines.size()))
    fault(0, "the hint needs " + std::to_string(screen.lines) + " lines on the hint screen; " +
                 std::to_string(H::Hint_Baselines.size()) + " fit");
  if (screen.past_edge_at) fault(screen.past_edge_at, "the hint runs past the right edge of the hint screen");

  if (text.find_first_not_of(' ') == std::string_view::npos) {
    problems.push_back({Part::Hint, 0, "the hint is empty", true});
    return;
  }
  std::set<std::string> hint_words;
  for (const std::string& word : words_of(text)) hint_words.insert(stem(word));
  for (const std::string& word : words_of(trimmed(phrase))) {
    // Length and common words are judged before stem is applied, which is why "this" stands in the
    // set with its s.
    if (word.size() < 3 || kCommonWords.count(word)) continue;
    if (hint_words.count(stem(word))) {
      problems.push_back({Part::Hint, 0, "the hint gives away the word \"" + word + "\"", true});
      break;
    }
  }
}

}  // namespace

std::vector<Problem> check_record(const WordRec& record) {
  std::vector<Problem> problems;
  check_phrase(record.WordsR, problems);
  check_hint(record.HintsR, record.WordsR, problems);
  // Stable, so that among the faults, and among the advice, the phrase still comes before the
  // hint.
  std::stable_partition(problems.begin(), problems.end(), [](const Problem& p) { return !p.advice; });
  return problems;
}

int board_lines(const PString<80>& phrase) { return on_board(phrase).lines; }
int hint_lines(const PString<80>& hint) { return on_hint_screen(hint).lines; }

int Duplicates::first_place(const PString<80>& phrase, int place) {
  // emplace leaves an existing entry alone, so a third copy still gets the place of the first.
  // Callers must not pass 0 as a place, since it would read as a new phrase.
  auto [it, fresh] = seen_.emplace(std::string(trimmed(phrase)), place);
  return fresh ? 0 : it->second;
}

}  // namespace words_tool
