// The main menu through the real program and the built game data: Play
// with no word file, Play into the name menu and back, leaving.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_reader.h"
#include "support/run_program.h"

namespace {

// Drives the real program with a script of clicks and keys and judges it by its exit code and what
// it leaves on disk. Each test gets its own folder, where run() puts the script and the program
// leaves its shots, so shot() only has something to read after run().
class MainMenuProgram : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(copy_built_libraries(dir_.path()), ""); }
  ProgramResult run(const std::string& script) {
    dir_.write("input.txt", script);
    return run_program(ZANTOR_BIN, dir_.path(),
                       {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()}, {"ZANTOR_CLOCK", "10:00:00.00"}});
  }
  PngImage shot(const std::string& name) {
    PngImage image;
    // EXPECT, since ASSERT can't be used in a function that returns a value; a bad shot fails the
    // test but the test goes on.
    EXPECT_TRUE(read_stored_png(dir_.read(name), image)) << name;
    return image;
  }
  TempDir dir_;
};

TEST_F(MainMenuProgram, PlayWithoutWordFilesShowsTheScreenAndComesBackUnchanged) {
  ProgramResult r =
      run("shot before.png\n"
          "click 50 60\n"
          "shot nowords.png\n"
          "key x\n"
          "wait 5\n"
          "shot after.png\n"
          "key Esc\n"
          "key y\n");
  // 0 means the script's Esc and y left the program; a script that runs out ends with 3.
  EXPECT_EQ(r.exit_code, 0) << r.out;
  PngImage before = shot("before.png"), nowords = shot("nowords.png"), after = shot("after.png");
  EXPECT_EQ(before.width, 320);
  // Without this the next check would also pass if the click did nothing.
  EXPECT_NE(before.argb, nowords.argb);
  EXPECT_EQ(before.argb, after.argb);
}

TEST_F(MainMenuProgram, PlayAsksForTheNameInTextModeThenComesBack) {
  // Three blank records of 162 bytes, 486 in all.
  dir_.write("BASIC.WRD", std::string(162 * 3, ' '));
  ProgramResult r =
      run("click 50 60\n"
          "text name.txt\n"
          "type Ann\n"
          "key Enter\n"
          "wait 5\n"
          "shot config.png\n"
          "key Esc\n"  // the configure menu's quit
          "wait 5\n"
          "key Esc\n"
          "key y\n");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  std::string name_screen = dir_.read("name.txt");
  EXPECT_NE(name_screen.find(" N A M E   M E N U "), std::string::npos) << name_screen;
  EXPECT_NE(name_screen.find("Enter your name:"), std::string::npos);
  EXPECT_NE(name_screen.find("Up to 10 characters. Press RETURN key when done."), std::string::npos);
  EXPECT_EQ(shot("config.png").width, 320);  // back in the graphics mode
}

TEST_F(MainMenuProgram, AWaitOfYearsPassesAtOnceAndTheMenuStillAnswers) {
  // 2147483647 is the largest signed 32-bit value.
  ProgramResult r =
      run("wait 2147483647\n"
          "shot after.png\n"
          "key Esc\n"
          "key y\n");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(shot("after.png").width, 320);
}

}  // namespace
