// The settings: each kind of value's strict check, the order of the three
// sources, the messages that name the place of a wrong value (refused on
// the command line, passed over elsewhere), the game's
// own arguments kept apart from the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "settings/settings.h"
#include "support/run_program.h"

namespace {

using settings::Setting;
using settings::Settings;

// ---- the checks ----------------------------------------------------------------

TEST(SettingValues, BooleansAreTheFourPairsInAnyCaseAndNothingElse) {
  // v starts as the opposite of what the word should give, so a parser that returned true without
  // storing a result would fail here too.
  for (const char* yes : {"1", "yes", "YES", "Yes", "true", "TRUE", "on", "On"}) {
    bool v = false;
    EXPECT_TRUE(settings::parse_boolean(yes, v)) << yes;
    EXPECT_TRUE(v) << yes;
  }
  for (const char* no : {"0", "no", "NO", "false", "False", "off", "OFF"}) {
    bool v = true;
    EXPECT_TRUE(settings::parse_boolean(no, v)) << no;
    EXPECT_FALSE(v) << no;
  }
  // Near misses of the accepted words: the match is on the whole text, so a leading space or a
  // trailing word spoils it, and "01" is refused although it would count as 1 if read as a number.
  // v starts true to show that a refusal leaves the caller's value alone.
  for (const char* bad : {"", "2", "y", "n", "enable", "yes please", " on", "01", "-1"}) {
    bool v = true;
    EXPECT_FALSE(settings::parse_boolean(bad, v)) << bad;
    EXPECT_TRUE(v) << "a refused value changed the result: " << bad;
  }
}

TEST(SettingValues, AClockHasExactlyTwoDigitsOfHundredthsOrNone) {
  struct Case {
    const char* text;
    // Counted from midnight: 12:00:00.05 is 12 * 3600 * 100 + 5 = 4320005, and the last time of
    // the day, 23:59:59.99, is 86399 * 100 + 99 = 8639999.
    int64_t hundredths;  // -1: refused
  };
  // A single digit after the point is refused rather than read as 5 or as 50 hundredths. The
  // signed entries check that each field is made of digits alone, since a general number parser
  // would take "+1" or "-1".
  const Case cases[] = {
      {"00:00:00", 0},          {"12:00:00.05", 4320005}, {"12:00:00.50", 4320050},
      {"23:59:59.99", 8639999}, {"12:00:00.5", -1},       {"12:00:00.500", -1},
      {"12:00:00.", -1},        {"24:00:00", -1},         {"12:60:00", -1},
      {"12:00:60", -1},         {"1:00:00", -1},          {"12:00", -1},
      {"12-00-00", -1},         {"ab:cd:ef", -1},         {"", -1},
      {"+1:00:00", -1},         {"12:00:00.-1", -1},
  };
  for (const Case& c : cases) {
    int64_t got = -1;
    // One expectation serves both kinds of case, because the sign of the expected value says
    // whether the parse should succeed. What got holds after a refusal is not examined.
    EXPECT_EQ(settings::parse_clock(c.text, got), c.hundredths >= 0) << c.text;
    if (c.hundredths >= 0) {
      EXPECT_EQ(got, c.hundredths) << c.text;
    }
  }
}

TEST(SettingValues, SizesAreWidthByHeightWithinTheWindowsBounds) {
  struct Case {
    const char* text;
    int w, h;  // 0: refused
  };
  // Each bound is tried from both sides: 320x240 and 16384x16384 pass, while 319, 239 and 16385
  // are one step outside. The capital X is accepted, spaces are not trimmed, and 99999999999 is
  // too large for a 32-bit int, so it must be refused and not wrapped into range.
  const Case cases[] = {
      {"1280x960", 1280, 960}, {"320x240", 320, 240}, {"640X480", 640, 480},     {"16384x16384", 16384, 16384},
      {"319x240", 0, 0},       {"320x239", 0, 0},     {"16385x400", 0, 0},       {"1280", 0, 0},
      {"1280x", 0, 0},         {"x960", 0, 0},        {"-640x480", 0, 0},        {"1280*960", 0, 0},
      {"1280x960x2", 0, 0},    {" 1280x960", 0, 0},   {"99999999999x480", 0, 0},
  };
  for (const Case& c : cases) {
    settings::Size s;
    // The smallest width and height are arguments of the check, but the largest, 16384, is not
    // passed and belongs to parse_size itself.
    EXPECT_EQ(settings::parse_size(c.text, 320, 240, s), c.w > 0) << c.text;
    if (c.w > 0) {
      EXPECT_EQ(s.width, c.w) << c.text;
      EXPECT_EQ(s.height, c.h) << c.text;
    }
  }
}

TEST(SettingValues, NumbersAreDecimalDigitsInTheirRange) {
  // The start value lies outside the range, so the first comparison with 0 can only succeed if the
  // parser stored its result. Both ends of the range, 0 and 100, count as inside it.
  int v = -1;
  EXPECT_TRUE(settings::parse_number("0", 0, 100, v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(settings::parse_number("100", 0, 100, v));
  EXPECT_EQ(v, 100);
  // 4294967346 is 2^32 + 50: cut down to 32 bits it would become 50 and pass the range check, so
  // the overflow has to be noticed before the range is compared.
  for (const char* bad : {"101", "-1", "", "50%", "5 0", "0x10", "1e2", "4294967346"})
    EXPECT_FALSE(settings::parse_number(bad, 0, 100, v)) << bad;
}

// parse_line has three outcomes: true with a key and a value, true with both empty for a blank
// line or a comment, and false for a line that is neither. A caller must therefore look for an
// empty key before using the pair.
TEST(SettingValues, SettingsFileLines) {
  struct Case {
    const char* line;
    bool ok;
    const char* key;
    const char* value;
  };
  // The line is split at its first equals sign, so "/games/my = folder" keeps the second one in
  // the value. Blanks around key and value are dropped, as is the carriage return of a file with
  // DOS line ends.
  const Case cases[] = {
      {"scale = integer", true, "scale", "integer"},
      {"  volume=70  ", true, "volume", "70"},
      {"home = /games/my = folder", true, "home", "/games/my = folder"},
      {"window = 1280x960\r", true, "window", "1280x960"},
      {"", true, "", ""},
      {"   ", true, "", ""},
      {"# scale = nearest", true, "", ""},
      {"  # a comment", true, "", ""},
      {"fullscreen", false, "", ""},
      {"= yes", false, "", ""},
  };
  for (const Case& c : cases) {
    // Both start non-empty, so for blank lines and comments the parser must clear them itself to
    // pass; leaving them untouched would show as "x".
    std::string key = "x", value = "x";
    EXPECT_EQ(settings::parse_line(c.line, key, value), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(key, c.key) << c.line;
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
}

// ---- the sources -----------------------------------------------------------------

struct Sources {
  // Without the program's name, which load() puts in front.
  std::vector<std::string> args = {};
  // A variable set to an empty text differs from one not in the map: load() hands over "" for the
  // first and a null pointer for the second.
  std::map<std::string, std::string> env = {};
  std::string file = {};  // the settings file's text; none when empty
};

struct Loaded {
  bool ok = false;
  std::string error;
  Settings settings;
};

// Runs Settings::load on the three sources of one case. The real environment is never consulted,
// because each variable is looked up in the map, so a ZANTOR_ variable set on the machine running
// the tests can't change a result.
Loaded load(const Sources& s, const TempDir& dir) {
  std::vector<const char*> argv{"zantor"};
  // These pointers lead into the strings of s.args, which must stay alive and unchanged until the
  // load call below has returned.
  for (const auto& a : s.args) argv.push_back(a.c_str());
  // The path stays empty when the case has no file text, and then nothing is written to the folder
  // either.
  std::filesystem::path file;
  if (!s.file.empty()) {
    dir.write("zantor.conf", s.file);
    file = dir / "zantor.conf";
  }
  settings::Environment env = [&](const char* name) -> const char* {
    auto it = s.env.find(name);
    return it == s.env.end() ? nullptr : it->second.c_str();
  };
  Loaded out;
  out.ok = out.settings.load(static_cast<int>(argv.size()), argv.data(), env, file, out.error);
  return out;
}

TEST(SettingSources, AnOptionWinsOverTheEnvironmentWhichWinsOverTheFile) {
  struct Case {
    const char* name;
    Sources sources;
    const char* value;
    // The file's path differs from case to case, since each has its own temporary folder, so the
    // table can't hold it and the loop below fills it in. An empty origin means that no source set
    // the value.
    const char* origin;  // "FILE" stands for the file's first line
  };
  const Case cases[] = {
      {"Default", {}, "sharp", ""},
      {"FileAlone", {{}, {}, "scale = integer\n"}, "integer", "FILE"},
      {"EnvOverFile", {{}, {{"ZANTOR_SCALE", "nearest"}}, "scale = integer\n"}, "nearest", "ZANTOR_SCALE"},
      {"OptionOverAll", {{"--scale", "sharp"}, {{"ZANTOR_SCALE", "nearest"}}, "scale = integer\n"}, "sharp", "--scale"},
      {"OptionWithEquals", {{"--scale=integer"}, {}, ""}, "integer", "--scale"},
      {"LastOptionWins", {{"--scale", "nearest", "--scale", "integer"}, {}, ""}, "integer", "--scale"},
      {"EmptyVariableIsUnset", {{}, {{"ZANTOR_SCALE", ""}}, "scale = nearest\n"}, "nearest", "FILE"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Loaded l = load(c.sources, dir);
    ASSERT_TRUE(l.ok) << c.name << ": " << l.error;
    // The fallback passed here is the same word that OptionOverAll expects, so for that case the
    // value alone doesn't prove that the option was used; the origin compared below does.
    EXPECT_EQ(l.settings.text(Setting::Scale, "sharp"), c.value) << c.name;
    std::string origin = c.origin == std::string("FILE") ? (dir / "zantor.conf").string() + ":1" : c.origin;
    EXPECT_EQ(l.settings.origin(Setting::Scale), origin) << c.name;
  }
}

TEST(SettingSources, EveryKindReadsFromEverySourceItHas) {
  TempDir dir;
  // Both ways of giving a value are mixed, "--window 1280x960" and "--volume=70". The bare
  // --fullscreen stands right before another option to show that a switch counts as on by itself
  // and doesn't take the next argument as its value.
  Loaded l = load({{"--fullscreen", "--window", "1280x960", "--volume=70", "--mute=off", "--home", "/g"},
                   {{"ZANTOR_NOMOUSE", "Yes"}, {"ZANTOR_CLOCK", "12:00:00.05"}, {"ZANTOR_BACKEND", "headless"}},
                   "renderer = gpu\ndata = /d\n"},
                  dir);
  ASSERT_TRUE(l.ok) << l.error;
  const Settings& s = l.settings;
  EXPECT_TRUE(s.boolean(Setting::Fullscreen));
  EXPECT_EQ(s.size(Setting::Window).width, 1280);
  EXPECT_EQ(s.size(Setting::Window).height, 960);
  EXPECT_EQ(s.number(Setting::Volume, 50), 70);
  EXPECT_TRUE(s.is_set(Setting::Mute));
  // The fallback is true, so the false must come from --mute=off. A setting switched off still
  // counts as set, which is what tells it apart from one nobody mentioned.
  EXPECT_FALSE(s.boolean(Setting::Mute, true));
  EXPECT_EQ(s.text(Setting::Home), "/g");
  EXPECT_TRUE(s.boolean(Setting::NoMouse));
  EXPECT_EQ(s.clock(Setting::Clock, -1), 4320005);
  EXPECT_EQ(s.text(Setting::Backend), "headless");
  EXPECT_EQ(s.text(Setting::Renderer), "gpu");
  EXPECT_EQ(s.text(Setting::Data), "/d");
  // Unset: the defaults.
  EXPECT_FALSE(s.is_set(Setting::NoVga));
  EXPECT_FALSE(s.boolean(Setting::NoVga));
  EXPECT_EQ(s.number(Setting::Volume, 50), 70);
  EXPECT_EQ(s.text(Setting::Scale, "sharp"), "sharp");
}

// A leading ~ is replaced by HOME, and relative paths are taken from the directory the process
// runs in. This holds for the file, an option and a variable alike, one of each being tried.
TEST(SettingSources, FoldersAndFilesComeBackAbsolute) {
  TempDir dir;
  Loaded l = load(
      {{"--data", "lib/zantor"}, {{"ZANTOR_SCRIPT", "demo.txt"}, {"HOME", "/home/pat"}}, "home = ~/games/zantor\n"},
      dir);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.settings.text(Setting::Home), "/home/pat/games/zantor");
  EXPECT_EQ(l.settings.text(Setting::Data), (std::filesystem::current_path() / "lib/zantor").string());
  EXPECT_EQ(l.settings.text(Setting::Script), (std::filesystem::current_path() / "demo.txt").string());
}

TEST(SettingSources, TheGamesOwnArgumentsPassThroughInOrder) {
  TempDir dir;
  // Words without a dash and the single-dash "-x" are left to the game, while --mute is taken out
  // of the list. The "--" ends the options and is dropped itself, so the --fullscreen after it is
  // passed on as a plain argument and sets nothing.
  Loaded l = load({{"N", "--mute", "-x", "word", "--", "--fullscreen", "n"}}, dir);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_EQ(l.settings.arguments(), (std::vector<std::string>{"N", "-x", "word", "--fullscreen", "n"}));
  EXPECT_TRUE(l.settings.boolean(Setting::Mute));
  EXPECT_FALSE(l.settings.is_set(Setting::Fullscreen));
  EXPECT_EQ(l.settings.request(), Settings::Request::Run);
  EXPECT_EQ(load({{"N", "--version"}}, dir).settings.request(), Settings::Request::Version);
  // With both requests on the line, help is the one reported.
  EXPECT_EQ(load({{"--help", "--version"}}, dir).settings.request(), Settings::Request::Help);
}

// A wrong value typed on the command line stops the program with its place.
TEST(SettingSources, AWrongOptionValueIsRefusedWithItsPlace) {
  struct Case {
    const char* name;
    Sources sources;
    // The whole text is compared, so rewording a message or changing a range in the settings code
    // means changing it here as well.
    std::string error;
  };
  // MissingValue has --window as the last argument, with nothing after it to take. The message
  // then lists the accepted form, as there is no wrong value to quote.
  const Case cases[] = {
      {"BadOption", {{"--volume", "loud"}}, "--volume: \"loud\" is not a number from 0 to 100"},
      {"BadOptionWithEquals", {{"--scale=smooth"}}, "--scale: \"smooth\" is not sharp, nearest or integer"},
      {"MissingValue", {{"--window"}}, "--window needs a value: WIDTHxHEIGHT, from 320x240 to 16384x16384"},
      {"SwitchWithBadValue",
       {{"--fullscreen=maybe"}},
       "--fullscreen: \"maybe\" is not 0/1, no/yes, false/true or off/on"},
      {"HelpWithValue", {{"--help=1"}}, "--help takes no value"},
      // Refused even where the environment and the file hold good values.
      {"OverGoodSources",
       {{"--volume", "200"}, {{"ZANTOR_VOLUME", "20"}}, "volume = 30\n"},
       "--volume: \"200\" is not a number from 0 to 100"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Loaded l = load(c.sources, dir);
    EXPECT_FALSE(l.ok) << c.name;
    EXPECT_EQ(l.error, c.error) << c.name;
  }
}

// Anything wrong elsewhere (an option that is not ours, a variable, a line
// of the file) is set aside with its place, and the next source's value
// (or the default) is the one in force.
TEST(SettingSources, WhatIsWrongElsewhereIsNamedAndPassedOver) {
  struct Case {
    const char* name;
    Sources sources;
    std::vector<std::string> ignored;  // "FILE" stands for the file's path
    int volume;                        // 50 when nothing good names it
    std::vector<std::string> arguments = {};
  };
  const Case cases[] = {
      {"UnknownOption",
       {{"--colour", "red"}},
       {"unknown option --colour (zantor --help lists them)"},
       50,
       {"--colour", "red"}},
      {"UnknownOptionWithValue",
       {{"--n=1", "n"}},
       {"unknown option --n (zantor --help lists them)"},
       50,
       {"--n=1", "n"}},
      {"BadVariableGivesWayToTheFile",
       {{}, {{"ZANTOR_VOLUME", "200"}}, "volume = 30\n"},
       {"ZANTOR_VOLUME: \"200\" is not a number from 0 to 100"},
       30},
      {"BadVariableUnderAnOption",
       {{"--volume", "10"}, {{"ZANTOR_VOLUME", "loud"}}},
       {"ZANTOR_VOLUME: \"loud\" is not a number from 0 to 100"},
       10},
      {"BadVariables",
       {{}, {{"ZANTOR_NOMOUSE", "nope"}, {"ZANTOR_CLOCK", "12:00:00.5"}, {"ZANTOR_BACKEND", "dos"}}},
       {"ZANTOR_BACKEND: \"dos\" is not sdl, headless or web",
        "ZANTOR_CLOCK: \"12:00:00.5\" is not HH:MM:SS or HH:MM:SS.hh",
        "ZANTOR_NOMOUSE: \"nope\" is not 0/1, no/yes, false/true or off/on"},
       50},
      {"FileLines",
       {{}, {}, "# mine\n\nvolume = loud\ncolour = red\nfullscreen\nclock = 12:00:00\nvolume = 40\n"},
       {"FILE:3: volume: \"loud\" is not a number from 0 to 100", "FILE:4: unknown setting \"colour\"",
        "FILE:5: not a \"key = value\" line", "FILE:6: unknown setting \"clock\""},
       40},
      {"FileValueUnderAnOption",
       {{"--window", "640x480", "--volume", "60"}, {}, "window = 10x10\n"},
       {"FILE:1: window: \"10x10\" is not WIDTHxHEIGHT, from 320x240 to 16384x16384"},
       60},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Loaded l = load(c.sources, dir);
    ASSERT_TRUE(l.ok) << c.name << ": " << l.error;
    std::vector<std::string> expected;
    for (std::string e : c.ignored) {
      // rfind with position 0 asks whether the text starts with "FILE"; substr(4) then drops those
      // four letters, so "FILE:3: volume" becomes the real path followed by ":3: volume".
      if (e.rfind("FILE", 0) == 0) e = (dir / "zantor.conf").string() + e.substr(4);
      expected.push_back(e);
    }
    std::vector<std::string> got = l.settings.ignored();
    // The expected variable messages are written in alphabetical order to match this sort. With a
    // file the messages are compared as they come, which checks that its lines are reported from
    // top to bottom.
    if (c.sources.file.empty()) std::sort(got.begin(), got.end());  // the variables' order is the table's
    EXPECT_EQ(got, expected) << c.name;
    EXPECT_EQ(l.settings.number(Setting::Volume, 50), c.volume) << c.name;
    EXPECT_EQ(l.settings.arguments(), c.arguments) << c.name;
  }
}

// Here a path is given but nothing exists at it, unlike in load() above, where a case without file
// text passes an empty path.
TEST(SettingSources, NoSettingsFileIsNoError) {
  TempDir dir;
  std::string error;
  Settings s;
  const char* argv[] = {"zantor"};
  EXPECT_TRUE(s.load(
      1, argv, [](const char*) -> const char* { return nullptr; }, dir / "none.conf", error));
}

TEST(SettingSources, TheSettingsFileIsInTheXdgConfigFolder) {
  auto env_of = [](std::map<std::string, std::string> vars) {
    // The map is captured by value because vars ends when env_of returns; the returned pointers
    // lead into the closure's own copy and last as long as that does.
    return [vars](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  };
  // XDG_CONFIG_HOME comes before HOME and has only the program's folder added, while HOME gets
  // .config in between.
  EXPECT_EQ(settings::config_folder(env_of({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})), "/c/zantor");
  EXPECT_EQ(settings::config_folder(env_of({{"HOME", "/h"}})), "/h/.config/zantor");
  // A relative XDG folder is ignored, as the XDG rules say.
  EXPECT_EQ(settings::config_folder(env_of({{"XDG_CONFIG_HOME", "c"}, {"HOME", "/h"}})), "/h/.config/zantor");
  // With neither variable the answer is an empty path, not a folder relative to the current one.
  EXPECT_EQ(settings::config_folder(env_of({})), "");
}

// The table is in the order of the Setting enumeration, so a new setting must go in at the same
// position in both. The addresses are compared to show that spec() gives the table's own entry.
TEST(SettingTable, EachEntryStandsAtItsSettingsPlace) {
  for (size_t i = 0; i < settings::specs().size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(settings::specs()[i].setting), i) << settings::specs()[i].key;
    EXPECT_EQ(&settings::spec(settings::specs()[i].setting), &settings::specs()[i]);
  }
}

TEST(SettingHelp, ListsEveryOptionAndItsValues) {
  std::string help = settings::help_text("zantor");
  for (const settings::Spec& s : settings::specs()) {
    // A setting without an option has nothing to type on the command line, so the help need not
    // mention it.
    if (s.option.empty()) continue;
    EXPECT_NE(help.find(std::string(s.option)), std::string::npos) << s.option;
    EXPECT_NE(help.find(std::string(s.values)), std::string::npos) << s.option;
  }
  EXPECT_NE(help.find("--help"), std::string::npos);
  EXPECT_NE(help.find("--version"), std::string::npos);
}

}  // namespace

namespace {

// Gives an empty text when the file can't be opened, which is why the callers assert that it isn't
// empty before searching it. The folder above ZANTOR_ASSETS is taken as the source root, so that
// path must not end in a slash: parent_path would then strip just the slash.
std::string source_file(const std::string& name) {
  std::ifstream in(std::filesystem::path(ZANTOR_ASSETS).parent_path() / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The manual and the README name every option of the table, and the page
// (which has no options) names the keyboard pointer's keys in its help line.
TEST(SettingDocs, TheManualTheReadmeAndThePageNameEveryOption) {
  const std::string manual = source_file("dist/zantor.6"), readme = source_file("README.md"),
                    page = source_file("web/index.html");
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(page.empty());
  for (const settings::Spec& s : settings::specs()) {
    if (s.option.empty()) continue;
    std::string roff;
    // The manual's source writes each hyphen as a backslash and a hyphen, so "--home" is searched
    // for as "\-\-home". The variables' names are searched for as they stand.
    for (char c : s.option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.find(roff), std::string::npos) << s.option;
    EXPECT_NE(readme.find(std::string(s.option)), std::string::npos) << s.option;
    if (!s.env.empty()) {
      EXPECT_NE(manual.find(std::string(s.env)), std::string::npos) << s.env;
    }
  }
  for (const char* key : {"Tab", "Shift+Tab", "arrows", "Space", "Enter", "Backspace"}) {
    EXPECT_NE(settings::spec(settings::Setting::KeyboardPointer).help.find(key), std::string::npos) << key;
    EXPECT_NE(page.find(key), std::string::npos) << key;
  }
}

// ---- one fact, one place ------------------------------------------------------------------

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every setting of the table is in the README and the manual: a player's
// setting as a row of the README's settings table with its option,
// variable and key (and its default, when it has one other than off), and
// its option and variable in the manual; a machine setting's variable in
// both.
TEST(SettingsTable, DocumentedInTheReadmeAndTheManual) {
  const std::filesystem::path source = std::filesystem::path(ZANTOR_ASSETS).parent_path();
  const std::string readme = file_text(source / "README.md");
  const std::string manual = file_text(source / "dist" / "zantor.6");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  auto groff = [](std::string_view text) {
    std::string out;
    for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  };
  for (const settings::Spec& s : settings::specs()) {
    const std::string env(s.env);
    // Checked before entries without an option are skipped, so that a setting with only a variable
    // still has to be documented.
    if (!env.empty()) {
      EXPECT_NE(readme.find(env), std::string::npos) << env << " is not in the README";
      EXPECT_NE(manual.find(env), std::string::npos) << env << " is not in the manual";
    }
    if (s.option.empty()) continue;
    EXPECT_NE(manual.find(groff(s.option)), std::string::npos) << s.option << " is not in the manual";
    std::string row;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("| `" + std::string(s.option), 0) == 0) {
        // "--record" is no row of "--record-files".
        const char after = line.size() > s.option.size() + 3 ? line[s.option.size() + 3] : '`';
        // The option begins after the three characters that open a row, so this is the character
        // right behind it. For "--record", 8 long, it is line[11]: a hyphen in the row of
        // "--record-files", which is rejected, and a backquote, a blank or a bracket in the
        // option's own row.
        if (after == '`' || after == ' ' || after == '[') row = line;
      }
    // Stops the test at the first option without a row, since the checks below would only repeat
    // that failure on an empty text.
    ASSERT_FALSE(row.empty()) << s.option << " has no row in the README's settings table";
    EXPECT_NE(row.find("`" + env + "`"), std::string::npos) << row;
    if (!s.key.empty()) {
      EXPECT_NE(row.find("`" + std::string(s.key) + "`"), std::string::npos) << row;
    }
    // A switch is exempt because its default is off unless the row says otherwise; other kinds
    // must show theirs.
    if (s.kind != settings::Kind::Boolean && !s.default_value.empty()) {
      EXPECT_NE(row.find(std::string(s.default_value)), std::string::npos)
          << row << " does not say the default " << s.default_value;
    }
  }
}

}  // namespace
