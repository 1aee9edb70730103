// The SDL audio device behind the speaker (see audio.h).
#include "kit/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "kit/clock.h"

namespace kit::sdl {

AudioOut::~AudioOut() {
  close();
  chores_.finish();
}

void AudioOut::open(int volume) {
  volume_ = volume;
  wanted_open_ = true;
  chores_.add([this] {
    std::string why;
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) why = SDL_GetError();
    else if (open_device(why)) return;
    failed_.store(true);
    std::fprintf(stderr, "zantor: no sound device (%s); the game runs silent\n", why.c_str());
  });
}

bool AudioOut::reopen() {
  if (failed_.load()) return false;
  if (!wanted_open_) {
    wanted_open_ = true;
    chores_.add([this] {
      std::string why;
      if (!device_.load()) open_device(why);
    });
  }
  return true;
}

void AudioOut::close() {
  if (!wanted_open_) return;
  wanted_open_ = false;
  chores_.add([this] { close_device(); });
}

void AudioOut::close_when_idle(uint64_t now_us, const resources::TunePlayer* player) {
  if (!wanted_open_) return;
  if (heard_.exchange(false, std::memory_order_relaxed) || (player && player->playing())) last_heard_us_ = now_us;
  if (now_us - last_heard_us_ >= kIdleCloseUs) close();
}

bool AudioOut::open_device(std::string& why) {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kFrames;
  want.callback = &AudioOut::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // SDL converts format and channels; a device with another rate or buffer
  // size is taken as it is, and the synth follows it.
  SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device == 0) {
    why = SDL_GetError();
    return false;
  }
  {
    // The device is paused until started below: its callback isn't running.
    std::lock_guard lock(mutex_);
    synth_ = std::make_unique<SpeakerSynth>(got.freq);
    synth_->set_gain(gain_from_volume(volume_));
    if (log_on_) {
      auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
      synth_->log_to(&log_, clock::music_ticks_at(static_cast<uint64_t>(us.count())));
    }
  }
  heard_.store(true, std::memory_order_relaxed);  // counts as a sound: the idle time starts now
  device_.store(device);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void AudioOut::close_device() {
  // Not under the lock: closing waits for the callback, which takes it.
  SDL_AudioDeviceID device = device_.exchange(0);
  if (device) SDL_CloseAudioDevice(device);
}

void AudioOut::set_player(resources::TunePlayer* player) {
  std::lock_guard lock(mutex_);
  player_ = player;
}

void AudioOut::stop(resources::TunePlayer& player) {
  std::lock_guard lock(mutex_);
  player.stop();
  if (synth_) synth_->speaker_off();
}

std::string AudioOut::log_text() {
  std::lock_guard lock(mutex_);
  return log_.text();
}

void SDLCALL AudioOut::callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<AudioOut*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  int count = bytes / static_cast<int>(sizeof(float));
  std::lock_guard lock(out->mutex_);
  // The tune runs on while muted, so its timing stays the same.
  out->synth_->render(samples, count, out->player_);
  if (out->synth_->frequency() > 0 || (out->player_ && out->player_->playing()))
    out->heard_.store(true, std::memory_order_relaxed);
  if (out->muted()) std::fill(samples, samples + count, 0.0f);
}

}  // namespace kit::sdl
