// Proportional text: a 40-character line through fgf_print on the headless
// PC, the same line drawn by the font routines on a memory canvas, and
// defining a font in place.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "resources/font.h"
#include "resources/writers.h"

namespace {

constexpr std::string_view kLine = "The quick brown fox jumps over a lazy do";  // 40 characters
static_assert(kLine.size() == 40);

// A font like the game's 12-point one: glyphs 4 to 9 pixels wide, 12 rows,
// about 40% ink.
std::vector<uint8_t> make_font() {
  std::mt19937 random(7);
  std::array<resources::GlyphBitmap, 96> glyphs{};
  for (auto& g : glyphs) {
    g.width = 4 + static_cast<int>(random() % 6);
    g.height = 12;
    g.pixels.resize(static_cast<size_t>(g.width * g.height));
    for (auto& p : g.pixels) p = random() % 10 < 4;
  }
  return resources::write_font(glyphs);
}

void BM_FgfPrint40(benchmark::State& state) {
  kit::HeadlessBackend backend{kit::HeadlessOptions{}};
  kit::install(backend);
  fg_setmode(20);
  std::vector<uint8_t> font = make_font();
  fgf_define(font.data(), static_cast<uint16_t>(font.size()));
  fg_setcolor(15);
  for (auto _ : state) {
    fg_move(10, 100);
    fgf_print(kLine, static_cast<int16_t>(kLine.size()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLine.size()));
  kit::uninstall();
}
BENCHMARK(BM_FgfPrint40);

void BM_DrawText40(benchmark::State& state) {
  std::vector<uint8_t> bytes = make_font();
  resources::Font font;
  resources::define_font(bytes.data(), bytes.size(), font);
  std::vector<uint8_t> pixels(320 * 200, 0);
  resources::Canvas canvas;
  canvas.pixels = pixels.data();
  canvas.colour = 15;
  const auto* chars = reinterpret_cast<const uint8_t*>(kLine.data());
  for (auto _ : state) {
    canvas.pos_x = 10;
    canvas.pos_y = 100;
    resources::draw_text(canvas, font, chars, static_cast<int>(kLine.size()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLine.size()));
}
BENCHMARK(BM_DrawText40);

void BM_DefineFont(benchmark::State& state) {
  std::vector<uint8_t> bytes = make_font();
  resources::Font font;
  for (auto _ : state) {
    // Each call turns the glyphs over again; the work is the same.
    benchmark::DoNotOptimize(resources::define_font(bytes.data(), bytes.size(), font));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DefineFont);

}  // namespace

BENCHMARK_MAIN();
