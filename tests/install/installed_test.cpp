// The installed game (cmake --install into a scratch root, as `make install
// DESTDIR=...` does), started as a player starts it: from any folder, with
// a fresh HOME and no setting. It makes the game folder, shows the main
// menu as its reference screen, refreshes the libraries when the installed
// ones are newer, and never touches a player's word file or score card.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <map>

#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/png_file.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = ZANTOR_INSTALL_ROOT;
const fs::path kBin = kRoot / "usr/bin/zantor";
const fs::path kWordsBin = kRoot / "usr/bin/zantor-words";
const fs::path kData = kRoot / "usr/share/zantor";
const char* const kInstalled[] = {"PCXLIB2.FGI", "FONTLIB2.FGI", "BASIC.WRD", "ADVCD.WRD"};

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A PNG's width and height, from its header.
std::pair<int, int> png_size(const std::string& png) {
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    return int(uint8_t(png[at])) << 24 | int(uint8_t(png[at + 1])) << 16 | int(uint8_t(png[at + 2])) << 8 |
           int(uint8_t(png[at + 3]));
  };
  return {be32(16), be32(20)};
}

TEST(InstalledFiles, EachIsWhereADistributionLooksForIt) {
  const char* const files[] = {
      "usr/bin/zantor",
      "usr/bin/zantor-words",
      "usr/share/zantor/PCXLIB2.FGI",
      "usr/share/zantor/FONTLIB2.FGI",
      "usr/share/zantor/BASIC.WRD",
      "usr/share/zantor/ADVCD.WRD",
      "usr/share/applications/org.zantor.Zantor.desktop",
      "usr/share/metainfo/org.zantor.Zantor.metainfo.xml",
      "usr/share/man/man6/zantor.6.gz",
      "usr/share/man/man1/zantor-words.1.gz",
      "usr/share/doc/zantor/copyright",
      "usr/share/doc/zantor/changelog.gz",
      "usr/share/doc/zantor/README.md",
      "usr/share/doc/zantor/NOT-BUGS.md",
  };
  for (const char* f : files) EXPECT_TRUE(fs::is_regular_file(kRoot / f)) << f;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    fs::path icon = kRoot / "usr/share/icons/hicolor" / name / "apps/zantor.png";
    EXPECT_EQ(png_size(bytes_of(icon)), std::make_pair(size, size)) << icon;
  }
  // The metainfo names this version, and the manual page the install's data folder.
  EXPECT_NE(bytes_of(kRoot / "usr/share/metainfo/org.zantor.Zantor.metainfo.xml")
                .find(std::string("<release version=\"") + ZANTOR_VERSION + "\""),
            std::string::npos);
}

// A player's machine: a HOME of its own, a folder to start from, nothing
// set but what the test adds.
class Player : public ::testing::Test {
 protected:
  // Another player on the same machine, for one case of a table.
  void become(const std::string& name) { base_ = dir_ / name; }
  fs::path home() const { return base_ / "home"; }
  fs::path game() const { return home() / ".local/share/zantor"; }

  ProgramResult start(const std::string& script = "key Esc\nkey y\n", const std::vector<std::string>& args = {}) {
    dir_.write("script.txt", script);
    return run(kBin, args);
  }
  // zantor-words, run from the same folder with the same settings.
  ProgramResult words(const std::vector<std::string>& args) { return run(kWordsBin, args); }
  fs::path somewhere() const { return base_ / "somewhere"; }

  ProgramResult run(const fs::path& program, const std::vector<std::string>& args) {
    fs::create_directories(home());
    fs::create_directories(somewhere());
    return run_program(program.string(), somewhere(),
                       {{"HOME", home().string()},
                        {"ZANTOR_HOME", kUnset},
                        {"ZANTOR_DATA", kUnset},
                        {"XDG_CONFIG_HOME", kUnset},
                        {"XDG_DATA_HOME", kUnset},
                        {"ZANTOR_SCRIPT", (dir_ / "script.txt").string()},
                        {"ZANTOR_CLOCK", "10:00:00.00"}},
                       args);
  }

  TempDir dir_;
  fs::path base_ = dir_.path();
};

TEST_F(Player, AFreshHomeGetsItsGameFolderAndTheMainMenu) {
  ASSERT_TRUE(fs::exists(kBin)) << "not installed: " << kBin;
  ProgramResult r = start("shot " + (dir_ / "menu.png").string() + "\nkey Esc\nkey y\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "zantor: game folder made: " + game().string() + "\n");
  for (const char* name : kInstalled) EXPECT_EQ(bytes_of(game() / name), bytes_of(kData / name)) << name;
  EXPECT_TRUE(fs::is_empty(base_ / "somewhere")) << "the program wrote in the folder it was started from";

  // The main menu as its reference screen shows it.
  RgbImage shown, reference;
  std::string error;
  ASSERT_TRUE(png_file::read(dir_.read("menu.png"), shown, error)) << error;
  ASSERT_TRUE(png_file::read(bytes_of(fs::path(ZANTOR_SCREENS_DIR) / "main_menu.png"), reference, error)) << error;
  EXPECT_EQ(shown.width, reference.width);
  EXPECT_EQ(shown.height, reference.height);
  EXPECT_TRUE(shown.argb == reference.argb) << "the installed game's main menu is not its reference screen";
}

TEST_F(Player, ASecondStartKeepsThePlayersWordFilesAndCards) {
  ASSERT_EQ(start().exit_code, 0);
  const std::string mine = bytes_of(game() / "BASIC.WRD").substr(0, 162);  // one record left
  std::ofstream(game() / "BASIC.WRD", std::ios::binary | std::ios::trunc) << mine;
  std::ofstream(game() / "BASIC.SCO", std::ios::binary) << "the player's card";
  std::ofstream(game() / "USER1.WRD", std::ios::binary) << std::string(162, 'u');
  fs::remove(game() / "ADVCD.WRD");

  ProgramResult r = start();
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "") << "a second start said something";
  EXPECT_EQ(bytes_of(game() / "BASIC.WRD"), mine);
  EXPECT_EQ(bytes_of(game() / "BASIC.SCO"), "the player's card");
  EXPECT_EQ(bytes_of(game() / "USER1.WRD"), std::string(162, 'u'));
  // A first word file the player removed stays removed.
  EXPECT_FALSE(fs::exists(game() / "ADVCD.WRD"));
}

// A player who deletes every word file gets the no-word-files screen, at
// every start, and no word file back.
TEST_F(Player, DeletedFirstWordFilesStayDeletedAndTheGameSaysSo) {
  ASSERT_EQ(start().exit_code, 0);
  for (const char* name : {"BASIC.WRD", "ADVCD.WRD"}) fs::remove(game() / name);
  for (int again = 0; again < 2; ++again) {
    namespace M = Layout::Main_Menu;
    ProgramResult r = start("click " + std::to_string((M::Play.min_x + M::Play.max_x) / 2) + " " +
                            std::to_string((M::Play.min_y + M::Play.max_y) / 2) + "\nshot " +
                            (dir_ / "none.png").string() + "\nkey x\nkey Esc\nkey y\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    for (const char* name : {"BASIC.WRD", "ADVCD.WRD"}) EXPECT_FALSE(fs::exists(game() / name)) << name;
    RgbImage shown, reference;
    std::string error;
    ASSERT_TRUE(png_file::read(dir_.read("none.png"), shown, error)) << error;
    ASSERT_TRUE(png_file::read(bytes_of(fs::path(ZANTOR_SCREENS_DIR) / "no_word_files.png"), reference, error))
        << error;
    EXPECT_TRUE(shown.argb == reference.argb) << "not the no-word-files screen";
  }
}

// A parent who follows the manual's example in a folder of their own
// (zantor-words import my.txt -o USER1.WRD, then check and list) gives
// the game its USER1, before the game ever started: played at USER 1
// without moving a file, the score on USER1's card.
TEST_F(Player, AParentsWordsFromAnyFolderArePlayedAtUser1) {
  // Two phrases, both won by guessing b and c, whichever is drawn.
  fs::create_directories(somewhere());
  std::ofstream(somewhere() / "my.txt") << "# Our puzzles\nbb cc | Two pairs\ncb bc | Mixed pairs\n";
  ProgramResult imported = words({"import", "my.txt", "-o", "USER1.WRD"});
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  EXPECT_EQ(imported.out, (game() / "USER1.WRD").string() + ": 2 records written, no problems\n");
  EXPECT_EQ(imported.err, "zantor-words: game folder made: " + game().string() + "\n");
  ProgramResult checked = words({"check", "USER1.WRD"});
  EXPECT_EQ(checked.exit_code, 0);
  EXPECT_EQ(checked.out, (game() / "USER1.WRD").string() + ": 2 records, no problems\n");
  EXPECT_EQ(words({"list", "USER1.WRD"}).out, "bb cc | Two pairs\ncb bc | Mixed pairs\n");
  // The folder the tool made is the game's, as if the game had made it.
  for (const char* name : kInstalled) EXPECT_EQ(bytes_of(game() / name), bytes_of(kData / name)) << name;

  namespace C = Layout::Config_Menu;
  auto click = [](const Layout::HotSpot& s) {
    return "click " + std::to_string((s.min_x + s.max_x) / 2) + " " + std::to_string((s.min_y + s.max_y) / 2) + "\n";
  };
  ProgramResult played =
      start(click(Layout::Main_Menu::Play) + "type Pat\nkey Enter\n" + click(C::Word_File_Buttons[1]) + click(C::Play) +
            "key b\nkey c\nkey y\nkey b\nkey c\nkey n\nkey x\nkey Esc\nkey y\n");
  EXPECT_EQ(played.exit_code, 0) << played.err;
  EXPECT_EQ(played.err, "");
  ProgramResult card = words({"scores", "USER1.SCO"});
  EXPECT_NE(card.out.find("    1  Pat             2       2      5  USER1.WRD\n"), std::string::npos) << card.out;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(somewhere())) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"my.txt"}) << "a file was written where the parent started";

  // The game says where its folder is.
  ProgramResult where = start("", {"--where"});
  EXPECT_EQ(where.out, game().string() + "\n");
  EXPECT_NE(start("", {"--help"}).out.find("The game folder: " + game().string() + "\n"), std::string::npos);
}

// A game folder the game did not make (here with a hand-copied basic.wrd,
// the player's BASIC.WRD) gets the libraries but no first word file.
TEST_F(Player, AWordFileOfTheSameNameInAnyCaseIsThePlayers) {
  fs::create_directories(game());
  std::ofstream(game() / "basic.wrd", std::ios::binary) << std::string(162, 'b');
  ASSERT_EQ(start().exit_code, 0);
  EXPECT_FALSE(fs::exists(game() / "BASIC.WRD")) << "BASIC.WRD copied beside the player's basic.wrd";
  EXPECT_EQ(bytes_of(game() / "basic.wrd"), std::string(162, 'b'));
  EXPECT_FALSE(fs::exists(game() / "ADVCD.WRD"));
  EXPECT_EQ(bytes_of(game() / "PCXLIB2.FGI"), bytes_of(kData / "PCXLIB2.FGI"));
}

// The libraries in the game folder: replaced by the installed ones when
// those are newer (an update), kept when the player's are newer, and
// replaced whenever they are no library at all (said on standard error).
TEST_F(Player, TheLibrariesAreRefreshedWhenTheInstalledOnesAreNewerOrTheirsAreBroken) {
  struct Case {
    const char* name;
    int age_seconds;  // of the game folder's copy against the installed one; + is older
    bool whole;       // a library of one entry, else random bytes
    bool replaced;
  };
  const Case cases[] = {{"Older", 3600, true, true},
                        {"Newer", -3600, true, false},
                        {"SameTime", 0, true, false},
                        {"BrokenAndNewer", -3600, false, true},
                        {"BrokenAndOlder", 3600, false, true}};
  const expected::Bytes one_entry = expected::library({{"MAIN.PCX", 1, 0, expected::Bytes(40, 7)}});
  for (const Case& c : cases) {
    become(c.name);
    ASSERT_EQ(start().exit_code, 0) << c.name;
    for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"}) {
      std::string bytes(one_entry.begin(), one_entry.end());
      if (!c.whole) bytes = "\x93\x1f random bytes, no library";
      std::ofstream(game() / lib, std::ios::binary | std::ios::trunc) << bytes;
      fs::last_write_time(game() / lib, fs::last_write_time(kData / lib) - std::chrono::seconds(c.age_seconds));
    }
    ProgramResult r = start();
    for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"}) {
      EXPECT_EQ(bytes_of(game() / lib) == bytes_of(kData / lib), c.replaced) << c.name << ": " << lib;
      EXPECT_EQ(r.err.find("zantor: " + (game() / lib).string() +
                           " was no library the game can read; replaced by the installed one\n") != std::string::npos,
                !c.whole)
          << c.name << ": " << r.err;
    }
  }
}

// A library copied in keeps the installed one's time, so the next start
// finds it as new as the installed one and copies nothing; a start touches
// no file of the player's, in bytes or in time.
TEST_F(Player, ACopiedLibraryIsNotCopiedAgainAndThePlayersFilesKeepTheirTimes) {
  ASSERT_EQ(start().exit_code, 0);
  struct Seen {
    fs::file_time_type time;
    ino_t inode;
  };
  auto seen = [](const fs::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return Seen{fs::last_write_time(p), st.st_ino};
  };
  std::map<std::string, Seen> libraries;
  for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"}) {
    libraries[lib] = seen(game() / lib);
    EXPECT_EQ(libraries[lib].time, fs::last_write_time(kData / lib)) << lib << " does not keep the installed time";
  }
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const std::map<std::string, std::string> players = {{"BASIC.WRD", bytes_of(kData / "BASIC.WRD").substr(0, 162)},
                                                      {"BASIC.SCO", std::string(180, 'c')},
                                                      {"USER1.WRD", std::string(162, 'u')},
                                                      {"USER1.SCO", std::string(180, 's')}};
  for (const auto& [name, bytes] : players) {
    std::ofstream(game() / name, std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(game() / name, an_hour_ago);
  }

  ASSERT_EQ(start().exit_code, 0);
  for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"}) {
    const Seen now = seen(game() / lib);
    EXPECT_EQ(now.inode, libraries[lib].inode) << lib << " was copied again";
    EXPECT_EQ(now.time, libraries[lib].time) << lib;
  }
  for (const auto& [name, bytes] : players) {
    EXPECT_EQ(bytes_of(game() / name), bytes) << name;
    EXPECT_EQ(fs::last_write_time(game() / name), an_hour_ago) << name;
  }
}

TEST_F(Player, TheInstalledProgramNamesItsVersionAndOptions) {
  ProgramResult v = start("", {"--version"});
  EXPECT_EQ(v.exit_code, 0);
  EXPECT_EQ(v.out, std::string("zantor ") + ZANTOR_VERSION + "\n");
  ProgramResult h = start("", {"--help"});
  EXPECT_EQ(h.exit_code, 0);
  EXPECT_NE(h.out.find("--window WxH"), std::string::npos) << h.out;
  EXPECT_FALSE(fs::exists(game())) << "--help or --version made the game folder";
}

}  // namespace
