// Reads glyph-grid font sources (format in font_source.h), measures and
// draws text with them. The parser checks everything the font format and
// the game's drawing rely on: a glyph for every printable code, one cell
// height for all, rows of equal length, and an "A" whose blank bottom rows
// are exactly the declared descent, since that count becomes the font's
// drop when the game defines it.
#include "fontc/font_source.h"

#include <fstream>
#include <sstream>

namespace fontc {
namespace {

constexpr int kMaxHeight = 64;
constexpr int kMaxWidth = 64;

// Holds what an error message needs. `error` is the caller's string, and fail returns false so
// that a check can report and leave with one return statement.
struct Parser {
  std::string_view file_name;
  std::string& error;
  int line_number = 0;

  bool fail(const std::string& what) {
    error = std::string(file_name) + ":" + std::to_string(line_number) + ": " + what;
    return false;
  }
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Takes digits only, no sign, and at most four of them, so the value cannot exceed 9999 or
// overflow. A failed call may leave `value` changed: "12x" sets it to 12.
bool parse_int(std::string_view s, int& value) {
  s = trim(s);
  if (s.empty() || s.size() > 4) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool is_row(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c != '#' && c != '.') return false;
  return true;
}

// Blank rows at the bottom of a glyph.
int blank_bottom_rows(const resources::GlyphBitmap& g) {
  // Counts upwards from the last row and stops at the first ink. In a glyph of height 10 whose
  // lowest ink is in row 7, rows 9 and 8 count and the result is 2.
  int rows = 0;
  for (int y = g.height - 1; y >= 0; --y) {
    for (int x = 0; x < g.width; ++x)
      if (g.pixels[y * g.width + x]) return rows;
    ++rows;
  }
  return rows;
}

}  // namespace

// Works line by line with two states: while `current` names a glyph that still lacks rows, a line
// must be a row, otherwise it must start with a keyword. `font` is reset first and is left part
// filled after a failure.
bool parse_font_source(std::string_view text, std::string_view file_name, FontSource& font, std::string& error) {
  Parser p{file_name, error};
  font = FontSource{};
  // Kept apart from the glyphs, because a glyph declared empty has width 0 just like one that was
  // never given.
  std::array<bool, kGlyphCount> seen{};
  int current = -1;  // glyph whose rows are being read
  int rows_read = 0;
  // A glyph with too few rows is noticed only at the next header or at the end of the text, so the
  // message points back to the glyph's own header line.
  int header_line = 0;

  auto short_glyph = [&]() {
    p.line_number = header_line;
    return p.fail("glyph has " + std::to_string(rows_read) + " rows, the font's height is " +
                  std::to_string(font.height));
  };

  size_t pos = 0;
  // With `<=` a text ending in a newline gets one more pass over an empty line. A last line
  // without a newline sets pos to size + 1, which ends the loop before substr could throw.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++p.line_number;
    if (line.empty() || starts_with(line, "//")) continue;

    if (current >= 0 && rows_read < font.height) {
      if (!is_row(line)) {
        if (starts_with(line, "char ") || starts_with(line, "code ")) return short_glyph();
        return p.fail("expected a row of '#' and '.', found \"" + std::string(line) + "\"");
      }
      auto& g = font.glyphs[current];
      if (rows_read == 0) {
        if (static_cast<int>(line.size()) > kMaxWidth) return p.fail("glyph wider than 64 pixels");
        g.width = static_cast<int>(line.size());
        g.height = font.height;
        g.pixels.assign(static_cast<size_t>(g.width * g.height), 0);
      } else if (static_cast<int>(line.size()) != g.width) {
        return p.fail("row has " + std::to_string(line.size()) + " columns, the glyph's first row has " +
                      std::to_string(g.width));
      }
      for (int x = 0; x < g.width; ++x) g.pixels[rows_read * g.width + x] = line[x] == '#' ? 1 : 0;
      ++rows_read;
      continue;
    }
    // The glyph is complete. A row too many, such as the eleventh at height 10, also gets here,
    // matches no keyword and fails with the last message of the chain.
    current = -1;

    if (starts_with(line, "font ")) {
      // The line is already trimmed, so text follows "font " and the name cannot be empty; a
      // filled name therefore marks the font line as seen.
      if (!font.name.empty()) return p.fail("second font line");
      font.name = std::string(trim(line.substr(5)));
      continue;
    }
    if (starts_with(line, "height ")) {
      if (!parse_int(line.substr(7), font.height) || font.height < 1 || font.height > kMaxHeight)
        return p.fail("height must be 1 to 64");
      continue;
    }
    if (starts_with(line, "descent ")) {
      if (!parse_int(line.substr(8), font.descent)) return p.fail("descent must be a number");
      continue;
    }

    int code = -1;
    bool empty = false;
    if (starts_with(line, "char ")) {
      // char 'X': the character stands alone between the two quotes.
      if (line.size() != 8 || line[5] != '\'' || line[7] != '\'')
        return p.fail("expected char 'X' with one character between the quotes");
      code = static_cast<unsigned char>(line[6]);
    } else if (starts_with(line, "code ")) {
      std::string_view rest = trim(line.substr(5));
      size_t space = rest.find(' ');
      if (space != std::string_view::npos) {
        if (trim(rest.substr(space)) != "empty") return p.fail("expected code N or code N empty");
        empty = true;
        rest = rest.substr(0, space);
      }
      if (!parse_int(rest, code)) return p.fail("expected a character code");
    } else {
      return p.fail("expected font, height, descent, char or code, found \"" + std::string(line) + "\"");
    }

    if (font.height == 0) return p.fail("height must come before the first glyph");
    if (font.descent >= font.height) return p.fail("descent must be less than the height");
    if (code < kFirstCode || code >= kFirstCode + kGlyphCount) return p.fail("code outside 32 to 127");
    int index = code - kFirstCode;
    if (seen[index]) return p.fail("second glyph for code " + std::to_string(code));
    seen[index] = true;
    // `current` stays -1, so the next line is read as a keyword line and no rows are expected.
    if (empty) continue;  // width and height 0
    current = index;
    rows_read = 0;
    header_line = p.line_number;
  }
  if (current >= 0 && rows_read < font.height) return short_glyph();

  if (font.name.empty()) return p.fail("no font line");
  for (int i = 0; i < kGlyphCount - 1; ++i)
    if (!seen[i]) return p.fail("no glyph for code " + std::to_string(i + kFirstCode));
  const auto& a = font.glyph('A');
  if (blank_bottom_rows(a) != font.descent)
    return p.fail("\"A\" has " + std::to_string(blank_bottom_rows(a)) + " blank rows at its bottom, the descent is " +
                  std::to_string(font.descent));
  return true;
}

bool load_font_source(const std::string& path, FontSource& font, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse_font_source(text.str(), path, font, error);
}

std::vector<uint8_t> encode_font(const FontSource& font) { return resources::write_font(font.glyphs); }

int text_width(const FontSource& font, std::string_view text) {
  int width = 0;
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    // The range test must match the one in draw_text, so that ink_span finds a letter where it is
    // drawn.
    if (code >= kFirstCode && code < kFirstCode + kGlyphCount) width += font.glyph(code).width;
  }
  return width;
}

InkSpan ink_span(const FontSource& font, std::string_view text, size_t index) {
  InkSpan span;
  if (index >= text.size()) return span;
  auto code = static_cast<unsigned char>(text[index]);
  if (code < kFirstCode || code >= kFirstCode + kGlyphCount) return span;
  int x0 = text_width(font, text.substr(0, index));
  const auto& g = font.glyph(code);
  // Walks the columns from left to right; the break leaves only the row loop. The first inked
  // column sets left, and every inked one moves right. With x0 = 20 and ink in columns 1 to 4 the
  // span is 21 to 24.
  for (int x = 0; x < g.width; ++x)
    for (int y = 0; y < g.height; ++y)
      if (g.pixels[y * g.width + x]) {
        if (span.left < 0) span.left = x0 + x;
        span.right = x0 + x;
        break;
      }
  return span;
}

int draw_text(const FontSource& font, uint8_t* pixels, int width, int height, int x, int y, uint8_t colour,
              std::string_view text) {
  int bottom = y + font.descent;
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    if (code < kFirstCode || code >= kFirstCode + kGlyphCount) continue;
    const auto& g = font.glyph(code);
    for (int row = 0; row < g.height; ++row) {
      // Rows are placed from the bottom up: y = 20, descent 2 and height 10 give bottom 22, so row
      // 0 lands on 13 and row 9 on 22.
      int py = bottom - (g.height - 1 - row);
      if (py < 0 || py >= height) continue;
      for (int col = 0; col < g.width; ++col) {
        int px = x + col;
        if (px >= 0 && px < width && g.pixels[row * g.width + col]) pixels[py * width + px] = colour;
      }
    }
    // Advances even when the glyph was clipped, so the returned x does not depend on the image
    // size.
    x += g.width;
  }
  return x;
}

}  // namespace fontc
