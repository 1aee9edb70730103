// The real program's command line and settings: --help and --version, each
// wrong option value's message and exit code 2, what is wrong elsewhere
// (an unknown option, the environment, the settings file) named and passed
// over, which source names the game folder, the sound
// switch among options, and the game folder made and filled from the data.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <functional>

#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Passed as ZANTOR_DATA, so the game folder is filled from the data of this build and not from
// whatever the machine has. It ends without a slash; add one before a file name, as the copy in
// the sound test does.
const std::string kBuiltData = std::string(ZANTOR_BUILD_DIR) + "/data";
// Esc on the main menu opens the leave dialog and y confirms it, so the program ends with code 0.
// A script without these two lines would run out instead, which ends with a different code.
const char kLeave[] = "key Esc\nkey y\n";

// The program in `dir` with a script, the settings file `conf` (none when
// empty) in dir/.config/zantor, and the arguments given.
ProgramResult run_with(const TempDir& dir, std::map<std::string, std::string> env, const std::string& conf,
                       const std::vector<std::string>& args, const std::string& script = kLeave) {
  // An empty conf means no settings file at all, which is a different start from an empty settings
  // file.
  if (!conf.empty()) {
    fs::create_directories(dir / ".config/zantor");
    dir.write(".config/zantor/zantor.conf", conf);
  }
  dir.write("input.txt", script);
  // emplace leaves an entry that is already there alone, so a test that passes its own
  // ZANTOR_SCRIPT keeps it. env is taken by value, so the caller's map doesn't change.
  env.emplace("ZANTOR_SCRIPT", (dir / "input.txt").string());
  return run_program(ZANTOR_BIN, dir.path(), env, args);
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutStarting) {
  TempDir dir;
  ProgramResult help = run_with(dir, {{"ZANTOR_HOME", (dir / "never").string()}}, "", {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("Usage: zantor [OPTION]... [N]\n", 0), 0u) << help.out;
  for (const char* option : {"--fullscreen", "--window WxH", "--scale sharp|nearest|integer", "--renderer software|gpu",
                             "--volume 0-100", "--mute", "--home DIR", "--data DIR", "--version", "-h, --help"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  // -h is the same request, wherever it stands.
  for (std::vector<std::string> args : {std::vector<std::string>{"-h"}, {"N", "-h"}}) {
    ProgramResult h = run_with(dir, {{"ZANTOR_HOME", (dir / "never").string()}}, "", args);
    EXPECT_EQ(h.exit_code, 0);
    EXPECT_EQ(h.out, help.out);
  }
  ProgramResult version = run_with(dir, {{"ZANTOR_HOME", (dir / "never").string()}}, "", {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, std::string("zantor ") + ZANTOR_VERSION + "\n");
  // --where names the game folder without making it, and --help ends with it.
  ProgramResult where = run_with(dir, {{"ZANTOR_HOME", (dir / "never").string()}}, "", {"--where"});
  EXPECT_EQ(where.exit_code, 0);
  EXPECT_EQ(where.out, (dir / "never").string() + "\n");
  EXPECT_NE(help.out.find("--where"), std::string::npos);
  EXPECT_NE(help.out.find("\nThe game folder: " + (dir / "never").string() + "\n"), std::string::npos) << help.out;
  EXPECT_FALSE(fs::exists(dir / "never")) << "--help, --version or --where made the game folder";
}

// A settings file that is no file of settings (a FIFO, a link to /dev/zero,
// a file far too large) is named and ignored at once: the game starts with
// the defaults instead of waiting for a writer or filling the memory.
TEST(SettingsFile, AnOddFileInItsPlaceIsNamedAndIgnored) {
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> odd = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"/dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a megabyte", [](const fs::path& p) { std::ofstream(p) << std::string(1 << 20, '#'); }},
  };
  for (const auto& [what, make] : odd) {
    TempDir dir;
    ASSERT_EQ(copy_libraries(kBuiltData, dir.path()), "");
    fs::create_directories(dir / ".config/zantor");
    make(dir / ".config/zantor/zantor.conf");
    dir.write("input.txt", kLeave);
    ProgramResult r = run_program(ZANTOR_BIN, dir.path(), {{"ZANTOR_SCRIPT", (dir / "input.txt").string()}}, {}, 30);
    EXPECT_EQ(r.exit_code, 0) << what << ": " << r.err;
    EXPECT_EQ(r.err, "zantor: " + (dir / ".config/zantor/zantor.conf").string() +
                         ": not a settings file (a regular file of at most 64 KiB); ignored\n")
        << what;
  }
}

// One wrong setting and the complaint it must cause. In the table each case fills just one of
// args, env and conf, so the message can be traced to a single source.
struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  std::string conf;
  std::string message;  // after "zantor: "; "CONF" stands for the settings file's path
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedSetting : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedSetting, SaysWhereAndEndsWithCode2) {
  const Refusal& c = GetParam();
  TempDir dir;
  ProgramResult r = run_with(dir, c.env, c.conf, c.args);
  EXPECT_EQ(r.exit_code, 2) << r.err;
  std::string message = c.message;
  // The settings file's path is known only once the scratch folder exists, so the table writes
  // CONF and the path is put in here. "CONF:3: renderer: ..." becomes the full path followed by
  // ":3: renderer: ...".
  if (message.rfind("CONF", 0) == 0) message = (dir / ".config/zantor/zantor.conf").string() + message.substr(4);
  // The whole error output is compared, so a second message behind the right one fails as well.
  EXPECT_EQ(r.err, "zantor: " + message + "\n");
  EXPECT_EQ(r.out, "") << "the game started";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSetting,
    ::testing::Values(
        Refusal{"VolumeOption", {"--volume", "101"}, {}, "", "--volume: \"101\" is not a number from 0 to 100"},
        Refusal{"WindowOption",
                {"--window=1280"},
                {},
                "",
                "--window: \"1280\" is not WIDTHxHEIGHT, from 320x240 to 16384x16384"},
        Refusal{
            "ScaleOption", {"--scale", "bilinear"}, {}, "", "--scale: \"bilinear\" is not sharp, nearest or integer"},
        Refusal{"DataNotAFolder",
                {},
                {{"ZANTOR_DATA", "/nonexistent/zantor"}},
                "",
                "ZANTOR_DATA: \"/nonexistent/zantor\" is not a folder"}),
    [](const auto& info) { return info.param.name; });

class IgnoredSetting : public ::testing::TestWithParam<Refusal> {};

// An option that is not ours, a wrong variable and a wrong line of the
// settings file are named on standard error, and the game starts all the
// same (here it shows its menu and is left, which only a game with its
// mouse can do).
TEST_P(IgnoredSetting, IsNamedAndTheGameStarts) {
  const Refusal& c = GetParam();
  TempDir dir;
  ASSERT_EQ(copy_libraries(kBuiltData, dir.path()), "");
  ProgramResult r = run_with(dir, c.env, c.conf, c.args);
  EXPECT_EQ(r.exit_code, 0) << r.err << r.out;
  std::string message = c.message;
  if (message.rfind("CONF", 0) == 0) message = (dir / ".config/zantor/zantor.conf").string() + message.substr(4);
  EXPECT_EQ(r.err, "zantor: " + message + "; ignored\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredSetting,
    ::testing::Values(
        Refusal{"NoMouseNo",
                {},
                {{"ZANTOR_NOMOUSE", "nein"}},
                "",
                "ZANTOR_NOMOUSE: \"nein\" is not 0/1, no/yes, false/true or off/on"},
        Refusal{"NoVgaTwo",
                {},
                {{"ZANTOR_NOVGA", "2"}},
                "",
                "ZANTOR_NOVGA: \"2\" is not 0/1, no/yes, false/true or off/on"},
        Refusal{"FullscreenWord",
                {},
                {{"ZANTOR_FULLSCREEN", "fullscreen"}},
                "",
                "ZANTOR_FULLSCREEN: \"fullscreen\" is not 0/1, no/yes, false/true or off/on"},
        Refusal{"ClockOneDigit",
                {},
                {{"ZANTOR_CLOCK", "12:00:00.5"}},
                "",
                "ZANTOR_CLOCK: \"12:00:00.5\" is not HH:MM:SS or HH:MM:SS.hh"},
        Refusal{"UnknownOption", {"N", "--sound=off"}, {}, "", "unknown option --sound (zantor --help lists them)"},
        Refusal{"UnknownDoubleDashN", {"--n"}, {}, "", "unknown option --n (zantor --help lists them)"},
        Refusal{"FileValue",
                {},
                {},
                "# my settings\nscale = integer\nrenderer = opengl\n",
                "CONF:3: renderer: \"opengl\" is not software or gpu"},
        Refusal{"FileKey", {}, {}, "\nwindow_size = 1280x960\n", "CONF:2: unknown setting \"window_size\""},
        Refusal{"FileLine", {}, {}, "mute\n", "CONF:1: not a \"key = value\" line"}),
    [](const auto& info) { return info.param.name; });

// Which of the places the game folder is named in wins: the one made and
// filled is it, and no other is made.
TEST(GameFolderSetting, OptionThenEnvironmentThenFileThenXdgThenHome) {
  // Each row drops the strongest source of the row above, so the next one in the order has to win.
  // A new source needs a column here, a row in the right place and an entry in the list of other
  // folders below.
  struct Case {
    const char* name;
    bool option, env, file, xdg;
    const char* made;  // relative to the scratch folder
  };
  const Case cases[] = {
      {"Option", true, true, true, true, "option"},
      {"Environment", false, true, true, true, "env"},
      {"File", false, false, true, true, "file"},
      {"XdgDataHome", false, false, false, true, "xdg/zantor"},
      {"Home", false, false, false, false, "home/.local/share/zantor"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // All the places lie inside the scratch folder, HOME too, so a wrong choice shows up there and
    // the real home folder isn't touched.
    std::map<std::string, std::string> env{{"ZANTOR_DATA", kBuiltData},
                                           {"HOME", (dir / "home").string()},
                                           {"ZANTOR_HOME", c.env ? (dir / "env").string() : kUnset},
                                           {"XDG_DATA_HOME", c.xdg ? (dir / "xdg").string() : kUnset}};
    std::vector<std::string> args;
    if (c.option) args = {"--home", (dir / "option").string()};
    std::string conf = c.file ? "home = " + (dir / "file").string() + "\n" : "";
    ProgramResult r = run_with(dir, env, conf, args);
    EXPECT_EQ(r.exit_code, 0) << c.name << r.err;
    EXPECT_EQ(r.err, "zantor: game folder made: " + (dir / c.made).string() + "\n") << c.name;
    for (const char* file : {"PCXLIB2.FGI", "FONTLIB2.FGI", "BASIC.WRD", "ADVCD.WRD"})
      EXPECT_TRUE(fs::exists(dir / c.made / file)) << c.name << ": " << file;
    for (const char* other : {"option", "env", "file", "xdg", "home"}) {
      // made can lie deeper than the place it belongs to: "xdg/zantor" starts with "xdg", so that
      // folder is rightly there and must be skipped.
      if (std::string(c.made).starts_with(other)) continue;
      EXPECT_FALSE(fs::exists(dir / other)) << c.name << ": " << other;
    }
  }
}

TEST(GameFolderSetting, ARelativeFolderIsTakenFromTheCurrentOne) {
  TempDir dir;
  // Neither games nor games/zantor exists beforehand, so the parent has to be made too. This is
  // also the --home=DIR spelling; the other tests pass the folder as a separate argument.
  ProgramResult r = run_with(dir, {{"ZANTOR_DATA", kBuiltData}}, "", {"--home=games/zantor"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "games/zantor/PCXLIB2.FGI"));
}

TEST(GameFolderSetting, AScriptNamedFromTheStartingFolderIsFoundFromTheGameFolder) {
  TempDir dir;
  dir.write("demo.txt", kLeave);
  // This calls run_program directly because run_with would also write an input.txt and normally
  // name it by its full path. The script and the sound log are relative here while the game folder
  // is dir/game, so finding sound.log directly in dir shows that such names are resolved from the
  // starting folder.
  ProgramResult r = run_program(ZANTOR_BIN, dir.path(),
                                {{"ZANTOR_HOME", (dir / "game").string()},
                                 {"ZANTOR_DATA", kBuiltData},
                                 {"ZANTOR_SCRIPT", "demo.txt"},
                                 {"ZANTOR_SOUNDLOG", "sound.log"}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "sound.log"));
}

TEST(GameFolderSetting, AFileWhereTheFolderShouldBeIsRefused) {
  TempDir dir;
  // An ordinary file, so the path exists but can't hold the game's files.
  dir.write("taken", "");
  ProgramResult r = run_with(dir, {{"ZANTOR_DATA", kBuiltData}}, "", {"--home", (dir / "taken").string()});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "zantor: the game folder " + (dir / "taken").string() + " is not a folder\n");
}

// The first word files go into a folder the game makes and into one that is
// there but empty (the browser's page makes its folder first), never into
// one the game has played in, which a player may have emptied of them.
TEST(GameFolderSetting, FirstWordFilesGoOnlyIntoANewOrEmptyFolder) {
  for (bool played_in : {false, true}) {
    TempDir dir;
    fs::create_directories(dir / "home");
    if (played_in) {
      ASSERT_EQ(copy_libraries(kBuiltData, dir / "home"), "");
    }
    ProgramResult r = run_with(dir, {{"ZANTOR_DATA", kBuiltData}}, "", {"--home", (dir / "home").string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(fs::exists(dir / "home" / "BASIC.WRD"), !played_in) << (played_in ? "played in" : "empty");
    EXPECT_TRUE(fs::exists(dir / "home" / "PCXLIB2.FGI"));
  }
}

// The sound switch is still the game's first own argument, wherever the
// options stand: with N no tone is ever logged.
TEST(SoundSwitch, NAmongOptionsStillSilencesTheGame) {
  for (const auto& [args, silent] :
       std::vector<std::pair<std::vector<std::string>, bool>>{{{}, false},
                                                              {{"N"}, true},
                                                              {{"--mute", "N"}, true},
                                                              {{"--volume=10", "n", "--mute=no"}, true},
                                                              {{"--", "N"}, true},
                                                              {{"-N"}, false},
                                                              {{"--n"}, false},
                                                              {{"--n", "N"}, false}}) {
    TempDir dir;
    ASSERT_EQ(copy_libraries(kBuiltData, dir.path()), "");
    ProgramResult r = run_with(dir, {{"ZANTOR_SOUNDLOG", (dir / "sound.log").string()}}, "", args,
                               "key F1\nwait 40\nkey Esc\nkey Esc\nkey y\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("sound.log").empty(), silent) << ::testing::PrintToString(args);
  }
}

}  // namespace
