// The SDL backend itself: the window, the host's keyboard and mouse as the
// PC's, the speaker through the audio device, and the timing that lets a
// busy-polling game cost next to nothing.
//
// Waiting: a poll that finds nothing lets the backend sleep in
// SDL_WaitEventTimeout until the next host event, the next BIOS clock tick
// (the finest time the game can see), or the next thing the window itself
// must do (a frame, a blink, a key repeat), whichever comes first; waking
// every millisecond instead would cost several percent of a core.
// Presenting: frames are drawn when something visible changed, at most once
// a display refresh, and at the first poll after that; a frame that answers
// a key or a button is drawn at once, whenever the last one was.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/frame.h"
#include "kit/pacing.h"
#include "kit/sdl/audio.h"
#include "kit/sdl/chores.h"
#include "kit/sdl/gamepad.h"
#include "kit/sdl/keyboard.h"
#include "kit/sdl/notice.h"
#include "kit/sdl/speech_dispatcher.h"
#include "kit/sdl/window.h"
#include "settings/settings.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace kit::sdl {

struct BackendOptions {
  WindowOptions window;
  int volume = 50;           // 0 to 100
  bool mute = false;         // start muted, as Ctrl+M leaves it
  bool shots_shown = false;  // F12 saves the picture as the window shows it
  bool no_mouse = false;     // test setting: the PC has no mouse driver
  int64_t start_time_of_day = -1;
  std::filesystem::path state_file;  // the window remembered here; "" for nowhere
  std::string sound_log;             // every speaker change written here at the end; "" for none
  bool speech = false;               // the screens said through Speech Dispatcher
};

// The window's settings (scale, renderer, fullscreen, window, volume, mute,
// ZANTOR_SDL_NOMOUSE) over what `state_file` remembers: a size or
// fullscreen setting given anywhere wins over the remembered one (a size
// set opens a window unless fullscreen is set too); the remembered place
// is always taken.
BackendOptions options_from_settings(const settings::Settings& settings, const std::filesystem::path& state_file);

class WindowBackend : public Backend {
 public:
  static constexpr uint64_t kDissolveUs = 350000;

  // Needs SDL's video initialised; null with `error` when no window opens.
  static std::unique_ptr<WindowBackend> create(const BackendOptions& options, std::string& error);
  ~WindowBackend() override;

  void attach(const Screen* screen) override { screen_ = screen; }
  uint64_t now_us() override;
  bool poll_event(HostEvent& event, bool input_pending) override;
  void idle(uint32_t max_us) override;
  void sleep_us(uint64_t us) override;
  void frame_changed() override {
    dirty_ = true;
    changed_by_game_ = true;
  }
  void input_used(InputUse use) override;
  void tune_started(TunePlayer& player) override;
  void stop_tune(TunePlayer& player) override;
  void shutdown() override;
  void pointer_held(int x, int y) override;
  void set_recording(RecordingHooks* hooks) override { recording_ = hooks; }
  bool has_mouse() const override { return !options_.no_mouse; }
  int64_t start_time_of_day() const override { return options_.start_time_of_day; }

  // For benchmarks and tests: frames put on the window and when the last
  // one was, in now_us() time.
  uint64_t frames_presented() const { return frames_presented_; }
  uint64_t last_present_us() const { return last_present_us_; }
  // When frame `n` (counting from 0) was presented, for the last few frames.
  uint64_t present_us(uint64_t n) const { return present_times_[n % present_times_.size()]; }
  const char* presenter_name() const { return window_.presenter_name(); }
  uint32_t window_id() const { return window_.id(); }
  // How many gamepads are open now.
  int gamepads_open() const { return gamepads_.open_count(); }
  // Returns once the work handed off so far (screenshots, the audio
  // device's opening and closing) is done.
  void finish_chores() { chores_.finish(); }

 private:
  explicit WindowBackend(const BackendOptions& options);

  // Asks the host for new events (costly), or only takes those SDL holds.
  void pump_host();
  void drain_queue();
  void translate(const SDL_Event& event);
  void on_key_down(const SDL_KeyboardEvent& key);
  void on_text(const char* text);
  // The pointer's news from a host event; true when it is over the picture.
  bool on_pointer(int wx, int wy);
  void run_command(WindowCommand command);
  void push_key(const HostKey& key);
  // The next event the game may have now; see ClickHold (kit/pacing.h).
  bool take_event(HostEvent& event, uint64_t now);

  // Key repeats, blinking, the dissolve, a silent tune, and the frame if
  // one is due.
  void service();
  void present(uint64_t now);
  double dissolve_progress(uint64_t now) const;
  // When the next thing is due that a wait must not sleep through.
  uint64_t next_wake_us(uint64_t now) const;
  // Waits for a host event or the deadline, taking in what arrives.
  void wait_until(uint64_t deadline_us);
  void take_screenshot();
  // After the kit took a pointer move: the desktop's cursor shown over the
  // picture when the move went beyond the pointer's limits.
  void show_cursor_for_move();
  // A notice over the picture (notice.h); `in_title` puts it in the
  // window's title too while it shows.
  void show_notice(std::string text, bool in_title);
  // Puts the host cursor where the kit last moved the pointer.
  void warp_pointer();
  void save_recording();
  void update_title();
  // Speech Dispatcher answers each command over its socket: on the chores' thread.
  void speak(std::string text, bool interrupt) override {
    chores_.add([this, text = std::move(text), interrupt] { speech_.say(text, interrupt); });
  }

  BackendOptions options_;
  const Screen* screen_ = nullptr;         // the PC's, while it is attached
  resources::TunePlayer* tune_ = nullptr;  // the player last started
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  Window window_;
  Chores chores_;  // before audio_, which hands it work
  AudioOut audio_{chores_, start_};
  resources::TunePlayer* silent_player_ = nullptr;  // ticked here when no audio opened
  uint64_t silent_ticks_ = 0;
  SoundLog silent_log_;  // what the silent player's speaker did
  bool muted_ = false;
  SpeechDispatcher speech_;
  bool speech_missing_ = false;  // speech is on but could not connect

  Notice notice_;
  bool notice_in_title_ = false;
  int notice_level_shown_ = 0;      // as the frame last presented has it
  FrameRect notice_rect_;           // where it was drawn there
  std::vector<uint32_t> composed_;  // the frame with the notice over it
  // A screenshot's outcome, from the chores thread to the game's.
  std::mutex shot_news_mutex_;
  std::string shot_news_;

  std::deque<HostEvent> events_;
  uint64_t last_pump_us_ = 0;
  uint16_t key_mod_ = 0;    // modifiers as the last key event left them
  int text_scancode_ = -1;  // the key whose character is yet to come
  bool drop_text_ = false;  // the host's own repeat: its text is dropped
  Typematic typematic_;
  Gamepads gamepads_;
  int pointer_x_ = -1, pointer_y_ = -1;  // as last reported, 320x200
  bool move_answer_due_ = false;         // a move was given; the kit's answer is in
  bool move_held_ = false;               // the kit held that move within the limits
  bool pointer_inside_ = false;          // the host pointer is over the picture
  int buttons_ = 0;
  ClickHold click_hold_;  // a button change the game hasn't read holds the mouse

  bool dirty_ = true;
  BlinkPhase blink_;
  uint64_t refresh_us_ = 16667;
  uint64_t next_frame_us_ = 0;
  uint64_t frames_presented_ = 0;
  uint64_t last_present_us_ = 0;
  std::array<uint64_t, 8> present_times_{};
  // A key or button went to the game and no frame the game changed since
  // has been presented: the next one goes at once.
  bool answer_due_ = false;
  bool changed_by_game_ = false;  // since the last frame (not a blink, not the dissolve)
  ShownFrame shown_;
  bool shut_ = false;
  RecordingHooks* recording_ = nullptr;
  // F12 was pressed: the shot is taken at the program's next poll, where a
  // replay of its recording takes it too.
  bool screenshot_due_ = false;
};

}  // namespace kit::sdl
