// Playing a recording back (see player.h).
#include "kit/record/player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "kit/headless/headless_backend.h"

namespace kit::record {

// Feeds the game the recorded lines in order, using two counters: next_ is the line due, and
// polls_ counts the polls since the last line taken. A line is due when its poll count equals
// polls_. Time lines are taken by the calls that look at the clock, event and shot lines by
// poll_event, and the end line by ending. Until a hand-over, clock_ moves only by recorded steps
// and the game's own sleeps, so host speed can't change what the game sees.
Player::Player(std::unique_ptr<Backend> inner, HeadlessBackend* headless, Recording recording, PlayerOptions options)
    : WrappedBackend(std::move(inner)), headless_(headless), recording_(std::move(recording)), options_(options) {}

// Leaves from the middle of a game call, so it does the closing steps of Machine::quit itself. It
// skips ending(), which would check this exit against the recording.
void Player::finish(int exit_code) {
  if (tune_) inner_->stop_tune(*tune_);
  inner_->shutdown();
  std::fflush(stdout);
  std::exit(exit_code);
}

void Player::went_astray(const Line& line, const std::string& what) {
  std::fprintf(stderr, "zantor: the replay went another way than the recording at its line %d (%s); it stops there\n",
               line.number, what.c_str());
  finish(2);
}

void Player::advance(uint64_t us) {
  clock_ += us;
  if (headless_) headless_->run_clock_to(clock_);
  if (!options_.demo) return;
  // A demo takes as long as the recorded run did, and stays alive meanwhile.
  for (;;) {
    // Waits in slices of at most 20 ms, so a key or click is noticed during a long recorded pause.
    uint64_t host = inner_->now_us(), due = origin_us_ + clock_;
    if (host >= due || live_) return;
    inner_->sleep_us(std::min<uint64_t>(due - host, 20000));
    watch_host();
  }
}

void Player::watch_host() {
  if (!options_.demo || live_) return;
  HostEvent e;
  while (!live_ && inner_->poll_event(e, true)) {
    if (e.type == HostEvent::Type::Quit) finish(0);
    // The press that ends the demo is used up here, and moves and button releases are dropped.
    bool press = e.type == HostEvent::Type::Key || (e.type == HostEvent::Type::MouseButton && e.buttons != 0);
    if (press) end_demo();
  }
}

void Player::end_demo() {
  if (!options_.hand_over) finish(0);
  live_ = true;
  live_from_us_ = inner_->now_us();
  // Host time less the shift carries on from clock_: with the host at 7 s and clock_ at 5 s the
  // shift is 2 s, and host 7.5 s reads as 5.5 s.
  shifted_.set_shift(live_from_us_ - clock_);
}

uint64_t Player::now_us() {
  if (live_) return clock_ + (inner_->now_us() - live_from_us_);
  clock_point();
  return clock_;
}

void Player::clock_point() {
  const Line* line = next();
  if (!line || line->kind != Line::Kind::Time) return;
  // Fewer polls than counted means the line's moment has passed unread. More means it isn't due
  // yet, and the clock stands still.
  if (line->polls < polls_) went_astray(*line, "the game did not look at the clock there");
  if (line->polls != polls_) return;
  ++next_;
  polls_ = 0;
  advance(line->dt_us);
}

bool Player::poll_event(HostEvent& event, bool input_pending) {
  if (live_) return inner_->poll_event(event, input_pending);
  watch_host();
  if (live_) return inner_->poll_event(event, input_pending);
  // Counted before comparing, as the recorder does: a line with polls 3 lets two polls return
  // false and is taken at the third.
  ++polls_;
  while (const Line* line = next()) {
    if (line->polls < polls_) went_astray(*line, "the game polled for input where it did not");
    bool at_poll = line->kind == Line::Kind::Event || line->kind == Line::Kind::Shot;
    if (!at_poll || line->polls != polls_) return false;
    ++next_;
    polls_ = 0;
    advance(line->dt_us);
    if (live_) return inner_->poll_event(event, input_pending);
    if (line->kind == Line::Kind::Shot) {
      if (headless_) headless_->save_shot(line->shot, line->dissolve, line->blink_on);
      // An event recorded in the same poll as the shot has polls 0, matching the reset counter, so
      // it still goes out in this call.
      continue;
    }
    event = line->event;
    return true;
  }
  return false;
}

void Player::idle(uint32_t max_us) {
  if (live_) {
    inner_->idle(max_us);
    return;
  }
  watch_host();
  // Out of lines, and the game waits for more: where a killed recording
  // ends.
  if (!live_ && !next() && !recording_.ended) {
    if (options_.demo && options_.hand_over) {
      end_demo();
      return;
    }
    std::fprintf(stderr, "zantor: the recording ends here (it has no end line: the recorded run was cut short)\n");
    finish(options_.demo ? 0 : 3);
  }
}

void Player::sleep_us(uint64_t us) {
  if (live_) {
    inner_->sleep_us(us);
    return;
  }
  clock_point();
  // Needs no line of its own: the recorder leaves the slept time out of the next line's dt_us.
  advance(us);
}

void Player::tune_started(TunePlayer& player) {
  if (!live_) clock_point();
  tune_ = &player;
  virtual_tune_.started(player, clock_);
  inner_->tune_started(player);
}

void Player::stop_tune(TunePlayer& player) {
  if (!live_) clock_point();
  virtual_tune_.stopped(clock_);
  inner_->stop_tune(player);
}

bool Player::tune_busy(const TunePlayer& player) {
  if (live_) return inner_->tune_busy(player);
  clock_point();
  // Answered from the game's clock, not the audio device, whose timing could send the game another
  // way.
  if (virtual_tune_.playing(clock_)) return true;
  if (player.playing() && tune_) inner_->stop_tune(*tune_);
  return false;
}

void Player::ending(int exit_code) {
  if (live_) return;
  const Line* line = next();
  if (!line) return;  // a killed run's last input ended the game
  if (line->kind != Line::Kind::End)
    went_astray(*line, "the game ended (exit code " + std::to_string(exit_code) + ") where the recording goes on");
  if (line->exit_code != exit_code)
    went_astray(*line, "the game ended with exit code " + std::to_string(exit_code) + ", the recorded run with " +
                           std::to_string(line->exit_code));
  ++next_;
}

}  // namespace kit::record
