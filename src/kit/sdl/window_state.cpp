// The window state file (see window_state.h).
#include "kit/sdl/window_state.h"

#include <sstream>

#include "dos/files.h"
#include "dos/small_file.h"
#include "kit/sdl/layout.h"
#include "settings/settings.h"

namespace kit::sdl {
namespace {

// Far beyond any desktop, but small enough that x + width never overflows.
constexpr int kMaxCoordinate = 1 << 20;

// The sign is taken off first, so parse_number sees only a magnitude and the range is the same
// both ways: "-40" is read as 40 and stored as -40. On failure `value` keeps what it had.
bool coordinate(const std::string& text, int& value) {
  std::string_view t = text;
  bool negative = !t.empty() && t.front() == '-';
  if (negative) t.remove_prefix(1);
  int n = 0;
  if (!settings::parse_number(t, 0, kMaxCoordinate, n)) return false;
  value = negative ? -n : n;
  return true;
}

}  // namespace

std::string format_window_state(const WindowState& s) {
  std::string out = "# The ZANTOR window as it was last closed; rewritten at every exit.\n";
  if (s.has_size) out += "window = " + std::to_string(s.width) + "x" + std::to_string(s.height) + "\n";
  if (s.has_place) out += "x = " + std::to_string(s.x) + "\ny = " + std::to_string(s.y) + "\n";
  out += std::string("fullscreen = ") + (s.fullscreen ? "yes" : "no") + "\n";
  return out;
}

WindowState parse_window_state(const std::string& text) {
  WindowState s;
  bool has_x = false, has_y = false;
  std::istringstream in(text);
  std::string line, key, value;
  while (std::getline(in, line)) {
    if (!settings::parse_line(line, key, value)) continue;
    settings::Size size;
    // A size that fails to parse matches no later branch either, so the line is skipped and a size
    // from an earlier line stays.
    if (key == "window" && settings::parse_size(value, kMinWindowWidth, kMinWindowHeight, size)) {
      s.has_size = true;
      s.width = size.width;
      s.height = size.height;
    } else if (key == "x") {
      // The last x line decides, even a bad one: a garbled second x clears has_x again.
      has_x = coordinate(value, s.x);
    } else if (key == "y") {
      has_y = coordinate(value, s.y);
    } else if (key == "fullscreen") {
      settings::parse_boolean(value, s.fullscreen);
    }
  }
  // One coordinate alone doesn't make a place; both must have parsed.
  s.has_place = has_x && has_y;
  return s;
}

WindowState load_window_state(const std::filesystem::path& file) {
  if (file.empty()) return {};
  // Anything but a small regular file there (a FIFO, /dev/zero) is as if
  // the file were empty: the window opens as it would the first time.
  std::string text;
  if (dos::read_small_file(file.string(), text) != dos::kOk) return {};
  return parse_window_state(text);
}

bool save_window_state(const std::filesystem::path& file, const WindowState& state) {
  if (file.empty()) return false;
  std::error_code ec;
  // Taking `ec` keeps a failure here from throwing; the caller learns only how the write below
  // went.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string text = format_window_state(state);
  return dos::replace_atomically(file.string(), text.data(), text.size()) == dos::kOk;
}

}  // namespace kit::sdl
