// Writes the fuzz targets' seed corpus (tests/fuzz/corpus/<target>/): small
// pictures, sprites, fonts, libraries, tunes and word texts made by the
// build's own writers, plus the smallest real font of the built library,
// each behind the control bytes its target reads first. Kept small on
// purpose, so 30 seconds of fuzzing go into mutations, not into big seeds.
//   make_fuzz_corpus CORPUS_DIR FONTLIB2.FGI
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources/byte_source.h"
#include "resources/library.h"
#include "resources/writers.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

fs::path g_root;

void put(const std::string& target, const std::string& name, const Bytes& control, const Bytes& body) {
  fs::create_directories(g_root / target);
  Bytes all = control;
  all.insert(all.end(), body.begin(), body.end());
  std::ofstream(g_root / target / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(all.data()), static_cast<std::streamsize>(all.size()));
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A w x h picture of diagonal bands in `colours` colours.
Bytes bands(int w, int h, int colours) {
  Bytes p(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>((x + y) / 2 % colours);
  return p;
}

Bytes grey_palette() {
  Bytes p(768);
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i / 3);
  return p;
}

std::array<resources::GlyphBitmap, 96> small_glyphs() {
  std::array<resources::GlyphBitmap, 96> glyphs{};
  for (int c = 0; c < 96; ++c) {
    auto& g = glyphs[static_cast<size_t>(c)];
    g.width = 3 + c % 5;
    g.height = c == 0 ? 0 : 5;
    for (int i = 0; i < g.width * g.height; ++i) g.pixels.push_back(static_cast<uint8_t>((i + c) % 3 == 0));
  }
  return glyphs;
}

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string b = s.str();
  return Bytes(b.begin(), b.end());
}

}  // namespace

// A journal's record as the record files write it, naming no file yet and
// with no checksum (the target fills both in when its control byte asks).
Bytes journal_record(uint64_t offset, const Bytes& bytes) {
  Bytes j = text("ZANTORJ1");
  j.resize(40, 0);
  for (int i = 0; i < 8; ++i) j[32 + static_cast<size_t>(i)] = static_cast<uint8_t>(offset >> (8 * i));
  for (int i = 0; i < 4; ++i) j.push_back(static_cast<uint8_t>(bytes.size() >> (8 * i)));
  j.insert(j.end(), bytes.begin(), bytes.end());
  j.resize(j.size() + 8, 0);
  return j;
}

// A record file and the journal at its name: control byte, file length
// (2 bytes), the file, the journal.
void put_journal(const std::string& name, uint8_t control, const Bytes& file, const Bytes& journal) {
  Bytes body = file;
  body.insert(body.end(), journal.begin(), journal.end());
  put("fuzz_journal", name, {control, static_cast<uint8_t>(file.size()), static_cast<uint8_t>(file.size() >> 8)}, body);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_corpus CORPUS_DIR FONTLIB2.FGI\n");
    return 2;
  }
  g_root = argv[1];
  const Bytes palette = grey_palette();

  // Pictures: flags, x, y, entry cut; then the file.
  const Bytes pic = bands(12, 6, 7);
  put("fuzz_pcx", "small", {0, 0, 0, 0}, resources::encode_pcx(pic.data(), 12, 6, 100, 50, palette.data()));
  put("fuzz_pcx", "at_position", {2, 40, 30, 0}, resources::encode_pcx(pic.data(), 12, 6, 0, 0, palette.data()));
  const Bytes odd = bands(5, 3, 200);
  put("fuzz_pcx", "odd_width_no_palette", {1, 0, 0, 0}, resources::encode_pcx(odd.data(), 5, 3, 3, 190, nullptr));
  resources::GifImage gif;
  gif.pixels = pic.data();
  gif.width = 12;
  gif.height = 6;
  gif.x = 10;
  gif.y = 20;
  gif.global_palette = palette.data();
  put("fuzz_gif", "global", {0, 0, 0, 0}, resources::encode_gif(gif));
  gif.interlaced = true;
  gif.local_palette = palette.data();
  put("fuzz_gif", "interlaced_local", {0, 0, 0, 0}, resources::encode_gif(gif));

  // Sprites: packed, width low and high, x, y, entry cut; then the runs.
  const Bytes sprite = bands(9, 4, 16);
  put("fuzz_prf", "standard", {0, 9, 0, 50, 50, 0}, resources::encode_pixel_runs(sprite.data(), 9, 4, false));
  put("fuzz_prf", "packed", {1, 9, 0, 50, 50, 0}, resources::encode_pixel_runs(sprite.data(), 9, 4, true));

  // Fonts: text length, x, y, text; then the font.
  const Bytes hello = text("Hello, ZANTOR! \x01\x7f");
  Bytes font_control = {static_cast<uint8_t>(hello.size()), 10, 20};
  font_control.insert(font_control.end(), hello.begin(), hello.end());
  put("fuzz_font", "small", font_control, resources::write_font(small_glyphs()));
  const Bytes fonts = read_file(argv[2]);
  resources::MemorySource source(fonts.data(), fonts.size());
  resources::FoundEntry found;
  if (resources::find_entry(source, static_cast<int64_t>(fonts.size()), "BLOCK05.FGF", found) ==
      resources::kEntryFound) {
    const auto start = fonts.begin() + found.span.start;
    put("fuzz_font", "block05", font_control, Bytes(start, start + found.span.length));
  }

  // Libraries: name length and flags, the name; then the library.
  const std::vector<resources::LibraryEntry> entries = {
      {"A.PCX", resources::kEntryPcx, 0, resources::encode_pcx(pic.data(), 12, 6, 0, 0, palette.data())},
      {"B.SPR", resources::kEntryPixelRuns, 9, resources::encode_pixel_runs(sprite.data(), 9, 4, false)},
      {"C.SPR", resources::kEntryPackedRuns, 9, resources::encode_pixel_runs(sprite.data(), 9, 4, true)},
      {"D.GIF", resources::kEntryGif, 0, resources::encode_gif(gif)},
      {"E.FGF", 0, 0, resources::write_font(small_glyphs())}};
  const Bytes library = resources::write_library(entries);
  for (const char* name : {"A.PCX", "B.SPR", "c.spr", "D.GIF", "E.FGF", "NONE"}) {
    Bytes control = {static_cast<uint8_t>(std::string(name).size())};
    const Bytes n = text(name);
    control.insert(control.end(), n.begin(), n.end());
    put("fuzz_library", std::string("find_") + name, control, library);
  }

  // Tunes: the repeat count; then the music string (the game's cues).
  const char* tunes[][2] = {{"click", "T255 O6 L64 C$"},
                            {"wrong", "T255 O0 L10 CPCPC$"},
                            {"won", "T255 O4 L10 CPPDPEPCPC O3 PB O4 PC O6 PPCPCPC$"},
                            {"lost", "T255 O1 L10 APAPAP DDDDDDDDD$"},
                            {"scale", "T120 O3 L8 C D E F G A B O4 C4. P8 C#16 D-16 >C <C$"}};
  for (const auto& t : tunes) put("fuzz_music", t[0], {3}, text(t[1]));

  // Word texts.
  put("fuzz_word_text", "lines", {},
      text("the lazy dog | asleep in the sun\n# a comment\ngood morning | said on waking up\n"));
  put("fuzz_word_text", "errors", {}, text("no bar here\nUPPER CASE | hint\n | empty phrase\nx|y|z\n"));
  // Record files at their next start: a card's 30-byte records, a word
  // file's 162, 4-byte ones; whole journals of this file (flags 8 and 16),
  // a torn one, a stranger's.
  const Bytes card(180, 'c'), words(324, 'w'), four = text("11112222");
  put_journal("card_whole", 0 | 8 | 16, card, journal_record(0, Bytes(180, 'N')));
  put_journal("words_append", 1 | 8 | 16, words, journal_record(324, Bytes(162, 'A')));
  put_journal("four_most_records", 2 | 4 | 8 | 16, four, journal_record(8, text("33334444")));
  put_journal("torn", 2 | 8, four, journal_record(4, text("3333")));
  put_journal("not_a_journal", 1, words, text("my own notes"));
  return 0;
}
