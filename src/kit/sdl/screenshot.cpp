// Screenshot files (see screenshot.h).
#include "kit/sdl/screenshot.h"

#include <cstdio>
#include <sstream>
#include <system_error>

#include "dos/files.h"
#include "resources/png.h"

namespace kit::sdl {
namespace {

// Highest number tried, and the largest that fits the name's four digits, so names sort in number
// order.
constexpr int kMaxNumber = 9999;

// Gives an empty string when the file can't be opened, which the parser then treats as having no
// entry. A read that fails midway ends the loop and keeps the text gathered so far.
std::string read_text(const std::filesystem::path& path) {
  dos::File file;
  if (file.open(path.string(), dos::Access::ReadOnly) != dos::kOk) return {};
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while (file.read(buffer, sizeof buffer, got) == dos::kOk && got > 0) text.append(buffer, got);
  return text;
}

}  // namespace

std::string pictures_dir_from_user_dirs(std::string_view text, const std::string& home) {
  std::istringstream lines{std::string(text)};
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(lines, line)) {
    size_t start = line.find_first_not_of(" \t");
    // The key must be the first thing after any blanks, so a line starting with "#" is skipped.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    // Quotes go first, or the $HOME test below would miss "$HOME/Pics"; with home /home/u that
    // becomes /home/u/Pics.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // The first matching line decides: a relative or empty value ends the search.
    if (value.empty() || value.front() != '/') return {};
    return value;
  }
  return {};
}

std::filesystem::path screenshot_folder(const EnvLookup& env) {
  std::string home = env("HOME");
  std::string pictures = env("XDG_PICTURES_DIR");
  // The variable wins over the file, and without HOME the file is not read at all.
  if (pictures.empty() && !home.empty()) {
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    pictures = pictures_dir_from_user_dirs(read_text(std::filesystem::path(config) / "user-dirs.dirs"), home);
  }
  if (pictures.empty()) pictures = (std::filesystem::path(home.empty() ? "." : home) / "Pictures").string();
  return std::filesystem::path(pictures) / "zantor";
}

std::filesystem::path next_screenshot_path(const std::filesystem::path& folder) {
  for (int n = 1; n <= kMaxNumber; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "zantor-%04d.png", n);
    std::filesystem::path path = folder / name;
    std::error_code ec;
    // A failed check counts as taken. Gaps are filled: with 0001 and 0003 present, this returns
    // 0002.
    if (!std::filesystem::exists(path, ec) && !ec) return path;
  }
  return {};
}

std::filesystem::path save_screenshot(const std::filesystem::path& folder, const uint32_t* argb, int width, int height,
                                      std::string& error) {
  std::error_code ec;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
    return {};
  }
  std::filesystem::path path = next_screenshot_path(folder);
  if (path.empty()) {
    error = "no free screenshot name left in " + folder.string();
    return {};
  }
  std::vector<uint8_t> png = resources::encode_png(argb, width, height);
  dos::File file;
  if (file.create(path.string()) != dos::kOk || file.write(png.data(), png.size()) != dos::kOk) {
    error = "cannot write " + path.string();
    return {};
  }
  return path;
}

}  // namespace kit::sdl
