// The browser backend's clock, waiting, presenting and speaker (see
// web_backend.h). Every call into the page goes through the zw_* functions
// of web_library.js.
#include "kit/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "kit/clock.h"

extern "C" {
// The page's clock in milliseconds, and the local time of day in
// hundredths of a second since midnight.
double zw_now_ms();
double zw_time_of_day();
// Starts listening to the page; stops, leaving the page as it was.
void zw_start();
void zw_stop();
// The next page event: 0 none; 1 key (out: a control code or a Unicode
// character, or 0; the extended
// code, Shift held); 2 pointer moved (out: x, y in 320x200); 3 buttons (out:
// bit 0 left, bit 1 right); 4 the Caps Lock key pressed.
int zw_next_event(int* out);
// Yields to the browser for at most `ms`, waking early on a page event.
void zw_wait(int ms);
// Shows a frame of RGBA bytes: of the frame at `rgba` only the `count`
// rectangles at `rects` (x, y, width, height each) changed.
void zw_present(const uint8_t* rgba, int width, int height, const int32_t* rects, int count);
// The speaker at `hz` (0: silent) from page time `at_ms` on.
void zw_speaker(double hz, double at_ms);
// Whether the game folder changed since the last flush; the flush itself
// (yields until the browser's storage has it).
int zw_files_changed();
// Hands an utterance to the page.
void zw_speak(const char* text, int interrupt);
// The page's cursor over the picture shown (1) or hidden (0).
void zw_cursor(int shown);
void zw_flush_files();
}

namespace kit::web {
namespace {

using clock::bios_tick_start_us;
using clock::bios_ticks_at;
using clock::music_tick_start_us;
using clock::music_ticks_at;

bool is_mouse(const HostEvent& e) {
  return e.type == HostEvent::Type::MouseButton || e.type == HostEvent::Type::MouseMove;
}

// A printable Unicode character as the code page 437 byte the PC typed, 0
// for none.
uint8_t cp437_from_unicode(char32_t c) {
  if (c < 127) return static_cast<uint8_t>(c);
  for (int b = 128; b < 255; ++b)
    if (kCp437[b] == c) return static_cast<uint8_t>(b);
  return 0;
}

// 0xAARRGGBB as the canvas's R, G, B, A bytes.
uint32_t to_rgba(uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

WebBackend* the_backend = nullptr;  // for the page's tests (zantor_render_as_shown)

}  // namespace

WebBackend::WebBackend() {
  start_ms_ = zw_now_ms();
  start_tod_ = static_cast<int64_t>(zw_time_of_day());
  zw_start();
  the_backend = this;
}

WebBackend::~WebBackend() {
  shutdown();
  if (the_backend == this) the_backend = nullptr;
}

uint64_t WebBackend::now_us() {
  double ms = zw_now_ms() - start_ms_;
  return ms > 0 ? static_cast<uint64_t>(ms * 1000.0) : 0;
}

// ---- input -------------------------------------------------------------------

void WebBackend::drain_page() {
  int out[3] = {0, 0, 0};
  for (;;) {
    int type = zw_next_event(out);
    if (type == 0) return;
    HostEvent e;
    if (type == 1) {
      e.type = HostEvent::Type::Key;
      // Control keys (Enter, Esc, Backspace, Tab) come as their codes.
      e.key.ch = out[0] < 32 ? static_cast<uint8_t>(out[0]) : cp437_from_unicode(static_cast<char32_t>(out[0]));
      e.key.ext = static_cast<uint8_t>(out[1]);
      e.key.shift = out[2] != 0;
      if (e.key.ch == 0 && e.key.ext == 0 && out[0] != 0) continue;  // no PC code for it
    } else if (type == 4) {
      e.type = HostEvent::Type::Key;
      e.key.caps_lock = true;
    } else if (type == 2) {
      e.type = HostEvent::Type::MouseMove;
      e.x = out[0];
      e.y = out[1];
    } else {
      e.type = HostEvent::Type::MouseButton;
      e.buttons = out[0] & 3;
    }
    events_.push_back(e);
  }
}

void WebBackend::input_used(InputUse use) {
  if (use == InputUse::MouseRead) click_hold_.read();
}

bool WebBackend::take_event(HostEvent& event, uint64_t now) {
  const bool held = click_hold_.holding(now);
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    // Keys go past a held mouse event: only the mouse's order matters.
    if (held && is_mouse(*it)) continue;
    event = *it;
    events_.erase(it);
    if (event.type == HostEvent::Type::MouseButton) click_hold_.given(now);
    if (event.type == HostEvent::Type::MouseMove) {
      move_answer_due_ = true;  // the kit answers in pointer_held, or not
      move_held_ = false;
    }
    return true;
  }
  return false;
}

void WebBackend::pointer_held(int /*x*/, int /*y*/) { move_held_ = true; }

bool WebBackend::poll_event(HostEvent& event, bool /*input_pending*/) {
  // Beyond the pointer's limits the page's cursor shows beside the game's
  // pointer, which waits at their edge.
  if (move_answer_due_) {
    move_answer_due_ = false;
    if (move_held_ != cursor_shown_) zw_cursor(move_held_ ? 1 : 0);
    cursor_shown_ = move_held_;
  }
  uint64_t now = now_us();
  drain_page();
  service(now);
  return take_event(event, now);
}

// ---- waiting -------------------------------------------------------------------

void WebBackend::idle(uint32_t /*max_us*/) {
  uint64_t now = now_us();
  service(now);
  // Events the game may take now: no waiting. A held mouse event doesn't count.
  const bool held = click_hold_.holding(now);
  for (const HostEvent& e : events_)
    if (!held || !is_mouse(e)) return;
  wait_until(next_wake_us(now));
  service(now_us());
}

void WebBackend::sleep_us(uint64_t us) {
  uint64_t deadline = now_us() + us;
  in_sleep_ = true;
  for (;;) {
    uint64_t now = now_us();
    service(now);
    if (now >= deadline) break;
    wait_until(std::min(deadline, next_wake_us(now)));
    drain_page();
  }
  in_sleep_ = false;
}

uint64_t WebBackend::next_wake_us(uint64_t now) const {
  uint64_t wake = bios_tick_start_us(bios_ticks_at(now) + 1);
  if (dirty_) wake = std::min(wake, std::max(next_frame_us_, now));
  if (!events_.empty()) wake = std::min(wake, click_hold_.ends_us());
  if (player_ && player_->playing()) wake = std::min(wake, music_tick_start_us(music_ticks_done_ + 1));
  return wake;
}

void WebBackend::wait_until(uint64_t deadline_us) {
  uint64_t now = now_us();
  int ms = deadline_us > now ? static_cast<int>(std::min<uint64_t>((deadline_us - now + 999) / 1000, 1000)) : 0;
  zw_wait(ms);
}

// ---- presenting ----------------------------------------------------------------

void WebBackend::service(uint64_t now) {
  // What the game wrote reaches the browser's storage before it goes on.
  if (zw_files_changed()) zw_flush_files();
  tick_tune(now);
  if (!screen_) return;
  if (blink_.due(now)) dirty_ = true;
  if (dirty_ && now >= next_frame_us_) present(now);
}

void WebBackend::present(uint64_t now) {
  shown_dissolve_ = 1.0;
  std::optional<uint64_t> began = screen_->dissolve_began_us();
  if (began && now >= *began) shown_dissolve_ = std::min(1.0, static_cast<double>(now - *began) / kDissolveUs);
  shown_blink_ = blink_.draw(now);
  const FrameChanges& changes = screen_->update(shown_, shown_dissolve_, shown_blink_);
  changed_since_shown_ = false;
  blink_.shown_blinking(screen_->blinks());
  dirty_ = shown_dissolve_ < 1.0;  // a dissolve under way needs its next frame
  next_frame_us_ = now + kFrameUs;

  // Only the changed pixels turned to RGBA, and only the changed
  // rectangles handed to the page (see docs/ARCHITECTURE.md for why the
  // rectangles one by one).
  const int w = shown_.width(), h = shown_.height();
  const uint32_t* pixels = shown_.pixels();
  rgba_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  rects_.clear();
  if (changes.all) {
    for (size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = to_rgba(pixels[i]);
    rects_ = {0, 0, w, h};
  } else {
    if (!changes.scattered.empty()) {
      for (uint32_t i : changes.scattered) rgba_[i] = to_rgba(pixels[i]);
    } else {
      for (const FrameRect& r : changes.rects)
        for (int y = r.y; y < r.y + r.h; ++y)
          for (int x = r.x; x < r.x + r.w; ++x) rgba_[static_cast<size_t>(y * w + x)] = to_rgba(pixels[y * w + x]);
    }
    for (const FrameRect& r : changes.rects) rects_.insert(rects_.end(), {r.x, r.y, r.w, r.h});
  }
  if (rects_.empty()) return;
  zw_present(reinterpret_cast<const uint8_t*>(rgba_.data()), w, h, rects_.data(), static_cast<int>(rects_.size() / 4));
}

const std::vector<uint32_t>& WebBackend::render_as_shown(int& width, int& height, bool& changed, bool& timed) {
  width = height = 0;
  changed = changed_since_shown_;
  timed = in_sleep_;
  full_.clear();
  if (!screen_) return full_;
  screen_->render(full_, width, height, shown_dissolve_, shown_blink_);
  for (uint32_t& p : full_) p = to_rgba(p);
  return full_;
}

// ---- speaker -------------------------------------------------------------------

// The tune is ticked here, in time with the page's clock, and each change of
// the speaker is handed to Web Audio with its exact time, so the sound keeps
// the music ticks' timing even though the game only wakes now and then.
void WebBackend::tick_tune(uint64_t now) {
  if (!player_) return;
  uint64_t due = music_ticks_at(now);
  while (music_ticks_done_ < due && player_->playing()) {
    ++music_ticks_done_;
    player_->tick();
    uint32_t hz = player_->frequency();
    if (hz != last_hz_) {
      last_hz_ = hz;
      zw_speaker(hz, start_ms_ + static_cast<double>(music_tick_start_us(music_ticks_done_)) / 1000.0);
    }
  }
  if (!player_->playing()) {
    if (last_hz_ != 0) zw_speaker(0, start_ms_ + static_cast<double>(music_tick_start_us(music_ticks_done_)) / 1000.0);
    last_hz_ = 0;
    player_ = nullptr;
  }
}

void WebBackend::tune_started(TunePlayer& player) {
  player_ = &player;
  music_ticks_done_ = music_ticks_at(now_us());
  last_hz_ = 0;
}

void WebBackend::stop_tune(TunePlayer& player) {
  player.stop();
  if (player_ == &player) player_ = nullptr;
  last_hz_ = 0;
  zw_speaker(0, 0);
}

void WebBackend::speak(std::string text, bool interrupt) { zw_speak(text.c_str(), interrupt ? 1 : 0); }

void WebBackend::shutdown() {
  if (shut_) return;
  shut_ = true;
  zw_speaker(0, 0);
  if (zw_files_changed()) zw_flush_files();
  zw_stop();
}

std::unique_ptr<Backend> make_web_backend() { return std::make_unique<WebBackend>(); }

}  // namespace kit::web

// The page's tests call this while the game waits: out[0], out[1] the
// frame's size, out[2] 1 when the game changed what is shown since the
// frame presented (a render of its state may differ from it for now),
// out[3] 1 in a timed wait (the game may change the screen without input).
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* zantor_render_as_shown(int* out) {
  out[0] = out[1] = out[2] = out[3] = 0;
  if (!kit::web::the_backend) return nullptr;
  bool changed = false, timed = false;
  const std::vector<uint32_t>& full = kit::web::the_backend->render_as_shown(out[0], out[1], changed, timed);
  out[2] = changed ? 1 : 0;
  out[3] = timed ? 1 : 0;
  return reinterpret_cast<const uint8_t*>(full.data());
}
