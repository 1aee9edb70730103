// The window as a player feels it, through the real backend and window
// (run under xvfb-run; skipped without a display). Uses only what the
// backend offered before its blocking work moved off the game's thread, so
// the same file built against an older tree measures the same session
// before the change (scripts/bench-sdl.sh ZANTOR_BEFORE_BUILD=...).
//
//   Pacing      for 10 seconds in a window of 640x400 or 1920x1440, one
//               effect after another: a dissolve (fg_fadein), a palette fade
//               (every entry changed each frame for 32 frames) or the bonus
//               squares' spin (a 96x64 block of squares redrawn each frame):
//               the gaps between the presents' timestamps (median, 99th
//               percentile, longest, in ms) and the frames that came later
//               than one refresh after the display's rhythm (a gap of 1.5
//               refreshes or more: a slot missed); the CPU of the game and
//               of the X server (XSERVER_PID names it), and both together,
//               in percent of one core.
//   Session     for ZANTOR_BENCH_SESSION_S seconds (default 600) the game's
//               loop polls while keys come from another thread at uneven
//               moments (about 17 a second) as real X events (XTest, on a
//               connection of the typist's own; ZANTOR_BENCH_KEYS=queue
//               pushes them into SDL's event queue instead, as this
//               benchmark did first)
//               and, on a schedule, tunes play (the audio device opened
//               and, after 5 s of silence, closed), dissolves, fades and
//               spins run and F12 shots are taken: the longest time from a
//               key's arrival to the game's seeing it (the loop's longest
//               stall), how many keys took longer than one refresh to be
//               seen and to be presented, and the frames that came late.
//               A key's trip runs through three threads (the typist's push
//               wakes the X server, whose message wakes the game), each of
//               which may be ready to run with no core free; the kernel's
//               count of that wait (each thread's schedstat run delay) is
//               taken for every trip over 1 ms, so the longest stall is
//               split into the time its threads waited for a core and the
//               rest (longest_unwaited_ms: the loop's own), and the CPU that
//               other processes took on the session's cores is reported
//               beside it (others_cpu_pct: the cores were not the game's and
//               its X server's alone).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/machine.h"
#include "kit/sdl/window_backend.h"

// X's headers last: their macros (Screen, KeyPress, ...) would change the kit's.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using kit::sdl::WindowBackend;
constexpr uint64_t kRefreshUs = 16667;

std::unique_ptr<WindowBackend> open_window(benchmark::State& state, int w, int h) {
  std::string error;
  settings::Settings settings;
  const char* argv[] = {"bench_sdl_session"};
  if (!settings.load(1, argv, settings::host_environment(), {}, error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  kit::sdl::BackendOptions options = kit::sdl::options_from_settings(settings, {});
  options.window.width = w;
  options.window.height = h;
  auto backend = WindowBackend::create(options, error);
  if (!backend) {
    state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
    return nullptr;
  }
  kit::install(*backend);
  fg_setmode(20);
  kit::Machine& m = kit::machine();
  for (int i = 0; i < kit::kPageBytes; ++i) m.pages[0][static_cast<size_t>(i)] = static_cast<uint8_t>(i % 250);
  fg_setpage(1);
  fg_setcolor(14);
  fg_rect(0, 319, 0, 199);
  fg_setpage(0);
  m.visible_changed();
  uint8_t key = 0, aux = 0;
  for (int i = 0; i < 20; ++i) fg_intkey(key, aux);
  return backend;
}

double self_cpu_s() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The X server's CPU seconds so far (0 when XSERVER_PID is not set).
double xserver_cpu_s() {
  const char* pid = std::getenv("XSERVER_PID");
  if (!pid || !*pid) return 0;
  std::ifstream in(std::string("/proc/") + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::vector<std::string> fields;
  std::string field;
  for (size_t i = close + 2; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      fields.push_back(field);
      field.clear();
    } else {
      field += text[i];
    }
  }
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  if (fields.size() < 13) return 0;
  return (std::stod(fields[11]) + std::stod(fields[12])) / double(sysconf(_SC_CLK_TCK));
}

// How long, in ns, the threads whose schedstat files these are have been
// ready to run without a core, all together (the second field of each).
class CoreWaits {
 public:
  void add(const std::string& file) { files_.push_back(file); }
  uint64_t ns() const {
    uint64_t total = 0;
    for (const std::string& file : files_) {
      std::ifstream in(file);
      uint64_t ran = 0, waited = 0;
      if (in >> ran >> waited) total += waited;
    }
    return total;
  }

 private:
  std::vector<std::string> files_;
};

std::string thread_schedstat() { return "/proc/self/task/" + std::to_string(syscall(SYS_gettid)) + "/schedstat"; }

// The busy time, in s, of the cores this process may run on, all processes
// together (/proc/stat's user, nice, system, irq, softirq and steal).
double cores_busy_s() {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  if (sched_getaffinity(0, sizeof(mine), &mine) != 0) return 0;
  std::ifstream in("/proc/stat");
  std::string name;
  double busy = 0;
  while (in >> name) {
    std::string rest;
    std::getline(in, rest);
    if (name.size() <= 3 || name.compare(0, 3, "cpu") != 0) continue;
    int cpu = std::atoi(name.c_str() + 3);
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &mine)) continue;
    std::istringstream fields(rest);
    double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    fields >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
    busy += user + nice + system + irq + softirq + steal;
  }
  return busy / double(sysconf(_SC_CLK_TCK));
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * double(v.size() - 1))];
}

// Collects the presents' timestamps as they happen (the backend keeps the
// last few; this reads them after every wait).
struct PresentLog {
  const WindowBackend& backend;
  uint64_t seen;
  std::vector<uint64_t> times;
  explicit PresentLog(const WindowBackend& b) : backend(b), seen(b.frames_presented()) {}
  void take() {
    for (; seen < backend.frames_presented(); ++seen) times.push_back(backend.present_us(seen));
  }
  // The gaps, in ms, between presents that belong to one run of an effect
  // (a gap of more than 100 ms is the pause between two runs).
  std::vector<double> gaps() const {
    std::vector<double> out;
    for (size_t i = 1; i < times.size(); ++i) {
      double gap = double(times[i] - times[i - 1]) / 1000.0;
      if (gap < 100) out.push_back(gap);
    }
    return out;
  }
  int late() const {
    int n = 0;
    for (double g : gaps()) n += g >= 1.5 * kRefreshUs / 1000.0;
    return n;
  }
};

enum class Effect { Dissolve, Fade, Spin };

// One frame's change of the effect; false when this run of it is over.
bool effect_step(Effect effect, WindowBackend& backend, int frame) {
  kit::Machine& m = kit::machine();
  switch (effect) {
    case Effect::Dissolve:
      if (frame == 0) {
        fg_sethpage(m.hidden_page == 1 ? 2 : 1);
        fg_fadein(0);
      }
      return backend.now_us() - m.dissolve_start_us < WindowBackend::kDissolveUs + 2 * kRefreshUs;
    case Effect::Fade:
      for (size_t e = 0; e < 256; ++e)
        m.dac[e] = {static_cast<uint8_t>((e + static_cast<size_t>(frame) * 2) & 63), static_cast<uint8_t>(e & 63),
                    static_cast<uint8_t>(63 - frame * 2)};
      m.visible_changed();
      return frame < 32;
    case Effect::Spin:
      // The squares: a 4x4 block of 24x16 squares, each a new colour a step.
      for (int s = 0; s < 16; ++s) {
        fg_setcolor(static_cast<int16_t>(32 + (s + frame) % 64));
        int x = 112 + (s % 4) * 24, y = 70 + (s / 4) * 16;
        fg_rect(static_cast<int16_t>(x), static_cast<int16_t>(x + 22), static_cast<int16_t>(y),
                static_cast<int16_t>(y + 14));
      }
      return frame < 40;
  }
  return false;
}

void BM_Pacing(benchmark::State& state) {
  auto effect = static_cast<Effect>(state.range(0));
  auto backend = open_window(state, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  if (!backend) return;
  for (auto _ : state) {
    PresentLog log(*backend);
    double cpu = self_cpu_s(), xcpu = xserver_cpu_s();
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      for (int frame = 0; effect_step(effect, *backend, frame); ++frame) {
        backend->sleep_us(kRefreshUs);
        log.take();
      }
      backend->sleep_us(150000);  // the pause between two runs
      log.take();
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double game = 100.0 * (self_cpu_s() - cpu) / wall, x = 100.0 * (xserver_cpu_s() - xcpu) / wall;
    std::vector<double> gaps = log.gaps();
    state.counters["frames"] = double(log.times.size());
    state.counters["gap_median_ms"] = percentile(gaps, 0.5);
    state.counters["gap_p99_ms"] = percentile(gaps, 0.99);
    state.counters["gap_max_ms"] = percentile(gaps, 1.0);
    state.counters["late_frames"] = log.late();
    state.counters["game_cpu_pct"] = game;
    state.counters["x_cpu_pct"] = x;
    state.counters["together_pct"] = game + x;
  }
  kit::uninstall();
}
BENCHMARK(BM_Pacing)
    ->ArgsProduct({{0, 1, 2}, {640}, {400}})
    ->Args({0, 1920, 1440})
    ->Args({1, 1920, 1440})
    ->Args({2, 1920, 1440})
    ->ArgNames({"effect", "w", "h"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void push_key(uint32_t window, SDL_Keycode sym) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.windowID = window;
  down.key.keysym.sym = sym;
  down.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  SDL_PushEvent(&down);
  if (sym == SDLK_a) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = window;
    text.text.text[0] = 'a';
    SDL_PushEvent(&text);
  }
  SDL_PushEvent(&up);
}

// Keys as a player's keyboard sends them: XTest's fake key events (the X
// server takes them as from its keyboard) into the window, given the focus,
// on a connection of its own. libXtst is opened at run time, so the
// benchmark builds without its headers.
class XTestTypist {
 public:
  explicit XTestTypist(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (xtst_) fake_key_ = reinterpret_cast<FakeKey>(dlsym(xtst_, "XTestFakeKeyEvent"));
    display_ = XOpenDisplay(nullptr);
    if (!fake_key_ || !display_) return;
    XSetInputFocus(display_, info.info.x11.window, RevertToParent, CurrentTime);
    a_ = XKeysymToKeycode(display_, XK_a);
    XSync(display_, False);
  }
  ~XTestTypist() {
    if (display_) XCloseDisplay(display_);
    if (xtst_) dlclose(xtst_);
  }
  XTestTypist(const XTestTypist&) = delete;
  XTestTypist& operator=(const XTestTypist&) = delete;

  bool ready() const { return fake_key_ && display_ && a_; }
  // The A key pressed and let go.
  void type_a() {
    fake_key_(display_, a_, True, 0);
    fake_key_(display_, a_, False, 0);
    XFlush(display_);
  }

 private:
  using FakeKey = int (*)(Display*, unsigned int, int, unsigned long);
  void* xtst_ = nullptr;
  FakeKey fake_key_ = nullptr;
  Display* display_ = nullptr;
  KeyCode a_ = 0;
};

void BM_Session(benchmark::State& state) {
  const char* seconds_set = std::getenv("ZANTOR_BENCH_SESSION_S");
  int seconds = seconds_set ? std::atoi(seconds_set) : 600;
  auto backend = open_window(state, 640, 480);
  if (!backend) return;
  uint32_t window = backend->window_id();
  WindowBackend* b = backend.get();
  const char* keys_set = std::getenv("ZANTOR_BENCH_KEYS");
  const bool through_x = !keys_set || std::string(keys_set) != "queue";
  std::unique_ptr<XTestTypist> x_keys;
  if (through_x) {
    x_keys = std::make_unique<XTestTypist>(SDL_GetWindowFromID(window));
    if (!x_keys->ready()) {
      state.SkipWithError("no XTest on this display (libXtst.so.6); ZANTOR_BENCH_KEYS=queue pushes SDL events");
      kit::uninstall();
      return;
    }
  }
  std::atomic<uint64_t> pushed_us{0};
  std::atomic<bool> stop{false}, effecting{false};
  std::mutex typing;  // an effect starts with no key on its way
  // The threads of a key's trip: this one, the X server's and the typist's.
  CoreWaits trip;
  trip.add(thread_schedstat());
  if (const char* server = std::getenv("XSERVER_PID")) trip.add(std::string("/proc/") + server + "/schedstat");
  std::mutex trip_mutex;  // the typist adds its own file as it starts
  std::atomic<uint64_t> waits_at_push{0};
  std::thread typist([&] {
    {
      std::lock_guard lock(trip_mutex);
      trip.add(thread_schedstat());
    }
    for (int n = 0; !stop.load(); ++n) {
      std::this_thread::sleep_for(std::chrono::microseconds(20000 + (n * 7919) % 40000));
      std::lock_guard lock(typing);
      if (pushed_us.load() != 0 || effecting.load()) continue;  // the last one not yet seen
      {
        std::lock_guard lock_trip(trip_mutex);
        waits_at_push.store(trip.ns());
      }
      pushed_us.store(b->now_us());
      if (x_keys) x_keys->type_a();
      else push_key(window, SDLK_a);
    }
  });
  std::vector<double> seen, shown;
  double longest = 0, longest_waited = 0, longest_unwaited = 0;
  const double busy_at_start = cores_busy_s(), cpu_at_start = self_cpu_s(), x_at_start = xserver_cpu_s();
  const auto session_start = std::chrono::steady_clock::now();
  int late_seen = 0, late_shown = 0, late_frames = 0;
  int tunes = 0, shots = 0, effects = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    uint64_t next_tune = 0, next_effect = 0, next_shot = 0;
    int answer = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) {
      uint64_t now = backend->now_us();
      // Tunes 11 s apart: each one's device opens, and closes in the silence after it.
      if (now >= next_tune) {
        fg_musicb("T180 O4 L16 C E G O5 C$", 1);
        next_tune = now + 11000000;
        ++tunes;
      }
      if (now >= next_shot) {
        push_key(window, SDLK_F12);
        next_shot = now + 13000000;
        ++shots;
      }
      // An effect, a frame a refresh, as the game runs one: in its own
      // waits, the typist holding off (keys typed meanwhile would wait in
      // the PC's buffer for the effect's end, by design).
      bool effect_due = false;
      if (now >= next_effect) {
        std::lock_guard lock(typing);
        effecting.store(true);
        effect_due = pushed_us.load() == 0;
      }
      if (effect_due) {
        auto effect = static_cast<Effect>(effects++ % 3);
        PresentLog frames(*backend);
        for (int frame = 0; effect_step(effect, *backend, frame); ++frame) {
          backend->sleep_us(kRefreshUs);
          frames.take();
        }
        late_frames += frames.late();
        next_effect = backend->now_us() + 1700000;
        effecting.store(false);
      }
      uint8_t key = 0, aux = 0;
      fg_intkey(key, aux);
      if (!key) continue;
      uint64_t at = backend->now_us();
      uint64_t waits_before = waits_at_push.load();
      uint64_t pushed = pushed_us.exchange(0);
      if (pushed == 0) continue;
      double stall = double(at - pushed) / 1000.0, waited = 0;
      if (stall > 1.0) {
        // Only a long trip is looked into: the files cost the loop's time.
        std::lock_guard lock(trip_mutex);
        uint64_t waits = trip.ns();
        waited = waits > waits_before ? std::min(stall, double(waits - waits_before) / 1e6) : 0;
      }
      if (stall > longest) {
        longest = stall;
        longest_waited = waited;
      }
      longest_unwaited = std::max(longest_unwaited, stall - waited);
      seen.push_back(stall);
      late_seen += at - pushed > kRefreshUs;
      // The answer: a palette entry on screen changes.
      uint64_t before = backend->frames_presented();
      uint8_t rgb[3] = {static_cast<uint8_t>(++answer & 63), 10, 20};
      fg_setdacs(7, 1, rgb);
      while (backend->frames_presented() == before) fg_intkey(key, aux);
      uint64_t presented = backend->present_us(before);
      shown.push_back(double(presented - pushed) / 1000.0);
      late_shown += presented - pushed > kRefreshUs;
    }
  }
  stop.store(true);
  typist.join();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - session_start).count();
  double others = cores_busy_s() - busy_at_start - (self_cpu_s() - cpu_at_start) - (xserver_cpu_s() - x_at_start);
  state.counters["keys"] = double(seen.size());
  state.counters["keys_through_x"] = through_x;
  state.counters["longest_stall_ms"] = longest;
  state.counters["longest_stall_waited_ms"] = longest_waited;
  state.counters["longest_unwaited_ms"] = longest_unwaited;
  state.counters["others_cpu_pct"] = std::max(0.0, 100.0 * others / wall);
  state.counters["seen_p99_ms"] = percentile(seen, 0.99);
  state.counters["keys_seen_late"] = late_seen;
  state.counters["presented_max_ms"] = percentile(shown, 1.0);
  state.counters["keys_presented_late"] = late_shown;
  state.counters["frames_late"] = late_frames;
  state.counters["tunes"] = tunes;
  state.counters["shots"] = shots;
  kit::uninstall();
}
BENCHMARK(BM_Session)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
