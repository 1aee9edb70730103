// The headless PC: virtual time, input from a script, screenshots and text
// dumps on request, and a log of every speaker change. A run is
// deterministic: waits cost no real time and the time of day is set.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/backend.h"
#include "kit/speaker_log.h"

namespace kit {

// One line of an input script.
struct ScriptStep {
  // Press: a click's move and press at once; Release: its release. Type
  // gives the characters of `text` one keystroke a step. Call runs `action`
  // (in-process tests look at the Machine mid-run with it).
  enum class Kind : uint8_t { Key, Type, Move, Down, Up, Press, Release, Wait, Shot, Text, Call };
  Kind kind = Kind::Key;
  HostKey key;
  uint8_t button = 1;  // bit: 1 left, 2 right
  int x = 0, y = 0;
  int ticks = 0;
  size_t typed = 0;  // Type: characters of `text` given so far
  std::string text;  // Type: the characters; Shot, Text: the file name
  std::function<void()> action;
};

// When the script may give its next step: once the program has taken the
// earlier input. The keys are read, a mouse change has been read by
// fg_mousepos, and the poll before took nothing (so the other half of a
// screen's pass, which mostly reads the keyboard and then the mouse, acts on
// the input before the next step arrives). A screen that reads only the
// keyboard lets a mouse change count as seen after a while, so a script
// never stalls on a mouse nobody reads.
class ScriptPacing {
 public:
  static constexpr int kKeyboardPollsForUnreadMouse = 64;

  void note(InputUse use);
  // The program is still busy with earlier input; `input_pending` is what
  // the kit said (keys unread, or a wait).
  bool busy(bool input_pending) const { return input_pending || mouse_unseen_ || took_last_poll_; }
  // A mouse change the program hasn't read yet.
  bool mouse_unseen() const { return mouse_unseen_; }

 private:
  bool mouse_unseen_ = false;
  int keyboard_polls_unseen_ = 0;
  bool took_input_ = false;      // this poll took a key or a mouse change
  bool took_last_poll_ = false;  // the poll before did
};

// A keystroke as a script names it: a printable character ("a", "A", "!"),
// a key's name ("Esc", "F1", "Left", ...), or "<ch>:<ext>" with ":s" when
// Shift was held, in decimal, for any other (character, extended code).
bool parse_key(std::string_view name, HostKey& key);
// The name parse_key reads back as the same keystroke.
std::string key_name(const HostKey& key);

// Parses a script; on a bad line returns false with `error` naming it.
bool parse_script(const std::string& text, std::deque<ScriptStep>& steps, std::string& error);

struct HeadlessOptions {
  // Relative file names (the script, the log, a step's shot or text) are
  // taken from this folder, the one the program was started in, not the
  // game folder it plays in; empty: the current one.
  std::filesystem::path start_folder;
  std::string script_path;  // empty: no input at all
  std::string sound_log;    // empty: no log
  std::string speech_log;   // empty: no log of what is said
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

  void attach(const Screen* screen) override { screen_ = screen; }
  uint64_t now_us() override { return now_us_; }
  bool poll_event(HostEvent& event, bool input_pending) override;
  void idle(uint32_t max_us) override;
  void sleep_us(uint64_t us) override {
    active_ = true;
    advance(us);
  }
  void frame_changed() override { active_ = true; }
  void input_used(InputUse use) override { pacing_.note(use); }
  void tune_started(TunePlayer& player) override;
  void stop_tune(TunePlayer& player) override;
  void shutdown() override;
  void set_recording(RecordingHooks* hooks) override { recording_ = hooks; }
  bool has_mouse() const override { return !options_.no_mouse; }
  bool has_vga() const override { return !options_.no_vga; }
  bool watched() const override { return false; }
  int64_t start_time_of_day() const override { return options_.start_time_of_day; }
  void speak(std::string text, bool interrupt) override;

  // Every speaker change: the music tick and the frequency (0: off).
  using SoundChange = SpeakerLog::Change;
  const std::vector<SoundChange>& sound_log() const { return speaker_.changes(); }
  // A replay's clock: moves it on to `us` (never back), ticking the tune.
  void run_clock_to(uint64_t us) {
    if (us > now_us_) advance(us - now_us_);
  }
  // The shown screen as a PNG file, rendered as Screen::render takes it.
  void save_shot(const std::string& name, double dissolve, bool blink_on);
  // Everything said, in order, and whether it interrupted what came before.
  struct Utterance {
    uint64_t us;
    std::string text;
    bool interrupt;
  };
  const std::vector<Utterance>& speech_log() const { return utterances_; }
  bool script_done() const { return steps_.empty() && hold_until_us_ <= now_us_; }

 private:
  void advance(uint64_t us);
  // Gives the first step's next input; a Type step stays until its last
  // character is given.
  void apply_next();
  void apply(const ScriptStep& step);
  void give_key(const HostKey& key);
  // `name` taken from the start folder (see HeadlessOptions).
  std::string from_start(const std::string& name) const;
  void write_file(const std::string& name, const void* bytes, size_t count);

  HeadlessOptions options_;
  const Screen* screen_ = nullptr;
  RecordingHooks* recording_ = nullptr;
  ScriptPacing pacing_;
  uint64_t now_us_ = 0;
  std::deque<ScriptStep> steps_;
  std::deque<HostEvent> events_;
  uint64_t hold_until_us_ = 0;
  // Idle steps taken at the plain step before a quiet hold speeds up.
  static constexpr int kQuietIdles = 64;
  bool active_ = false;  // the program did something since the last idle
  int quiet_idles_ = 0;
  uint64_t idle_after_end_us_ = 0;
  int buttons_ = 0;
  TunePlayer* tune_ = nullptr;
  SpeakerLog speaker_;
  std::vector<Utterance> utterances_;
};

}  // namespace kit
