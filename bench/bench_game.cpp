// A whole game of twenty puzzles, headless, in wall time: each puzzle a
// guess, a miss, a bought vowel and the rest of the consonants, then the
// next-puzzle dialog; at the end the score card and the score board.
// Twice: through the real program from its start to its exit (main menu,
// name, configure menu, the game, the way out), and in-process through
// Play_Now alone.
#include <benchmark/benchmark.h>

#include <string>

#include "game/PlayGame.h"
#include "twenty_puzzles.h"

namespace {

using namespace twenty_puzzles;

void BM_ProgramGameOf20Puzzles(benchmark::State& state) {
  std::string script = script::click(Layout::Main_Menu::Play) + "type Bench\nkey Enter\n" +
                       script::click(Layout::Config_Menu::Play) + game_script() + "key Esc\nkey y\n";
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir;
    if (!prepare(dir)) {
      state.SkipWithError("the built libraries are missing");
      return;
    }
    dir.write("input.txt", script);
    state.ResumeTiming();
    ProgramResult r = run_program(ZANTOR_BIN, dir.path(),
                                  {{"ZANTOR_SCRIPT", (dir / "input.txt").string()}, {"ZANTOR_CLOCK", "10:00:00.00"}});
    state.PauseTiming();
    if (r.exit_code != 0 || dir.read("BASIC.SCO").size() != 180) {
      state.SkipWithError("the scripted game did not end as planned");
      return;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProgramGameOf20Puzzles)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlayNowGameOf20Puzzles(benchmark::State& state) {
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
      fg_setmode(20);
      fg_mouseini();
      DEF::Handle = fgi_open("PCXLIB2.FGI");
      DEF::Name = "Bench";
      state.ResumeTiming();

      PlayGame::Play_Now(5, "BASIC.WRD", true);

      state.PauseTiming();
      planned = InProcess::played_as_planned();
      fgi_close(DEF::Handle);
    }
    if (!planned) {
      state.SkipWithError("the scripted game did not end as planned");
      return;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlayNowGameOf20Puzzles)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
