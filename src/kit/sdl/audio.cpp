// The SDL audio device behind the speaker (see audio.h).
#include "kit/sdl/audio.h"

#include <SDL.h>

#include <algorithm>

namespace kit::sdl {

AudioOut::~AudioOut() { close(); }

bool AudioOut::open(int volume, std::string& why) {
  volume_ = volume;
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  available_ = open_device(why);
  return available_;
}

bool AudioOut::reopen() {
  if (device_) return true;
  std::string why;
  return available_ && open_device(why);
}

void AudioOut::close_when_idle(uint64_t now_us, const resources::TunePlayer* player) {
  if (!device_) return;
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
  device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    why = SDL_GetError();
    return false;
  }
  synth_ = std::make_unique<SpeakerSynth>(got.freq);
  synth_->set_gain(gain_from_volume(volume_));
  heard_.store(true, std::memory_order_relaxed);  // counts as a sound: the idle time starts now
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void AudioOut::set_player(resources::TunePlayer* player) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  player_ = player;
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::stop(resources::TunePlayer& player) {
  if (device_ == 0) {
    player.stop();
    return;
  }
  SDL_LockAudioDevice(device_);
  player.stop();
  synth_->speaker_off();
  SDL_UnlockAudioDevice(device_);
}

void SDLCALL AudioOut::callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<AudioOut*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  int count = bytes / static_cast<int>(sizeof(float));
  // The tune runs on while muted, so its timing stays the same.
  out->synth_->render(samples, count, out->player_);
  if (out->synth_->frequency() > 0 || (out->player_ && out->player_->playing()))
    out->heard_.store(true, std::memory_order_relaxed);
  if (out->muted()) std::fill(samples, samples + count, 0.0f);
}

}  // namespace kit::sdl
