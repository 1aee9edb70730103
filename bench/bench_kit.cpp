// The virtual PC's own costs: presenting one 320x200 frame through the
// palette (with and without the pointer), a text-mode frame, and a whole
// headless run of the program from start to exit.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"

namespace {

struct Pc {
  kit::HeadlessBackend backend{kit::HeadlessOptions{}};
  Pc() { kit::install(backend); }
  ~Pc() { kit::uninstall(); }
};

void BM_PresentGraphicsFrame(benchmark::State& state) {
  Pc pc;
  fg_setmode(20);
  for (int i = 0; i < kit::kPageBytes; ++i)
    kit::machine().pages[0][static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7);
  if (state.range(0)) {
    fg_mouseini();
    fg_mousevis(1);
  }
  std::vector<uint32_t> out;
  int w = 0, h = 0;
  for (auto _ : state) {
    kit::machine().render(out, w, h);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kit::kPageBytes);
}
BENCHMARK(BM_PresentGraphicsFrame)->Arg(0)->Arg(1)->ArgName("pointer");

void BM_PresentTextFrame(benchmark::State& state) {
  Pc pc;
  fg_setmode(3);
  for (int i = 0; i < 25; ++i) {
    fg_locate(static_cast<int16_t>(i), 0);
    fg_text("The quick brown fox jumps over the lazy dog. 0123456789 ======== ", 64);
  }
  std::vector<uint32_t> out;
  int w = 0, h = 0;
  for (auto _ : state) {
    kit::machine().render(out, w, h);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PresentTextFrame);

// The whole program, headless, in a folder with the built libraries:
// startup, the main menu drawn, Esc and y to leave, shutdown.
void BM_HeadlessStartToExit(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "zantor-bench-start";
  std::filesystem::create_directories(dir);
  for (const char* lib : {"FONTLIB2.FGI", "PCXLIB2.FGI"})
    std::filesystem::copy_file(std::filesystem::path(ZANTOR_BUILD_DIR) / "data" / lib, dir / lib,
                               std::filesystem::copy_options::overwrite_existing);
  std::ofstream(dir / "leave.txt") << "key Esc\nkey y\n";
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("ZANTOR_BACKEND", "headless", 1);
      setenv("ZANTOR_HOME", dir.c_str(), 1);  // plays in the folder as it is
      setenv("ZANTOR_DATA", dir.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (dir / ".config").c_str(), 1);
      setenv("ZANTOR_SCRIPT", "leave.txt", 1);
      freopen("/dev/null", "w", stdout);
      execl(ZANTOR_BIN, ZANTOR_BIN, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToExit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
