// Reading the builder's sources and assembling the two library files.
#include "build.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "resources/writers.h"

namespace resbuild {
namespace {

namespace fs = std::filesystem;

bool read_text(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The file in `dir` whose stem is `stem`, whatever the case of its name.
fs::path find_text(const fs::path& dir, const std::string& stem) {
  // With the error code a missing directory gives an empty loop instead of an exception, and the
  // caller sees an empty path. Of two names that differ only in case, the first one listed wins.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    if (lower(e.path().extension().string()) == ".txt" && lower(e.path().stem().string()) == lower(stem))
      return e.path();
  }
  return {};
}

}  // namespace

// The first line is the title, even when it is blank. Of the other lines, blank ones are dropped
// at both ends and kept in between: lines "", "A", "", "B", "" become "A", "", "B".
art::Help_Text parse_help_text(const std::string& text) {
  art::Help_Text help;
  std::istringstream in(text);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      help.title = line;
      first = false;
    } else {
      help.lines.push_back(line);
    }
  }
  while (!help.lines.empty() && help.lines.front().empty()) help.lines.erase(help.lines.begin());
  while (!help.lines.empty() && help.lines.back().empty()) help.lines.pop_back();
  return help;
}

// A missing source only adds a warning, while a font source that fails to parse or names another
// font stops the load, with `sources` part filled. `sources.fonts` must be empty on entry, because
// its positions are matched to kFontNames.
bool load_sources(const std::string& assets, Sources& sources, std::string& error, std::vector<std::string>& warnings) {
  fs::path root(assets);
  for (const auto& name : kFontNames) {
    fs::path path = find_text(root / "fonts", name);
    auto font = std::make_unique<fontc::FontSource>();
    if (path.empty()) {
      // Without its source the font is left out of the library and its
      // texts are not drawn; the build goes on so the rest can be seen.
      warnings.push_back("no font source for " + name + " in " + (root / "fonts").string());
      // The placeholder keeps the later fonts at their positions. Its glyphs have width 0, by
      // which font_library knows to leave it out.
      font->name = name;
      font->height = 1;
      sources.fonts.push_back(std::move(font));
      continue;
    }
    if (!fontc::load_font_source(path.string(), *font, error)) return false;
    if (font->name != name) {
      error = path.string() + ": names the font " + font->name + ", expected " + name;
      return false;
    }
    sources.fonts.push_back(std::move(font));
  }
  // Plain pointers into objects that sources.fonts owns; they hold only as long as those entries
  // do. kFontNames must give at least four.
  sources.art_fonts = {sources.fonts[0].get(), sources.fonts[1].get(), sources.fonts[2].get(), sources.fonts[3].get()};
  for (const auto& page : kHelpPages) {
    fs::path path = find_text(root / "help", page.stem);
    std::string text;
    if (path.empty() || !read_text(path, text)) {
      warnings.push_back(std::string("no help text ") + page.stem + ".txt: " + page.entry + " shows a notice instead");
      continue;
    }
    sources.help[page.entry] = parse_help_text(text);
  }
  return true;
}

// Values below 16 fit in four bits. An image without pixels counts as packable.
bool packs(const art::Image& image) {
  return std::all_of(image.pixels.begin(), image.pixels.end(), [](uint8_t c) { return c < 16; });
}

std::vector<uint8_t> picture_library(const std::vector<art::Entry>& entries) {
  // Widening repeats the top two of the six bits at the low end: 63 becomes 252 | 3 = 255, 32
  // becomes 128 | 2 = 130, and 130 / 4 is 32 again.
  std::vector<uint8_t> pal(768);
  const art::Palette& p = art::palette();
  // 6-bit DAC values widened to 8 bits; the reader's division by 4 gives
  // them back exactly.
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) pal[static_cast<size_t>(i * 3 + c)] = static_cast<uint8_t>(p[i][c] << 2 | p[i][c] >> 4);
  std::vector<resources::LibraryEntry> out;
  for (const auto& e : entries) {
    resources::LibraryEntry le;
    le.name = e.name;
    if (e.sprite) {
      // One pixel of 16 or more switches the whole sprite to kEntryPixelRuns. The type and the
      // encoder's flag come from the same test, so they agree.
      bool packed = packs(e.image);
      le.type = packed ? resources::kEntryPackedRuns : resources::kEntryPixelRuns;
      le.width = static_cast<uint16_t>(e.image.width);
      le.data = resources::encode_pixel_runs(e.image.pixels.data(), e.image.width, e.image.height, packed);
    } else {
      le.type = resources::kEntryPcx;
      le.data = resources::encode_pcx(e.image.pixels.data(), e.image.width, e.image.height, e.x, e.y, pal.data());
    }
    out.push_back(std::move(le));
  }
  return resources::write_library(out);
}

// One line for each face, seven fields parted by tabs; the rectangle is left, right, top, bottom.
// An entry without faces gives no line.
std::string faces_text(const std::vector<art::Entry>& entries) {
  std::ostringstream out;
  for (const auto& e : entries)
    for (const auto& f : e.faces) {
      out << e.name << '\t' << f.id << '\t' << f.rect.left << ' ' << f.rect.right << ' ' << f.rect.top << ' '
          << f.rect.bottom << '\t' << (f.glyph ? "glyph" : "plate") << '\t' << f.label << '\t'
          << (f.label_centred_y ? 1 : 0) << '\t';
      for (size_t i = 0; i < f.edge.size(); ++i) out << (i ? " " : "") << static_cast<int>(f.edge[i]);
      out << '\n';
    }
  return out.str();
}

std::vector<uint8_t> font_library(const Sources& sources) {
  std::vector<resources::LibraryEntry> out;
  for (size_t i = 0; i < sources.fonts.size(); ++i) {
    // Index 33 is 'A', 65 - 32. A placeholder from load_sources has width 0 there.
    if (sources.fonts[i]->glyphs[33].width == 0) continue;  // its source is missing
    resources::LibraryEntry le;
    le.name = kFontNames[i] + ".FGF";
    le.type = 0;  // font entries are never displayed
    le.data = fontc::encode_font(*sources.fonts[i]);
    out.push_back(std::move(le));
  }
  return resources::write_library(out);
}

}  // namespace resbuild
