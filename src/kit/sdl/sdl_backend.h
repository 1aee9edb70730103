// The SDL2 backend: the game in a real window, with its keyboard, mouse and
// speaker. This header shows no SDL type; only src/kit/sdl includes SDL.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kit/backend.h"
#include "settings/settings.h"

namespace kit {

// `start_time_of_day`: hundredths since midnight, or negative for the host's
// local time. `window_state`: where the window's size, place and fullscreen
// state are remembered ("" for nowhere). nullptr with `error` set when no
// window can be opened.
std::unique_ptr<Backend> make_sdl_backend(const settings::Settings& settings, int64_t start_time_of_day,
                                          const std::filesystem::path& window_state, std::string& error);

}  // namespace kit
