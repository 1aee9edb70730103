// The audio device: 48 kHz mono, a buffer of 512 frames (about 11 ms, so a
// key click sounds within a frame or two), its callback pulling samples
// from the speaker synth, which ticks the tune player. The device lock is
// what makes stopping a tune from the game's side safe.
//
// An open device wakes its thread for every buffer, even in silence; after
// some seconds without a sound the device is closed, and the next tune
// opens it again, so a game waiting for the player costs nothing here.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <memory>
#include <string>

#include "kit/sdl/speaker.h"

namespace kit::sdl {

class AudioOut {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kFrames = 512;

  AudioOut() = default;
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  static constexpr uint64_t kIdleCloseUs = 5000000;

  // Opens the default device and starts it; false with `why` when no device
  // opens (the game then runs silent).
  bool open(int volume, std::string& why);
  void close();
  bool is_open() const { return device_ != 0; }
  // A device opened once, whether or not it is open now.
  bool available() const { return available_; }
  // Opens the device again if it was closed for silence; false if it won't.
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

 private:
  static void SDLCALL callback(void* self, Uint8* stream, int bytes);

  bool open_device(std::string& why);

  SDL_AudioDeviceID device_ = 0;
  bool available_ = false;
  int volume_ = 50;
  std::atomic<bool> heard_{false};  // the callback made sound since last asked
  uint64_t last_heard_us_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;
  resources::TunePlayer* player_ = nullptr;  // changed only with the device locked
  std::atomic<bool> muted_{false};
};

}  // namespace kit::sdl
