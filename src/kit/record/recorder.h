// Recording a session: a backend wrapped round the window's (or the
// page's) that passes everything through and writes, as the game goes,
// what the game took from it (recording.h). Each line reaches the file
// before the game sees its input, so a crash or a kill keeps everything up
// to the last input.
//
// The clock the game reads is the host's time as it was when the host
// last waited for something (an idle poll); a wait the game asks for moves
// it by exactly that long. So everything the game sees of time is a wait
// it asked for, which a replay repeats by itself, or a host wait, which is
// written down, once, where the game next looks at the clock or takes an
// input. A quiet screen costs no line at all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dos/files.h"
#include "kit/backend.h"
#include "kit/record/recording.h"
#include "kit/record/virtual_tune.h"
#include "kit/record/wrapped_backend.h"

namespace kit::record {

struct RecorderOptions {
  std::string path;       // the recording
  bool embed = false;     // the files themselves go into it too
  std::string sound_log;  // "": none; else the tunes' log, as the headless PC writes it
  Header header;          // version, arguments; the clock and files are filled in
  std::string folder;     // the game folder, whose files are noted
};

class Recorder final : public WrappedBackend, public RecordingHooks {
 public:
  // Starts the file (its header); null with `error` when it can't be written.
  static std::unique_ptr<Recorder> create(std::unique_ptr<Backend> inner, RecorderOptions options, std::string& error);
  ~Recorder() override;

  uint64_t now_us() override;
  bool poll_event(HostEvent& event, bool input_pending) override;
  void idle(uint32_t max_us) override;
  void sleep_us(uint64_t us) override;
  void tune_started(TunePlayer& player) override;
  void stop_tune(TunePlayer& player) override;
  bool tune_busy(const TunePlayer& player) override;
  void ending(int exit_code) override;
  void shutdown() override;
  bool has_mouse() const override { return header_.mouse; }
  bool has_vga() const override { return header_.vga; }
  bool watched() const override { return header_.watched; }
  int64_t start_time_of_day() const override { return header_.start_tod; }

  void screenshot_taken(const std::string& name, double dissolve, bool blink_on) override;
  std::string save_report(const std::string& folder, std::string& error) override;

  // Bytes written to the recording so far.
  uint64_t bytes_written() const { return bytes_; }

 private:
  Recorder(std::unique_ptr<Backend> inner, RecorderOptions options);
  // Writes a line for `line` (its clock step and polls filled in here).
  void write(Line line);
  // Where the game looks at the clock: a line if the host's waits moved it.
  void clock_seen();

  RecorderOptions options_;
  Header header_;
  dos::File file_;
  bool file_ok_ = true;
  std::string body_;  // every body line so far, for a report
  uint64_t bytes_ = 0;
  uint64_t clock_ = 0;  // the clock the game reads
  uint64_t noted_ = 0;  // what a replay's clock is at this point
  uint64_t polls_ = 0;  // poll_event calls since the last line
  int buttons_ = 0;     // as the last buttons line left them
  resources::TunePlayer* tune_ = nullptr;
  VirtualTune virtual_tune_;
  bool ended_ = false;
};

}  // namespace kit::record
