// Playing a recording back: a backend wrapped round the headless PC (a
// replay, as fast as it goes) or round the window or the page (a demo at
// the recorded speed). The game gets each recorded input at the very poll
// it took it in the recorded run, and reads the clock as it read it there;
// the recorded shots are taken again at their polls.
//
// The game's calls are checked against the recording as they come: where
// it asks for something else than the recording holds (it went another
// way), the replay stops with exit code 2 and says at which line, rather
// than go on wrongly. A recording without its end (a killed run) plays up
// to its last input and ends with exit code 3 when the game waits for more.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"
#include "kit/record/recording.h"
#include "kit/record/virtual_tune.h"
#include "kit/record/wrapped_backend.h"

namespace kit {
class HeadlessBackend;
}

namespace kit::record {

struct PlayerOptions {
  // A demo in a window or a page: waits as long as the recorded run did,
  // and a key or a click ends it.
  bool demo = false;
  // In a demo, a key or a click hands the game over to the player instead
  // of ending the program.
  bool hand_over = false;
};

class Player final : public WrappedBackend {
 public:
  // `headless`: the headless PC `inner` is, for a replay (its clock follows
  // the recording's, and it takes the shots); null for a demo.
  Player(std::unique_ptr<Backend> inner, HeadlessBackend* headless, Recording recording, PlayerOptions options);

  uint64_t now_us() override;
  bool poll_event(HostEvent& event, bool input_pending) override;
  void idle(uint32_t max_us) override;
  void sleep_us(uint64_t us) override;
  void tune_started(TunePlayer& player) override;
  void stop_tune(TunePlayer& player) override;
  bool tune_busy(const TunePlayer& player) override;
  void ending(int exit_code) override;
  bool has_mouse() const override { return recording_.header.mouse; }
  bool has_vga() const override { return recording_.header.vga; }
  bool watched() const override { return recording_.header.watched; }
  int64_t start_time_of_day() const override { return recording_.header.start_tod; }

 private:
  const Line* next() const { return next_ < recording_.lines.size() ? &recording_.lines[next_] : nullptr; }
  // The game looks at the clock: a time line due here moves it on.
  void clock_point();
  // The clock moves on by `us`: the headless PC's with it; a demo waits.
  void advance(uint64_t us);
  // A demo: the host's own events; a key or a click ends the demo.
  void watch_host();
  void end_demo();
  // The replay can't follow the recording at `line`: said, exit code 2.
  [[noreturn]] void went_astray(const Line& line, const std::string& what);
  [[noreturn]] void finish(int exit_code);

  HeadlessBackend* headless_;
  Recording recording_;
  PlayerOptions options_;
  size_t next_ = 0;
  uint64_t clock_ = 0;
  uint64_t polls_ = 0;
  bool live_ = false;  // handed over: everything goes to the host
  uint64_t live_from_us_ = 0;
  resources::TunePlayer* tune_ = nullptr;
  VirtualTune virtual_tune_;
};

}  // namespace kit::record
