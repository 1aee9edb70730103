// Screenshots of the shown frame, as PNG files at the frame's own size, in
// the player's pictures folder: $XDG_PICTURES_DIR, else the one named in
// the XDG user-dirs file, else ~/Pictures; always in a subfolder "zantor".
// Numbered zantor-0001.png, zantor-0002.png, ...; an earlier one is never
// overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kit::sdl {

using EnvLookup = std::function<std::string(const char*)>;

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file ("$HOME/..." or
// an absolute path); empty when it isn't there.
std::string pictures_dir_from_user_dirs(std::string_view text, const std::string& home);

// The folder screenshots go to, from the environment (and the user-dirs
// file it points to).
std::filesystem::path screenshot_folder(const EnvLookup& env);

// The first zantor-NNNN.png in `folder` that does not exist yet.
std::filesystem::path next_screenshot_path(const std::filesystem::path& folder);

// Writes the pixels (0xAARRGGBB) as the next screenshot, creating the
// folder. Returns the file's path, or empty with `error` set.
std::filesystem::path save_screenshot(const std::filesystem::path& folder, const uint32_t* argb, int width, int height,
                                      std::string& error);

}  // namespace kit::sdl
