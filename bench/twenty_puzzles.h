// The whole game of twenty puzzles that bench_game and bench_speech time:
// every record the same phrase, so one script fits whichever is drawn; each
// puzzle a guess, a miss, a bought vowel and the rest of the consonants,
// then the next-puzzle dialog; the score board left at the end.
#pragma once

#include <deque>
#include <filesystem>
#include <string>

#include "app/State.h"
#include "dos/clock.h"
#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "support/run_program.h"
#include "support/script.h"

namespace twenty_puzzles {

constexpr int kPuzzles = 20;
const std::string kPhrase = "bee shh tsk";

// From the first pass of the first puzzle to the score board left at the end.
inline std::string game_script() {
  std::string one = "key b\nkey z\n" + script::click(Layout::Play_Screen::Vowel_Button) + "key e\ntype shtk\n";
  std::string s;
  for (int p = 1; p <= kPuzzles; ++p) s += one + (p < kPuzzles ? "key y\n" : "key n\nkey x\n");
  return s;
}

// A folder with the built libraries and a BASIC.WRD of the phrase.
inline bool prepare(const TempDir& dir) {
  if (!copy_built_libraries(dir.path()).empty()) return false;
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

// The headless PC installed in the prepared folder with the game's script
// waiting, at 10:00 in the morning; everything put back when it goes.
class InProcess {
 public:
  explicit InProcess(const TempDir& dir) : home_(enter(dir)), backend_(options()) {
    kit::install(backend_);
    Reset_Shared_State();
    dos::set_time_source([] { return kit::machine().time_of_day_hundredths(); });
    std::deque<kit::ScriptStep> steps;
    std::string error;
    kit::parse_script(game_script(), steps, error);
    backend_.add_steps(std::move(steps));
  }
  ~InProcess() {
    dos::set_time_source(nullptr);
    kit::uninstall();
    std::filesystem::current_path(home_);
  }
  InProcess(const InProcess&) = delete;
  InProcess& operator=(const InProcess&) = delete;

  kit::HeadlessBackend& backend() { return backend_; }
  // Every puzzle played and won.
  static bool played_as_planned() { return DEF::Total == kPuzzles && DEF::Won == kPuzzles; }

 private:
  // Moves into the folder; where it was.
  static std::filesystem::path enter(const TempDir& dir) {
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    return home;
  }
  static kit::HeadlessOptions options() {
    kit::HeadlessOptions o;
    o.start_time_of_day = 10LL * 60 * 60 * 100;
    return o;
  }
  std::filesystem::path home_;
  kit::HeadlessBackend backend_;
};

}  // namespace twenty_puzzles
