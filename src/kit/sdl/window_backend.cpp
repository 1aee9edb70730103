// The SDL backend's clock, waiting and presenting, the speaker's hookup,
// and the window's own commands (see window_backend.h; the host's input is
// translated in input.cpp).
#include "kit/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/files.h"
#include "kit/clock.h"
#include "kit/sdl/scaler.h"
#include "kit/sdl/screenshot.h"
#include "kit/sdl/window_state.h"

namespace kit::sdl {
namespace {

// A wait ends on the very microsecond the game would see the next tick.
uint64_t next_bios_tick_us(uint64_t now) { return clock::bios_tick_start_us(clock::bios_ticks_at(now) + 1); }

bool is_mouse(const HostEvent& e) {
  return e.type == HostEvent::Type::MouseButton || e.type == HostEvent::Type::MouseMove;
}

}  // namespace

WindowBackend::WindowBackend(const BackendOptions& options) : options_(options) {}

WindowBackend::~WindowBackend() { shutdown(); }

std::unique_ptr<WindowBackend> WindowBackend::create(const BackendOptions& options, std::string& error) {
  // A windowed game keeps the desktop's compositor (no tearing), and stays
  // put when it loses the focus in fullscreen.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "ZANTOR");
  // The window's class (X11) and app id (Wayland) name the desktop entry,
  // org.zantor.Zantor.desktop, so the launcher groups the window under its icon.
  setenv("SDL_VIDEO_X11_WMCLASS", "org.zantor.Zantor", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.zantor.Zantor", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() +
            "); without a display, ZANTOR_BACKEND=headless runs the game without one";
    return nullptr;
  }
  // Without a display SDL settles for a driver that shows nothing, and the
  // game would run unseen for ever; only a user who names one gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* named = std::getenv("SDL_VIDEODRIVER");
  if ((!named || !*named) && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_Quit();
    error =
        "cannot open a window (no display found); without a display, ZANTOR_BACKEND=headless runs the game "
        "without one";
    return nullptr;
  }
  std::unique_ptr<WindowBackend> backend(new WindowBackend(options));
  if (!backend->window_.open(options.window, error)) return nullptr;
  if (!options.sound_log.empty()) backend->audio_.keep_log();
  backend->audio_.open(options.volume);
  if (options.mute) {
    backend->muted_ = true;
    backend->audio_.set_muted(true);
    backend->show_notice("Sound muted (Ctrl+M)", false);
  }
  // Without Speech Dispatcher the game plays on silently, and says why
  // once, here and in the title.
  std::string why;
  if (options.speech && !backend->speech_.connect(why)) {
    std::fprintf(stderr, "zantor: speech: %s; playing without it\n", why.c_str());
    backend->speech_missing_ = true;
  }
  backend->update_title();
  backend->refresh_us_ = 1000000 / static_cast<uint64_t>(backend->window_.refresh_hz());
  // Without game controller support the game plays on without pads.
  backend->gamepads_.start();
  return backend;
}

uint64_t WindowBackend::now_us() {
  auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

// ---- waiting -------------------------------------------------------------------

bool WindowBackend::poll_event(HostEvent& event, bool /*input_pending*/) {
  // The game polls in a loop; between waits the host is asked at most
  // once a millisecond.
  constexpr uint64_t kPumpIntervalUs = 1000;
  if (screenshot_due_) take_screenshot();
  show_cursor_for_move();
  if (take_event(event, now_us())) return true;
  if (now_us() - last_pump_us_ >= kPumpIntervalUs) pump_host();
  else drain_queue();  // what SDL already holds costs nothing to take
  service();
  return take_event(event, now_us());
}

void WindowBackend::input_used(InputUse use) {
  if (use == InputUse::MouseRead) click_hold_.read();
}

bool WindowBackend::take_event(HostEvent& event, uint64_t now) {
  bool held = click_hold_.holding(now);
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    // Keys go past held mouse events: only the mouse's order matters.
    if (held && is_mouse(*it)) continue;
    event = *it;
    events_.erase(it);
    if (event.type == HostEvent::Type::MouseButton) click_hold_.given(now);
    if (event.type == HostEvent::Type::MouseMove) {
      move_answer_due_ = true;  // the kit answers in pointer_held, or not
      move_held_ = false;
    }
    if (event.type == HostEvent::Type::MouseButton || event.type == HostEvent::Type::Key) {
      // Only what the game changes from now on answers it: a frame already
      // pending (a spin's or a fade's step) keeps its slot.
      answer_due_ = true;
      changed_by_game_ = false;
    }
    return true;
  }
  return false;
}

void WindowBackend::idle(uint32_t /*max_us*/) {
  // Not max_us: nothing the game can see changes before the next event or
  // clock tick (see the header), and waking sooner only costs CPU.
  service();
  uint64_t now = now_us();
  // Events the game may take now: no waiting. Held mouse events don't count.
  bool held = click_hold_.holding(now);
  for (const HostEvent& e : events_)
    if (!held || !is_mouse(e)) return;
  wait_until(next_wake_us(now));
  service();
}

void WindowBackend::sleep_us(uint64_t us) {
  uint64_t deadline = now_us() + us;
  for (;;) {
    service();
    uint64_t now = now_us();
    if (now >= deadline) return;
    wait_until(std::min(deadline, next_wake_us(now)));
  }
}

uint64_t WindowBackend::next_wake_us(uint64_t now) const {
  uint64_t wake = next_bios_tick_us(now);
  bool answer = answer_due_ && changed_by_game_;
  if (dirty_ && window_.can_show()) wake = std::min(wake, answer ? now : std::max(next_frame_us_, now));
  if (typematic_.active()) wake = std::min(wake, typematic_.next_us());
  if (!events_.empty()) wake = std::min(wake, click_hold_.ends_us());
  if (window_.can_show()) wake = std::min(wake, notice_.next_change_us(now));
  if (silent_player_ && silent_player_->playing()) {
    wake = std::min(wake, clock::music_tick_start_us(clock::music_ticks_at(now) + 1));
  }
  return wake;
}

void WindowBackend::wait_until(uint64_t deadline_us) {
  uint64_t now = now_us();
  if (deadline_us <= now) {
    pump_host();
    return;
  }
  auto ms = static_cast<int>(std::min<uint64_t>((deadline_us - now + 999) / 1000, 1000));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, ms)) {
    translate(event);
    pump_host();
  } else {
    last_pump_us_ = now_us();
  }
}

void WindowBackend::pump_host() {
  SDL_PumpEvents();
  drain_queue();
  last_pump_us_ = now_us();
}

void WindowBackend::drain_queue() {
  SDL_Event events[16];
  int n = 0;
  while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
    for (int i = 0; i < n; ++i) translate(events[i]);
}

// ---- presenting ----------------------------------------------------------------

void WindowBackend::service() {
  uint64_t now = now_us();
  HostKey key;
  if (typematic_.take(now, key)) push_key(key);
  if (silent_player_) {
    // No audio device: the tune still runs, in time, on this side.
    uint64_t due = clock::music_ticks_at(now);
    while (silent_ticks_ < due) {
      ++silent_ticks_;
      if (!silent_player_->playing()) continue;
      silent_player_->tick();
      silent_log_.note(silent_ticks_, speaker_hz(*silent_player_));
    }
  } else if (tune_ && audio_.failed()) {
    // The device that was opening for this tune never opened.
    silent_ticks_ = clock::music_ticks_at(now);
    silent_player_ = tune_;
  }
  audio_.close_when_idle(now, tune_);
  if (blink_.due(now)) dirty_ = true;
  std::string news;
  {
    std::lock_guard<std::mutex> lock(shot_news_mutex_);
    news.swap(shot_news_);
  }
  if (!news.empty()) show_notice(news, true);
  if (notice_.level(now) != notice_level_shown_) dirty_ = true;
  bool answer = answer_due_ && changed_by_game_;
  if (dirty_ && (now >= next_frame_us_ || answer) && window_.can_show() && screen_) present(now);
}

double WindowBackend::dissolve_progress(uint64_t now) const {
  std::optional<uint64_t> start = screen_ ? screen_->dissolve_began_us() : std::nullopt;
  if (!start || now < *start) return 1.0;
  return std::min(1.0, static_cast<double>(now - *start) / kDissolveUs);
}

void WindowBackend::present(uint64_t now) {
  double progress = dissolve_progress(now);
  const FrameChanges& changes = screen_->update(shown_, progress, blink_.draw(now));
  const int level = notice_.level(now), w = shown_.width(), h = shown_.height();
  if (level == 0 && notice_level_shown_ == 0) {
    window_.present(shown_.pixels(), w, h, changes);
  } else {
    // The notice goes over a copy of the frame: the PC's pictures and the
    // shots never hold it.
    composed_.assign(shown_.pixels(), shown_.pixels() + static_cast<ptrdiff_t>(w) * h);
    FrameRect drawn = notice_.draw(composed_.data(), w, h, level);
    FrameChanges with = changes;
    if (level != notice_level_shown_ || !(drawn == notice_rect_)) {
      if (!with.scattered.empty()) with.all = true;
      for (const FrameRect& r : {notice_rect_, drawn})
        if (r.w > 0 && r.x + r.w <= w && r.y + r.h <= h) with.rects.push_back(r);
    }
    window_.present(composed_.data(), w, h, with);
    notice_level_shown_ = level;
    notice_rect_ = drawn;
    if (level == 0 && notice_in_title_) {
      notice_in_title_ = false;
      update_title();
    }
  }
  if (changed_by_game_) answer_due_ = false;
  changed_by_game_ = false;
  blink_.shown_blinking(screen_->blinks());
  // A dissolve under way needs its next frame.
  dirty_ = progress < 1.0;
  // Frames keep the display's rhythm, one a refresh after the last slot,
  // unless this one came out of it (an answer, or the first after a pause).
  uint64_t slot = next_frame_us_ + refresh_us_;
  next_frame_us_ = now < next_frame_us_ || slot <= now ? now + refresh_us_ : slot;
  last_present_us_ = now_us();
  present_times_[frames_presented_ % present_times_.size()] = last_present_us_;
  ++frames_presented_;
}

// ---- speaker -------------------------------------------------------------------

void WindowBackend::tune_started(TunePlayer& player) {
  tune_ = &player;
  if (audio_.reopen()) {
    silent_player_ = nullptr;  // only one side may tick it
    audio_.set_player(&player);
    return;
  }
  silent_ticks_ = clock::music_ticks_at(now_us());
  silent_player_ = &player;
}

void WindowBackend::stop_tune(TunePlayer& player) {
  if (silent_player_ == &player && player.playing()) silent_log_.note(silent_ticks_, 0);
  audio_.stop(player);
}

void WindowBackend::shutdown() {
  if (shut_) return;
  shut_ = true;
  audio_.close();
  if (!options_.state_file.empty() && window_.sdl()) {
    chores_.add([path = options_.state_file, state = window_.state()] {
      if (!save_window_state(path, state))
        std::fprintf(stderr, "zantor: the window's size and place could not be kept in %s\n", path.string().c_str());
    });
  }
  // The window goes at once; the program ends once the chores are done.
  window_.close();
  chores_.stop();
  if (!options_.sound_log.empty()) {
    std::string text = silent_player_ ? silent_log_.text() : audio_.log_text();
    dos::File file;
    if (file.create(options_.sound_log) != dos::kOk || file.write(text.data(), text.size()) != dos::kOk)
      std::fprintf(stderr, "zantor: the sound log could not be written to %s\n", options_.sound_log.c_str());
  }
  SDL_Quit();
}

// ---- the window's own keys -------------------------------------------------------

void WindowBackend::run_command(WindowCommand command) {
  switch (command) {
    case WindowCommand::ToggleFullscreen:
      window_.toggle_fullscreen();
      dirty_ = true;
      break;
    case WindowCommand::Screenshot:
      screenshot_due_ = true;
      break;
    case WindowCommand::SaveRecording:
      save_recording();
      break;
    case WindowCommand::ToggleMute:
      muted_ = !muted_;
      audio_.set_muted(muted_);
      notice_in_title_ = false;
      update_title();
      show_notice(muted_ ? "Sound muted (Ctrl+M)" : "Sound on", false);
      break;
    case WindowCommand::None:
      break;
  }
}

void WindowBackend::update_title() {
  std::string title = "ZANTOR";
  if (muted_) title += " (muted)";
  if (speech_missing_) title += " (no speech)";
  if (notice_in_title_) title += " - " + notice_.text();
  window_.set_title(title);
}

namespace {

std::filesystem::path pictures_folder() {
  auto env = [host = settings::host_environment()](const char* name) {
    const char* value = host(name);
    return std::string(value ? value : "");
  };
  return screenshot_folder(env);
}

// Writes a shot and says so on standard error; the notice's words for it.
std::string save_and_say(const std::filesystem::path& folder, const std::vector<uint32_t>& pixels, int w, int h,
                         std::filesystem::path& path) {
  std::string error;
  path = save_screenshot(folder, pixels.data(), w, h, error);
  if (path.empty()) std::fprintf(stderr, "zantor: screenshot not saved: %s\n", error.c_str());
  else std::fprintf(stderr, "zantor: screenshot saved as %s\n", path.string().c_str());
  return path.empty() ? "Screenshot not saved" : "Screenshot saved: " + path.filename().string();
}

}  // namespace

void WindowBackend::show_notice(std::string text, bool in_title) {
  notice_.show(std::move(text), now_us());
  dirty_ = true;
  if (in_title || notice_in_title_) {
    notice_in_title_ = in_title;
    update_title();
  }
}

void WindowBackend::take_screenshot() {
  screenshot_due_ = false;
  if (!screen_) return;
  uint64_t now = now_us();
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  double dissolve = dissolve_progress(now);
  bool blink = BlinkPhase::on(now);
  screen_->render(pixels, w, h, dissolve, blink);
  // As the player sees it: the frame scaled as the window scales it, to the
  // picture's size there (4:3; the notice over it is the window's own).
  Rect shown{0, 0, w, h};
  if (options_.shots_shown) shown = window_.viewport().frame;
  auto save = [this, folder = pictures_folder(), pixels = std::move(pixels), w, h, shown,
               mode = options_.window.scale]() mutable {
    if ((shown.w != w || shown.h != h) && shown.w > 0 && shown.h > 0) {
      std::vector<uint32_t> scaled(static_cast<size_t>(shown.w) * static_cast<size_t>(shown.h));
      Scaler scaler;
      scaler.configure(w, h, shown.w, shown.h, mode);
      scaler.scale(pixels.data(), scaled.data(), shown.w, Rect{0, 0, w, h});
      pixels.swap(scaled);
      w = shown.w;
      h = shown.h;
    }
    std::filesystem::path path;
    std::string news = save_and_say(folder, pixels, w, h, path);
    std::lock_guard<std::mutex> lock(shot_news_mutex_);
    shot_news_ = news;
    return path;
  };
  // Scaling, encoding and writing take milliseconds: the game goes on. A
  // recording names the file in its line, so there it is written now.
  if (!recording_) {
    chores_.add([save = std::move(save)]() mutable { save(); });
    return;
  }
  std::filesystem::path path = save();
  if (!path.empty()) recording_->screenshot_taken(path.filename().string(), dissolve, blink);
}

void WindowBackend::save_recording() {
  if (!recording_) {
    std::fprintf(stderr, "zantor: no recording to save: the game records when started with --record FILE\n");
    show_notice("Not recording: start the game with --record FILE", true);
    return;
  }
  std::filesystem::path folder = pictures_folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  std::string path = recording_->save_report(folder.string(), error);
  if (path.empty()) {
    std::fprintf(stderr, "zantor: recording not saved: %s\n", error.c_str());
    show_notice("Recording not saved", true);
    return;
  }
  std::fprintf(stderr, "zantor: recording saved as %s\n", path.c_str());
  show_notice("Recording saved: " + path, true);
}

}  // namespace kit::sdl
