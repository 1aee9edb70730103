// Every setting of the program, from wherever the player gives it: a
// command-line option, an environment variable, a line of the settings
// file, or the default, in that order. Each value is checked strictly when
// it is read; nothing here guesses what a wrong value meant. A wrong value
// typed on the command line is refused before anything starts. One in the
// environment or the settings file, a line that is no setting, and an
// option that is not ours are set aside with their place (the variable, or
// the file and line), to be said, and the next source's value stands: a
// stale line somewhere does not keep the game from starting.
//
// Only the program's entry loads the settings; the backends and the game
// folder code read the values from it. This module knows no host header
// and no other part of the program but src/dos, which reads the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// In the order of the table (specs()), which is indexed by it.
enum class Setting {
  // The window (options, environment and settings file).
  Fullscreen,
  Window,
  Scale,
  Renderer,
  Volume,
  Shots,
  Mute,
  // Aids for players (options, environment and settings file).
  KeyboardPointer,
  Speech,
  // Where the game plays and where its data comes from.
  Home,
  Data,
  // Recording a session and playing one back.
  Record,
  RecordFiles,
  Play,
  PlayHandOver,
  // The machine (environment only: tests, demos and bug reports).
  Backend,
  Clock,
  Script,
  SoundLog,
  SpeechLog,
  NoMouse,
  NoVga,
  SdlNoMouse,
};

enum class Kind { Boolean, Size, Choice, Number, Clock, Path };

struct Spec {
  Setting setting;
  std::string_view key;     // in the settings file; "" when it can't be there
  std::string_view option;  // "--fullscreen"; "" when there is no option
  std::string_view env;     // "ZANTOR_FULLSCREEN"; "" when not in the environment
  Kind kind;
  std::string_view values;  // what --help shows as the value: "WxH", "sharp|nearest|integer"
  int min = 0, max = 0;     // Number: the range; Size: the least width and height
  std::string_view help;    // one line for --help
  // What stands when nothing sets it ("" for none, or worked out at run
  // time); --help shows it, the README's and the manual's tables must too.
  std::string_view default_value = "";
};

// Every setting, in the order --help lists them.
const std::vector<Spec>& specs();
const Spec& spec(Setting setting);

struct Size {
  int width = 0, height = 0;
};

// The checks each kind of value gets, usable on their own (the window
// state file reads its values with them). False when the text isn't such a
// value.
//   booleans: 0/1, no/yes, false/true, off/on in any case;
//   sizes: WxH in decimal digits, at least the least size, at most 16384
//     each way;
//   numbers: decimal digits in [min, max];
//   clocks: HH:MM:SS or HH:MM:SS.hh (exactly two digits of hundredths).
bool parse_boolean(std::string_view text, bool& value);
bool parse_size(std::string_view text, int min_width, int min_height, Size& value);
bool parse_number(std::string_view text, int min, int max, int& value);
bool parse_clock(std::string_view text, int64_t& hundredths);
// The choices of a "a|b|c" list; false when `text` is none of them.
bool is_choice(std::string_view text, std::string_view choices);

// One `key = value` line of a settings-style file: blank lines and lines
// starting with '#' hold nothing (true with an empty key); false for a line
// without '='. The key and the value come without their outer blanks.
bool parse_line(std::string_view line, std::string& key, std::string& value);

// Reads an environment variable; nullptr when unset.
using Environment = std::function<const char*(const char*)>;
Environment host_environment();

// The settings file: $XDG_CONFIG_HOME/zantor/zantor.conf, else
// ~/.config/zantor/zantor.conf; empty when neither can be named.
std::filesystem::path config_folder(const Environment& env);

class Settings {
 public:
  // What the command line asked for besides settings.
  enum class Request { Run, Help, Version, Where };

  // Takes the options out of argv (the others, the game's own arguments,
  // go to `arguments` in order; "--" ends the options; an unknown "--word"
  // goes there too, after it is set aside in `ignored`), then the
  // environment, then the settings file named by `config_file` (a missing
  // file holds nothing), checking every value where it is read. False with
  // `error` naming the first wrong option value. What is ignored elsewhere
  // is in `ignored`. Folders and files come back absolute, taken from the
  // current folder ("~/" in the file is $HOME).
  bool load(int argc, const char* const* argv, const Environment& env, const std::filesystem::path& config_file,
            std::string& error);
  Request request() const { return request_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  // What load passed over, each with its place, in the order met:
  // "ZANTOR_VOLUME: \"200\" is not a number from 0 to 100".
  const std::vector<std::string>& ignored() const { return ignored_; }

  // Where the value in force came from ("--scale", "ZANTOR_SCALE",
  // "/home/a/.config/zantor/zantor.conf:3"); "" when it is the default.
  std::string origin(Setting setting) const;
  bool is_set(Setting setting) const { return !origin(setting).empty(); }

  // The value in force (each was checked by load); the default when unset.
  bool boolean(Setting setting, bool fallback = false) const;
  Size size(Setting setting, Size fallback = {}) const;
  int number(Setting setting, int fallback) const;
  // The same with the table's default when unset.
  int number(Setting setting) const;
  int64_t clock(Setting setting, int64_t fallback) const;
  // Choices and paths as given; `fallback` when unset.
  std::string text(Setting setting, std::string_view fallback) const;
  // The value as given, else the table's default.
  std::string text(Setting setting) const;

  // For tests: a value as if given at `origin`.
  void set(Setting setting, std::string value, std::string origin);

 private:
  struct Given {
    bool present = false;
    std::string value;
    std::string origin;
  };
  const Given& given(Setting setting) const;
  Given& given(Setting setting);
  bool read_options(int argc, const char* const* argv, std::string& error);
  void read_file(const std::filesystem::path& file);
  void ignore(std::string what);

  // Indexed by Setting; each source fills only what no earlier one did.
  std::vector<Given> given_ = std::vector<Given>(specs().size());
  std::vector<std::string> arguments_;
  std::vector<std::string> ignored_;
  Request request_ = Request::Run;
};

// The --help text: usage, every option with its values, the settings
// file's place.
std::string help_text(std::string_view program);

}  // namespace settings
