// The SDL2 backend: the game in a real window, with its keyboard, mouse and
// speaker. This header shows no SDL type; only src/kit/sdl includes SDL.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"

namespace kit {

// `start_time_of_day`: hundredths since midnight, or negative for the host's
// local time. nullptr with `error` set when no window can be opened.
std::unique_ptr<Backend> make_sdl_backend(int64_t start_time_of_day, std::string& error);

}  // namespace kit
