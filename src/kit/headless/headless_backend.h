// The headless PC: virtual time, input from a script, screenshots and text
// dumps on request, and a log of every speaker change. A run is
// deterministic: waits cost no real time and the time of day is set.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kit/backend.h"

namespace kit {

// One line of an input script.
struct ScriptStep {
  // Press: a click's move and press at once; Release: its release. Call
  // runs `action` (in-process tests look at the Machine mid-run with it).
  enum class Kind { Key, Move, Down, Up, Press, Release, Wait, Shot, Text, Call };
  Kind kind = Kind::Key;
  HostKey key;
  int x = 0, y = 0;
  int button = 1;  // bit: 1 left, 2 right
  int ticks = 0;
  std::string file;
  std::function<void()> action;
};

// Parses a script; on a bad line returns false with `error` naming it.
bool parse_script(const std::string& text, std::deque<ScriptStep>& steps, std::string& error);

struct HeadlessOptions {
  std::string script_path;  // empty: no input at all
  std::string sound_log;    // empty: no log
  bool no_mouse = false;
  bool no_vga = false;
  int64_t start_time_of_day = 0;  // hundredths since midnight
  // After the script is used up, how long the program may go on polling
  // (virtual time) before it ends as a closed window does.
  uint64_t grace_us = 2000000;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options);
  ~HeadlessBackend() override;

  // Loads the script named in the options; false with a message on error.
  bool load_script(std::string& error);
  // Tests can feed steps directly.
  void add_steps(std::deque<ScriptStep> steps);
  void add_call(std::function<void()> action);

  uint64_t now_us() override { return now_us_; }
  bool poll_event(HostEvent& event, bool input_pending) override;
  void idle(uint32_t max_us) override;
  void sleep_us(uint64_t us) override { advance(us); }
  void frame_changed() override {}
  void tune_started(TunePlayer& player) override;
  void stop_tune(TunePlayer& player) override;
  void shutdown() override;
  bool has_mouse() const override { return !options_.no_mouse; }
  bool has_vga() const override { return !options_.no_vga; }
  int64_t start_time_of_day() const override { return options_.start_time_of_day; }

  // Every speaker change: the music tick and the frequency (0: off).
  struct SoundChange {
    uint64_t tick;
    uint32_t hz;
  };
  const std::vector<SoundChange>& sound_log() const { return sound_changes_; }
  bool script_done() const { return steps_.empty() && hold_until_us_ <= now_us_; }

 private:
  void advance(uint64_t us);
  void apply(const ScriptStep& step);
  void write_file(const std::string& name, const void* bytes, size_t count);

  HeadlessOptions options_;
  uint64_t now_us_ = 0;
  std::deque<ScriptStep> steps_;
  std::deque<HostEvent> events_;
  uint64_t hold_until_us_ = 0;
  uint64_t idle_after_end_us_ = 0;
  int buttons_ = 0;
  TunePlayer* tune_ = nullptr;
  uint64_t music_ticks_ = 0;  // music ticks since start
  uint32_t last_hz_ = 0;
  std::vector<SoundChange> sound_changes_;
};

}  // namespace kit
