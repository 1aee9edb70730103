// The headless script's own costs: the memory a long `type` line holds once
// loaded (bytes held per typed character), and the real time a program
// polling through a wait of years takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <deque>
#include <string>

#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"

namespace {

// glibc's count of bytes in allocated blocks, so memory already freed but kept by malloc stays
// out.
size_t heap_in_use() { return mallinfo2().uordblks; }

void BM_LoadTypeLine(benchmark::State& state) {
  const auto length = static_cast<size_t>(state.range(0));
  const std::string text = "type " + std::string(length, 'x') + "\nkey Enter\n";
  size_t held = 0;
  for (auto _ : state) {
    size_t before = heap_in_use();
    std::deque<kit::ScriptStep> steps;
    std::string error;
    kit::parse_script(text, steps, error);
    // Read while `steps` is still alive, so the difference is what the parsed script holds; the
    // counters report the last iteration's value.
    held = heap_in_use() - before;
    benchmark::DoNotOptimize(steps);
  }
  state.counters["held_MB"] = static_cast<double>(held) / 1e6;
  state.counters["held_per_char"] = static_cast<double>(held) / static_cast<double>(length);
  // Counts the whole script, 16 bytes more than `length`: "type " is 5 and "\nkey Enter\n" is 11.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadTypeLine)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_PollThroughAWait(benchmark::State& state) {
  for (auto _ : state) {
    kit::HeadlessBackend backend{kit::HeadlessOptions{}};
    kit::install(backend);
    std::deque<kit::ScriptStep> steps;
    std::string error;
    kit::parse_script("wait " + std::to_string(state.range(0)) + "\nkey a", steps, error);
    backend.add_steps(std::move(steps));
    uint8_t key = 0, aux = 0;
    int16_t x = 0, y = 0, buttons = 0;
    // Polls keyboard and mouse as a program's idle loop would; the `key a` step after the wait
    // gives the nonzero key that ends it.
    do {
      fg_intkey(key, aux);
      fg_mousepos(x, y, buttons);
    } while (key == 0);
    // Must come before the iteration ends, because `backend` is a local destroyed there.
    kit::uninstall();
  }
}
BENCHMARK(BM_PollThroughAWait)->Arg(18)->Arg(18 * 60)->Arg(2147483647)->ArgName("ticks")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
