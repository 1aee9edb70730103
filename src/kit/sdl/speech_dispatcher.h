// Speech in the window: utterances handed to Speech Dispatcher, the
// service screen readers on Linux speak through. Its client library
// (libspeechd.so.2, Debian's libspeechd2) is loaded when speech is turned
// on, not linked: the game starts and plays without it, and with speech
// off no speech library is even loaded.
#pragma once

#include <string>

namespace kit::sdl {

class SpeechDispatcher {
 public:
  SpeechDispatcher() = default;
  ~SpeechDispatcher();
  SpeechDispatcher(const SpeechDispatcher&) = delete;
  SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

  // Loads the library and connects (SPEECHD_ADDRESS and the library's own
  // settings apply; it may start the service). False with the reason when
  // either fails; then `say` does nothing.
  bool connect(std::string& error);
  bool connected() const { return connection_ != nullptr; }
  // Says the text after what is being said, or at once, cutting it off.
  void say(const std::string& text, bool interrupt);

 private:
  void* library_ = nullptr;
  void* connection_ = nullptr;
  // The library's calls used, as libspeechd.h declares them (the
  // connection is opaque; modes and priorities are plain enums).
  void* (*open_)(const char*, const char*, const char*, int) = nullptr;
  int (*say_)(void*, int, const char*) = nullptr;
  int (*cancel_)(void*) = nullptr;
  void (*close_)(void*) = nullptr;
};

}  // namespace kit::sdl
