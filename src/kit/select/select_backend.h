// Chooses and builds the backend from the settings (ZANTOR_BACKEND, the
// clock, the headless PC's settings, the window's), and wraps it in a
// recording or a playback when the settings ask; only the program's entry
// calls it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/record/recording.h"
#include "settings/settings.h"

namespace kit {

// `window_state`: the file where the window remembers its size, place and
// fullscreen state between runs ("" for none). `start_folder`: the folder
// the program was started in, which relative file names a user gave are
// taken from. nullptr with `error` set when the chosen backend can't start.
std::unique_ptr<Backend> make_backend(const settings::Settings& settings, const std::filesystem::path& window_state,
                                      const std::filesystem::path& start_folder, std::string& error);

// Reads the recording --play names, checked (version, lines); none with
// `error` set when it can't be replayed.
std::optional<record::Recording> load_recording(const settings::Settings& settings, const std::string& version,
                                                std::string& error);

// `backend` as the session needs it: playing `replay` back (a replay on
// the headless PC, a demo in a window), recording into the file --record
// names (the game folder is the current one; `session` holds the version,
// the game's arguments and aids), or as it is. nullptr with `error` set
// when the recording can't be written.
std::unique_ptr<Backend> wrap_session(std::unique_ptr<Backend> backend, const settings::Settings& settings,
                                      std::optional<record::Recording> replay, const record::Header& session,
                                      std::string& error);

}  // namespace kit
