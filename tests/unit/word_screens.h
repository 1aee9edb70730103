// What the word editor's screen tests share: a fresh virtual PC working in
// a scratch folder of its own, the text screen read back as strings and
// attributes, and word-file records as their 162 stored bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/game_pc.h"

// A field as the editor stores it: the text padded with blanks to 80.
inline std::string field80(const std::string& text) {
  std::string out = text.substr(0, 80);
  out.resize(80, ' ');
  return out;
}

class WordScreen : public GamePc {
 protected:
  // `count` characters of the shown text page from (row, column).
  std::string text(int row, int column, int count) {
    std::string out;
    const kit::TextPage& page = pc().text_pages[static_cast<size_t>(pc().visual_page)];
    for (int i = 0; i < count; ++i) out += static_cast<char>(page[static_cast<size_t>(row * 80 + column + i)].ch);
    return out;
  }
  uint8_t attr(int row, int column) {
    return pc().text_pages[static_cast<size_t>(pc().visual_page)][static_cast<size_t>(row * 80 + column)].attr;
  }
  // Whether `expected` stands at (row, column), every cell in `attribute`.
  ::testing::AssertionResult shows(int row, int column, const std::string& expected, int attribute) {
    std::string got = text(row, column, static_cast<int>(expected.size()));
    if (got != expected)
      return ::testing::AssertionFailure() << "row " << row << " col " << column << ": \"" << got << "\"";
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
      if (attr(row, column + i) != attribute)
        return ::testing::AssertionFailure() << "row " << row << " col " << column + i << " attribute "
                                             << int(attr(row, column + i)) << ", not " << attribute;
    return ::testing::AssertionSuccess();
  }
};
