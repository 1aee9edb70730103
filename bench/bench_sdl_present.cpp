// The SDL backend's cost of putting a frame on the window, against SDL's
// own ways of doing it and against the floor, measured in the same run:
//
//   Widen/*     the 320x200 page through the palette to 32-bit pixels: the
//               kit's loop, SDL_BlitSurface from an 8-bit surface (with and
//               without a palette change each frame), and the floor, a copy
//               of the 256,000 bytes.
//   Scale/*     the whole 320x200 frame to 533x400 (the picture of a 640x400
//               window) into memory: the kit's sharp bilinear against one
//               plain SDL_BlitScaled (nearest) of the same size.
//   Dissolve/*  one step of a dissolve (a twentieth of the pixels turn) at
//               a window's picture size, into memory: the changes found,
//               widened and scaled, as the window backend does it.
//   Present/*   the whole way from the page to the window at 640x400, every
//               pixel changing each frame (the palette rotates): the
//               backend (changes found, widened, scaled, sent), the floor
//               (one scaled blit of a ready 32-bit frame and the send), SDL's
//               8-bit blit plus a scaled blit in the window's own pixel
//               format, and SDL's software renderer with a streaming texture.
//
// The Present benchmarks need a display: run under xvfb-run (see
// scripts/bench-sdl.sh); without one they are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/frame.h"
#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "kit/sdl/layout.h"
#include "kit/sdl/presenter.h"
#include "kit/sdl/scaler.h"

namespace {

constexpr int kWindowW = 640, kWindowH = 400;

struct Pc {
  kit::HeadlessBackend backend{kit::HeadlessOptions{}};
  Pc() {
    kit::install(backend);
    fg_setmode(20);
    for (int i = 0; i < kit::kPageBytes; ++i)
      kit::machine().pages[0][static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + i / 320);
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

std::array<uint32_t, 256> colours_of_dac() {
  std::array<uint32_t, 256> colours{};
  const kit::Dac& dac = kit::machine().dac;
  for (size_t i = 0; i < 256; ++i)
    colours[i] = 0xFF000000u | uint32_t(kit::widen6(dac[i][0])) << 16 | uint32_t(kit::widen6(dac[i][1])) << 8 |
                 kit::widen6(dac[i][2]);
  return colours;
}

// The kit's loop takes the palette with the pixels: a palette change costs
// it nothing more.
void BM_Widen_Kit(benchmark::State& state) {
  Pc pc;
  std::vector<uint32_t> out(kit::kPageBytes);
  auto colours = colours_of_dac();
  for (auto _ : state) {
    kit::widen(kit::machine().pages[0].data(), out.data(), kit::kPageBytes, colours.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Widen_Kit);

void BM_Widen_Floor(benchmark::State& state) {
  std::vector<uint32_t> from(kit::kPageBytes, 0xFF123456u), out(kit::kPageBytes);
  for (auto _ : state) {
    std::memcpy(out.data(), from.data(), out.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Widen_Floor);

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

// The 4:3 picture of a 640x400 window.
constexpr int kPictureW = 533, kPictureH = 400;

void BM_Scale_KitSharp(benchmark::State& state) {
  Pc pc;
  kit::ShownFrame shown;
  shown.update(kit::machine());
  kit::sdl::Scaler scaler;
  scaler.configure(kit::kWidth, kit::kHeight, kPictureW, kPictureH, kit::sdl::ScaleMode::Sharp);
  std::vector<uint32_t> out(static_cast<size_t>(kPictureW * kPictureH));
  for (auto _ : state) {
    scaler.scale(shown.pixels(), out.data(), kPictureW, kit::sdl::Rect{0, 0, kit::kWidth, kit::kHeight});
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Scale_KitSharp);

void BM_Scale_SdlBlitScaled(benchmark::State& state) {
  Pc pc;
  kit::ShownFrame shown;
  shown.update(kit::machine());
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(shown.pixels()), kit::kWidth,
                                                         kit::kHeight, 32, kit::kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kPictureW, kPictureH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitScaled(from, nullptr, to, nullptr);
    benchmark::DoNotOptimize(to->pixels);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Scale_SdlBlitScaled);

void BM_Dissolve_Step(benchmark::State& state) {
  Pc pc;
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  kit::Machine& m = kit::machine();
  fg_setpage(1);
  fg_setcolor(14);
  fg_rect(0, 319, 0, 199);
  fg_setpage(0);
  fg_sethpage(1);
  fg_fadein(0);
  m.dissolve_before = m.pages[2];
  for (int i = 0; i < kit::kPageBytes; ++i)
    (*m.dissolve_before)[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + i / 320);
  kit::ShownFrame shown;
  kit::sdl::Scaler scaler;
  scaler.configure(kit::kWidth, kit::kHeight, w, h, kit::sdl::ScaleMode::Sharp);
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  constexpr int kSteps = 20;
  int step = 0;
  for (auto _ : state) {
    const kit::FrameChanges& changes = shown.update(m, double(step % (kSteps + 1)) / kSteps);
    if (!changes.scattered.empty()) {
      scaler.scale_pixels(shown.pixels(), out.data(), w, changes.scattered.data(), changes.scattered.size());
    } else {
      for (const kit::FrameRect& r : changes.rects) scaler.scale(shown.pixels(), out.data(), w, {r.x, r.y, r.w, r.h});
    }
    benchmark::DoNotOptimize(out.data());
    // At the end the next dissolve begins from what is shown.
    if (++step % (kSteps + 1) == 0) std::swap(m.pages[0], *m.dissolve_before);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Dissolve_Step)->Args({533, 400})->Args({1920, 1440})->ArgNames({"w", "h"});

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

// The least a whole new frame costs: one scaled blit of a ready 32-bit
// frame in the window's format, and the send.
void BM_Present_Floor(benchmark::State& state) {
  TestWindow tw(state);
  if (!tw.window) return;
  Pc pc;
  SDL_Surface* screen = SDL_GetWindowSurface(tw.window);
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, kit::kWidth, kit::kHeight, 32, screen->format->format);
  SDL_SetSurfaceBlendMode(wide, SDL_BLENDMODE_NONE);
  kit::sdl::Rect r = kit::sdl::picture_rect(kWindowW, kWindowH);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  for (auto _ : state) {
    SDL_BlitScaled(wide, nullptr, SDL_GetWindowSurface(tw.window), &dst);
    SDL_UpdateWindowSurfaceRects(tw.window, &dst, 1);
  }
  SDL_FreeSurface(wide);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Present_Floor)->UseRealTime();

void BM_Present_SdlBlitScaled(benchmark::State& state) {
  TestWindow tw(state);
  if (!tw.window) return;
  Pc pc;
  EightBit surfaces;
  // In the window's own format, so the scaled blit needs no conversion.
  SDL_Surface* screen = SDL_GetWindowSurface(tw.window);
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, kit::kWidth, kit::kHeight, 32, screen->format->format);
  SDL_SetSurfaceBlendMode(wide, SDL_BLENDMODE_NONE);
  kit::sdl::Rect r = kit::sdl::picture_rect(kWindowW, kWindowH);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  int frame = 0;
  for (auto _ : state) {
    pc.change(++frame);
    surfaces.set_palette();
    SDL_BlitSurface(surfaces.page, nullptr, wide, nullptr);
    SDL_BlitScaled(wide, nullptr, SDL_GetWindowSurface(tw.window), &dst);
    SDL_UpdateWindowSurfaceRects(tw.window, &dst, 1);
  }
  SDL_FreeSurface(wide);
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
