// The SDL backend's entry: its settings from the environment, SDL's start,
// and the backend built on them.
//
//   ZANTOR_SCALE       sharp (default), nearest or integer
//   ZANTOR_RENDERER    software (default) or gpu
//   ZANTOR_FULLSCREEN  1: start in fullscreen
//   ZANTOR_VOLUME      0 to 100 (default 50)
//   ZANTOR_SDL_NOMOUSE 1: no mouse driver (for tests of that screen)
#include "kit/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdlib>

#include "kit/sdl/window_backend.h"

namespace kit {
namespace sdl {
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

bool options_from_environment(BackendOptions& options, std::string& error) {
  std::string scale = env("ZANTOR_SCALE");
  if (!scale.empty() && !parse_scale_mode(scale, options.window.scale)) {
    error = "ZANTOR_SCALE must be sharp, nearest or integer, not \"" + scale + "\"";
    return false;
  }
  std::string renderer = env("ZANTOR_RENDERER");
  if (!renderer.empty() && !parse_renderer(renderer, options.window.renderer)) {
    error = "ZANTOR_RENDERER must be software or gpu, not \"" + renderer + "\"";
    return false;
  }
  options.window.fullscreen = env_flag("ZANTOR_FULLSCREEN");
  std::string volume = env("ZANTOR_VOLUME");
  if (!volume.empty()) {
    char* end = nullptr;
    long v = std::strtol(volume.c_str(), &end, 10);
    if (*end != '\0' || end == volume.c_str() || v < 0 || v > 100) {
      error = "ZANTOR_VOLUME must be a number from 0 to 100, not \"" + volume + "\"";
      return false;
    }
    options.volume = static_cast<int>(v);
  }
  options.no_mouse = env_flag("ZANTOR_SDL_NOMOUSE");
  return true;
}

}  // namespace sdl

std::unique_ptr<Backend> make_sdl_backend(int64_t start_time_of_day, std::string& error) {
  sdl::BackendOptions options;
  options.start_time_of_day = start_time_of_day;
  if (!sdl::options_from_environment(options, error)) return nullptr;
  return sdl::WindowBackend::create(options, error);
}

}  // namespace kit
