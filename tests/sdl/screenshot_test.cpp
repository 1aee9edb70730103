// Screenshots: the pictures folder from the environment and the XDG
// user-dirs file, and numbering that never overwrites an earlier shot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "kit/sdl/screenshot.h"

namespace {

namespace fs = std::filesystem;
using kit::sdl::pictures_dir_from_user_dirs;

// The tests go from reading a user-dirs text, through choosing the folder, to writing real PNG
// files. Those that touch the disk use this fixture, which gives each test its own directory under
// the system's temporary one and an environment made of vars_, so the chosen folder does not
// depend on the user's own settings.
class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("zantor-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left; an old shot would shift the numbering the
    // tests expect.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // The lookup holds a pointer to the fixture, so it sees later changes to vars_ but must not
  // outlive the test. A name that is not set gives an empty string.
  kit::sdl::EnvLookup env() const {
    return [this](const char* name) {
      auto it = vars_.find(name);
      return it == vars_.end() ? std::string() : it->second;
    };
  }
  fs::path root_;
  std::map<std::string, std::string> vars_;
};

TEST(UserDirs, ReadsThePicturesLineWithHomeExpanded) {
  const char* text =
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(pictures_dir_from_user_dirs(text, "/home/ann"), "/home/ann/Bilder");
  EXPECT_EQ(pictures_dir_from_user_dirs("XDG_PICTURES_DIR=\"/srv/pics\"\n", "/home/ann"), "/srv/pics");
  // An empty result means no usable line: here the key is another one, below the path is relative.
  EXPECT_EQ(pictures_dir_from_user_dirs("XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/ann"), "");
  EXPECT_EQ(pictures_dir_from_user_dirs("XDG_PICTURES_DIR=\"relative\"\n", "/home/ann"), "");
}

TEST_F(Folder, TheEnvironmentThenTheUserDirsFileThenPictures) {
  vars_["HOME"] = root_.string();
  EXPECT_EQ(kit::sdl::screenshot_folder(env()), root_ / "Pictures" / "zantor");
  fs::create_directories(root_ / ".config");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next call reads it.
  std::ofstream(root_ / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  EXPECT_EQ(kit::sdl::screenshot_folder(env()), root_ / "Fotos" / "zantor");
  // The user-dirs file still names Fotos, so this shows that the variable wins over it.
  vars_["XDG_PICTURES_DIR"] = "/tmp/elsewhere";
  EXPECT_EQ(kit::sdl::screenshot_folder(env()), fs::path("/tmp/elsewhere") / "zantor");
}

TEST_F(Folder, ShotsAreNumberedAndNeverOverwritten) {
  fs::path folder = root_ / "a" / "zantor";
  std::vector<uint32_t> pixels(320 * 200, 0xFF336699u);
  std::string error;
  // Neither `a` nor the folder inside it exists yet; saving has to make both.
  EXPECT_EQ(kit::sdl::save_screenshot(folder, pixels.data(), 320, 200, error), folder / "zantor-0001.png") << error;
  std::ofstream(folder / "zantor-0002.png") << "someone else's";
  EXPECT_EQ(kit::sdl::save_screenshot(folder, pixels.data(), 320, 200, error), folder / "zantor-0003.png");
  std::ifstream kept(folder / "zantor-0002.png");
  std::string text((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(text, "someone else's");
  std::ifstream png(folder / "zantor-0001.png", std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG file starts with the byte 0x89 and then the letters, so the comparison skips one byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(Folder, AFolderThatCannotBeMadeIsReported) {
  // A regular file stands where a parent directory is needed, so creating the folder fails
  // whatever the user's permissions.
  std::ofstream(root_ / "file") << "x";
  std::vector<uint32_t> pixels(4, 0);
  std::string error;
  EXPECT_TRUE(kit::sdl::save_screenshot(root_ / "file" / "zantor", pixels.data(), 2, 2, error).empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
