// The player's game folder and the game's installed data. The game reads
// and writes its files in its current folder, as it did under DOS; before
// it starts, the program's entry makes the player's own folder when
// missing (with the first word files in it), puts the libraries there when
// they are missing, older than the installed ones or no libraries at all,
// and then plays there. A player's word files and score cards are never
// overwritten, and a first word file the player deleted stays deleted.
#pragma once

#include <filesystem>
#include <string>

#include "settings/settings.h"

namespace app {

// The game folder: --home / ZANTOR_HOME / home in the settings file, else
// $XDG_DATA_HOME/zantor, else ~/.local/share/zantor. A relative folder is
// taken from the current one. Empty with `error` when none can be named.
std::filesystem::path game_folder(const settings::Settings& settings, const settings::Environment& env,
                                  std::string& error);

// The folder holding the built libraries and the first word files:
// --data / ZANTOR_DATA when given (which must be a folder), else data/
// beside the program (a build tree), else the install's data folder found
// from the program's own place (so an install under any prefix or DESTDIR
// works), else the data folder the build was configured to install to.
// Empty (and true) when none holds the libraries: the game then says
// which one is missing. False with `error` only for a wrong setting.
bool find_data(const settings::Settings& settings, const std::filesystem::path& program, std::filesystem::path& data,
               std::string& error);

// The program's own file (/proc/self/exe, else argv[0]).
std::filesystem::path program_path(const char* argv0);

// Makes `home` when missing; `made` says whether this call made it or
// found it empty (and so whether it gets the first word files). False with `error` when it
// cannot be made or is no folder. Says on standard error, after `program`,
// that it was made.
bool make_game_folder(const std::filesystem::path& home, const char* program, bool& made, std::string& error);

// Brings `home` up to date from `data` (which may be empty, or `home`
// itself: then nothing is copied): a library missing, older than the
// installed one or no library at all is copied in (a broken one is said on
// standard error); with `first_word_files` (a folder just made, or empty) the word
// files of `data` are copied too, each where the folder has none of that
// name in any case. What could not be copied is said on standard error; the
// game then reports a missing library itself. Call it holding the folder's
// lock, so that nothing is copied under a running game.
void refresh_game_folder(const std::filesystem::path& home, const std::filesystem::path& data, bool first_word_files);

// Whether the file is a library the game can read: a chain of at least one
// entry whose last ends where the file ends.
bool is_library(const std::filesystem::path& file);

// The game's two libraries.
inline constexpr const char* kLibraries[] = {"PCXLIB2.FGI", "FONTLIB2.FGI"};

}  // namespace app
