// The browser backend: the game in a <canvas>, the page's keyboard, mouse
// and touch as the PC's, the speaker through Web Audio, and the game folder
// kept in the browser's storage. Only src/kit/web sees the browser; the
// JavaScript half of it is web_library.js (linked with --js-library).
//
// Waiting yields to the browser (Asyncify): a poll that finds nothing sleeps
// until the next page event or the next thing the game could see change (a
// BIOS tick, a frame due, a music tick while a tune plays), so a waiting
// screen leaves the tab idle. Files the game wrote are flushed to the
// browser's storage before the game goes on from its next poll or wait.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "kit/backend.h"
#include "kit/frame.h"
#include "kit/pacing.h"

namespace kit::web {

class WebBackend : public Backend {
 public:
  static constexpr uint64_t kDissolveUs = 350000;
  static constexpr uint64_t kFrameUs = 16667;  // at most one frame a refresh

  WebBackend();
  ~WebBackend() override;

  void attach(const Screen* screen) override { screen_ = screen; }
  uint64_t now_us() override;
  bool poll_event(HostEvent& event, bool input_pending) override;
  void idle(uint32_t max_us) override;
  void sleep_us(uint64_t us) override;
  void frame_changed() override {
    dirty_ = true;
    changed_since_shown_ = true;
  }
  void input_used(InputUse use) override;
  void tune_started(TunePlayer& player) override;
  void stop_tune(TunePlayer& player) override;
  void shutdown() override;
  int64_t start_time_of_day() const override { return start_tod_; }
  void speak(std::string text, bool interrupt) override;
  void pointer_held(int x, int y) override;

  // For the page's tests: a full render of the PC's state, as the last
  // frame presented it (its dissolve's progress and blink phase), in RGBA
  // bytes; whether the game changed what is shown since that frame; and
  // whether it is in a timed wait (sleep_us), not waiting for input.
  const std::vector<uint32_t>& render_as_shown(int& width, int& height, bool& changed, bool& timed);

 private:
  // Takes the page's events into the queue.
  void drain_page();
  bool take_event(HostEvent& event, uint64_t now);
  // Flushes written files, ticks the tune, presents a frame when one is due.
  void service(uint64_t now);
  void tick_tune(uint64_t now);
  void present(uint64_t now);
  uint64_t next_wake_us(uint64_t now) const;
  void wait_until(uint64_t deadline_us);

  const Screen* screen_ = nullptr;  // the PC's, while it is attached
  double start_ms_ = 0;
  int64_t start_tod_ = -1;
  std::deque<HostEvent> events_;
  ClickHold click_hold_;          // a tap is a click however short: see kit/pacing.h
  bool move_answer_due_ = false;  // a move was given; the kit's answer is in
  bool move_held_ = false;        // the kit held that move within the limits
  bool cursor_shown_ = false;     // the page's cursor over the picture

  TunePlayer* player_ = nullptr;  // the tune being ticked on this side
  uint64_t music_ticks_done_ = 0;
  uint32_t last_hz_ = 0;

  bool dirty_ = true;
  bool changed_since_shown_ = true;
  BlinkPhase blink_;
  uint64_t next_frame_us_ = 0;
  // The frame as shown, brought up to date by what changed, and its RGBA
  // copy, which the page reads the changed rectangles of.
  ShownFrame shown_;
  std::vector<uint32_t> rgba_;
  std::vector<int32_t> rects_;  // x, y, width, height each
  double shown_dissolve_ = 1.0;
  bool shown_blink_ = true;
  std::vector<uint32_t> full_;  // render_as_shown's
  bool in_sleep_ = false;
  bool shut_ = false;
};

std::unique_ptr<Backend> make_web_backend();

}  // namespace kit::web
