// Recording a session (see recorder.h).
#include "kit/record/recorder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "dos/clock.h"

namespace kit::record {

// Passes the game's calls on to the inner backend and notes what the game could observe. The
// game's clock, clock_, stands still between idles and sleeps, so code running in between sees one
// fixed time. A line holds the time since noted_ and the polls since the line before, which is
// what the player needs to place it again. Lines go both to the file and to body_, from which
// save_report makes a separate copy.
Recorder::Recorder(std::unique_ptr<Backend> inner, RecorderOptions options)
    : WrappedBackend(std::move(inner)), options_(std::move(options)), header_(options_.header) {}

Recorder::~Recorder() { inner_->set_recording(nullptr); }

std::unique_ptr<Recorder> Recorder::create(std::unique_ptr<Backend> inner, RecorderOptions options,
                                           std::string& error) {
  // From here the recorder owns `inner`: on failure the caller gets null and an error, and not its
  // backend back.
  std::unique_ptr<Recorder> r(new Recorder(std::move(inner), std::move(options)));
  Header& h = r->header_;
  int64_t tod = r->inner_->start_time_of_day();
  h.start_tod = tod >= 0 ? tod : dos::host_time_of_day();
  h.mouse = r->inner_->has_mouse();
  h.vga = r->inner_->has_vga();
  h.watched = r->inner_->watched();
  h.files = snapshot_folder(r->options_.folder);
  std::string text = header_text(h, r->options_.embed);
  if (r->file_.create(r->options_.path) != dos::kOk || r->file_.write(text.data(), text.size()) != dos::kOk) {
    error = "cannot write the recording " + r->options_.path;
    return nullptr;
  }
  r->bytes_ = text.size();
  // Done last, so the inner backend reports shots only to a recorder whose header is already
  // written.
  r->inner_->set_recording(r.get());
  return r;
}

void Recorder::write(Line line) {
  if (ended_) return;  // the end line is the last
  // With noted_ at 250000, clock_ at 300000 and three polls since the last line, this gives dt_us
  // 50000 and polls 3.
  line.dt_us = clock_ - noted_;
  line.polls = polls_;
  noted_ = clock_;
  polls_ = 0;
  // buttons_ must still hold the state before this event here, so it is updated only afterwards.
  std::string text = line_text(line, buttons_);
  if (line.kind == Line::Kind::Event && line.event.type == HostEvent::Type::MouseButton)
    buttons_ = line.event.buttons & 3;
  // Kept even after the file has failed, so save_report can still write the whole session.
  body_ += text;
  bytes_ += text.size();
  // A disk that fails ends the recording, never the game; said once.
  if (file_ok_ && file_.write(text.data(), text.size()) != dos::kOk) {
    file_ok_ = false;
    std::fprintf(stderr, "zantor: the recording %s could not be written on; the game goes on without it\n",
                 options_.path.c_str());
  }
}

void Recorder::clock_seen() {
  // Reading the clock again at the same time adds no line.
  if (clock_ == noted_) return;
  Line line;
  line.kind = Line::Kind::Time;
  write(line);
}

uint64_t Recorder::now_us() {
  clock_seen();
  return clock_;
}

bool Recorder::poll_event(HostEvent& event, bool input_pending) {
  // Empty polls leave no line, only this count, which the next line carries.
  ++polls_;
  if (!inner_->poll_event(event, input_pending)) return false;
  Line line;
  line.kind = Line::Kind::Event;
  line.event = event;
  write(line);
  return true;
}

void Recorder::idle(uint32_t max_us) {
  inner_->idle(max_us);
  // Never goes back: after a sleep clock_ may be ahead of the host if the inner sleep returned
  // early.
  clock_ = std::max(clock_, inner_->now_us() - origin_us_);
}

void Recorder::sleep_us(uint64_t us) {
  clock_seen();
  uint64_t target = clock_ + us;
  uint64_t host = inner_->now_us() - origin_us_;
  // Sleeps only what is left: clock_ 1000000, host 1004000 and us 10000 give a target of 1010000
  // and a sleep of 6000. A host already past the target sleeps 0.
  inner_->sleep_us(target > host ? target - host : 0);
  // Moving noted_ too keeps the sleep out of the next dt_us; the player adds it when the game
  // sleeps, and would otherwise count it twice.
  clock_ = noted_ = target;
}

void Recorder::tune_started(TunePlayer& player) {
  clock_seen();
  tune_ = &player;
  virtual_tune_.started(player, clock_);
  inner_->tune_started(player);
}

void Recorder::stop_tune(TunePlayer& player) {
  clock_seen();
  virtual_tune_.stopped(clock_);
  inner_->stop_tune(player);
}

bool Recorder::tune_busy(const TunePlayer& player) {
  clock_seen();
  if (virtual_tune_.playing(clock_)) return true;
  // Over on the game's clock: the audio device's last few milliseconds of
  // it give way to the next tune, as they do in the replay.
  if (player.playing() && tune_) inner_->stop_tune(*tune_);
  return false;
}

void Recorder::ending(int exit_code) {
  Line line;
  line.kind = Line::Kind::End;
  line.exit_code = exit_code;
  // Must come before ended_ is set, since write drops what follows.
  write(line);
  ended_ = true;
}

void Recorder::shutdown() {
  inner_->shutdown();
  file_.close();
  if (options_.sound_log.empty()) return;
  std::string text = virtual_tune_.log().text();
  dos::File log;
  if (log.create(options_.sound_log) != dos::kOk || log.write(text.data(), text.size()) != dos::kOk)
    std::fprintf(stderr, "zantor: cannot write %s\n", options_.sound_log.c_str());
}

void Recorder::screenshot_taken(const std::string& name, double dissolve, bool blink_on) {
  Line line;
  line.kind = Line::Kind::Shot;
  line.shot = name;
  line.dissolve = dissolve;
  line.blink_on = blink_on;
  // Resets the poll count, so an event returned by the same poll is written with polls 0.
  write(line);
}

std::string Recorder::save_report(const std::string& folder, std::string& error) {
  // Asks header_text for true whatever options_.embed says. Saved before the game ends, the copy
  // has no end line.
  std::string text = header_text(header_, true) + body_;
  for (int n = 1; n <= 9999; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "/zantor-recording-%04d.txt", n);
    std::string path = folder + name;
    // A size of zero or more means the name is taken, so an earlier report isn't overwritten.
    if (dos::file_size(path) >= 0) continue;
    dos::File out;
    if (out.create(path) != dos::kOk || out.write(text.data(), text.size()) != dos::kOk) {
      error = "cannot write " + path;
      return {};
    }
    return path;
  }
  error = "no free name left in " + folder;
  return {};
}

}  // namespace kit::record
