// The audio device: 48 kHz mono, a buffer of 512 frames (about 11 ms, so a
// key click sounds within a frame or two), its callback pulling samples
// from the speaker synth, which ticks the tune player. Our own lock, held
// by the callback while it renders, makes stopping a tune from the game's
// side safe whether or not a device is open.
//
// An open device wakes its thread for every buffer, even in silence; after
// some seconds without a sound the device is closed, and the next tune
// opens it again, so a game waiting for the player costs nothing here.
// Opening and closing take SDL tens of milliseconds (closing waits for the
// device's thread), so both are done on the chores' thread: the game goes
// on at once, and a tune started meanwhile begins when the device does.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "kit/sdl/chores.h"
#include "kit/sdl/speaker.h"

namespace kit::sdl {

class AudioOut {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kFrames = 512;
  static constexpr uint64_t kIdleCloseUs = 5000000;

  // `start` is time zero of the sound log's music ticks.
  AudioOut(Chores& chores, std::chrono::steady_clock::time_point start) : chores_(chores), start_(start) {}
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // Starts opening the default device; when none opens, says so on
  // standard error and failed() becomes true (the game then runs silent).
  void open(int volume);
  // Asks the device closed; on the caller's thread once the chores stopped.
  void close();
  // Whether a device is open now (the chores' thread may change it).
  bool is_open() const { return device_.load() != 0; }
  // The first open failed.
  bool failed() const { return failed_.load(); }
  // Asks the device open again if it was closed for silence; false when
  // no device opens.
  bool reopen();
  // Game side, now and then: closes the device once it has been silent
  // (no tune, speaker quiet) for kIdleCloseUs.
  void close_when_idle(uint64_t now_us, const resources::TunePlayer* player);

  // The player the callback ticks from now on.
  void set_player(resources::TunePlayer* player);
  // Ends the tune with the callback held off, and silences the speaker.
  void stop(resources::TunePlayer& player);
  void set_muted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  bool muted() const { return muted_.load(std::memory_order_relaxed); }

  // Every change of the speaker from now on goes into the log.
  void keep_log() { log_on_ = true; }
  // What the log holds so far ("tick hz" lines, as the headless PC writes).
  std::string log_text();

 private:
  static void SDLCALL callback(void* self, Uint8* stream, int bytes);

  // On the chores' thread.
  bool open_device(std::string& why);
  void close_device();

  Chores& chores_;
  std::chrono::steady_clock::time_point start_;
  std::atomic<SDL_AudioDeviceID> device_{0};
  std::atomic<bool> failed_{false};
  bool wanted_open_ = false;  // game side: what it last asked for
  int volume_ = 50;
  std::atomic<bool> heard_{false};  // the callback made sound since last asked
  uint64_t last_heard_us_ = 0;
  std::atomic<bool> muted_{false};
  bool log_on_ = false;

  // Shared by the callback and the game's thread.
  std::mutex mutex_;
  std::unique_ptr<SpeakerSynth> synth_;
  resources::TunePlayer* player_ = nullptr;
  SoundLog log_;
};

}  // namespace kit::sdl
