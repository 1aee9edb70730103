// Chooses and builds the backend from the settings (ZANTOR_BACKEND, the
// clock, the headless PC's settings, the window's); only the program's
// entry calls it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kit/backend.h"
#include "settings/settings.h"

namespace kit {

// `window_state`: the file where the window remembers its size, place and
// fullscreen state between runs ("" for none). `start_folder`: the folder
// the program was started in, which relative file names a user gave are
// taken from. nullptr with `error` set when the chosen backend can't start.
std::unique_ptr<Backend> make_backend(const settings::Settings& settings, const std::filesystem::path& window_state,
                                      const std::filesystem::path& start_folder, std::string& error);

}  // namespace kit
