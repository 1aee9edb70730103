// The settings table, the value checks, and the three sources (see
// settings.h).
#include "settings/settings.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "dos/small_file.h"

namespace settings {
namespace {

// Upper limit for either side of a window; parse_size enforces it and expected() quotes it, so the
// check and the message stay in step.
constexpr int kMaxWindowSide = 16384;

// The result is a view into `s`, so it lives no longer than the text it was cut from. '\r' counts
// as blank because read_file splits lines at '\n' alone, which leaves a '\r' at the end of each
// line of a CRLF file.
std::string_view trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Folds ASCII letters alone, whatever the locale; other bytes pass through unchanged.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool all_digits(std::string_view s) {
  // The empty test is needed because all_of is true for an empty range, and "" would then read as
  // the number 0.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Decimal digits only, at most 9 of them (no sign, no blanks, no overflow).
bool small_number(std::string_view s, int& value) {
  // Nine digits reach 999999999 at most, which fits a 32-bit int, so the loop below can't
  // overflow. The limit counts characters, so a ten-character "0000000005" is refused too. `value`
  // is untouched on refusal.
  if (!all_digits(s) || s.size() > 9) return false;
  value = 0;
  for (char c : s) value = value * 10 + (c - '0');
  return true;
}

// What a value of this setting must look like, for the messages.
std::string expected(const Spec& s) {
  switch (s.kind) {
    case Kind::Boolean:
      return "0/1, no/yes, false/true or off/on";
    // For a size, min and max are two lower bounds, width and height, not a range: the window row
    // gives "from 320x240 to 16384x16384".
    case Kind::Size:
      return "WIDTHxHEIGHT, from " + std::to_string(s.min) + "x" + std::to_string(s.max) + " to " +
             std::to_string(kMaxWindowSide) + "x" + std::to_string(kMaxWindowSide);
    case Kind::Choice: {
      std::string out;
      std::string_view rest = s.values;
      // Takes one piece per turn. The separator depends on whether another bar follows, so
      // "sharp|nearest|integer" becomes "sharp, nearest or integer". At the last piece `bar` is
      // npos, and substr(0, npos) takes all that is left.
      while (!rest.empty()) {
        size_t bar = rest.find('|');
        if (!out.empty()) out += bar == std::string_view::npos ? " or " : ", ";
        out += rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
      }
      return out;
    }
    case Kind::Number:
      return "a number from " + std::to_string(s.min) + " to " + std::to_string(s.max);
    case Kind::Clock:
      return "HH:MM:SS or HH:MM:SS.hh";
    case Kind::Path:
      // `values` does double duty for a path: it is the placeholder in the help and tells a folder
      // from a file here. Rows with an empty `values` therefore read "a file".
      return s.values == "DIR" ? "a folder" : "a file";
  }
  return {};
}

// Runs the same parsers the typed getters use later and drops their results, so text accepted here
// parses again when it is asked for. A new Kind needs a case here and in expected(); without one
// it is refused with an empty description.
bool valid(const Spec& s, std::string_view text) {
  bool b = false;
  Size size;
  int n = 0;
  int64_t t = 0;
  switch (s.kind) {
    case Kind::Boolean:
      return parse_boolean(text, b);
    case Kind::Size:
      return parse_size(text, s.min, s.max, size);
    case Kind::Choice:
      return is_choice(text, s.values);
    case Kind::Number:
      return parse_number(text, s.min, s.max, n);
    case Kind::Clock:
      return parse_clock(text, t);
    case Kind::Path:
      // Whether the path exists isn't looked at here.
      return !text.empty();
  }
  return false;
}

std::string refusal(const std::string& where, const Spec& s, std::string_view text) {
  return where + ": \"" + std::string(text) + "\" is not " + expected(s);
}

}  // namespace

// Rows must stand in the numeric order of Setting: spec() and the stored values are both indexed
// by that number, so a row out of place would give one setting another's limits and default. An
// empty key, option or variable name means that source can't give the setting. The table is built
// on the first call, and later calls return the same vector, which lets callers take begin() and
// end() from separate calls.
const std::vector<Spec>& specs() {
  // Size: min is the smallest width, max the smallest height (the window's
  // least size).
  static const std::vector<Spec> table = {
      {Setting::Fullscreen, "fullscreen", "--fullscreen", "ZANTOR_FULLSCREEN", Kind::Boolean, "", 0, 0,
       "start in fullscreen (F11 or Alt+Enter switch)", "no"},
      {Setting::Window, "window", "--window", "ZANTOR_WINDOW", Kind::Size, "WxH", 320, 240,
       "the window's size in pixels (else as it was last closed)"},
      {Setting::Scale, "scale", "--scale", "ZANTOR_SCALE", Kind::Choice, "sharp|nearest|integer", 0, 0,
       "how the picture is enlarged", "sharp"},
      {Setting::Renderer, "renderer", "--renderer", "ZANTOR_RENDERER", Kind::Choice, "software|gpu", 0, 0,
       "how frames reach the window", "software"},
      {Setting::Volume, "volume", "--volume", "ZANTOR_VOLUME", Kind::Number, "0-100", 0, 100, "the speaker's loudness",
       "50"},
      {Setting::Shots, "shots", "--shots", "ZANTOR_SHOTS", Kind::Choice, "screen|shown", 0, 0,
       "what F12 saves: the PC's screen at its own size\n"
       "or the picture at 4:3 as the window shows it",
       "screen"},
      {Setting::Mute, "mute", "--mute", "ZANTOR_MUTE", Kind::Boolean, "", 0, 0,
       "start with the speaker muted (Ctrl+M switches)", "no"},
      {Setting::KeyboardPointer, "keyboard-pointer", "--keyboard-pointer", "ZANTOR_KEYBOARD_POINTER", Kind::Boolean, "",
       0, 0,
       "the keyboard pointer: Tab, Shift+Tab and the arrows hop\n"
       "from button to button; Space or Enter clicks, Backspace right-clicks",
       "no"},
      {Setting::Speech, "speech", "--speech", "ZANTOR_SPEECH", Kind::Boolean, "", 0, 0,
       "speak the screens (F8 repeats, F9 tells the whole screen)", "no"},
      {Setting::Home, "home", "--home", "ZANTOR_HOME", Kind::Path, "DIR", 0, 0,
       "the game folder (default $XDG_DATA_HOME/zantor)"},
      {Setting::Data, "data", "--data", "ZANTOR_DATA", Kind::Path, "DIR", 0, 0,
       "where the installed libraries and word files are"},
      {Setting::Record, "record", "--record", "ZANTOR_RECORD", Kind::Path, "FILE", 0, 0,
       "record the session into FILE (Ctrl+F12 saves it so far as a bug report)"},
      {Setting::RecordFiles, "record-files", "--record-files", "ZANTOR_RECORD_FILES", Kind::Boolean, "", 0, 0,
       "put the word files and score cards themselves into the recording"},
      {Setting::Play, "", "--play", "ZANTOR_PLAY", Kind::Path, "FILE", 0, 0,
       "play a recording back (headless: a replay; in a window: a demo)"},
      {Setting::PlayHandOver, "play-hand-over", "--play-hand-over", "ZANTOR_PLAY_HAND_OVER", Kind::Boolean, "", 0, 0,
       "a key or a click in a demo hands the game over to you (else it ends it)"},
      {Setting::Backend, "", "", "ZANTOR_BACKEND", Kind::Choice, "sdl|headless|web", 0, 0, ""},
      {Setting::Clock, "", "", "ZANTOR_CLOCK", Kind::Clock, "", 0, 0, ""},
      {Setting::Script, "", "", "ZANTOR_SCRIPT", Kind::Path, "", 0, 0, ""},
      {Setting::SoundLog, "", "", "ZANTOR_SOUNDLOG", Kind::Path, "", 0, 0, ""},
      {Setting::SpeechLog, "", "", "ZANTOR_SPEECHLOG", Kind::Path, "", 0, 0, ""},
      {Setting::NoMouse, "", "", "ZANTOR_NOMOUSE", Kind::Boolean, "", 0, 0, ""},
      {Setting::NoVga, "", "", "ZANTOR_NOVGA", Kind::Boolean, "", 0, 0, ""},
      {Setting::SdlNoMouse, "", "", "ZANTOR_SDL_NOMOUSE", Kind::Boolean, "", 0, 0, ""},
  };
  return table;
}

// Picks the row by the setting's number, with no search and no range check.
const Spec& spec(Setting setting) { return specs()[static_cast<size_t>(setting)]; }

// ---- the checks -----------------------------------------------------------------

bool parse_boolean(std::string_view text, bool& value) {
  // Case is ignored, so "Yes" and "ON" are accepted. On refusal `value` keeps what the caller put
  // there, which is how boolean() carries its fallback.
  std::string t = lower(text);
  if (t == "1" || t == "yes" || t == "true" || t == "on") value = true;
  else if (t == "0" || t == "no" || t == "false" || t == "off") value = false;
  else return false;
  return true;
}

bool parse_size(std::string_view text, int min_width, int min_height, Size& value) {
  // Splits at the first x of either case. A second one lands in the height part and fails the
  // digit check: "640x480x2" leaves "480x2", which is refused.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  // Both sides are parsed into a local, so `value` isn't left half changed when the height turns
  // out wrong.
  Size s;
  if (!small_number(text.substr(0, x), s.width) || !small_number(text.substr(x + 1), s.height)) return false;
  if (s.width < min_width || s.height < min_height || s.width > kMaxWindowSide || s.height > kMaxWindowSide)
    return false;
  value = s;
  return true;
}

bool parse_number(std::string_view text, int min, int max, int& value) {
  int n = 0;
  // `n` is compared after small_number has filled it, so the order of the tests matters. Signs are
  // refused as non-digits, so a negative limit could not be reached.
  if (!small_number(text, n) || n < min || n > max) return false;
  value = n;
  return true;
}

bool parse_clock(std::string_view text, int64_t& hundredths) {
  // HH:MM:SS, then optionally '.' and exactly two digits.
  if (text.size() != 8 && text.size() != 11) return false;
  // The length test above makes these fixed positions valid to index; position 8 is looked at in
  // the 11-character form alone.
  if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) return false;
  // `hh` stays 0 when the text has no fraction.
  int h = 0, m = 0, s = 0, hh = 0;
  if (!small_number(text.substr(0, 2), h) || !small_number(text.substr(3, 2), m) ||
      !small_number(text.substr(6, 2), s) || (text.size() == 11 && !small_number(text.substr(9, 2), hh)))
    return false;
  if (h > 23 || m > 59 || s > 59) return false;
  // Example: "01:02:03.04" is 62 minutes, then 3723 seconds, then 372304 hundredths. 60LL makes
  // the whole sum 64-bit.
  hundredths = ((h * 60LL + m) * 60 + s) * 100 + hh;
  return true;
}

// Compares whole pieces and minds case, unlike parse_boolean: "Sharp" doesn't match "sharp".
bool is_choice(std::string_view text, std::string_view choices) {
  while (!choices.empty()) {
    size_t bar = choices.find('|');
    // Without the empty test, "" would match an empty piece in a list such as "a||b".
    if (choices.substr(0, bar) == text) return !text.empty();
    if (bar == std::string_view::npos) break;
    choices = choices.substr(bar + 1);
  }
  return false;
}

// Has three outcomes: true with a key is a setting, true with an empty key is a blank or comment
// line to skip, and false is a malformed line.
bool parse_line(std::string_view line, std::string& key, std::string& value) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() == '#') {
    key.clear();
    value.clear();
    return true;
  }
  // The first '=' splits, so a value may itself contain '='. '#' starts a comment at the front of
  // a line alone; after a value it is part of the value.
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = std::string(trim(t.substr(0, eq)));
  value = std::string(trim(t.substr(eq + 1)));
  // A line like "= 5" is malformed. An empty value passes here and is left to valid() to judge.
  return !key.empty();
}

// Wraps getenv as an Environment, so load and config_folder can be given another lookup in its
// place. The pointer belongs to the process environment; load copies what it keeps.
Environment host_environment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

std::filesystem::path config_folder(const Environment& env) {
  // XDG: a relative XDG_CONFIG_HOME is to be ignored.
  const char* xdg = env("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "zantor";
  const char* home = env("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".config" / "zantor";
  // An empty path means there is no usable folder.
  return {};
}

// ---- the sources ----------------------------------------------------------------------

const Settings::Given& Settings::given(Setting setting) const { return given_[static_cast<size_t>(setting)]; }
Settings::Given& Settings::given(Setting setting) { return given_[static_cast<size_t>(setting)]; }

// Replaces whatever is there. Precedence between the sources is kept by the callers, which test
// `present` first where an earlier source must win.
void Settings::set(Setting setting, std::string value, std::string origin) {
  given(setting) = Given{true, std::move(value), std::move(origin)};
}

// Stops at the first bad option with `error` filled; options before it are already stored by then.
bool Settings::read_options(int argc, const char* const* argv, std::string& error) {
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // -h as the usual short way to ask for help; the game's own argument is
    // only ever N or n, so no word of the game's is taken.
    if (!options_end && a == "-h") {
      // The first request wins: "--version --help" stays with the version. Reading goes on, so a
      // bad option further along still fails.
      if (request_ == Request::Run) request_ = Request::Help;
      continue;
    }
    // Only "--" words are options: the game's own argument (the sound
    // switch N) and anything else go to the game, which ignores them.
    if (options_end || a.size() < 3 || a.substr(0, 2) != "--") {
      // The first "--" is swallowed and ends the options; a second one is passed on like any other
      // word.
      if (a == "--" && !options_end) options_end = true;
      else arguments_.emplace_back(a);
      continue;
    }
    size_t eq = a.find('=');
    std::string_view name = a.substr(0, eq);
    // Optional, because "--scale=" (a value that is empty) must be told apart from "--scale" (no
    // value, so the next word is taken).
    std::optional<std::string_view> inline_value;
    if (eq != std::string_view::npos) inline_value = a.substr(eq + 1);
    if (name == "--help" || name == "--version" || name == "--where") {
      if (inline_value) {
        error = std::string(name) + " takes no value";
        return false;
      }
      if (request_ == Request::Run)
        request_ = name == "--help" ? Request::Help : name == "--version" ? Request::Version : Request::Where;
      continue;
    }
    auto it = std::find_if(specs().begin(), specs().end(),
                           [&](const Spec& s) { return !s.option.empty() && s.option == name; });
    if (it == specs().end()) {
      // Not ours: said, then left to the game as any other word, which it
      // ignores (a first word that is not N or n leaves the sound on).
      ignore("unknown option " + std::string(name) + " (zantor --help lists them)");
      // The word is kept whole, with any "=value". Nothing is known of its arity, so a word after
      // it is read on its own.
      arguments_.emplace_back(a);
      continue;
    }
    std::string value;
    if (inline_value) {
      value = std::string(*inline_value);
    } else if (it->kind == Kind::Boolean) {
      // The next word isn't taken as the value: "--mute no" mutes and hands "no" to the game,
      // while "--mute=no" is the way to switch it off.
      value = "1";  // a switch alone turns its setting on
    } else if (i + 1 < argc) {
      // The next word is taken whatever it looks like, and ++i keeps the loop from reading it
      // again as an option.
      value = argv[++i];
    } else {
      error = std::string(name) + " needs a value: " + expected(*it);
      return false;
    }
    if (!valid(*it, value)) {
      error = refusal(std::string(name), *it, value);
      return false;
    }
    set(it->setting, value, std::string(name));  // the last of a repeated option wins
  }
  return true;
}

// Collects complaints that don't stop the program; reading carries on with the next item.
void Settings::ignore(std::string what) { ignored_.push_back(std::move(what)); }

void Settings::read_file(const std::filesystem::path& file) {
  if (file.empty()) return;
  std::string text;
  int code = dos::read_small_file(file.string(), text);
  if (code == dos::kFileNotFound) return;  // no settings file: every default stands
  if (code != dos::kOk) {
    ignore(file.string() + ": not a settings file (a regular file of at most " +
           std::to_string(dos::kSmallFileMax / 1024) + " KiB)");
    return;
  }
  std::istringstream in(text);
  // The file's values are gathered apart first. Within the file a later valid line replaces an
  // earlier one, yet nothing here may replace an option or a variable; writing straight into
  // given_ would mix up the two rules.
  std::vector<Given> from_file(specs().size());
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before any line is skipped, so blank and comment lines count and the number matches
    // what an editor shows.
    ++number;
    std::string where = file.string() + ":" + std::to_string(number);
    std::string key, value;
    if (!parse_line(line, key, value)) {
      ignore(where + ": not a \"key = value\" line");
      continue;
    }
    if (key.empty()) continue;
    // Rows with an empty key, such as the one for --play, can't be set from the file; naming them
    // is an unknown setting.
    auto it =
        std::find_if(specs().begin(), specs().end(), [&](const Spec& s) { return !s.key.empty() && s.key == key; });
    if (it == specs().end()) {
      ignore(where + ": unknown setting \"" + key + "\"");
      continue;
    }
    if (!valid(*it, value)) {
      ignore(refusal(where + ": " + key, *it, value));
      continue;
    }
    from_file[static_cast<size_t>(it->setting)] = Given{true, value, where};
  }
  // Fills the gaps alone: whatever an option or a variable gave stays.
  for (size_t i = 0; i < from_file.size(); ++i)
    if (!given_[i].present && from_file[i].present) given_[i] = from_file[i];
}

bool Settings::load(int argc, const char* const* argv, const Environment& env, const std::filesystem::path& config_file,
                    std::string& error) {
  // The sources are read from strongest to weakest, each later one filling what is still unset, so
  // this order is the precedence. Options alone can make load fail.
  if (!read_options(argc, argv, error)) return false;
  for (const Spec& s : specs()) {
    if (s.env.empty()) continue;
    // Copied into a string because a string_view need not end in a zero byte, which the lookup by
    // C string needs.
    const char* v = env(std::string(s.env).c_str());
    if (!v || !*v) continue;  // unset or empty: as if not given
    // Checked even when an option has already set the value, so a wrong variable is reported
    // either way.
    if (!valid(s, v)) {
      ignore(refusal(std::string(s.env), s, v));  // the settings file's value, or the default, stands
      continue;
    }
    if (!given(s.setting).present) set(s.setting, v, std::string(s.env));
  }
  read_file(config_file);
  // Folders and files are taken from where the program was started (it
  // plays in its game folder later); "~/" in the settings file is the
  // player's home, as a shell would have made it of an option.
  for (const Spec& s : specs()) {
    Given& g = given(s.setting);
    if (s.kind != Kind::Path || !g.present) continue;
    const char* home = env("HOME");
    // read_file writes origins as "path:line", so this prefix marks a value from the file. Options
    // and variables carry their own names instead.
    bool from_file = !config_file.empty() && g.origin.rfind(config_file.string() + ":", 0) == 0;
    // substr(1) drops the tilde and keeps the slash: "~/games" with a home of "/home/me" becomes
    // "/home/me/games".
    if (from_file && g.value.rfind("~/", 0) == 0 && home && *home) g.value = std::string(home) + g.value.substr(1);
    std::error_code ec;
    // Resolved against the current folder, so load must run before the program changes into its
    // game folder. On an error the value stays as given.
    std::filesystem::path absolute = std::filesystem::absolute(g.value, ec);
    if (!ec) g.value = absolute.string();
  }
  return true;
}

// ---- the values -------------------------------------------------------------------------

std::string Settings::origin(Setting setting) const {
  const Given& g = given(setting);
  return g.present ? g.origin : std::string();
}

bool Settings::boolean(Setting setting, bool fallback) const {
  const Given& g = given(setting);
  // The fallback goes in first and the parser overwrites it on success alone, so text that doesn't
  // parse also yields the fallback. The other typed getters work the same way.
  bool value = fallback;
  if (g.present) parse_boolean(g.value, value);
  return value;
}

Size Settings::size(Setting setting, Size fallback) const {
  const Given& g = given(setting);
  Size value = fallback;
  if (g.present) parse_size(g.value, spec(setting).min, spec(setting).max, value);
  return value;
}

int Settings::number(Setting setting, int fallback) const {
  const Given& g = given(setting);
  int value = fallback;
  if (g.present) parse_number(g.value, spec(setting).min, spec(setting).max, value);
  return value;
}

int64_t Settings::clock(Setting setting, int64_t fallback) const {
  const Given& g = given(setting);
  int64_t value = fallback;
  if (g.present) parse_clock(g.value, value);
  return value;
}

std::string Settings::text(Setting setting, std::string_view fallback) const {
  const Given& g = given(setting);
  return g.present ? g.value : std::string(fallback);
}

// A row without a default gives "".
std::string Settings::text(Setting setting) const { return text(setting, spec(setting).default_value); }

int Settings::number(Setting setting) const {
  int fallback = 0;
  // The default is kept as text and parsed like a given value: "50" for the volume gives 50. A row
  // without one leaves 0.
  parse_number(spec(setting).default_value, spec(setting).min, spec(setting).max, fallback);
  return number(setting, fallback);
}

// ---- --help ---------------------------------------------------------------------------------

std::string help_text(std::string_view program) {
  std::string p(program);
  std::string out = "Usage: " + p +
                    " [OPTION]... [N]\n"
                    "ZANTOR, the phrase-guessing game. N (or n) starts with the sound off.\n\n";
  for (const Spec& s : specs()) {
    // Settings with a variable alone are left out of the help.
    if (s.option.empty()) continue;
    std::string left = "  " + std::string(s.option);
    if (s.kind == Kind::Boolean) left += "[=yes|no]";
    else left += " " + std::string(s.values);
    // Pads to column 34, where the descriptions start: "  --volume 0-100" is 16 characters and
    // gets 18 blanks. A left part of 34 or more puts its description on the next line.
    if (left.size() < 34) left.resize(34, ' ');
    else left += "\n" + std::string(34, ' ');
    // A help of two lines goes on under the first.
    std::string help(s.help);
    if (s.kind != Kind::Boolean && !s.default_value.empty()) help += " (default " + std::string(s.default_value) + ")";
    // Each line break gets 34 blanks after it. The search resumes at + 35, past the break and
    // those blanks, where the text goes on.
    for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 35))
      help.insert(at + 1, std::string(34, ' '));
    out += left + help + "\n";
  }
  // These three are matched by name in read_options and have no row in the table, so they are
  // listed by hand; a change there must be repeated here.
  out +=
      "  -h, --help                      this text\n"
      "  --version                       the program's version\n"
      "  --where                         the game folder, where your word files and score\n"
      "                                  cards are (zantor-words writes USER1.WRD there)\n\n"
      "Each option is also a line of the settings file, $XDG_CONFIG_HOME/zantor/zantor.conf\n"
      "(\"scale = integer\"), and an environment variable (ZANTOR_SCALE); an option wins over\n"
      "the environment, the environment over the file. A wrong option value stops the\n"
      "program with exit code 2; a wrong variable or settings-file line is named on\n"
      "standard error and passed over. See " +
      p + "(6) for the keys, the files and the headless PC.\n";
  return out;
}

}  // namespace settings
