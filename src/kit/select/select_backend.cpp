// ZANTOR_BACKEND=headless|sdl picks the backend; the SDL window is the
// default wherever it was built. The headless PC takes ZANTOR_SCRIPT,
// ZANTOR_CLOCK, ZANTOR_NOMOUSE, ZANTOR_NOVGA and ZANTOR_SOUNDLOG.
#include "kit/select/select_backend.h"

#include <cstdio>
#include <cstdlib>

#include "dos/clock.h"
#include "kit/headless/headless_backend.h"
#ifdef ZANTOR_HAVE_SDL
#include "kit/sdl/sdl_backend.h"
#endif

namespace kit {
namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool env_flag(const char* name) {
  std::string v = env(name);
  return !v.empty() && v != "0";
}

}  // namespace

bool parse_clock(const std::string& text, int64_t& hundredths) {
  int h = 0, m = 0, s = 0, hh = 0;
  char tail = 0;
  int n = std::sscanf(text.c_str(), "%d:%d:%d.%d%c", &h, &m, &s, &hh, &tail);
  if (n < 3 || n > 4 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || hh < 0 || hh > 99)
    return false;
  hundredths = ((h * 60LL + m) * 60 + s) * 100 + hh;
  return true;
}

std::unique_ptr<Backend> make_backend_from_environment(std::string& error) {
  std::string which = env("ZANTOR_BACKEND");
#ifdef ZANTOR_HAVE_SDL
  if (which.empty()) which = "sdl";
#else
  if (which.empty()) which = "headless";
#endif
  int64_t start_tod = -1;
  std::string clock = env("ZANTOR_CLOCK");
  if (!clock.empty() && !parse_clock(clock, start_tod)) {
    error = "ZANTOR_CLOCK must be HH:MM:SS.hh, not \"" + clock + "\"";
    return nullptr;
  }
  if (which == "headless") {
    HeadlessOptions options;
    options.script_path = env("ZANTOR_SCRIPT");
    options.sound_log = env("ZANTOR_SOUNDLOG");
    options.no_mouse = env_flag("ZANTOR_NOMOUSE");
    options.no_vga = env_flag("ZANTOR_NOVGA");
    options.start_time_of_day = start_tod >= 0 ? start_tod : dos::host_time_of_day();
    auto backend = std::make_unique<HeadlessBackend>(options);
    if (!backend->load_script(error)) return nullptr;
    return backend;
  }
#ifdef ZANTOR_HAVE_SDL
  if (which == "sdl") return make_sdl_backend(start_tod, error);
#endif
  error = "ZANTOR_BACKEND \"" + which + "\" is not built into this program";
  return nullptr;
}

}  // namespace kit
