// What speech costs: the same whole game of twenty puzzles as bench_game's
// in-process one, headless, with speech off and on, in CPU time. With it
// on, every utterance of the game is built (and kept by the headless
// backend, as its log would write it); the difference is speech's cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Spoken.h"
#include "app/State.h"
#include "dos/clock.h"
#include "game/PlayGame.h"
#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "shared/Speech.h"
#include "support/run_program.h"
#include "support/script.h"

namespace {

constexpr int kPuzzles = 20;
const std::string kPhrase = "bee shh tsk";

// Each puzzle a guess, a miss, a bought vowel and the rest, then the
// next-puzzle dialog; the score board left at the end.
std::string game_script() {
  std::string one = "key b\nkey z\n" + script::click(Layout::Play_Screen::Vowel_Button) + "key e\ntype shtk\n";
  std::string s;
  for (int p = 1; p <= kPuzzles; ++p) s += one + (p < kPuzzles ? "key y\n" : "key n\nkey x\n");
  return s;
}

void BM_GameOf20Puzzles(benchmark::State& state) {
  const bool speech = state.range(0) != 0;
  std::filesystem::path home = std::filesystem::current_path();
  size_t said = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir;
    if (!copy_built_libraries(dir.path()).empty()) {
      state.SkipWithError("the built libraries are missing");
      return;
    }
    std::string words;
    for (int k = 0; k < kPuzzles; ++k) {
      WordRec r;
      r.WordsR = kPhrase + std::string(80 - kPhrase.size(), ' ');
      r.HintsR = "a hint";
      uint8_t record[WordRec::kBytes];
      r.encode(record);
      words.append(reinterpret_cast<const char*>(record), WordRec::kBytes);
    }
    dir.write("BASIC.WRD", words);
    std::filesystem::current_path(dir.path());
    kit::HeadlessOptions options;
    options.start_time_of_day = 10LL * 60 * 60 * 100;
    kit::HeadlessBackend backend(options);
    kit::install(backend);
    Reset_Shared_State();
    dos::set_time_source([] { return kit::machine().time_of_day_hundredths(); });
    std::deque<kit::ScriptStep> steps;
    std::string error;
    kit::parse_script(game_script(), steps, error);
    backend.add_steps(std::move(steps));
    state.ResumeTiming();

    if (speech) Spoken::Start();
    fg_setmode(20);
    fg_mouseini();
    DEF::Handle = fgi_open("PCXLIB2.FGI");
    DEF::Name = "Bench";
    PlayGame::Play_Now(5, "BASIC.WRD", true);

    state.PauseTiming();
    bool planned = DEF::Total == kPuzzles && DEF::Won == kPuzzles && (backend.speech_log().empty() != speech);
    said = backend.speech_log().size();
    fgi_close(DEF::Handle);
    Speech::Stop();
    dos::set_time_source(nullptr);
    kit::uninstall();
    std::filesystem::current_path(home);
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
