// The SDL backend's timing, through the real backend and window (run under
// xvfb-run; skipped without a display):
//
//   KeyLatency        a key event injected with SDL_PushEvent from another
//                     thread while the program waits in fg_getkey: the time
//                     until fg_getkey returns it, and until the frame
//                     showing its effect (a palette change; in text mode,
//                     with the cursor blinking, a typed character) is
//                     presented. Counters in microseconds: median, 90th and
//                     99th percentile, the longest.
//   ChangingScreen    for 10 seconds in a window of 640x400 (or 1920x1440)
//                     the screen changes before every display refresh (the
//                     whole palette, or a dissolve after another): frames
//                     presented a second, the CPU the whole process used in
//                     percent of one core, and its peak memory.
//
// The display settings of the environment apply (ZANTOR_RENDERER=gpu,
// ZANTOR_SCALE=nearest, ...), so the ways of presenting can be compared.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/machine.h"
#include "kit/sdl/window_backend.h"

namespace {

using kit::sdl::WindowBackend;

std::unique_ptr<WindowBackend> open_backend(benchmark::State& state) {
  std::string error;
  // ZANTOR_RENDERER=gpu etc. compare the other ways.
  settings::Settings settings;
  const char* argv[] = {"bench_sdl_timing"};
  if (!settings.load(1, argv, settings::host_environment(), {}, error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  kit::sdl::BackendOptions options = kit::sdl::options_from_settings(settings, {});
  auto backend = WindowBackend::create(options, error);
  if (!backend) {
    state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
    return nullptr;
  }
  kit::install(*backend);
  return backend;
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * double(v.size() - 1))];
}

void change_palette(int frame) {
  uint8_t rgb[3] = {static_cast<uint8_t>(frame & 63), static_cast<uint8_t>((frame * 3) & 63), 20};
  fg_setdacs(9, 1, rgb);
}

// range(0): 0 graphics mode, answered by a palette change; 1 text mode with
// the cursor blinking, answered by the character typed.
void BM_KeyLatency(benchmark::State& state) {
  auto backend = open_backend(state);
  if (!backend) return;
  bool text = state.range(0) != 0;
  if (text) {
    fg_setmode(3);
    kit::machine().cursor_visible = true;
  } else {
    fg_setmode(20);
    fg_setcolor(9);
    fg_rect(0, 319, 0, 199);
  }
  uint8_t key = 0, aux = 0;
  fg_intkey(key, aux);  // shows the window
  uint32_t window = backend->window_id();
  std::atomic<uint64_t> pushed_us{0};
  std::atomic<bool> stop{false};
  WindowBackend* b = backend.get();
  // Keys come at uneven moments, so the program is really waiting.
  std::thread typist([&] {
    int n = 0;
    while (!stop.load()) {
      std::this_thread::sleep_for(std::chrono::microseconds(20000 + (n++ * 7919) % 15000));
      if (pushed_us.load() != 0) continue;  // the last one not yet seen
      SDL_Event down{};
      down.type = SDL_KEYDOWN;
      down.key.windowID = window;
      down.key.keysym.sym = SDLK_a;
      down.key.keysym.scancode = SDL_SCANCODE_A;
      SDL_Event text{};
      text.type = SDL_TEXTINPUT;
      text.text.windowID = window;
      text.text.text[0] = 'a';
      SDL_Event up = down;
      up.type = SDL_KEYUP;
      pushed_us.store(b->now_us());
      SDL_PushEvent(&down);
      SDL_PushEvent(&text);
      SDL_PushEvent(&up);
    }
  });
  std::vector<double> seen, shown;
  int frame = 0;
  for (auto _ : state) {
    fg_getkey(key, aux);
    uint64_t at = backend->now_us();
    uint64_t pushed = pushed_us.exchange(0);
    if (pushed == 0) continue;
    seen.push_back(double(at - pushed));
    uint64_t frames = backend->frames_presented();
    ++frame;
    if (text) {
      kit::machine().text_pages[0][static_cast<size_t>(frame % 2000)] =
          kit::TextCell{static_cast<uint8_t>('A' + frame % 26), 7};
      kit::machine().visible_changed();
    } else {
      change_palette(frame);
    }
    while (backend->frames_presented() == frames) fg_intkey(key, aux);
    // The first frame after the change (one poll may present more).
    shown.push_back(double(backend->present_us(frames) - pushed));
  }
  stop.store(true);
  typist.join();
  state.counters["seen_median_us"] = percentile(seen, 0.5);
  state.counters["seen_p90_us"] = percentile(seen, 0.9);
  state.counters["seen_p99_us"] = percentile(seen, 0.99);
  state.counters["presented_median_us"] = percentile(shown, 0.5);
  state.counters["presented_p90_us"] = percentile(shown, 0.9);
  state.counters["presented_p99_us"] = percentile(shown, 0.99);
  state.counters["presented_max_us"] = percentile(shown, 1.0);
  state.counters["refresh_us"] = 1e6 / 60;
  kit::uninstall();
}
BENCHMARK(BM_KeyLatency)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("text")
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The window at range(0) x range(1) showing a page of every colour.
std::unique_ptr<WindowBackend> open_changing(benchmark::State& state) {
  auto backend = open_backend(state);
  if (!backend) return nullptr;
  SDL_SetWindowSize(SDL_GetWindowFromID(backend->window_id()), static_cast<int>(state.range(0)),
                    static_cast<int>(state.range(1)));
  fg_setmode(20);
  for (int i = 0; i < kit::kPageBytes; ++i)
    kit::machine().pages[0][static_cast<size_t>(i)] = static_cast<uint8_t>(i % 250);
  kit::machine().visible_changed();
  uint8_t key = 0, aux = 0;
  for (int i = 0; i < 20; ++i) fg_intkey(key, aux);
  return backend;
}

// Runs `change` before every display refresh for 10 seconds.
template <typename Change>
void keep_changing(benchmark::State& state, WindowBackend& backend, Change change) {
  constexpr uint64_t kRefreshUs = 16667;
  for (auto _ : state) {
    uint64_t frames = backend.frames_presented();
    double cpu = cpu_seconds();
    auto start = std::chrono::steady_clock::now();
    for (int frame = 1; std::chrono::steady_clock::now() - start < std::chrono::seconds(10); ++frame) {
      change(frame);
      backend.sleep_us(kRefreshUs);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["cpu_percent"] = 100.0 * (cpu_seconds() - cpu) / wall;
    state.counters["frames_per_second"] = double(backend.frames_presented() - frames) / wall;
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_rss_mb"] = double(u.ru_maxrss) / 1024.0;
}

// The palette changes every frame: the whole picture is new each time.
void BM_ChangingScreen_Palette(benchmark::State& state) {
  auto backend = open_changing(state);
  if (!backend) return;
  keep_changing(state, *backend, [](int frame) {
    kit::Dac& dac = kit::machine().dac;
    for (size_t e = 0; e < 250; ++e)
      dac[e] = {static_cast<uint8_t>((e + frame) & 63), static_cast<uint8_t>(e & 63), 30};
    kit::machine().visible_changed();
  });
  kit::uninstall();
}
BENCHMARK(BM_ChangingScreen_Palette)
    ->Args({640, 400})
    ->Args({1920, 1440})
    ->ArgNames({"w", "h"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// One fg_fadein after another: the dissolve animates at the display rate.
void BM_ChangingScreen_Dissolve(benchmark::State& state) {
  auto backend = open_changing(state);
  if (!backend) return;
  fg_setpage(1);
  fg_setcolor(14);
  fg_rect(0, 319, 0, 199);
  fg_setpage(0);
  keep_changing(state, *backend, [&](int) {
    kit::Machine& m = kit::machine();
    if (backend->now_us() - m.dissolve_start_us < WindowBackend::kDissolveUs) return;
    fg_sethpage(m.hidden_page == 1 ? 2 : 1);
    fg_fadein(0);
  });
  kit::uninstall();
}
BENCHMARK(BM_ChangingScreen_Dissolve)
    ->Args({640, 400})
    ->Args({1920, 1440})
    ->ArgNames({"w", "h"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
