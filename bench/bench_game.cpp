// A whole game of twenty puzzles, headless, in wall time: each puzzle a
// guess, a miss, a bought vowel and the rest of the consonants, then the
// next-puzzle dialog; at the end the score card and the score board.
// Twice: through the real program from its start to its exit (main menu,
// name, configure menu, the game, the way out), and in-process through
// Play_Now alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/State.h"
#include "dos/clock.h"
#include "game/PlayGame.h"
#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "support/run_program.h"

namespace {

constexpr int kPuzzles = 20;
// Every record holds the same phrase, so one script fits whichever is drawn.
const std::string kPhrase = "bee shh tsk";

std::filesystem::path data_dir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
}

std::string at(const Layout::HotSpot& s) {
  return std::to_string((s.min_x + s.max_x) / 2) + " " + std::to_string((s.min_y + s.max_y) / 2);
}

// The twenty puzzles, from the first pass of the first to the score board
// left at the end.
std::string game_script() {
  std::string one = "key b\nkey z\nclick " + at(Layout::Play_Screen::Vowel_Button) + "\nkey e\ntype shtk\n";
  std::string s;
  for (int p = 1; p <= kPuzzles; ++p) s += one + (p < kPuzzles ? "key y\n" : "key n\nkey x\n");
  return s;
}

// A folder with the libraries and a word file of the phrase.
bool prepare(const TempDir& dir) {
  for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"}) {
    std::error_code ec;
    std::filesystem::copy_file(data_dir() / lib, dir / lib, ec);
    if (ec) return false;
  }
  std::string bytes;
  for (int k = 0; k < kPuzzles; ++k) {
    WordRec r;
    r.WordsR = kPhrase + std::string(80 - kPhrase.size(), ' ');
    r.HintsR = "a hint";
    uint8_t record[WordRec::kBytes];
    r.encode(record);
    bytes.append(reinterpret_cast<const char*>(record), WordRec::kBytes);
  }
  dir.write("BASIC.WRD", bytes);
  return true;
}

void BM_ProgramGameOf20Puzzles(benchmark::State& state) {
  std::string script = "click " + at(Layout::Main_Menu::Play) + "\ntype Bench\nkey Enter\nclick " +
                       at(Layout::Config_Menu::Play) + "\n" + game_script() + "key Esc\nkey y\n";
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
  std::filesystem::path home = std::filesystem::current_path();
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir;
    if (!prepare(dir)) {
      state.SkipWithError("the built libraries are missing");
      return;
    }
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
    fg_setmode(20);
    fg_mouseini();
    DEF::Handle = fgi_open("PCXLIB2.FGI");
    DEF::Name = "Bench";
    state.ResumeTiming();

    PlayGame::Play_Now(5, "BASIC.WRD", true);

    state.PauseTiming();
    bool planned = DEF::Total == kPuzzles && DEF::Won == kPuzzles;
    fgi_close(DEF::Handle);
    dos::set_time_source(nullptr);
    kit::uninstall();
    std::filesystem::current_path(home);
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
