// Speech Dispatcher through its client library, looked up at run time.
#include "kit/sdl/speech_dispatcher.h"

#include <dlfcn.h>

namespace kit::sdl {
namespace {

// libspeechd.h: SPDConnectionMode SPD_MODE_SINGLE, SPDPriority SPD_TEXT
// (said in turn, after what is queued).
constexpr int kModeSingle = 0;
constexpr int kPriorityText = 3;

// F is deduced from the member passed in, so its declared signature decides how the symbol is
// called; dlsym matches the name alone.
template <typename F>
bool look_up(void* library, const char* name, F& into) {
  into = reinterpret_cast<F>(dlsym(library, name));
  return into != nullptr;
}

}  // namespace

// The connection closes first because close_ points into the library that dlclose may unmap.
SpeechDispatcher::~SpeechDispatcher() {
  if (connection_) close_(connection_);
  if (library_) dlclose(library_);
}

bool SpeechDispatcher::connect(std::string& error) {
  library_ = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    error = "the Speech Dispatcher library (libspeechd.so.2) is not installed";
    return false;
  }
  // All four are found before connecting, so a non-null connection_ means every pointer is set;
  // say and the destructor test only that.
  if (!look_up(library_, "spd_open", open_) || !look_up(library_, "spd_say", say_) ||
      !look_up(library_, "spd_cancel", cancel_) || !look_up(library_, "spd_close", close_)) {
    error = "libspeechd.so.2 lacks the calls the game uses";
    return false;
  }
  connection_ = open_("zantor", "main", nullptr, kModeSingle);
  if (!connection_) {
    error = "cannot connect to Speech Dispatcher";
    return false;
  }
  return true;
}

void SpeechDispatcher::say(const std::string& text, bool interrupt) {
  if (!connection_) return;
  // Cancelling has to come before say_, or it could drop the new text too.
  if (interrupt) cancel_(connection_);
  say_(connection_, kPriorityText, text.c_str());
}

}  // namespace kit::sdl
