// What the word editor's screen tests share: a fresh virtual PC working in
// a scratch folder of its own, the text screen read back as strings and
// attributes, and word-file records as their 162 stored bytes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "shared/DEF.h"
#include "support/headless_pc.h"
#include "support/run_program.h"

// A field as the editor stores it: the text padded with blanks to 80.
inline std::string field80(const std::string& text) {
  std::string out = text.substr(0, 80);
  out.resize(80, ' ');
  return out;
}

// One record's bytes: each field as its length byte and 80 bytes, the
// bytes behind the length zero.
inline std::string record_bytes(const std::string& phrase, const std::string& hint) {
  WordRec r;
  r.WordsR = phrase;
  r.HintsR = hint;
  uint8_t bytes[WordRec::kBytes];
  r.encode(bytes);
  return std::string(reinterpret_cast<char*>(bytes), WordRec::kBytes);
}

class WordScreen : public HeadlessPc {
 protected:
  void SetUp() override {
    HeadlessPc::SetUp();
    ASSERT_TRUE(getcwd(old_cwd_, sizeof old_cwd_));
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    fg_setmode(20);
    fg_mouseini();
  }
  void TearDown() override {
    EXPECT_EQ(chdir(old_cwd_), 0);
    HeadlessPc::TearDown();
  }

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

  TempDir dir_;

 private:
  char old_cwd_[4096] = {};
};
