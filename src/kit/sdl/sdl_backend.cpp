// The SDL backend's entry: its settings, what the window remembered, SDL's
// start, and the backend built on them.
#include "kit/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdlib>

#include "kit/sdl/window_backend.h"
#include "kit/sdl/window_state.h"

namespace kit {
namespace sdl {

using settings::Setting;

BackendOptions options_from_settings(const settings::Settings& s, const std::filesystem::path& state_file) {
  BackendOptions options;
  // The settings module has checked every value against these same names.
  parse_scale_mode(s.text(Setting::Scale), options.window.scale);
  parse_renderer(s.text(Setting::Renderer), options.window.renderer);
  WindowState remembered = load_window_state(state_file);
  // A size set anywhere asks for a window of that size, so fullscreen comes
  // back by itself only when no size is set.
  options.window.fullscreen = s.boolean(Setting::Fullscreen, !s.is_set(Setting::Window) && remembered.fullscreen);
  if (s.is_set(Setting::Window)) {
    settings::Size size = s.size(Setting::Window);
    options.window.width = size.width;
    options.window.height = size.height;
  } else if (remembered.has_size) {
    options.window.width = remembered.width;
    options.window.height = remembered.height;
  }
  options.window.has_place = remembered.has_place;
  options.window.x = remembered.x;
  options.window.y = remembered.y;
  options.volume = s.number(Setting::Volume);
  options.mute = s.boolean(Setting::Mute);
  options.shots_shown = s.text(Setting::Shots) == "shown";
  options.no_mouse = s.boolean(Setting::SdlNoMouse);
  options.state_file = state_file;
  options.sound_log = s.text(Setting::SoundLog);
  options.speech = s.boolean(Setting::Speech);
  return options;
}

}  // namespace sdl

std::unique_ptr<Backend> make_sdl_backend(const settings::Settings& settings, int64_t start_time_of_day,
                                          const std::filesystem::path& window_state, std::string& error) {
  sdl::BackendOptions options = sdl::options_from_settings(settings, window_state);
  options.start_time_of_day = start_time_of_day;
  return sdl::WindowBackend::create(options, error);
}

}  // namespace kit
