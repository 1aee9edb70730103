// The SDL backend's cost of putting a frame on the window, against SDL's
// own ways of doing it, measured in the same run:
//
//   Widen/*     the 320x200 page through the palette to 32-bit pixels: the
//               kit's renderer against SDL_BlitSurface from an 8-bit
//               surface (with and without a palette change each frame).
//   Present/*   the whole way from the page to the window at 640x400 (a 4:3
//               picture of 533x400, every pixel changing each frame): the
//               backend's surface presenter (sharp bilinear), SDL's
//               8-bit blit plus a scaled blit to the window surface, and
//               SDL's software renderer with a streaming texture.
//
// The Present benchmarks need a display: run under xvfb-run (see
// scripts/bench-sdl.sh); without one they are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "kit/sdl/layout.h"
#include "kit/sdl/presenter.h"

namespace {

constexpr int kWindowW = 640, kWindowH = 400;

struct Pc {
  kit::HeadlessBackend backend{kit::HeadlessOptions{}};
  Pc() {
    kit::install(backend);
    fg_setmode(20);
    for (int i = 0; i < kit::kPageBytes; ++i) kit::machine().pages[0][static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + i / 320);
    fg_mouseini();
    fg_mousevis(1);
  }
  ~Pc() { kit::uninstall(); }
  // Rotates the palette: every pixel changes, as in a fade.
  void change(int frame) {
    kit::Dac& dac = kit::machine().dac;
    for (size_t i = 0; i < 256; ++i)
      dac[i] = {static_cast<uint8_t>((i + frame) & 63), static_cast<uint8_t>((i * 3 + frame) & 63),
                static_cast<uint8_t>((i * 5 + frame) & 63)};
  }
};

// An 8-bit surface holding the page, its palette from the DAC.
struct EightBit {
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, kit::kWidth, kit::kHeight, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, kit::kWidth, kit::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  EightBit() {
    const kit::Page& p = kit::machine().pages[0];
    for (int y = 0; y < kit::kHeight; ++y)
      std::copy_n(p.begin() + y * kit::kWidth, kit::kWidth, static_cast<uint8_t*>(page->pixels) + y * page->pitch);
    set_palette();
  }
  ~EightBit() {
    SDL_FreeSurface(page);
    SDL_FreeSurface(wide);
  }
  void set_palette() {
    std::array<SDL_Color, 256> colours{};
    const kit::Dac& dac = kit::machine().dac;
    for (size_t i = 0; i < 256; ++i)
      colours[i] = {kit::widen6(dac[i][0]), kit::widen6(dac[i][1]), kit::widen6(dac[i][2]), 255};
    SDL_SetPaletteColors(page->format->palette, colours.data(), 0, 256);
  }
};

void BM_Widen_Kit(benchmark::State& state) {
  Pc pc;
  std::vector<uint32_t> out;
  int w = 0, h = 0, frame = 0;
  for (auto _ : state) {
    pc.change(++frame);
    kit::machine().render(out, w, h);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Widen_Kit);

void BM_Widen_SdlBlitSurface(benchmark::State& state) {
  Pc pc;
  EightBit surfaces;
  bool palette_changes = state.range(0) != 0;
  int frame = 0;
  for (auto _ : state) {
    if (palette_changes) {
      pc.change(++frame);
      surfaces.set_palette();
    }
    SDL_BlitSurface(surfaces.page, nullptr, surfaces.wide, nullptr);
    benchmark::DoNotOptimize(surfaces.wide->pixels);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Widen_SdlBlitSurface)->Arg(1)->Arg(0)->ArgName("palette_changes");

// A window of 640x400 on the display, or a skipped benchmark.
struct TestWindow {
  SDL_Window* window = nullptr;
  explicit TestWindow(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError("no display (run under xvfb-run)");
      return;
    }
    window = SDL_CreateWindow("bench", 0, 0, kWindowW, kWindowH, 0);
    if (!window) state.SkipWithError(SDL_GetError());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }
  ~TestWindow() {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void BM_Present_Backend(benchmark::State& state) {
  TestWindow tw(state);
  if (!tw.window) return;
  Pc pc;
  std::string error;
  auto presenter = kit::sdl::make_surface_presenter(tw.window, kit::sdl::ScaleMode::Sharp, error);
  if (!presenter) {
    state.SkipWithError(error.c_str());
    return;
  }
  kit::ShownFrame shown;
  int frame = 0;
  for (auto _ : state) {
    pc.change(++frame);
    const kit::FrameChanges& changes = shown.update(kit::machine());
    presenter->present(shown.pixels(), shown.width(), shown.height(), changes);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Present_Backend)->UseRealTime();

void BM_Present_SdlBlitScaled(benchmark::State& state) {
  TestWindow tw(state);
  if (!tw.window) return;
  Pc pc;
  EightBit surfaces;
  kit::sdl::Rect r = kit::sdl::picture_rect(kWindowW, kWindowH);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  int frame = 0;
  for (auto _ : state) {
    pc.change(++frame);
    surfaces.set_palette();
    SDL_BlitSurface(surfaces.page, nullptr, surfaces.wide, nullptr);
    SDL_Surface* screen = SDL_GetWindowSurface(tw.window);
    SDL_BlitScaled(surfaces.wide, nullptr, screen, &dst);
    SDL_UpdateWindowSurfaceRects(tw.window, &dst, 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Present_SdlBlitScaled)->UseRealTime();

void BM_Present_SdlSoftwareRenderer(benchmark::State& state) {
  TestWindow tw(state);
  if (!tw.window) return;
  Pc pc;
  EightBit surfaces;
  SDL_Renderer* renderer = SDL_CreateRenderer(tw.window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kit::kWidth, kit::kHeight);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  kit::sdl::Rect r = kit::sdl::picture_rect(kWindowW, kWindowH);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  int frame = 0;
  for (auto _ : state) {
    pc.change(++frame);
    surfaces.set_palette();
    SDL_BlitSurface(surfaces.page, nullptr, surfaces.wide, nullptr);
    SDL_UpdateTexture(texture, nullptr, surfaces.wide->pixels, surfaces.wide->pitch);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Present_SdlSoftwareRenderer)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
