// What speech costs: the same whole game of twenty puzzles as bench_game's
// in-process one, headless, with speech off and on, in CPU time. With it
// on, every utterance of the game is built (and kept by the headless
// backend, as its log would write it); the difference is speech's cost.
#include <benchmark/benchmark.h>

#include "app/Spoken.h"
#include "game/PlayGame.h"
#include "shared/Speech.h"
#include "twenty_puzzles.h"

namespace {

using namespace twenty_puzzles;

void BM_GameOf20Puzzles(benchmark::State& state) {
  const bool speech = state.range(0) != 0;
  size_t said = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir;
    if (!prepare(dir)) {
      state.SkipWithError("the built libraries are missing");
      return;
    }
    bool planned = false;
    {
      InProcess game(dir);
      state.ResumeTiming();

      if (speech) Spoken::Start();
      fg_setmode(20);
      fg_mouseini();
      DEF::Handle = fgi_open("PCXLIB2.FGI");
      DEF::Name = "Bench";
      PlayGame::Play_Now(5, "BASIC.WRD", true);

      state.PauseTiming();
      planned = InProcess::played_as_planned() && (game.backend().speech_log().empty() != speech);
      said = game.backend().speech_log().size();
      fgi_close(DEF::Handle);
      Speech::Stop();
    }
    if (!planned) {
      state.SkipWithError("the scripted game did not end as planned");
      return;
    }
    state.ResumeTiming();
  }
  state.counters["utterances"] = static_cast<double>(said);
}
BENCHMARK(BM_GameOf20Puzzles)->ArgName("speech")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
