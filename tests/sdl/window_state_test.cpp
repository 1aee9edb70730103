// The window state file: what is written is read back, a garbled file
// remembers only what is sound, the file is replaced whole.
#include <gtest/gtest.h>

#include "kit/sdl/window_state.h"
#include "support/run_program.h"

namespace {

// The tests take a WindowState through its text form and through a file, and compare what comes
// back. Size and place each have a flag telling whether their numbers count, so one can be
// remembered without the other. Parsing reports no error: what it cannot use comes back as a
// cleared flag. The negative x here must survive the trip.
TEST(WindowStateFile, WhatIsWrittenIsReadBack) {
  kit::sdl::WindowState s{true, 1280, 960, true, -20, 35, true};
  kit::sdl::WindowState back = kit::sdl::parse_window_state(kit::sdl::format_window_state(s));
  EXPECT_TRUE(back.has_size);
  EXPECT_EQ(back.width, 1280);
  EXPECT_EQ(back.height, 960);
  EXPECT_TRUE(back.has_place);
  EXPECT_EQ(back.x, -20);
  EXPECT_EQ(back.y, 35);
  EXPECT_TRUE(back.fullscreen);
}

TEST(WindowStateFile, AGarbledFileRemembersOnlyWhatIsSound) {
  struct Case {
    const char* text;
    bool size, place, fullscreen;
  };
  // Each fault costs only its own group. In the fifth text "--5" is no number and 99999999999
  // exceeds 32 bits, so the place is dropped, yet the size still counts.
  const Case cases[] = {
      {"", false, false, false},
      {"\x01\xff garbage\nwindow 640x480\n", false, false, false},
      {"window = 100x100\nx = 5\ny = 6\n", false, true, false},  // below the least size
      {"window = 640x480\nx = 5\n", true, false, false},         // half a place
      {"window = 640x480\nx = --5\ny = 99999999999\nfullscreen = maybe\n", true, false, false},
      {"fullscreen = on\nx = -5\ny = 0\n", false, true, true},
  };
  for (const Case& c : cases) {
    kit::sdl::WindowState s = kit::sdl::parse_window_state(c.text);
    EXPECT_EQ(s.has_size, c.size) << c.text;
    EXPECT_EQ(s.has_place, c.place) << c.text;
    EXPECT_EQ(s.fullscreen, c.fullscreen) << c.text;
  }
}

TEST(WindowStateFile, SavedWholeInAFolderMadeForIt) {
  TempDir dir;
  auto file = dir / "config" / "zantor" / "window.state";
  ASSERT_TRUE(kit::sdl::save_window_state(file, {true, 800, 600, false, 0, 0, false}));
  kit::sdl::WindowState back = kit::sdl::load_window_state(file);
  EXPECT_EQ(back.width, 800);
  EXPECT_FALSE(back.has_place);
  // No side file may remain next to the finished one.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
  // A file that does not exist loads as a state without a size.
  EXPECT_FALSE(kit::sdl::load_window_state(dir / "none").has_size);
}

}  // namespace
