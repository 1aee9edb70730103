// The real program's startup and shutdown through the headless backend:
// the library checks, the video and mouse checks, their messages and exit
// codes, and the text screen they leave.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/expected_bytes.h"
#include "support/run_program.h"

namespace {

// The least file that is a library: one entry, without data. (Its screens
// are black; the checks only need the libraries to be there.)
const std::string kTinyLibrary = [] {
  expected::Bytes b = expected::library({{"NOTHING", 0, 0, {}}});
  return std::string(b.begin(), b.end());
}();

// These texts are compared letter for letter, including the two spaces after the full stop.
const char kFontMissing[] = "FONTLIB2.FGI does not exist.  This program needs this file to run.";
const char kPicturesMissing[] = "PCXLIB2.FGI does not exist.  This program needs this file to run.";
// The leading blanks are part of the expected text, so a change of the message's indent fails the
// tests.
const char kPressAKey[] = "                Press any key to EXIT...";

// One start of the program: which libraries lie in the folder, the extra environment, the keys
// pressed, and the outcome. The library files are written empty, which is enough for the startup
// checks and for reaching the main menu.
struct StartupCase {
  const char* name;
  bool font_lib;
  bool picture_lib;
  bool font_read_only;
  std::map<std::string, std::string> env;
  std::string script;
  int exit_code;
  std::vector<std::string> expected_lines;  // in order, each must appear
  std::vector<std::string> absent;
};

// Gives googletest the case's name to print in failures instead of the struct's bytes.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class Startup : public ::testing::TestWithParam<StartupCase> {};

TEST_P(Startup, ExitCodeAndMessage) {
  const StartupCase& c = GetParam();
  TempDir dir;
  if (c.font_lib) dir.write("FONTLIB2.FGI", kTinyLibrary);
  if (c.picture_lib) dir.write("PCXLIB2.FGI", kTinyLibrary);
  if (c.font_read_only) chmod((dir / "FONTLIB2.FGI").c_str(), 0444);
  auto env = c.env;
  if (!c.script.empty()) {
    dir.write("input.txt", c.script);
    env["ZANTOR_SCRIPT"] = (dir / "input.txt").string();
  }
  ProgramResult r = run_program(ZANTOR_BIN, dir.path(), env);
  EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
  size_t at = 0;
  for (const auto& line : c.expected_lines) {
    size_t found = r.out.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing \"" << line << "\" in:\n" << r.out;
    if (found != std::string::npos) at = found + line.size();
  }
  for (const auto& text : c.absent) EXPECT_EQ(r.out.find(text), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Startup,
    ::testing::Values(
        StartupCase{"EmptyFolder", false, false, false, {}, "key x\n", 1, {kFontMissing}, {"PCXLIB2", kPressAKey}},
        StartupCase{
            "OnlyFontLibrary", true, false, false, {}, "key x\n", 1, {kPicturesMissing}, {"FONTLIB2", kPressAKey}},
        StartupCase{"OnlyPictureLibrary", false, true, false, {}, "key x\n", 1, {kFontMissing}, {}},
        StartupCase{"ReadOnlyLibraryCountsAsMissing", true, true, true, {}, "key x\n", 1, {kFontMissing}, {}},
        // Nobody looks at a headless screen: the message ends the program at
        // once, before a script that has steps left (the window waits).
        StartupCase{"MissingLibraryEndsAtOnceWithoutAKey",
                    false,
                    true,
                    false,
                    {},
                    "click 10 10\nwait 100\n",
                    1,
                    {kFontMissing},
                    {kPressAKey}},
        StartupCase{"BothLibrariesRunsToTheMenuAndLeaves",
                    true,
                    true,
                    false,
                    {},
                    "key Esc\nkey y\n",
                    0,
                    {},
                    {"does not exist"}},
        StartupCase{
            "NoMouse",
            true,
            true,
            false,
            {{"ZANTOR_NOMOUSE", "1"}},
            "key x\n",
            1,
            {"This program requires a MOUSE, there is no mouse loaded.",
             "Check the CONFIG.SYS to see if the MOUSE DRIVER is loaded.", "                Press any key to EXIT..."},
            {}},
        // A switch set to "no" in any spelling is off, not on.
        StartupCase{"NoMouseNo", true, true, false, {{"ZANTOR_NOMOUSE", "no"}}, "key Esc\nkey y\n", 0, {}, {"MOUSE"}},
        StartupCase{"NoMouseFalse",
                    true,
                    true,
                    false,
                    {{"ZANTOR_NOMOUSE", "FALSE"}, {"ZANTOR_NOVGA", "Off"}},
                    "key Esc\nkey y\n",
                    0,
                    {},
                    {"MOUSE", "VGA"}},
        StartupCase{"NoMouseOn",
                    true,
                    true,
                    false,
                    {{"ZANTOR_NOMOUSE", "On"}},
                    "key x\n",
                    1,
                    {"This program requires a MOUSE, there is no mouse loaded."},
                    {}},
        StartupCase{"NoVga",
                    true,
                    true,
                    false,
                    {{"ZANTOR_NOVGA", "1"}},
                    "key x\n",
                    1,
                    {"This program requires 320x200 VGA. Press any key..."},
                    {"MOUSE"}}),
    [](const auto& info) { return info.param.name; });

// A missing library's stop, as standard output and the headless screen
// have it: the cleared screen's empty line, the message, one empty line,
// and nothing more.
TEST(StartupScreen, AMissingLibraryIsItsMessageAlone) {
  const struct {
    const char* present;
    const char* message;
  } cases[] = {{nullptr, kFontMissing}, {"FONTLIB2.FGI", kPicturesMissing}, {"PCXLIB2.FGI", kFontMissing}};
  for (const auto& c : cases) {
    TempDir dir;
    if (c.present) dir.write(c.present, kTinyLibrary);
    dir.write("input.txt", "wait 100\n");
    ProgramResult r = run_program(ZANTOR_BIN, dir.path(), {{"ZANTOR_SCRIPT", (dir / "input.txt").string()}});
    EXPECT_EQ(r.exit_code, 1) << c.message;
    EXPECT_EQ(r.out, "\n" + std::string(c.message) + "\n\n");
  }
}

// A file that is no library (random bytes, a library cut short, an empty
// file) counts as missing: the missing-library message and exit code 1,
// never a black main menu.
TEST(StartupScreen, ALibraryThatIsNoLibraryCountsAsMissing) {
  const std::string cut_short = kTinyLibrary + kTinyLibrary.substr(0, 100);
  std::string longer_than_it_is = kTinyLibrary;
  longer_than_it_is[16] = 1;  // one byte of data the file does not hold
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"random bytes", "\x93\x1f\xc4 no library at all, whatever its time"},
                        Case{"a header cut short", cut_short}, Case{"an entry past the end", longer_than_it_is},
                        Case{"an empty file", ""}}) {
    TempDir dir;
    dir.write("FONTLIB2.FGI", kTinyLibrary);
    dir.write("PCXLIB2.FGI", c.bytes);
    dir.write("input.txt", "key x\n");
    ProgramResult r = run_program(ZANTOR_BIN, dir.path(), {{"ZANTOR_SCRIPT", (dir / "input.txt").string()}});
    EXPECT_EQ(r.exit_code, 1) << c.what;
    EXPECT_NE(r.out.find(kPicturesMissing), std::string::npos) << c.what << ":\n" << r.out;
  }
}

TEST(StartupScreen, NoMouseMessageIsInTextModeWithItsColours) {
  TempDir dir;
  dir.write("FONTLIB2.FGI", kTinyLibrary);
  dir.write("PCXLIB2.FGI", kTinyLibrary);
  dir.write("input.txt", "text screen.txt\nkey Enter\n");
  ProgramResult r =
      run_program(ZANTOR_BIN, dir.path(), {{"ZANTOR_NOMOUSE", "1"}, {"ZANTOR_SCRIPT", (dir / "input.txt").string()}});
  EXPECT_EQ(r.exit_code, 1);
  std::string screen = dir.read("screen.txt");
  ASSERT_FALSE(screen.empty());
  std::vector<std::string> rows;
  std::stringstream lines(screen);
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[1].rfind("This program requires a MOUSE, there is no mouse loaded.", 0), 0u);
  EXPECT_EQ(rows[3].rfind("Check the CONFIG.SYS to see if the MOUSE DRIVER is loaded.", 0), 0u);
  EXPECT_EQ(rows[5].rfind("                Press any key to EXIT...", 0), 0u);
}

TEST(StartupScreen, ScriptUsedUpEndsAsAClosedWindowWould) {
  TempDir dir;
  dir.write("FONTLIB2.FGI", kTinyLibrary);
  dir.write("PCXLIB2.FGI", kTinyLibrary);
  ProgramResult r = run_program(ZANTOR_BIN, dir.path(), {{"ZANTOR_NOMOUSE", "1"}});
  EXPECT_EQ(r.exit_code, 3);
}

// The window build without a display: it says so and stops at once rather
// than run unseen on one of SDL's invisible drivers. (A driver the user
// names is still taken: the SDL tests run on SDL_VIDEODRIVER=dummy.)
TEST(StartupWindow, WithoutADisplayStopsWithExitCodeTwo) {
#ifndef ZANTOR_WINDOW_BUILT
  GTEST_SKIP() << "built without the window";
#endif
  TempDir dir;
  dir.write("FONTLIB2.FGI", kTinyLibrary);
  dir.write("PCXLIB2.FGI", kTinyLibrary);
  ProgramResult r = run_program(ZANTOR_BIN, dir.path(),
                                {{"ZANTOR_BACKEND", "sdl"},
                                 {"SDL_AUDIODRIVER", "dummy"},
                                 {"DISPLAY", kUnset},
                                 {"WAYLAND_DISPLAY", kUnset},
                                 {"SDL_VIDEODRIVER", kUnset}},
                                {}, 30);
  EXPECT_EQ(r.exit_code, 2) << r.err;
  EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ZANTOR_BACKEND=headless"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// A script's relative names (the script itself, the sound log, a shot, a
// text dump) are taken from the folder the program was started in, where
// its user is, not from the game folder it plays in.
TEST(StartupScreen, RelativeFilesAreTakenFromTheFolderStartedIn) {
  TempDir started, home;
  home.write("FONTLIB2.FGI", kTinyLibrary);
  home.write("PCXLIB2.FGI", kTinyLibrary);
  started.write("input.txt", "shot here.png\ntext here.txt\n");
  ProgramResult r = run_program(ZANTOR_BIN, started.path(),
                                {{"ZANTOR_HOME", home.path().string()},
                                 {"ZANTOR_DATA", home.path().string()},
                                 {"ZANTOR_NOMOUSE", "1"},
                                 {"ZANTOR_SCRIPT", "input.txt"},
                                 {"ZANTOR_SOUNDLOG", "sound.log"}});
  EXPECT_EQ(r.exit_code, 3) << r.err;
  for (const char* name : {"here.png", "here.txt", "sound.log"}) {
    EXPECT_TRUE(std::filesystem::exists(started / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(home / name)) << name;
  }
  EXPECT_NE(started.read("here.txt").find("This program requires a MOUSE"), std::string::npos);
}

TEST(StartupScreen, BadScriptIsReportedBeforeStarting) {
  TempDir dir;
  // The first line is valid and the folder has no libraries. Were the script read line by line as
  // the game runs, Enter would answer the library message and the code would be 1; code 2 shows
  // that the whole script is checked first.
  dir.write("input.txt", "key Enter\njump 3\n");
  ProgramResult r = run_program(ZANTOR_BIN, dir.path(), {{"ZANTOR_SCRIPT", (dir / "input.txt").string()}});
  EXPECT_EQ(r.exit_code, 2);
}

}  // namespace
