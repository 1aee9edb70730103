// What the window remembers between runs: its size and place while it was
// last a window, and whether it was last closed in fullscreen. Kept in a
// small `key = value` file of its own (never the player's settings file),
// replaced as a whole so a kill never leaves half of it; a missing or
// garbled file is as if nothing was remembered, never an error.
#pragma once

#include <filesystem>
#include <string>

namespace kit::sdl {

struct WindowState {
  bool has_size = false;
  int width = 0, height = 0;
  bool has_place = false;
  int x = 0, y = 0;  // the upper left corner of its frame (the window manager's borders)
  bool fullscreen = false;
};

// The file's text and back. Values out of range are dropped one by one.
std::string format_window_state(const WindowState& state);
WindowState parse_window_state(const std::string& text);

WindowState load_window_state(const std::filesystem::path& file);
// Makes the folder when missing. False when the file could not be written.
bool save_window_state(const std::filesystem::path& file, const WindowState& state);

}  // namespace kit::sdl
