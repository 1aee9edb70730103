// The game folder and the installed data (see game_folder.h).
#include "app/game_folder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "dos/files.h"
#include "kit/file_source.h"
#include "resources/library.h"

#ifndef ZANTOR_DATA_FROM_BIN
// Taken from the program's own folder: a program in /usr/bin looks in /usr/share/zantor. The build
// can define another path.
#define ZANTOR_DATA_FROM_BIN "../share/zantor"
#endif
#ifndef ZANTOR_INSTALL_DATA
#define ZANTOR_INSTALL_DATA "/usr/local/share/zantor"
#endif

namespace fs = std::filesystem;

namespace app {
namespace {

using settings::Setting;

// Every library must be there as a regular file; their contents are not looked at, which is
// is_library's work.
bool holds_libraries(const fs::path& folder) {
  std::error_code ec;
  for (const char* lib : kLibraries)
    if (!fs::is_regular_file(folder / lib, ec)) return false;
  return true;
}

// Changes a to z only, whatever the locale; other bytes are compared as they are.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// Whether the folder holds a file of this name in any case, as DOS names
// were (a hand-copied basic.wrd is the player's BASIC.WRD).
bool has_name(const fs::path& folder, const std::string& name) {
  // A folder that can't be read ends the loop at once and counts as not holding the name.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (same_name(it->path().filename().string(), name)) return true;
  return false;
}

// Copies `from` to `to` whole (written beside and renamed, so the game never
// finds half a file), with the source's time, so a later install is seen
// as newer.
bool copy_whole(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading is finished and checked before anything is written, so a failed read leaves the old
  // file in place.
  if (in.bad()) return false;
  if (dos::replace_atomically(to.string(), bytes.data(), bytes.size()) != dos::kOk) return false;
  std::error_code ec;
  // A time that can't be set does not fail the copy, since the bytes are already in place.
  fs::last_write_time(to, fs::last_write_time(from, ec), ec);
  return true;
}

void could_not_copy(const fs::path& from, const fs::path& to) {
  std::fprintf(stderr, "zantor: could not copy %s to %s\n", from.string().c_str(), to.string().c_str());
}

}  // namespace

// The first of --home, XDG_DATA_HOME and HOME that is usable wins; a value from the environment
// that is empty or relative is passed over. HOME=/home/player gives
// /home/player/.local/share/zantor. An empty result, with error set, means none was found.
fs::path game_folder(const settings::Settings& s, const settings::Environment& env, std::string& error) {
  fs::path home;
  std::error_code ec;
  if (s.is_set(Setting::Home)) {
    home = fs::absolute(s.text(Setting::Home), ec);
  } else if (const char* xdg = env("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    home = fs::path(xdg) / "zantor";
  } else if (const char* h = env("HOME"); h && h[0] == '/') {
    home = fs::path(h) / ".local" / "share" / "zantor";
  }
  if (home.empty()) error = "no game folder: HOME is not set (--home DIR names one)";
  return home.lexically_normal();
}

// False only when a folder was named and is not one. True with data empty means no installed data
// was found, and refresh_game_folder then does nothing.
bool find_data(const settings::Settings& s, const fs::path& program, fs::path& data, std::string& error) {
  std::error_code ec;
  data.clear();
  if (s.is_set(Setting::Data)) {
    fs::path given = fs::absolute(s.text(Setting::Data), ec);
    if (!fs::is_directory(given, ec)) {
      error = s.origin(Setting::Data) + ": \"" + s.text(Setting::Data) + "\" is not a folder";
      return false;
    }
    // A named folder is taken without looking for the libraries, and the usual places are not
    // tried.
    data = given;
    return true;
  }
  fs::path bin = program.parent_path();
  // Tried in order, and the first that holds all the libraries wins.
  for (const fs::path& candidate : {bin / "data", bin / ZANTOR_DATA_FROM_BIN, fs::path(ZANTOR_INSTALL_DATA)}) {
    if (!candidate.empty() && holds_libraries(candidate)) {
      data = candidate.lexically_normal();
      return true;
    }
  }
  return true;
}

fs::path program_path(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  // Without /proc the path is worked out from argv0 and the current folder, so a relative argv0
  // needs a call before the folder is changed.
  return fs::absolute(argv0 ? argv0 : "", ec);
}

bool is_library(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  dos::File f;
  if (f.open(file.string(), dos::Access::ReadOnly) != dos::kOk) return false;
  kit::FileSource source(f);
  return resources::is_whole_library(source, f.size());
}

// On success, made tells the caller whether the folder is new or empty. Something else of that
// name, or a failure to create it, gives false and a message in error.
bool make_game_folder(const fs::path& home, const char* program, bool& made, std::string& error) {
  std::error_code ec;
  made = false;
  if (fs::is_directory(home, ec)) {
    // A folder with nothing in it is as new: the browser's page makes its
    // folder (to keep it in the browser's storage) before the game starts.
    made = fs::is_empty(home, ec) && !ec;
    return true;
  }
  if (fs::exists(home, ec)) {
    error = "the game folder " + home.string() + " is not a folder";
    return false;
  }
  // Makes the missing parent folders too.
  made = fs::create_directories(home, ec);
  if (ec) {
    error = "cannot make the game folder " + home.string() + ": " + ec.message();
    return false;
  }
  if (made) std::fprintf(stderr, "%s: game folder made: %s\n", program, home.string().c_str());
  return true;
}

void refresh_game_folder(const fs::path& home, const fs::path& data, bool first_word_files) {
  std::error_code ec;
  // Without data there is nothing to copy, and when both paths lead to one folder, even through a
  // link, the files would be copied onto themselves.
  if (data.empty() || fs::equivalent(home, data, ec)) return;

  for (const char* lib : kLibraries) {
    fs::path from = data / lib, to = home / lib;
    if (!is_library(from)) continue;  // a broken install replaces nothing
    bool missing = !fs::exists(to, ec);
    bool broken = !missing && !is_library(to);
    // A whole library is kept if it is at least as new as the installed one. copy_whole hands on
    // the source's time, so a fresh copy compares equal and is not copied again at the next start.
    if (!missing && !broken && fs::last_write_time(to, ec) >= fs::last_write_time(from, ec)) continue;
    if (!copy_whole(from, to)) {
      could_not_copy(from, to);
    } else if (broken) {
      std::fprintf(stderr, "zantor: %s was no library the game can read; replaced by the installed one\n",
                   to.string().c_str());
    }
  }
  if (!first_word_files) return;
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // More than four characters are needed, so a file named just ".WRD" is no word file.
    bool word_file = name.size() > 4 && same_name(name.substr(name.size() - 4), ".WRD");
    // A word file the player already has, in any case of letters, is never overwritten.
    if (!word_file || !it->is_regular_file(ec) || has_name(home, name)) continue;
    // A failed copy is reported and the loop goes on to the next file.
    if (!copy_whole(it->path(), home / name)) could_not_copy(it->path(), home / name);
  }
}

}  // namespace app
