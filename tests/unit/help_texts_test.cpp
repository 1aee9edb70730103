// The texts of the eight help pages (assets/help): each is there, has a
// title and fits its 320x200 page: at most 15 body lines, each at most 300
// pixels wide in CLASIC08, the title in CLASIC12.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fontc/font_source.h"

namespace {

fontc::FontSource load_font(const char* name) {
  fontc::FontSource font;
  std::string error;
  EXPECT_TRUE(fontc::load_font_source(std::string(ZANTOR_ASSETS) + "/fonts/" + name + ".txt", font, error)) << error;
  return font;
}

class HelpTexts : public testing::TestWithParam<const char*> {};

TEST_P(HelpTexts, FitTheirPage) {
  static const fontc::FontSource body_font = load_font("CLASIC08");
  static const fontc::FontSource title_font = load_font("CLASIC12");
  std::ifstream in(std::string(ZANTOR_ASSETS) + "/help/" + GetParam() + ".txt");
  ASSERT_TRUE(in) << GetParam();
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_FALSE(lines[0].empty());
  EXPECT_LE(fontc::text_width(title_font, lines[0]), 300);
  EXPECT_LE(lines.size() - 1, 15u);
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(fontc::text_width(body_font, lines[i]), 300) << "line " << i + 1;
    for (char c : lines[i]) EXPECT_TRUE(c >= 32 && c <= 126) << "line " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(EightPages, HelpTexts,
                         testing::Values("MAINHLP", "MAINHLP2", "CONFHLP", "CONFHLP2", "EDITHLP", "EDITHLP2", "PLAYHLP",
                                         "PLAYHLP2"));

}  // namespace
